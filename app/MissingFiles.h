// Which listed answer files do not exist: the marks of the window's list, kept up to date as
// the list is edited and as the folders change, and the question asked before a hand-in that
// would leave files out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The answer files named in lines (relative to workFolder) that do not exist, one entry per
// line index: true for a line whose file is missing.
std::vector<bool> MissingFileLines(std::span<const std::string> lines, const std::string& workFolder,
                                   const std::vector<std::string>& meetingTypes);

// The missing-file marks of a list as it changes. Check looks at every listed file;
// CheckEdited only at the lines that changed since the last look (found by comparing the
// lines' digests from both ends), so that a pause in typing costs little at any length;
// CheckFolder only at the lines whose files a change in one folder can have made or taken.
class TMissingFiles {
 public:
  void Check(const std::vector<std::string>& lines, const std::string& workFolder,
             const std::vector<std::string>& meetingTypes);
  // As Check when the working folder is another than at the last look.
  void CheckEdited(const std::vector<std::string>& lines, const std::string& workFolder,
                   const std::vector<std::string>& meetingTypes);
  // Entries of folder came or went: looks again at the lines whose file lies in it, and at
  // those whose folder did not exist at the last look. lines are those of the last look.
  void CheckFolder(const std::vector<std::string>& lines, const std::string& folder,
                   const std::vector<std::string>& meetingTypes);
  void Clear();
  // One entry per line: true where the line's file is missing.
  const std::vector<bool>& Lines() const { return missing_; }
  int Count() const { return count_; }
  // The folders whose entries decide the marks, at most limit of them, without a final
  // separator: the folder of each listed file, or for one that does not exist the nearest
  // folder above it that does. CheckFolder takes them as they are written here.
  std::vector<std::string> WatchedFolders(size_t limit) const;

 private:
  static constexpr uint32_t kNoFolder = UINT32_MAX;
  struct TFolder {
    std::string path;
    bool exists = false;
  };
  // Looks at lines and gives their marks and their files' folders.
  void Look(std::span<const std::string> lines, const std::vector<std::string>& meetingTypes,
            std::vector<bool>& missing, std::vector<uint32_t>& folders);
  uint32_t FolderIndex(const std::string& path);
  void Recount();

  std::vector<bool> missing_;
  int count_ = 0;
  // A digest of each line as last looked at, and the folder it was looked at in.
  std::vector<size_t> digests_;
  std::string workFolder_;
  // Each line's answer file's folder, as an index of folders_ (kNoFolder: no file named).
  std::vector<uint32_t> folderOf_;
  std::vector<TFolder> folders_;
  std::unordered_map<std::string, uint32_t> folderIndex_;
};
// How many missing names the question names; the others it counts.
constexpr size_t kMissingNamesShown = 10;
// `N listed files do not exist: A, B, ... Hand in anyway?` for the missing names ("1 listed
// file does not exist" for one), the ones past the tenth counted (`... and 5 more.`).
std::string MissingFilesQuestion(const std::vector<std::string>& names);
