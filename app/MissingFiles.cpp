// The missing-files check of the listed answer files.
#include "app/MissingFiles.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "demolist/Task.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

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

void TMissingFiles::Check(const std::vector<std::string>& lines, const std::string& workFolder,
                          const std::vector<std::string>& meetingTypes) {
  missing_ = MissingFileLines(lines, workFolder, meetingTypes);
  count_ = static_cast<int>(std::count(missing_.begin(), missing_.end(), true));
  digests_ = LineDigests(lines);
  folder_ = workFolder;
}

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

void TMissingFiles::Clear() {
  missing_.clear();
  count_ = 0;
  digests_.clear();
  folder_.clear();
}

std::string MissingFilesQuestion(const std::vector<std::string>& names) {
  std::string text = std::to_string(names.size()) +
                     (names.size() == 1 ? " listed file does not exist: " : " listed files do not exist: ");
  const size_t shown = std::min(names.size(), kMissingNamesShown);
  for (size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + names[i];
  if (shown < names.size()) text += " and " + std::to_string(names.size() - shown) + " more";
  return text + ". Hand in anyway?";
}
