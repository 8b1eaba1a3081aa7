// Everything the program stores, as one table: the program's real forms are built, every
// stored control is saved and every form placed, and the table lists each file, section and
// key that was written. A renamed control or a misplaced owner moves a user's stored value;
// here it fails instead. A new form that stores something adds its lines to the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/FileViewForm.h"
#include "app/MainForm.h"
#include "kit/IniSave.h"
#include "kit/MessageBoxes.h"
#include "options/WizardForm.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace fs = std::filesystem;

namespace {

// The read order whose first source is the file: the user's key is "U", a course's subkey of
// it "P", the ini file next to the program "M".
std::string ReadOrderOf(const std::string& file) {
  if (file == "HKEY_CURRENT_USER/software/ruvio/plovane.ini") return "U";
  if (file.starts_with("HKEY_CURRENT_USER/software/ruvio/plovane/")) return "P " + file.substr(41);
  if (file == "plovane.ini") return "M";
  return file;
}

// Every "read order [section] key" of the ini files below folder, sorted.
std::vector<std::string> StoredKeys(const std::string& folder) {
  std::vector<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".ini") continue;
    const std::string file = ReadOrderOf(fs::relative(entry.path(), folder).string());
    std::ifstream in(entry.path());
    std::string line, section;
    while (std::getline(in, line)) {
      if (line.starts_with("["))
        section = line;
      else if (const size_t eq = line.find('='); eq != std::string::npos && !line.starts_with(";"))
        keys.push_back(file + ": " + section + " " + line.substr(0, eq));
    }
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Saves every stored control of a form and gives the form a placement of its own.
void SaveAndPlace(QWidget& form) {
  SaveAll(&form, "");
  form.move(form.x() + 7, form.y() + 5);
}

TEST(StoredSettingsTest, EverythingTheProgramStores) {
  SetNumberSeparators(".", ",");
  MessageBoxes::SetScripted(true);
  TempDir dir;
  const EnvGuard registry("PLOVANE_REGISTRY_DIR", dir.MakeFolder("registry"));
  RecreateGlobalReadOrder(dir.MakeFolder("bin") + "/plovane");
  DefineProgramReadOrders(*GlobalReadOrder);
  dir.Write("work/files.txt", "= Demo 1\r\na.txt = [T1:2] -\r\n");
  dir.Write("class/s1/files.txt", "= Demo 1\r\na.txt = [T1:2] -\r\n");
  const std::string index = dir.Write("class/index.html", "1 <a href=\"s1/\">Student One</a> = 2<br>\n");
  {
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    form->Start({dir / "work"});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    SaveAndPlace(*form);
    form->Options().show();
    SaveAndPlace(form->Options());
    form->Options().hide();
    {
      TFormWizard wizard(nullptr, form.get());
      wizard.SetOptions(&form->Options());
      wizard.InitFromOptions();
      wizard.show();
      SaveAndPlace(wizard);
    }
    {
      TFormViewFile view;
      view.show();
      SaveAndPlace(view);
    }
    ShowUserList(*form, index);
    SaveAndPlace(*UserList());
    {
      TFormOverview overview;
      overview.show();
      SaveAndPlace(overview);
    }
    FreeUserList();
  }
  MessageBoxes::SetScripted(false);

  std::vector<std::string> expected{
      "U: [FormOptions-Params] CBShowOptions",
      "U: [FormOptions-Params] CBShowWizard",
      "U: [FormOptions-Params] EditCourse",
      "U: [FormOptions-Params] EditLanguage",
      "U: [FormOptions-Params] EditPath",
      "U: [FormOptions-Params] EditUser",
      "U: [FormPlovane-Params] CBViewFileWindow",
      "U: [FormPlovane-Params] CBViewToolbar",
      "U: [FormPlovane-Params] EditFileFont",
      "U: [FormUserList-Params] CBEachOnce",
      "U: [FormUserList-Params] EditIndexFile",
      "U: [FormUserList-Params] EditTask",
      "U: [FormWizard-Params] CBDiffEmail",
      "U: [FormWizard-Params] EditCourse",
      "U: [FormWizard-Params] URL",
      "U: [Pos] FormOptions",
      "U: [Pos] FormOverview",
      "U: [Pos] FormPlovane",
      "U: [Pos] FormUserList",
      "U: [Pos] FormViewFile",
      "U: [Pos] FormWizard",
      "P ohj.ini: [FormOptions-Params] EditDemoNr",
      "P ohj.ini: [FormOptions-Params] EditMode",
      "P ohj.ini: [FormOptions-Params] EditPasswd",
      "P ohj.ini: [FormOptions-Params] EditPlovane",
      "P ohj.ini: [FormOptions-Params] EditType",
      "M: [FormOptions-Params] EditCommand",
      "M: [FormOptions-Params] EditCourses",
      "M: [FormOptions-Params] EditFTPCommand",
      "M: [FormOptions-Params] EditFileName",
      "M: [FormOptions-Params] EditPreviewCommand",
      "M: [FormOptions-Params] EditTestDemoCommand",
      "M: [FormOptions-Params] WWW",
  };
  std::vector<std::string> stored = StoredKeys(dir / "registry");
  for (const std::string& key : StoredKeys(dir / "bin")) stored.push_back(key);
  std::sort(stored.begin(), stored.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(stored, expected);
}

}  // namespace
