// Finding the help page.
#include "app/HelpPage.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "platform/Translation.h"

std::string HelpPagePath() {
  const std::string beside = WithoutExtension(ProgramFile());
  const std::string installed = NormalizeSlashes(ProgramDataFolder() + "/plovane");
  // The page in the program's language, else the English one.
  std::vector<std::string> endings;
  if (TranslationLanguage() == "fi") endings.push_back(".fi.html");
  endings.push_back(".html");
  for (const std::string& ending : endings)
    for (const std::string& start : {beside, installed})
      if (FileExists(start + ending)) return start + ending;
  return beside + ".html";
}

std::string HelpPageNotOpenedMessage(const std::string& path) {
  return FillIn(
      Translation::translate("HelpPage",
                             "Cannot open the help page: no program to open it was found.\r\nInstall "
                             "xdg-utils, or open this file in a web browser:\r\n%1"),
      {path});
}
