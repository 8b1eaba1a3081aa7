// Finding the help page.
#include "app/HelpPage.h"

#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "platform/Translation.h"

std::string HelpPagePath() {
  const std::string beside = WithoutExtension(ProgramFile()) + ".html";
  if (FileExists(beside)) return beside;
  const std::string installed = NormalizeSlashes(ProgramDataFolder() + "/plovane.html");
  if (FileExists(installed)) return installed;
  return beside;
}

std::string HelpPageNotOpenedMessage(const std::string& path) {
  return FillIn(
      Translation::translate("HelpPage",
                             "Cannot open the help page: no program to open it was found.\r\nInstall "
                             "xdg-utils, or open this file in a web browser:\r\n%1"),
      {path});
}
