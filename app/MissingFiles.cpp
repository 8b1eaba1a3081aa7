// The missing-files check of the listed answer files.
#include "app/MissingFiles.h"

#include <algorithm>
#include <functional>
#include <set>

#include "demolist/Task.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Translation.h"

namespace {

// The name is taken as relative to workFolder. LookAt and CheckFolder both build their paths here,
// so the same line leads to the same file in either.
std::string FilePath(const std::string& workFolder, const std::string& name) {
  return NormalizeSlashes(workFolder + "/" + name);
}

// The folder part of path without its final separator ("/" stays).
std::string FolderOf(const std::string& path) {
  std::string folder = FolderPart(path);
  if (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
  return folder;
}

// Hashes stand in for the lines, so the text of the last look need not be kept. They are compared
// only within one run of the program, which is all std::hash allows.
std::vector<size_t> LineDigests(const std::vector<std::string>& lines) {
  std::vector<size_t> digests;
  digests.reserve(lines.size());
  for (const std::string& line : lines) digests.push_back(std::hash<std::string>{}(line));
  return digests;
}

// The marks of lines; named, when given, learns the path of each line's answer file.
std::vector<bool> LookAt(std::span<const std::string> lines, const std::string& workFolder,
                         const std::vector<std::string>& meetingTypes,
                         const std::function<void(size_t, const std::string&)>& named) {
  // Starts as false because the loop skips lines that name no file, and those must not count as
  // missing.
  std::vector<bool> missing(lines.size(), false);
  TTask scanner;
  scanner.SetTypeList(&meetingTypes);
  // A list names few files many times over only by mistake; each is looked up once anyway.
  std::unordered_map<std::string, bool> exists;
  for (size_t i = 0; i < lines.size(); ++i) {
    scanner.SetLine(lines[i]);
    const std::string& name = scanner.FileName();
    if (name.empty()) continue;
    const std::string path = FilePath(workFolder, name);
    // The false is a placeholder: only a fresh entry goes to the disk, and a repeated name reuses
    // the answer.
    auto [it, fresh] = exists.try_emplace(name, false);
    if (fresh) it->second = FileExists(path);
    missing[i] = !it->second;
    // i counts from the start of the span, not of the whole list. An empty function tests false
    // and is not called.
    if (named) named(i, path);
  }
  return missing;
}

}  // namespace

std::vector<bool> MissingFileLines(std::span<const std::string> lines, const std::string& workFolder,
                                   const std::vector<std::string>& meetingTypes) {
  return LookAt(lines, workFolder, meetingTypes, {});
}

// The size before push_back is the slot the new folder gets, so folders_ and folderIndex_ must
// grow and be cleared together. Existence is looked up only on first sight; CheckFolder refreshes
// it later.
uint32_t TMissingFiles::FolderIndex(const std::string& path) {
  const auto [it, fresh] = folderIndex_.try_emplace(path, static_cast<uint32_t>(folders_.size()));
  if (fresh) folders_.push_back({path, FolderExists(path)});
  return it->second;
}

void TMissingFiles::Look(std::span<const std::string> lines, const std::vector<std::string>& meetingTypes,
                         std::vector<bool>& missing, std::vector<uint32_t>& folders) {
  // Lines without a file never reach the callback, so their entries must be set to kNoFolder
  // beforehand.
  folders.assign(lines.size(), kNoFolder);
  missing = LookAt(lines, workFolder_, meetingTypes,
                   [&](size_t i, const std::string& path) { folders[i] = FolderIndex(FolderOf(path)); });
}

void TMissingFiles::Recount() {
  count_ = static_cast<int>(std::count(missing_.begin(), missing_.end(), true));
}

void TMissingFiles::Check(const std::vector<std::string>& lines, const std::string& workFolder,
                          const std::vector<std::string>& meetingTypes) {
  // Must come before Look, which builds its paths from the member.
  workFolder_ = workFolder;
  folders_.clear();
  folderIndex_.clear();
  Look(lines, meetingTypes, missing_, folderOf_);
  Recount();
  digests_ = LineDigests(lines);
}

void TMissingFiles::CheckEdited(const std::vector<std::string>& lines, const std::string& workFolder,
                                const std::vector<std::string>& meetingTypes) {
  // Another working folder changes the path behind each name, so marks of unchanged lines cannot
  // be kept.
  if (workFolder != workFolder_) {
    Check(lines, workFolder, meetingTypes);
    return;
  }
  std::vector<size_t> digests = LineDigests(lines);
  const size_t common = std::min(digests.size(), digests_.size());
  size_t head = 0;
  while (head < common && digests[head] == digests_[head]) ++head;
  size_t tail = 0;
  // The bound keeps head and tail from overlapping. From A A to A A A, head is 2 and tail must
  // stay 0, leaving one line to look at; without it the subtraction below would wrap around.
  while (tail < common - head && digests[digests.size() - 1 - tail] == digests_[digests_.size() - 1 - tail])
    ++tail;
  std::vector<bool> changed;
  std::vector<uint32_t> changedFolders;
  // New folders are appended to folders_, so the indexes kept for unchanged lines stay valid.
  Look(std::span<const std::string>(lines).subspan(head, lines.size() - head - tail), meetingTypes, changed,
       changedFolders);
  // Keeps the first head and last tail entries of the old vector around the new middle. From A B C
  // to A X B C, head is 1 and tail 2, so three old entries become 1 + 1 + 2 = 4. Marks and folder
  // indexes need the same splice to stay parallel to the lines.
  const auto splice = [&](auto& kept, const auto& middle) {
    std::remove_cvref_t<decltype(kept)> joined(kept.begin(),
                                               kept.begin() + static_cast<std::ptrdiff_t>(head));
    joined.insert(joined.end(), middle.begin(), middle.end());
    joined.insert(joined.end(), kept.end() - static_cast<std::ptrdiff_t>(tail), kept.end());
    kept = std::move(joined);
  };
  splice(missing_, changed);
  splice(folderOf_, changedFolders);
  Recount();
  digests_ = std::move(digests);
}

// A folder that was not there may have come, with the files the list names in it; a folder
// that goes takes its files with it, and its own watch reports that.
void TMissingFiles::CheckFolder(const std::vector<std::string>& lines, const std::string& folder,
                                const std::vector<std::string>& meetingTypes) {
  // Marks belong to line positions, so with another number of lines they are left as they are.
  if (lines.size() != folderOf_.size()) return;
  const auto found = folderIndex_.find(folder);
  // An unknown folder becomes kNoFolder, which matches no index; then only lines in formerly
  // missing folders are looked at.
  const uint32_t changed = found == folderIndex_.end() ? kNoFolder : found->second;
  std::vector<bool> wasMissing(folders_.size());
  for (size_t f = 0; f < folders_.size(); ++f) {
    // The old state is saved before it is overwritten, since the loop over the lines needs it to
    // find files that came along with their folder.
    wasMissing[f] = !folders_[f].exists;
    if (wasMissing[f] || f == changed) folders_[f].exists = FolderExists(folders_[f].path);
  }
  TTask scanner;
  scanner.SetTypeList(&meetingTypes);
  for (size_t i = 0; i < lines.size(); ++i) {
    const uint32_t f = folderOf_[i];
    // kNoFolder has to be tested first, as it would index far past the end of wasMissing.
    if (f == kNoFolder || (f != changed && !wasMissing[f])) continue;
    scanner.SetLine(lines[i]);
    missing_[i] = !FileExists(FilePath(workFolder_, scanner.FileName()));
  }
  Recount();
}

std::vector<std::string> TMissingFiles::WatchedFolders(size_t limit) const {
  std::set<std::string> seen;
  std::vector<std::string> folders;
  for (const TFolder& folder : folders_) {
    if (folders.size() >= limit) break;
    std::string path = folder.path;
    // Climbs to the nearest existing folder: with only /w present, /w/a/b becomes /w. The length
    // test ends the climb at "/", whose folder part is itself. Several missing folders can end at
    // the same one, hence the set.
    if (!folder.exists)
      while (path.size() > 1 && !FolderExists(path)) path = FolderOf(path);
    if (!path.empty() && seen.insert(path).second) folders.push_back(path);
  }
  return folders;
}

void TMissingFiles::Clear() {
  missing_.clear();
  count_ = 0;
  digests_.clear();
  // With no folder and no digests left, the next CheckEdited looks at all lines again.
  workFolder_.clear();
  folderOf_.clear();
  folders_.clear();
  folderIndex_.clear();
}

std::string MissingFilesQuestion(const std::vector<std::string>& names) {
  const size_t shown = std::min(names.size(), kMissingNamesShown);
  std::string listed;
  for (size_t i = 0; i < shown; ++i) listed += (i ? ", " : "") + names[i];
  // With 12 names, ten are listed and the text ends in "and 2 more"; the question's own number
  // stays 12.
  if (shown < names.size())
    listed = FillIn(Translation::translate("MissingFiles", "%1 and %2 more"),
                    {listed, std::to_string(names.size() - shown)});
  return FillIn(
      names.size() == 1
          ? Translation::translate("MissingFiles", "%1 listed file does not exist: %2. Hand in anyway?")
          : Translation::translate("MissingFiles", "%1 listed files do not exist: %2. Hand in anyway?"),
      {std::to_string(names.size()), listed});
}
