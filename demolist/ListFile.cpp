// Reading a demo list file into lines of text, and the reasons for which one cannot be read.
#include "demolist/ListFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/Translation.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"

std::vector<std::string> SplitListLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string TReadFailure::Text() const {
  switch (state) {
    case TListFileState::Read:
      return {};
    case TListFileState::Folder:
      return Translation::translate("TListFile", "a folder, not a list file");
    case TListFileState::Special:
      return Translation::translate("TListFile", "not a regular file");
    case TListFileState::NotText:
      return Translation::translate("TListFile", "not a text file");
    case TListFileState::Missing:
    case TListFileState::Failed:
      break;
  }
  return std::strerror(error);
}

TListFile ReadListFile(const std::string& path) {
  TListFile file;
  std::string bytes;
  errno = 0;
  if (!ReadWholeFile(path, bytes)) {
    file.error = errno;
    // ReadWholeFile refuses a folder with EISDIR and anything else that is no regular file with
    // EINVAL.
    switch (file.error) {
      case EISDIR:
        file.state = TListFileState::Folder;
        break;
      case EINVAL:
        file.state = TListFileState::Special;
        break;
      case ENOENT:
      case ENOTDIR:
        file.state = TListFileState::Missing;
        break;
      default:
        file.state = TListFileState::Failed;
    }
    return file;
  }
  std::string text = DecodeText(bytes, file.encoding);
  // No text holds a NUL: UTF-16 needs its zero bytes for its own characters, and is decoded
  // before the test, so a Notepad "Unicode" list reads while an executable does not.
  if (text.find('\0') != std::string::npos) {
    file.state = TListFileState::NotText;
    return file;
  }
  file.state = TListFileState::Read;
  file.lines = SplitListLines(text);
  file.stamp = TFileStamp(path, bytes);
  return file;
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A task as the lists write them after their letter: an optional one-letter prefix, then
// numbers, ranges and lists of them ("3", "1-3", "2,4", "a5").
bool LooksLikeTaskName(std::string_view task) {
  if (!task.empty() && IsLetter(task.front())) task.remove_prefix(1);
  bool digit = false;
  for (const char c : task) {
    if (IsDigit(c))
      digit = true;
    else if (c != '-' && c != ',')
      return false;
  }
  return digit;
}

}  // namespace

bool BeginsLikeTask(std::string_view comment, TUnletteredTask& found) {
  if (!comment.starts_with('[')) return false;
  const size_t close = comment.find(']');
  if (close == std::string_view::npos) return false;
  const std::string inner = RemoveChars(comment.substr(1, close - 1), " ");
  const size_t colon = inner.find(':');
  if (colon == std::string::npos) return false;
  std::string task = inner.substr(0, colon);
  const std::string points = inner.substr(colon + 1);
  // A lower-case letter, or one that a blank kept from the bracket, was meant as the task's.
  if (task.size() > 1 && (task.front() == 't' || task.front() == 'T') &&
      LooksLikeTaskName(std::string_view(task).substr(1)))
    task.erase(0, 1);
  // Points are a number: a text that is none gives each caller's default back.
  if (!LooksLikeTaskName(task) || points.empty() || ParseAnyNumber(points, 0) != ParseAnyNumber(points, 1))
    return false;
  found.written = std::string(comment.substr(0, close + 1));
  found.meant = "[T" + task + ":" + points + "]";
  return true;
}

std::string UnletteredWarning(const TUnletteredTask& task) {
  return FillIn(
      Translation::translate("TListFile", "line %1: \"%2\" is read as a comment; a task is written %3"),
      {std::to_string(task.line), task.written, task.meant});
}
