// Finding the help page.
#include "app/HelpPage.h"

#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"

// The page beside the program is tried first and wins when both exist. The path returned may name
// no file, so callers must expect that.
std::string HelpPagePath() {
  const std::string beside = WithoutExtension(ProgramFile()) + ".html";
  if (FileExists(beside)) return beside;
  const std::string installed = NormalizeSlashes(ProgramDataFolder() + "/plovane.html");
  if (FileExists(installed)) return installed;
  return beside;
}
