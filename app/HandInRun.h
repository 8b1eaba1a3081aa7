// The hand-in commands as the window runs them: started in the working folder without a shell
// and not waited for, but watched from the event loop, so that their output is kept and a
// command that ends with an error is shown with the last lines it printed.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

class THandInRuns : public QObject {
  Q_OBJECT

 public:
  explicit THandInRuns(QObject* parent = nullptr);
  ~THandInRuns() override;

  // Starts the command of words in workFolder; false, with the message to show in error, when
  // it cannot start.
  bool Start(std::vector<std::string> words, const std::string& workFolder, std::string& error);
  // Told the message to show when a started command has ended with an error.
  void SetOnFailure(std::function<void(const std::string&)> onFailure) { onFailure_ = std::move(onFailure); }
  // The command started last (null before the first), with its output so far.
  const TStartedCommand* Last() const { return last_; }
  int RunningCount() const { return static_cast<int>(running_.size()); }
  // Takes in what the running commands printed and reports the ones that ended.
  void Poll();

 private:
  std::vector<std::unique_ptr<TStartedCommand>> running_;
  // The finished command started last stays here so its output can still be read.
  std::unique_ptr<TStartedCommand> lastFinished_;
  const TStartedCommand* last_ = nullptr;
  std::function<void(const std::string&)> onFailure_;
  QTimer timer_;
};

// How many lines of a failed command's output its message shows.
constexpr int kFailureLines = 12;
// How many bytes of each of those lines it shows at most (the line's end).
constexpr size_t kFailureLineLength = 200;
// `"NAME" ended with exit status N:` and the last lines the command printed.
std::string FailureMessage(const TStartedCommand& command);
