// The hand-in commands as the window runs them: started in the working folder without a shell
// and not waited for, but watched from the event loop, so that their output is kept and a
// command that ends with an error is shown with the last lines it printed. Also the check
// before a hand-in: which listed answer files do not exist.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <span>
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

// The answer files named in lines (relative to workFolder) that do not exist, one entry per
// line index: true for a line whose file is missing.
std::vector<bool> MissingFileLines(std::span<const std::string> lines, const std::string& workFolder,
                                   const std::vector<std::string>& meetingTypes);

// The missing-file marks of a list as it changes. Check looks at every listed file;
// CheckEdited only at the lines that changed since the last look (found by comparing the
// lines' digests from both ends), so that a pause in typing costs little at any length. A
// file that came or went meanwhile is seen by the next Check.
class TMissingFiles {
 public:
  void Check(const std::vector<std::string>& lines, const std::string& workFolder,
             const std::vector<std::string>& meetingTypes);
  // As Check when the working folder is another than at the last look.
  void CheckEdited(const std::vector<std::string>& lines, const std::string& workFolder,
                   const std::vector<std::string>& meetingTypes);
  void Clear();
  // One entry per line: true where the line's file is missing.
  const std::vector<bool>& Lines() const { return missing_; }
  int Count() const { return count_; }

 private:
  std::vector<bool> missing_;
  int count_ = 0;
  // A digest of each line as last looked at, and the folder it was looked at in.
  std::vector<size_t> digests_;
  std::string folder_;
};
// How many missing names the question names; the others it counts.
constexpr size_t kMissingNamesShown = 10;
// `N listed files do not exist: A, B, ... Hand in anyway?` for the missing names, the ones
// past the tenth counted (`... and 5 more.`).
std::string MissingFilesQuestion(const std::vector<std::string>& names);
