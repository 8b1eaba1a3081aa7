// What the windows write is the same whichever language they speak: the list a student saves,
// the settings the program stores, the index a teacher makes and the overview exported as CSV,
// byte for byte, in the texts as written, in English and in Finnish.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <map>
#include <regex>

#include "kit/Translations.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "tests/app/PlovaneWindowTestSupport.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

namespace fs = std::filesystem;

class LanguageWindowTest : public PlovaneWindowTest {
 protected:
  void TearDown() override {
    FreeUserList();
    DropTranslations();
    PlovaneWindowTest::TearDown();
  }

  // Every file below folder, by its path there, with its bytes. The windows' places are left
  // out: a window opens as large as its texts need, which differs between languages.
  static void Collect(const std::string& folder, const std::string& as,
                      std::map<std::string, std::string>& files) {
    static const std::regex place("^(Form\\w+)=[0-9,]*$", std::regex::multiline);
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
      if (!entry.is_regular_file()) continue;
      files[as + fs::relative(entry.path(), folder).string()] =
          std::regex_replace(ReadBytes(entry.path()), place, "$1=");
    }
  }

  // A student's day and a teacher's in a window that speaks language ("" for the texts as
  // written): what they leave on the disk.
  std::map<std::string, std::string> WhatIsWritten(const std::string& language) {
    DropTranslations();
    if (!language.empty()) {
      EXPECT_TRUE(UseTranslations(QString::fromStdString(language),
                                  qEnvironmentVariable("PLOVANE_BUILD_DIR") + "/translations"));
    }
    FreshStore();
    fs::remove_all(dir / "work");
    dir.Write("work/files.txt", "= Demo 3\r\nt1/sum.c = [T1:2] - works\r\n");
    dir.Write("work/t1/sum.c", "int main() { return 0; }\n");
    dir.Write("work/class/aa/files.txt", "= Demo 3\r\na1.c = [T1:2] -\r\na2.c = [2:1] -\r\n");
    dir.MakeFolder("work/class/bb/files.txt");
    {
      auto form = Open(dir / "work");
      // A separator and a row: the list is written as the window makes its lines.
      form->Action("ActionEditAddLine")->trigger();
      form->Action("ActionAddRow")->trigger();
      form->Action("ActionFileSave")->trigger();
      // Every setting of both tabs, the language among them.
      form->Options().EditLanguageComboBox()->setCurrentIndex(2);
      form->Options().SaveAllSettings();
      ShowUserList(*form, "");
      EXPECT_TRUE(UserList()->MakeIndexOf(dir / "work/class"));
      UserList()->ShowOverview();
      EXPECT_TRUE(UserList()->Overview()->ExportCsv(dir / "work/class/overview.csv"));
      FreeUserList();
    }
    std::map<std::string, std::string> files;
    Collect(dir / "work", "work/", files);
    Collect(std::getenv("PLOVANE_REGISTRY_DIR"), "registry/", files);
    Collect(FolderPart(ProgramFile()), "program/", files);
    return files;
  }

  TempDir dir;
};

TEST_F(LanguageWindowTest, WhatTheWindowsWriteIsTheSameInEveryLanguage) {
  const std::map<std::string, std::string> written = WhatIsWritten("");
  EXPECT_NE(written.at("work/class/overview.csv").find("list cannot be read: a folder, not a list file"),
            std::string::npos)
      << written.at("work/class/overview.csv");
  EXPECT_EQ(written.at("registry/HKEY_CURRENT_USER/software/ruvio/plovane.ini").find("EditLanguage=en"),
            written.at("registry/HKEY_CURRENT_USER/software/ruvio/plovane.ini").find("EditLanguage="))
      << "the language as its code";
  for (const std::string language : {"en", "fi"}) {
    SCOPED_TRACE(language);
    const std::map<std::string, std::string> files = WhatIsWritten(language);
    EXPECT_EQ(files.size(), written.size());
    for (const auto& [path, bytes] : written) {
      const auto found = files.find(path);
      ASSERT_NE(found, files.end()) << path;
      EXPECT_EQ(found->second, bytes) << path;
    }
  }
}

}  // namespace
