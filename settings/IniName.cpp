/*
 * Settles an ini file's name first and its folder second, trying the current folder before the
 * program's.
 */
#include "settings/IniName.h"

#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"

std::string ExpandIniFileName(const std::string& name, const std::string& defaultExt) {
  std::string file = name;
  std::string ext = defaultExt;
  const bool hasFolder = file.find_first_of("\\/") != std::string::npos;
  if (file.starts_with('.') && !hasFolder) {
    ext = file;
    file.clear();
  }
  if (hasFolder) return file;
  if (file == "-") return {};
  const std::string program = ProgramFile();
  // Cut at the first dot, unlike a plain extension strip: program "a.b.exe" with ext ".cfg" gives
  // "a.cfg".
  if (file.empty()) file = FileNamePart(program).substr(0, FileNamePart(program).find('.'));
  if (file.find('.') == std::string::npos) file += ext;
  const std::string here = CurrentFolder();
  if (!here.empty() && FileExists(here + "/" + file)) return here == "/" ? "/" + file : here + "/" + file;
  return ProgramIniFolder() + file;
}

std::string ProgramIniFolder() {
  const std::string folder = ProgramSiteFolder();
  // An unknown folder stays empty, since a lone separator would point the name at the file
  // system's root.
  return folder.empty() || folder.ends_with(kPathSeparator) ? folder : folder + kPathSeparator;
}
