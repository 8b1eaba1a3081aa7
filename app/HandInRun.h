// The hand-in commands as the window runs them: one at a time, started in the working folder
// without a shell and not waited for, but watched from the event loop, so that their output is
// kept, the window can show that one runs and for how long, the user can stop it, and its end
// is told: with its summary line when it worked, with the last lines it printed when not.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

class THandInRuns : public QObject {
  Q_OBJECT

 public:
  // How a run came to its end.
  enum class TEnd { Succeeded, Failed, Stopped };

  explicit THandInRuns(QObject* parent = nullptr);
  ~THandInRuns() override;

  // Starts the command of words in workFolder, with the "NAME=value" entries of environment
  // in its environment; false, with the message to show in error, when it cannot start or
  // another one still runs.
  bool Start(std::vector<std::string> words, const std::string& workFolder, std::string& error,
             const std::vector<std::string>& environment = {});
  // Told of every run that started, once it has ended.
  void SetOnEnd(std::function<void(const TStartedCommand&, TEnd)> onEnd) { onEnd_ = std::move(onEnd); }
  bool Running() const { return running_ != nullptr; }
  // Whole seconds since the running command started.
  int Seconds() const;
  // The command started last (null before the first), with its output so far.
  const TStartedCommand* Last() const { return running_ ? running_.get() : lastFinished_.get(); }
  // Ends the running command with everything it started (its process group): asked at once,
  // made to a moment later should it go on; what is left of the group once the command has
  // ended is made to end then. Its end is told as stopped.
  void Stop();
  // The same, but waits for the end, at most graceMs before it is made to end: for a window
  // that closes, so nothing runs on unseen.
  void StopAndWait(int graceMs);
  // Takes in what the running command printed and tells its end.
  void Poll();

 private:
  std::unique_ptr<TStartedCommand> running_;
  // The command that ended last stays here so its output can still be read.
  std::unique_ptr<TStartedCommand> lastFinished_;
  std::chrono::steady_clock::time_point started_;
  bool stopping_ = false;
  std::function<void(const TStartedCommand&, TEnd)> onEnd_;
  QTimer timer_;
  QTimer kill_;
};

// How many lines of a failed command's output its message shows.
constexpr int kFailureLines = 12;
// How many bytes of each of those lines it shows at most (the line's end).
constexpr size_t kFailureLineLength = 200;
// `"NAME" ended with exit status N:` and the last lines the command printed.
std::string FailureMessage(const TStartedCommand& command);
// What a command says came of it: its last line (up to 1000 bytes), or otherwise when it
// printed nothing.
std::string SummaryLine(const TStartedCommand& command, const std::string& otherwise);
// "Hand-in stopped:" and the last lines the command printed, or, when it printed nothing,
// "Hand-in stopped; nothing may have been copied".
std::string StoppedMessage(const TStartedCommand& command);
