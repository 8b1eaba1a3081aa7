// Finding the help page.
#include "app/HelpPage.h"

#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"

std::string HelpPagePath() {
  const std::string program = ProgramFile();
  const size_t slash = program.rfind('/');
  const size_t dot = program.rfind('.');
  const std::string beside =
      (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? program.substr(0, dot)
                                                                               : program) +
      ".html";
  if (FileExists(beside)) return beside;
  const std::string installed = NormalizeSlashes(ProgramDataFolder() + "/plovane.html");
  if (FileExists(installed)) return installed;
  return beside;
}
