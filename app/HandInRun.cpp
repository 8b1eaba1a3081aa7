// Watching the started hand-in commands, and the missing-files check.
#include "app/HandInRun.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "demolist/Task.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

// The timer is only set up here. It runs while commands do: Start starts it, and Poll stops it
// once none is left.
THandInRuns::THandInRuns(QObject* parent) : QObject(parent) {
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &THandInRuns::Poll);
}

THandInRuns::~THandInRuns() = default;

bool THandInRuns::Start(std::vector<std::string> words, const std::string& workFolder, std::string& error) {
  std::unique_ptr<TStartedCommand> started = TStartedCommand::Start(std::move(words), workFolder, error);
  if (!started) return false;
  // Taken before the move below. The pointer stays good because only its owner moves, not the
  // command itself. A failed start leaves last_ as it was.
  last_ = started.get();
  running_.push_back(std::move(started));
  timer_.start();
  return true;
}

// Takes ended commands out of running_ one at a time. After an erase the next command slides into
// place i, so i advances only past commands still running.
void THandInRuns::Poll() {
  for (size_t i = 0; i < running_.size();) {
    if (!running_[i]->Poll()) {
      ++i;
      continue;
    }
    // Out of running_ before onFailure_ is called, so a handler that starts another command finds
    // the list in order.
    std::unique_ptr<TStartedCommand> done = std::move(running_[i]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    // Built before done may be moved away on the next line.
    const std::string message = done->Succeeded() ? std::string() : FailureMessage(*done);
    // Keeps the object last_ points to alive after it has left running_. Any other finished
    // command is freed at the end of this round.
    if (done.get() == last_) lastFinished_ = std::move(done);
    if (!message.empty() && onFailure_) onFailure_(message);
  }
  if (running_.empty()) timer_.stop();
}

// Gives the heading alone when the command printed nothing. Otherwise each line follows a CRLF,
// with no break at the end; blank lines between others are kept.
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
      // A line of 250 bytes is cut at byte 50. If bytes 50 and 51 continue a UTF-8 character, the
      // cut moves on to 52 and 198 bytes remain, so the limit is never exceeded.
      size_t cut = line.size() - kFailureLineLength;
      while (cut < line.size() && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) ++cut;
      line = "..." + line.substr(cut);
    }
    text += "\r\n" + line;
    start = end + 1;
  }
  return text;
}

// The result has exactly one entry per line, with false for a line that names no file.
std::vector<bool> MissingFileLines(std::span<const std::string> lines, const std::string& workFolder,
                                   const std::vector<std::string>& meetingTypes) {
  std::vector<bool> missing(lines.size(), false);
  TTask scanner;
  scanner.SetTypeList(&meetingTypes);
  // A list names few files many times over only by mistake; each is looked up once anyway.
  std::unordered_map<std::string, bool> exists;
  for (size_t i = 0; i < lines.size(); ++i) {
    scanner.SetLine(lines[i]);
    const std::string& name = scanner.FileName();
    if (name.empty()) continue;
    // The insertion succeeds only for a name not met before, so only then is the disk asked.
    auto [it, fresh] = exists.try_emplace(name, false);
    if (fresh) it->second = FileExists(NormalizeSlashes(workFolder + "/" + name));
    missing[i] = !it->second;
  }
  return missing;
}

namespace {
std::vector<size_t> LineDigests(const std::vector<std::string>& lines) {
  std::vector<size_t> digests;
  digests.reserve(lines.size());
  for (const std::string& line : lines) digests.push_back(std::hash<std::string>{}(line));
  return digests;
}
}  // namespace

// Sets the marks, count, digests and folder together; CheckEdited relies on all four describing
// the same look.
void TMissingFiles::Check(const std::vector<std::string>& lines, const std::string& workFolder,
                          const std::vector<std::string>& meetingTypes) {
  missing_ = MissingFileLines(lines, workFolder, meetingTypes);
  count_ = static_cast<int>(std::count(missing_.begin(), missing_.end(), true));
  digests_ = LineDigests(lines);
  folder_ = workFolder;
}

// Keeps the marks of the equal lines at both ends and looks up only the stretch between. With old
// lines A B C D E and new lines A B X D E, head and tail are both 2, and just X is looked up.
void TMissingFiles::CheckEdited(const std::vector<std::string>& lines, const std::string& workFolder,
                                const std::vector<std::string>& meetingTypes) {
  if (workFolder != folder_) {
    Check(lines, workFolder, meetingTypes);
    return;
  }
  std::vector<size_t> digests = LineDigests(lines);
  const size_t common = std::min(digests.size(), digests_.size());
  size_t head = 0;
  while (head < common && digests[head] == digests_[head]) ++head;
  size_t tail = 0;
  // The bound keeps head and tail from overlapping when lines repeat: going from A A to A, head is
  // 1 and tail must stay 0.
  while (tail < common - head && digests[digests.size() - 1 - tail] == digests_[digests_.size() - 1 - tail])
    ++tail;
  const std::vector<bool> changed =
      MissingFileLines(std::span<const std::string>(lines).subspan(head, lines.size() - head - tail),
                       workFolder, meetingTypes);
  std::vector<bool> missing(missing_.begin(), missing_.begin() + static_cast<std::ptrdiff_t>(head));
  missing.insert(missing.end(), changed.begin(), changed.end());
  missing.insert(missing.end(), missing_.end() - static_cast<std::ptrdiff_t>(tail), missing_.end());
  missing_ = std::move(missing);
  count_ = static_cast<int>(std::count(missing_.begin(), missing_.end(), true));
  digests_ = std::move(digests);
}

// With no digests left, the next CheckEdited finds no equal lines and looks at the whole list.
void TMissingFiles::Clear() {
  missing_.clear();
  count_ = 0;
  digests_.clear();
  folder_.clear();
}

std::string MissingFilesQuestion(const std::vector<std::string>& names) {
  std::string text = std::to_string(names.size()) + " listed files do not exist: ";
  // With 12 names, ten are written out and the text goes on with "and 2 more".
  const size_t shown = std::min(names.size(), kMissingNamesShown);
  for (size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + names[i];
  if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
  return text + ". Hand in anyway?";
}
