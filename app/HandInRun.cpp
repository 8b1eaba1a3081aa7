// Watching the started hand-in commands.
#include "app/HandInRun.h"

#include <signal.h>
#include <unistd.h>

#include "platform/TextEncoding.h"
#include "platform/Translation.h"

namespace {

// How long a command that was asked to end may take before it is made to.
constexpr int kStopGraceMs = 3000;
// How many bytes of its last line a success message shows at most.
constexpr size_t kSummaryLength = 1000;

// The lines of text without their line ends, trailing empty lines dropped.
std::vector<std::string> Lines(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The last lines of what the command printed, each on a line of its own after a CR LF; a line
// too long to read is shown by its end.
std::string LastLinesText(const TStartedCommand& command) {
  std::string text;
  for (std::string line : Lines(command.LastLines(kFailureLines))) {
    if (line.size() > kFailureLineLength) line = "..." + std::string(Utf8Suffix(line, kFailureLineLength));
    text += "\r\n" + line;
  }
  return text;
}

}  // namespace

THandInRuns::THandInRuns(QObject* parent) : QObject(parent) {
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &THandInRuns::Poll);
  kill_.setSingleShot(true);
  kill_.setInterval(kStopGraceMs);
  connect(&kill_, &QTimer::timeout, this, [this] {
    if (running_) running_->SignalGroup(SIGKILL);
  });
}

THandInRuns::~THandInRuns() = default;

bool THandInRuns::Start(std::vector<std::string> words, const std::string& workFolder, std::string& error,
                        const std::vector<std::string>& environment) {
  if (running_) {
    error =
        Translation::translate("HandIn", "A hand-in is running already: wait for its end, or stop it first");
    return false;
  }
  std::unique_ptr<TStartedCommand> started =
      TStartedCommand::Start(std::move(words), workFolder, error, environment);
  if (!started) return false;
  running_ = std::move(started);
  started_ = std::chrono::steady_clock::now();
  stopping_ = false;
  timer_.start();
  return true;
}

int THandInRuns::Seconds() const {
  if (!running_) return 0;
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_).count());
}

void THandInRuns::Stop() {
  if (!running_ || running_->Poll()) return;
  stopping_ = true;
  running_->EndGroupWithProgram();
  running_->SignalGroup(SIGTERM);
  kill_.start();
}

void THandInRuns::StopAndWait(int graceMs) {
  Stop();
  for (int waited = 0; running_ && !running_->Poll() && waited < graceMs; waited += 20) usleep(20000);
  if (running_ && !running_->Poll()) {
    running_->SignalGroup(SIGKILL);
    running_->Wait();
  }
  Poll();
}

void THandInRuns::Poll() {
  if (!running_ || !running_->Poll()) return;
  timer_.stop();
  kill_.stop();
  lastFinished_ = std::move(running_);
  const TEnd end = stopping_ ? TEnd::Stopped : lastFinished_->Succeeded() ? TEnd::Succeeded : TEnd::Failed;
  stopping_ = false;
  if (onEnd_) onEnd_(*lastFinished_, end);
}

std::string FailureMessage(const TStartedCommand& command) {
  return FillIn(Translation::translate("HandIn", "\"%1\" ended with exit status %2:%3"),
                {command.ProgramName(), std::to_string(command.ExitStatus()), LastLinesText(command)});
}

std::string SummaryLine(const TStartedCommand& command, const std::string& otherwise) {
  const std::vector<std::string> lines = Lines(command.LastLines(1));
  if (lines.empty() || lines.back().empty()) return otherwise;
  std::string line = lines.back();
  if (line.size() > kSummaryLength) line = std::string(Utf8Prefix(line, kSummaryLength)) + "...";
  return line;
}

std::string StoppedMessage(const TStartedCommand& command) {
  const std::string printed = LastLinesText(command);
  return printed.empty() ? Translation::translate("HandIn", "Hand-in stopped; nothing may have been copied")
                         : FillIn(Translation::translate("HandIn", "Hand-in stopped:%1"), {printed});
}
