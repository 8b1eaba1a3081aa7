// Watching the started hand-in commands.
#include "app/HandInRun.h"

THandInRuns::THandInRuns(QObject* parent) : QObject(parent) {
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &THandInRuns::Poll);
}

THandInRuns::~THandInRuns() = default;

bool THandInRuns::Start(std::vector<std::string> words, const std::string& workFolder, std::string& error) {
  std::unique_ptr<TStartedCommand> started = TStartedCommand::Start(std::move(words), workFolder, error);
  if (!started) return false;
  last_ = started.get();
  running_.push_back(std::move(started));
  timer_.start();
  return true;
}

void THandInRuns::Poll() {
  for (size_t i = 0; i < running_.size();) {
    if (!running_[i]->Poll()) {
      ++i;
      continue;
    }
    std::unique_ptr<TStartedCommand> done = std::move(running_[i]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    const std::string message = done->Succeeded() ? std::string() : FailureMessage(*done);
    if (done.get() == last_) lastFinished_ = std::move(done);
    if (!message.empty() && onFailure_) onFailure_(message);
  }
  if (running_.empty()) timer_.stop();
}

std::string FailureMessage(const TStartedCommand& command) {
  std::string text = "\"" + command.ProgramName() + "\" ended with exit status " +
                     std::to_string(command.ExitStatus()) + ":";
  std::string lines = command.LastLines(kFailureLines);
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
  size_t start = 0;
  while (start <= lines.size() && !lines.empty()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    std::string line = lines.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line too long to read is shown by its end, cut where a character begins.
    if (line.size() > kFailureLineLength) {
      size_t cut = line.size() - kFailureLineLength;
      while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
      line = "..." + line.substr(cut);
    }
    text += "\r\n" + line;
    start = end + 1;
  }
  return text;
}
