/*
 * Looks for an install prefix above the executable's folder and builds each answer from it, or
 * from the executable's own folder when there is none. Nothing is kept between calls, so a changed
 * program file takes effect at the next one.
 */
#include "platform/InstallFolders.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"

namespace {

// The executable's folder without its final separator.
std::string ProgramFolder() {
  std::string folder = FolderPart(ProgramFile());
  if (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
  return folder;
}

// The install prefix (the folder above bin/), or "" when the program does not run installed.
std::string InstallPrefix() {
  const std::string folder = ProgramFolder();
  if (FileNamePart(folder) != "bin") return {};
  std::string prefix = FolderPart(folder);
  // "/opt/x/bin" gives "/opt/x/", cut here to "/opt/x"; for "/bin" the root "/" stays whole, and
  // NormalizeSlashes folds the doubled slash.
  if (prefix.size() > 1) prefix.pop_back();
  if (prefix.empty()) return {};
  return FolderExists(NormalizeSlashes(prefix + "/lib/plovane")) ? prefix : std::string();
}

}  // namespace

bool RunsInstalled() {
  return !InstallPrefix().empty();
}

std::string ProgramLibraryFolder() {
  const std::string prefix = InstallPrefix();
  return prefix.empty() ? ProgramFolder() : NormalizeSlashes(prefix + "/lib/plovane");
}

std::string ProgramDataFolder() {
  const std::string prefix = InstallPrefix();
  return prefix.empty() ? ProgramFolder() : NormalizeSlashes(prefix + "/share/plovane");
}

std::string ProgramSiteFolder() {
  const std::string prefix = InstallPrefix();
  if (prefix.empty()) return ProgramFolder();
  // FolderPart keeps its separator: "/usr" gives "/" and then "//etc/plovane", which becomes
  // "/etc/plovane".
  if (FileNamePart(prefix) == "usr") return NormalizeSlashes(FolderPart(prefix) + "/etc/plovane");
  return NormalizeSlashes(prefix + "/etc/plovane");
}
