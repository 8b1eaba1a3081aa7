// Which listed answer files do not exist: the marks of the window's list, kept up to date as
// the list is edited, and the question asked before a hand-in that would leave files out.
#pragma once

#include <span>
#include <string>
#include <vector>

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
// `N listed files do not exist: A, B, ... Hand in anyway?` for the missing names ("1 listed
// file does not exist" for one), the ones past the tenth counted (`... and 5 more.`).
std::string MissingFilesQuestion(const std::vector<std::string>& names);
