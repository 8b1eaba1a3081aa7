// The options dialog on real widgets (offscreen) and the real store in the test's temporary
// folder: its fields as stored, the command lines, the per-course settings, the live preview
// and the buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <set>

#include "kit/MessageBoxes.h"
#include "kit/PropertyAccess.h"
#include "kit/StoreErrors.h"
#include "options/OptionsForm.h"
#include "tests/options/OptionsTestSupport.h"

namespace {

using OptionsFormTest = OptionsStoreTest;

// Every setting of both tabs: caption, hint, default, read order, automatic saving and key.
TEST_F(OptionsFormTest, EveryFieldAsItIsShownAndStored) {
  // One row for each setting. The name finds the widget by its object name and the tab is taken
  // from the form, so the form has to exist before the table is filled.
  struct Field {
    const char* name;
    const char* caption;
    const char* hint;
    const char* value;
    // What ResolveIniName must give: "P" for values kept per course, "M" for the admin settings,
    // and an empty name for what belongs to the user whatever the course.
    const char* iniName;
    // True for the rows of the user tab and false for those of the admin tab: an edited admin
    // field is not written back when the form ends.
    bool autoSave;
    const char* key;
    QWidget* tab;
  };
  TFormOptions form;
  QWidget* user = form.TabUserOptions();
  QWidget* admin = form.TabAdminOptions();
  const Field fields[] = {
      {"EditType", "T&ype", "Seletc the type of the meeting", "Demo", "P", true, "EditType", user},
      {"EditDemoNr", "&Demo nr", "Select number of meeting", "1", "P", true, "EditDemoNr", user},
      {"EditPlovane", "Plo&vane", "Text written to Vorna", "", "P", true, "EditPlovane", user},
      {"EditPasswd", "Pa&sswd", "Name of the extra directory ", "", "P", true, "EditPasswd", user},
      {"EditPath", "&Path", "Path to save the file", "", "", true, "EditPath", user},
      {"EditCourse", "&Course", "Write the mnemonic for the course", "ohj", "", true, "EditCourse", user},
      {"EditUser", "&User", "The user name in FTP transfer", "", "", true, "EditUser", user},
      {"EditMode", "&Transfer mode", "Put f here for FTP-transfer", "", "P", true, "EditMode", user},
      {"CBShowWizard", "Show wi&zard", "Show wizard before new file", "1", "", true, "CBShowWizard", user},
      {"CBShowOptions", "Show &options", "Show options before new file", "0", "", true, "CBShowOptions",
       user},
      {"EditLanguage", "&Language", "The language of the windows; Automatic follows the desktop", "", "",
       true, "EditLanguage", user},
      {"EditFileName", "&Filename", "Name to save the file", "files.txt", "M", false, "EditFileName", admin},
      {"EditCommand", "Co&mmand", "Command to execute for  filetransfer",
       "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%", "M", false, "EditCommand", admin},
      {"EditPreviewCommand", "Prev&iew command", "Command to execute for preview",
       "Plovane.bat i %COURSE% %DEMOTXT% %PASSWD%", "M", false, "EditPreviewCommand", admin},
      {"EditTestDemoCommand", "&Test demo cmd", "Command to execute for  testing transfer",
       "testaademo.bat %USER%  %DEMONR% %PLOVANE%", "M", false, "EditTestDemoCommand", admin},
      {"EditFTPCommand", "FT&P cmd", "Command to execute for FTP file transfer",
       "Plovane.bat %MODE% %USER% %COURSE% %PLOVANE%  %DEMOTXT%  %PASSWD% ", "M", false, "EditFTPCommand",
       admin},
      {"EditPanelWWW", "WWW-url", "Base-URL for user things",
       "https://www.example.org/users/%USER%/%COURSE%/%PASSWD%", "M", false, "WWW", admin},
      {"EditCourses", "Courses", "Separate possible cources by ,", "ohj,gko", "M", false, "EditCourses",
       admin},
  };
  // Collects the distinct caption widths. A set of size one after the loop means that the captions
  // line up across both tabs.
  std::set<int> labelWidths;
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    // findChild searches the whole widget tree, so a field is found however deep it sits in the
    // tabs and panels.
    auto* c = form.findChild<QWidget*>(f.name);
    ASSERT_NE(c, nullptr);
    // Owner and widget parent are two separate relations here: the owner is the form itself, while
    // the parent chain has to lead to the tab that shows the field.
    EXPECT_EQ(Owner(c), &form) << "owned by the form, not by the tab or a panel";
    EXPECT_TRUE(f.tab->isAncestorOf(c));
    // Read through the property by name, so panels and plain check boxes go through the same lines
    // without a common base class. The cast gives null if the property is missing or of another
    // type.
    auto* ini = qobject_cast<TIniSave*>(GetObjectPropByName(c, "Ini"));
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->GetAsString(), f.value);
    EXPECT_EQ(ini->ResolveIniName(), f.iniName);
    EXPECT_EQ(ini->AutoSave(), f.autoSave);
    EXPECT_EQ(ini->ResolveSection(), "FormOptions-Params");
    EXPECT_EQ(ini->ResolveKey(), f.key);
    EXPECT_EQ(c->toolTip().toStdString(), f.hint);
    const std::string caption = GetStrPropByName(c, "Caption", "");
    EXPECT_EQ(caption, f.caption);
    // A field that is no TCtrlPanel has no separate caption column and adds no width.
    if (auto* panel = qobject_cast<TCtrlPanel*>(c)) {
      labelWidths.insert(panel->GetLabelWidth());
      ASSERT_NE(panel->GetControl(), nullptr);
      EXPECT_EQ(Owner(panel->GetControl()), &form);
    }
  }
  // One column of captions on both tabs: 100 pixels as designed, or what the longest needs.
  ASSERT_EQ(labelWidths.size(), 1u);
  EXPECT_GE(*labelWidths.begin(), 100);
  // The inner control takes the panel's name plus its own kind, as in "EditType" plus "ComboBox".
  // Code that looks a control up by name depends on this.
  EXPECT_EQ(form.EditTypeComboBox()->objectName(), "EditTypeComboBox");
  EXPECT_EQ(form.EditDemoNrEditDouble()->objectName(), "EditDemoNrEditDouble");
  EXPECT_EQ(form.EditCourse()->Edit()->objectName(), "EditCourseEdit");
  // Entries count from 0, so 1 is "Demo" in the list HT, Demo, Pääte.
  EXPECT_EQ(form.EditTypeComboBox()->currentIndex(), 1);
  EXPECT_TRUE(form.EditTypeComboBox()->isEditable());
  // The order matters to the dialog tests below: from "Demo" the Up key gives HT, the project
  // work, and the Down key gives Pääte.
  EXPECT_EQ(form.MeetingTypes(), (std::vector<std::string>{"HT", "Demo", "Pääte"}));
  EXPECT_EQ(form.windowTitle(), "Options");
  EXPECT_EQ(form.PageControl1()->tabText(0), "User options");
  EXPECT_EQ(form.PageControl1()->tabText(1), "Admin options");
  EXPECT_EQ(form.LabelChangeU()->text(), " ");
  EXPECT_EQ(form.LabelChange()->text(), " ");
  // The passwd stays readable while it is typed; it is not masked.
  EXPECT_EQ(form.EditPasswd()->Edit()->echoMode(), QLineEdit::Normal);

  // The demo number takes 0 to 15; out of range the box turns red and its hint says why.
  TEditDouble* nr = form.EditDemoNrEditDouble();
  // 16 is the first whole number above the range and 15 the last one in it, so the two checks pin
  // the upper edge from both sides.
  nr->setText("16");
  EXPECT_FALSE(nr->Check()->OK());
  EXPECT_EQ(nr->palette().color(QPalette::Base), QColor(Qt::red));
  // The blank at the end of the prefix shows that the reason is appended to the normal hint. Once
  // the value is valid again the hint must be back without any remainder.
  EXPECT_TRUE(nr->toolTip().startsWith("Select number of meeting "));
  nr->setText("15");
  EXPECT_TRUE(nr->Check()->OK());
  EXPECT_EQ(nr->toolTip(), "Select number of meeting");
}

// Each case changes one fresh form and compares the expanded command exactly, blanks included.
// With the defaults, "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%" gives "Plovane.bat ohj demo1 ": the
// last blank stood before the empty passwd and stays.
TEST_F(OptionsFormTest, CommandLines) {
  enum TCommand { Transfer, Preview, Test, Www };
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the form they are given.
    void (*change)(TFormOptions&);
    // Picks the function asked for the text. For Transfer the mode field also matters: "f" or
    // twelve blanks select the FTP command, while an empty mode or five blanks select the ordinary
    // one.
    TCommand command;
    // Placeholders are matched in their exact letter case and replaced in turn: a course
    // "ohj-%USER%" still gets its user and becomes "ohj-anna", but a user "%USER%x" is put in as
    // it stands and not expanded again.
    const char* expected;
  } cases[] = {
      {"defaults", [](TFormOptions&) {}, Transfer, "Plovane.bat ohj demo1 "},
      {"defaults, preview", [](TFormOptions&) {}, Preview, "Plovane.bat i ohj demo1 "},
      {"defaults, test", [](TFormOptions&) {}, Test, "testaademo.bat anna  1 "},
      {"HT", [](TFormOptions& f) { f.SetMeetingType("HT"); }, Transfer, "Plovane.bat ohj  "},
      {"a type that is no entry", [](TFormOptions& f) { f.SetMeetingType("Luento"); }, Transfer,
       "Plovane.bat ohj  "},
      {"type in other letter case", [](TFormOptions& f) { f.SetMeetingType("pääTE"); }, Transfer,
       "Plovane.bat ohj paate1 "},
      {"only A to Z fold", [](TFormOptions& f) { f.SetMeetingType("PÄÄTE"); }, Transfer, "Plovane.bat ohj  "},
      {"Pääte 12 with a passwd",
       [](TFormOptions& f) {
         // %DEMOTXT% joins the type and the number: "Pääte" becomes "paate", in lower case and
         // without the dots, and 12 follows it. HT and types outside the list give an empty text
         // instead.
         f.SetMeetingType("Pääte");
         f.SetDemoNr(12);
         SetPanelText(f.EditPasswd(), "kissa");
       },
       Transfer, "Plovane.bat ohj paate12 kissa"},
      {"mode f", [](TFormOptions& f) { SetPanelText(f.EditMode(), "f"); }, Transfer,
       "Plovane.bat f anna ohj   demo1   "},
      {"mode of five blanks", [](TFormOptions& f) { SetPanelText(f.EditMode(), "     "); }, Transfer,
       "Plovane.bat ohj demo1 "},
      {"mode of twelve blanks", [](TFormOptions& f) { SetPanelText(f.EditMode(), std::string(12, ' ')); },
       Transfer, "Plovane.bat              anna ohj   demo1   "},
      {"the user field wins", [](TFormOptions& f) { SetPanelText(f.EditUser(), "bert"); }, Test,
       "testaademo.bat bert  1 "},
      {"without placeholders", [](TFormOptions& f) { SetPanelText(f.EditCommand(), "copy.sh a b"); },
       Transfer, "copy.sh a b"},
      {"other letter case", [](TFormOptions& f) { SetPanelText(f.EditCommand(), "x %course% %Demotxt%"); },
       Transfer, "x %course% %Demotxt%"},
      {"a course holding %USER%", [](TFormOptions& f) { SetPanelText(f.EditCourse(), "ohj-%USER%"); },
       Transfer, "Plovane.bat ohj-anna demo1 "},
      {"a user holding %USER%", [](TFormOptions& f) { SetPanelText(f.EditUser(), "%USER%x"); }, Test,
       "testaademo.bat %USER%x  1 "},
      {"the demo number as typed",
       [](TFormOptions& f) { QTest::keyClicks(f.EditDemoNrEditDouble(), "0"); },  // "1" then "0"
       Test, "testaademo.bat anna  10 "},
      {"WWW-url", [](TFormOptions& f) { SetPanelText(f.EditPasswd(), "kissa"); }, Www,
       "https://www.example.org/users/anna/ohj/kissa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The user options are saved by themselves when a form ends, so without a new store the passwd
    // "kissa" of one case would show up in the command of the next.
    FreshStore();
    TFormOptions form;
    // Puts the cursor behind the default "1", so that the case typing "0" gets 10 and not 01.
    form.EditDemoNrEditDouble()->setCursorPosition(1);
    c.change(form);
    // Www has no test of its own in this chain; it is what remains after the other three.
    const std::string result = c.command == Transfer  ? form.GetTransferCommand()
                               : c.command == Preview ? form.GetPreviewCommand()
                               : c.command == Test    ? form.GetTestCommand()
                                                      : form.GetWwwUrl();
    EXPECT_EQ(result, c.expected);
  }
  // Not written back: admin settings are only read, so no case leaks into the next.
  EXPECT_EQ(Stored("M", "EditCommand"), kNotStored);
}

// With the user field empty, %USER% comes from USERNAME first and from USER if USERNAME is not
// there. The two variables hold different names, so the result shows which one was used.
TEST_F(OptionsFormTest, TheEnvironmentGivesTheUserWhenTheFieldIsEmpty) {
  const struct {
    std::optional<std::string> username, user;
    const char* expected;
  } cases[] = {{"anna", "bert", "anna"}, {std::nullopt, "bert", "bert"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The guards are made before the form and end after it, so the form sees these variables for
    // its whole life.
    EnvGuard username("USERNAME", c.username);
    EnvGuard user("USER", c.user);
    TFormOptions form;
    EXPECT_EQ(form.ExpandMacros("%USER%"), c.expected);
  }
}

// The per-course settings of two courses, and what switches between them.
TEST_F(OptionsFormTest, TheCourseAndTheDemoNumberChooseThePerCourseSettings) {
  // Three sets of settings. The key is the course's name, with "HT" added when the demo number is
  // 0, so "ohj" and "ohjHT" belong to the same course.
  PutFor("ohj", "EditPasswd", "kissa");
  PutFor("ohj", "EditType", "Pääte");
  PutFor("ohj", "EditDemoNr", "4");
  PutFor("ohjHT", "EditPasswd", "koira");
  PutFor("ohjHT", "EditType", "HT");
  PutFor("gko", "EditPasswd", "hiiri");
  TFormOptions form;
  // Building the form does not choose a course yet: the per-course variable stays empty until
  // UpdateSubKey or course tracking sets it.
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "");
  // Derives the key from the course and the demo number, here "ohj", and loads what is stored
  // under it.
  form.UpdateSubKey();
  EXPECT_EQ(PanelText(form.EditPasswd()), "kissa");
  EXPECT_EQ(form.GetMeetingType(), "Pääte");

  // Not followed until the window switches it on.
  SetPanelText(form.EditCourse(), "gko");
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "ohj");
  SetPanelText(form.EditCourse(), "ohj");
  // From here on an edit of the course or the number switches the settings at once.
  form.SetCourseTracking(true);

  // The steps run in order on the same form, and each starts from what the one before left. Moving
  // or removing a step changes what the later ones must expect.
  struct Step {
    const char* name;
    void (*edit)(TFormOptions&);
    const char* subKey;
    const char* passwd;
    const char* type;
  } steps[] = {
      {"demo number 0", [](TFormOptions& f) { f.EditDemoNrEditDouble()->setText("0"); }, "ohjHT", "koira",
       "HT"},
      {"back to 1", [](TFormOptions& f) { f.EditDemoNrEditDouble()->setText("1"); }, "ohj", "kissa", "Pääte"},
      {"1 to 2 reloads nothing",
       [](TFormOptions& f) {
         // "typed" differs from the stored "kissa", so the field shows whether a reload took
         // place. The numbers 1 and 2 both lead to the key "ohj", hence there is nothing to
         // switch.
         SetPanelText(f.EditPasswd(), "typed");
         f.EditDemoNrEditDouble()->setText("2");
       },
       "ohj", "typed", "Pääte"},
      {"the type combo alone", [](TFormOptions& f) { f.SetMeetingType("HT"); }, "ohj", "typed", "HT"},
      {"another course", [](TFormOptions& f) { QTest::keyClicks(f.EditCourse()->Edit(), "2"); }, "ohj2",
       "typed", "HT"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.edit(form);
    EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), s.subKey);
    EXPECT_EQ(PanelText(form.EditPasswd()), s.passwd);
    EXPECT_EQ(form.GetMeetingType(), s.type);
  }
  EXPECT_EQ(PanelText(form.EditCourse()), "ohj2") << "the course never reloads";
}

// A reloaded demo number that derives another course key does not switch again.
TEST_F(OptionsFormTest, AReloadedNumberDoesNotSwitchAgain) {
  // The stored numbers contradict their keys on purpose: 3 under "ohjHT" points to "ohj", and 0
  // under "ohj" points to "ohjHT". If a loaded number could switch the key, the two would send the
  // form back and forth.
  PutFor("ohjHT", "EditDemoNr", "3");
  PutFor("ohj", "EditDemoNr", "0");
  TFormOptions form;
  // Switching the tracking on also derives the key and loads its settings. The default number 1
  // gives "ohj", whose stored 0 then appears in the box without leading on to "ohjHT".
  form.SetCourseTracking(true);
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "ohj");
  EXPECT_EQ(form.EditDemoNrEditDouble()->text(), "0");
  // 5 belongs to "ohj", which is the current key already, so this edit changes no settings. It
  // makes the 0 that follows a real change of the text.
  form.EditDemoNrEditDouble()->setText("5");
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "ohj");
  // A number typed by the user does switch. The 3 stored under "ohjHT" must not replace the 0 that
  // brought the form there.
  form.EditDemoNrEditDouble()->setText("0");
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "ohjHT");
  EXPECT_EQ(form.EditDemoNrEditDouble()->text(), "0") << "the number that switched stays";
}

TEST_F(OptionsFormTest, ValuesSurviveARunUnderTheirCourse) {
  {
    // The block ends the form before the store is looked at. No button is pressed, so what is
    // found afterwards was saved by the fields themselves.
    TFormOptions form;
    form.UpdateSubKey();
    form.SetCourseTracking(true);
    // The course comes first, so the passwd and the type that follow belong to "gko", and "ohj"
    // must stay without a passwd.
    SetPanelText(form.EditCourse(), "gko");
    SetPanelText(form.EditPasswd(), "hiiri");
    form.SetMeetingType("HT");
    SetPanelText(form.EditMode(), "f");
    SetPanelText(form.EditUser(), "anna");
    SetPanelText(form.EditPath(), "/home/anna/gko");
    // The default is off, so one click turns it on. The wizard's box is left alone and must still
    // show its default afterwards.
    form.CheckShowOptions()->click();
    // An admin field has no automatic saving, so this text is lost with the form and the next one
    // shows the default command again.
    SetPanelText(form.EditCommand(), "not saved by itself");
  }
  EXPECT_EQ(StoredFor("gko", "EditPasswd"), "hiiri");
  EXPECT_EQ(StoredFor("gko", "EditType"), "HT");
  EXPECT_EQ(StoredFor("ohj", "EditPasswd"), kNotStored);
  EXPECT_EQ(Stored("", "EditCourse"), "gko");
  EXPECT_EQ(Stored("M", "EditCommand"), kNotStored);

  Restart();
  TFormOptions again;
  // The course itself is not stored per course. It is therefore known as soon as the form is
  // built, and the key "gko" can be derived from it.
  again.UpdateSubKey();
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "gko");
  EXPECT_EQ(PanelText(again.EditPasswd()), "hiiri");
  EXPECT_EQ(again.GetMeetingType(), "HT");
  EXPECT_FALSE(again.IsNumbered());
  EXPECT_EQ(PanelText(again.EditMode()), "f");
  EXPECT_EQ(PanelText(again.EditUser()), "anna");
  EXPECT_EQ(again.GetWorkPath(), "/home/anna/gko");
  EXPECT_TRUE(again.CBShowOptions());
  EXPECT_TRUE(again.CBShowWizard());
  EXPECT_EQ(PanelText(again.EditCommand()), "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%");
}

// Whatever a course is called, its settings are its own and stay inside the user's registry.
TEST_F(OptionsFormTest, EveryCourseNameKeepsItsOwnSettings) {
  // Names that could upset a store: separators, quotes and brackets of the ini format, path steps
  // such as "a/../..", letters beyond ASCII, and placeholders, among them the very variable that
  // holds the course key.
  const char* courses[] = {"ohj x",  "a;b",      "c|d", "k\u00e4\u00e4", "x\"y", "..", "a/../..",
                           "%USER%", "%SUBKEY%", "p'q", " ohj",          "c=d",  "[e]"};
  for (const char* course : courses) {
    SCOPED_TRACE(course);
    FreshStore();
    {
      TFormOptions form;
      // The tracking must be on before the course is typed. Otherwise the key would stay as it was
      // and the passwd would go to the wrong course.
      form.SetCourseTracking(true);
      SetPanelText(form.EditCourse(), course);
      // The passwd contains the course's name, so a value that came from another course cannot
      // pass as the right one.
      SetPanelText(form.EditPasswd(), std::string("pw ") + course);
    }
    Restart();
    TFormOptions again;
    again.UpdateSubKey();
    EXPECT_EQ(PanelText(again.EditCourse()), course);
    EXPECT_EQ(PanelText(again.EditPasswd()), std::string("pw ") + course);
    // The form started on the default course "ohj", which must not receive anything. This also
    // tells " ohj" with its leading blank from "ohj".
    EXPECT_EQ(StoredFor("ohj", "EditPasswd"), kNotStored);
    // The number in the folder name is that of the current store, so files from the stores of
    // earlier courses are left out of the count.
    const std::string registry = temp_ / ("registry" + std::to_string(stores_) + "/");
    int files = 0;
    // Walks the whole temporary folder and not just the registry, so that a file written outside
    // its place is met as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp_.Path())) {
      const std::string path = entry.path().string();
      // Compared without a closing slash: a file beside the registry folder whose name begins the
      // same way is counted too, and then fails the check on its path.
      if (!entry.is_regular_file() || !path.starts_with(temp_ / ("registry" + std::to_string(stores_))))
        continue;
      ++files;
      // The prefix ends without a slash because it has to match the user's own file, plovane.ini,
      // as well as the course's file.
      EXPECT_TRUE(path.starts_with(registry + "HKEY_CURRENT_USER/software/ruvio/plovane")) << path;
    }
    EXPECT_EQ(files, 2) << "the user's settings and the course's";
  }
}

// Any text in any field of "User options" comes back as it was typed in the next run, the
// per-course ones too when the course is typed after them (they are then the new course's).
TEST_F(OptionsFormTest, OddValuesComeBackInTheNextRun) {
  // Each text holds something that an ini file or the macro expansion could treat as its own:
  // separators, quotes, outer blanks, comment signs, a section header, a backslash or a
  // placeholder.
  const char* values[] = {"a;b|c", " two  blanks ", "\"quoted\"", "'single'",    "#hash",
                          ";semi", "[section]",     "k=v",        "back\\slash", "p\u00e4\u00e4te \u20ac",
                          "%USER%"};
  // Pointers to the form's accessors, so that both forms can be asked for the same fields. The
  // course is last: the per-course values are typed while "ohj" is still current and have to move
  // with the change of course.
  TEditPanel* (TFormOptions::*fields[])()
      const = {&TFormOptions::EditPlovane, &TFormOptions::EditPasswd, &TFormOptions::EditPath,
               &TFormOptions::EditUser,    &TFormOptions::EditMode,   &TFormOptions::EditCourse};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    FreshStore();
    {
      TFormOptions form;
      form.SetCourseTracking(true);
      // The course gets the odd text too, so the other values are also stored under a key made
      // from it.
      for (auto field : fields) SetPanelText((form.*field)(), value);
    }
    Restart();
    TFormOptions again;
    // Without this the second form would have no course key yet and could not show the per-course
    // fields.
    again.UpdateSubKey();
    for (auto field : fields)
      EXPECT_EQ(PanelText((again.*field)()), value) << (again.*field)()->objectName().toStdString();
  }
}

TEST_F(OptionsFormTest, ATypeThatIsNoEntryKeepsItsTextAndTheEntriesStay) {
  {
    TFormOptions form;
    // Selecting the text first makes the typed word replace "Demo" and not extend it.
    form.EditTypeComboBox()->lineEdit()->selectAll();
    QTest::keyClicks(form.EditTypeComboBox(), "Luento");
    // An editable Qt combo box by default adds the typed text to its list on Enter, which would
    // make a fourth entry here.
    QTest::keyClick(form.EditTypeComboBox(), Qt::Key_Return);
    EXPECT_EQ(form.GetMeetingType(), "Luento");
    EXPECT_FALSE(form.IsNumbered());
    EXPECT_EQ(form.EditTypeComboBox()->count(), 3) << "Enter adds no entry";
  }
  Restart();
  TFormOptions again;
  again.UpdateSubKey();
  EXPECT_EQ(again.GetMeetingType(), "Luento") << "stored and loaded as typed";
  EXPECT_FALSE(again.IsNumbered());
}

TEST_F(OptionsFormTest, ThePreviewShowsTheEditedOrFocusedBox) {
  TFormOptions form;
  form.show();
  form.activateWindow();
  // Focus moves only count in an active window. Without it the focus part below would check
  // nothing, hence the test stops here if the window does not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClicks(form.EditUser()->Edit(), "bert");
  EXPECT_EQ(form.LabelChangeU()->text(), "bert");
  // The command box lies on the second page, and a widget on a hidden page cannot take the focus.
  form.PageControl1()->setCurrentIndex(1);
  // Nothing is typed yet, so the preview has to change from the focus alone.
  form.EditCommand()->Edit()->setFocus();
  EXPECT_EQ(form.LabelChange()->text(), "Plovane.bat ohj demo1 ") << "focus entry";
  // Goes to the end of the command. The two blanks before "bert" are the one in front of the empty
  // %PASSWD% and the one typed here.
  QTest::keyClicks(form.EditCommand()->Edit(), " %USER%");
  EXPECT_EQ(form.LabelChange()->text(), "Plovane.bat ohj demo1  bert");
  // Both labels show the same preview, whichever tab the edited box is on.
  EXPECT_EQ(form.LabelChangeU()->text(), form.LabelChange()->text());
  // What the boxes expand to is shown as it is: "<b>x" typed into a box is not markup.
  for (const QLabel* preview :
       {static_cast<QLabel*>(form.LabelChange()), static_cast<QLabel*>(form.LabelChangeU())})
    EXPECT_EQ(preview->textFormat(), Qt::PlainText) << preview->objectName().toStdString();
  // HT would empty %DEMOTXT%, yet the label keeps "demo1": the text is worked out when a box is
  // edited or entered, not when the type changes.
  form.SetMeetingType("HT");
  EXPECT_EQ(form.LabelChange()->text(), "Plovane.bat ohj demo1  bert") << "the type combo updates nothing";
  // The box that changed last decides what is previewed, even without the focus, so the label
  // leaves the command and shows the number.
  form.EditDemoNrEditDouble()->setText("7");
  EXPECT_EQ(form.LabelChange()->text(), "7");
  // A command that grows too long is shown as far as it goes, within the dialog's width; only
  // running it is refused.
  const int width = form.width();
  // 100 times a user name of 1000 letters would make 100000 characters. The preview stops at
  // kMaxCommandLength, and "run " takes four of those.
  form.EditUser()->Edit()->setText(QString(1000, 'u'));
  form.EditCourse()->Edit()->setText(QString("%USER%").repeated(100));
  form.EditCommand()->Edit()->setText("run %COURSE%");
  EXPECT_EQ(form.LabelChange()->text(), "run " + QString(kMaxCommandLength - 4, 'u'));
  EXPECT_EQ(form.LabelChangeU()->text(), form.LabelChange()->text());
  EXPECT_EQ(form.width(), width);
  // The words for running the same command come back empty: a command that was cut short is not
  // handed on for execution.
  EXPECT_TRUE(form.GetTransferWords().words.empty());
}

// The dialog shown modally, driven by drive once it is up and active.
int RunDialog(TFormOptions& form, const std::function<void(TFormOptions&)>& drive) {
  // ShowModal blocks until the dialog closes, so the driving steps are queued first and run inside
  // its event loop. The captured references stay valid for the same reason.
  QTimer::singleShot(0, [&] {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    drive(form);
  });
  // Gives 1 after OK, and 2 after Cancel, Esc or closing the window. The driving function has to
  // close the dialog, since this call returns only then.
  return form.ShowModal();
}

// A click where the user sees the button.
void ClickAt(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Typed over the whole text of an edit box, as a user selects it and types.
void TypeOver(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  // Typing an empty text sends no keys and would leave the selected text in place, so Delete has
  // to clear it.
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

// Adds message boxes under the test's control to the store fixture. Tests that press OK or Save
// can then provoke a refusal and read its text without anybody there to answer the box.
class OptionsDialogTest : public OptionsStoreTest {
 protected:
  void SetUp() override {
    OptionsStoreTest::SetUp();
    MessageBoxes::SetScripted(true);
    // Taking the messages also empties the record, so a test does not find those of an earlier
    // one.
    MessageBoxes::TakeShown();
  }
  // The setting is shared by the whole program and would otherwise outlast the test.
  void TearDown() override { MessageBoxes::SetScripted(false); }
};

// What each way out of the dialog does with the fields of both tabs, a check box among them,
// and with the store: OK and "&Save" store the user options, "&Save" and "&Restore" leave the
// dialog open, and Cancel, Esc or closing put back what the dialog showed when it opened (or
// at the last "&Save") and store nothing.
TEST_F(OptionsDialogTest, TheButtonsStoreRestoreOrPutBack) {
  // The fields afterwards, then what the store holds.
  struct Outcome {
    // What ShowModal returned: 1 for OK, 2 for the other ways out.
    int result;
    const char* user;
    const char* passwd;
    bool showOptions;
    // Has no stored counterpart among the members, since the admin fields are expected to be
    // unwritten in every case.
    const char* command;
    const char* demoNr;
    const char* storedUser;
    const char* storedPasswd;
    const char* storedBox;
    const char* language;  // the choice as stored: "fi" for Suomi, "" for Automatic
    const char* storedLanguage;
  };
  const char* const kCommand = "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%";
  // Everything typed is both shown and stored; the ticked box is stored as "1".
  const Outcome kept{1, "bert", "koira", true, "x", "5", "bert", "koira", "1", "fi", "fi"};
  // The number goes back to 4 and not to the default 1: 4 was set before the dialog opened and is
  // what it first showed. The box and the language were not in the store and must not get there by
  // cancelling.
  const Outcome putBack{2,       "stored-user", "kissa", false,     kCommand, "4", "stored-user",
                        "kissa", kNotStored,    "",      kNotStored};
  // Like the outcome of OK apart from the result: the "carl" typed after the save is gone, and the
  // saved "bert" is back.
  const Outcome backToTheSave{2, "bert", "koira", true, "x", "5", "bert", "koira", "1", "fi", "fi"};
  // The OK after the restore stores the fields as they then are, so the box and the language are
  // now written with their defaults, "0" and an empty text. The number 4 set from outside survives
  // the restore.
  const Outcome restored{1,       "stored-user", "kissa", false, kCommand, "4", "stored-user",
                         "kissa", "0",           "",      ""};
  struct Case {
    const char* name;
    std::vector<std::string> ends;  // "OK", "Save", "Restore", "Cancel", "Esc", "close", "edit"
    Outcome outcome;
  } cases[] = {
      {"OK", {"OK"}, kept},
      {"Cancel", {"Cancel"}, putBack},
      {"Esc", {"Esc"}, putBack},
      {"closing the window", {"close"}, putBack},
      {"Save stays open, then Cancel goes back to it", {"Save", "edit", "Cancel"}, backToTheSave},
      {"Restore stays open, then OK", {"Restore", "OK"}, restored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    // The values are written before the form is built. The user name is then read at once, and the
    // passwd, kept per course, when the tracking starts.
    WriteIniString("", "FormOptions-Params", "EditUser", "stored-user");
    PutFor("ohj", "EditPasswd", "kissa");
    TFormOptions form;
    form.SetCourseTracking(true);
    // Changed from outside the dialog, as the list's title does, and not stored yet.
    form.SetDemoNr(4);
    const int result = RunDialog(form, [&c](TFormOptions& f) {
      TypeOver(f.EditUser()->Edit(), "bert");
      TypeOver(f.EditPasswd()->Edit(), "koira");
      // From 4 to 5 the course key remains "ohj", so no reload takes away the "koira" typed just
      // before.
      TypeOver(f.EditDemoNrEditDouble(), "5");
      // A check box answers to clicks on its box and caption, which start at the left, so the
      // click goes near that edge and not to the middle of a possibly wider widget.
      QTest::mouseClick(f.CheckShowOptions(), Qt::LeftButton, {},
                        QPoint(8, f.CheckShowOptions()->height() / 2));
      // From Automatic to Suomi, one entry down.
      f.EditLanguageComboBox()->setFocus();
      QTest::keyClick(f.EditLanguageComboBox(), Qt::Key_Down);
      // The page is changed first so that the command box is visible when it gets the focus.
      f.PageControl1()->setCurrentWidget(f.TabAdminOptions());
      TypeOver(f.EditCommand()->Edit(), "x");
      // The steps run in the given order, and the last one of each case must close the dialog.
      for (const std::string& end : c.ends) {
        if (end == "OK") ClickAt(f.ButtonOK());
        if (end == "Save" || end == "Restore") {
          ClickAt(end == "Save" ? f.ButtonSave() : f.ButtonRestore());
          // Lets a close that is still waiting in the event queue take effect; the check could
          // pass too early without it.
          QApplication::processEvents();
          EXPECT_TRUE(f.isVisible()) << end << " leaves the dialog open";
        }
        if (end == "edit") TypeOver(f.EditUser()->Edit(), "carl");
        if (end == "Cancel") ClickAt(f.ButtonCancel());
        // The key goes to the widget that has the focus and has to travel from there up to the
        // dialog, as a real key press does.
        if (end == "Esc") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (end == "close") f.close();
      }
    });
    const Outcome& o = c.outcome;
    EXPECT_EQ(result, o.result);
    EXPECT_EQ(PanelText(form.EditUser()), o.user);
    EXPECT_EQ(PanelText(form.EditPasswd()), o.passwd);
    EXPECT_EQ(form.CBShowOptions(), o.showOptions);
    EXPECT_EQ(PanelText(form.EditCommand()), o.command);
    EXPECT_EQ(form.EditDemoNrEditDouble()->text().toStdString(), o.demoNr);
    EXPECT_EQ(Stored("", "EditUser"), o.storedUser);
    EXPECT_EQ(StoredFor("ohj", "EditPasswd"), o.storedPasswd);
    EXPECT_EQ(Stored("", "CBShowOptions"), o.storedBox);
    EXPECT_EQ(form.EditLanguage()->GetAsString(), o.language);
    EXPECT_EQ(Stored("", "EditLanguage"), o.storedLanguage);
    EXPECT_EQ(Stored("M", "EditCommand"), kNotStored) << "the admin fields are only read";
  }
}

TEST_F(OptionsDialogTest, TheButtonsAndWhatTheySay) {
  TFormOptions form;
  const struct {
    TOptionButton* button;
    const char* caption;
    const char* hint;
  } buttons[] = {
      {form.ButtonOK(), "OK", "Store the user options and close"},
      {form.ButtonSave(), "&Save", "Store the user options and use them now; the dialog stays open"},
      {form.ButtonRestore(), "&Restore", "Put every field back to what is stored; the dialog stays open"},
      {form.ButtonCancel(), "Cancel", "Put every field back as it was and close, storing nothing"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.button->text(), b.caption);
    EXPECT_EQ(b.button->toolTip(), b.hint);
  }
  // The default button is the one that Enter presses.
  EXPECT_TRUE(form.ButtonOK()->isDefault());
  EXPECT_TRUE(form.ButtonCancel()->Cancel());

  // Showing always opens "User options".
  form.PageControl1()->setCurrentIndex(1);
  // The page is looked at inside the dialog, because it is the showing that changes it. Cancel
  // then ends the modal loop.
  RunDialog(form, [](TFormOptions& f) {
    EXPECT_EQ(f.PageControl1()->currentIndex(), 0);
    ClickAt(f.ButtonCancel());
  });
}

// Whatever OK accepted is stored, however often the dialog was shown in the run, and so is a
// value set from outside it, such as the working folder the start sets.
TEST_F(OptionsDialogTest, WhatOKAcceptedIsStoredHoweverOftenTheDialogIsShown) {
  {
    TFormOptions form;
    form.SetCourseTracking(true);
    // Set before the first showing and not touched in the dialog, so it must reach the store by
    // way of the accepted OK or the end of the form.
    form.SetWorkPath("/home/anna/ohj");
    EXPECT_EQ(RunDialog(form,
                        [](TFormOptions& f) {
                          TypeOver(f.EditUser()->Edit(), "anna");
                          TypeOver(f.EditPasswd()->Edit(), "kissa7");
                          ClickAt(f.ButtonOK());
                        }),
              1);
    // A second showing without an edit: OK must not lose or replace what the first one stored.
    EXPECT_EQ(RunDialog(form, [](TFormOptions& f) { ClickAt(f.ButtonOK()); }), 1);
    // Cancelling last checks that going back means the state at this opening, with the accepted
    // values in it, also when the form ends and saves.
    EXPECT_EQ(RunDialog(form, [](TFormOptions& f) { ClickAt(f.ButtonCancel()); }), 2);
  }
  Restart();
  TFormOptions again;
  again.SetCourseTracking(true);
  EXPECT_EQ(PanelText(again.EditUser()), "anna");
  EXPECT_EQ(PanelText(again.EditPasswd()), "kissa7");
  EXPECT_EQ(again.GetWorkPath(), "/home/anna/ohj");

  // Set from outside after a showing, then shown and cancelled: the value still goes at the end.
  again.SetWorkPath("/home/anna/gko");
  // The new folder was there when the dialog opened, so putting the fields back keeps it.
  RunDialog(again, [](TFormOptions& f) { ClickAt(f.ButtonCancel()); });
  EXPECT_EQ(again.GetWorkPath(), "/home/anna/gko");
}

// OK and "&Save" refuse while a field's check fails: the message names the field and why, the
// focus goes there, and nothing is stored until the field is put right.
TEST_F(OptionsDialogTest, OKRefusesAFieldWhoseCheckFails) {
  TFormOptions form;
  form.SetCourseTracking(true);
  // Filled in while the dialog is up, since after RunDialog it is closed in any case.
  bool stillOpen = false;
  const int result = RunDialog(form, [&](TFormOptions& f) {
    // Well formed but far outside 0 to 15: it reads as 1270019000. The refusal is therefore about
    // the range and not about the spelling of the number.
    TypeOver(f.EditDemoNrEditDouble(), "127.0019e7");
    ClickAt(f.ButtonSave());
    ClickAt(f.ButtonOK());
    QApplication::processEvents();
    stillOpen = f.isVisible();
    // Two equal messages, one for each refused button. The field is named by its caption without
    // the "&" that marks the shortcut.
    EXPECT_EQ(MessageBoxes::TakeShown(),
              (QStringList{"Demo nr: Not in range [0,15]", "Demo nr: Not in range [0,15]"}));
    EXPECT_EQ(QApplication::focusWidget(), f.EditDemoNrEditDouble());
    // Looked up after both refusals and before the correction, so an early write could not hide
    // behind the later valid one.
    EXPECT_EQ(StoredFor("ohj", "EditDemoNr"), kNotStored);
    TypeOver(f.EditDemoNrEditDouble(), "12");
    ClickAt(f.ButtonOK());
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(StoredFor("ohj", "EditDemoNr"), "12");
  // The first two messages were taken above, so the accepted OK has added none.
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
}

// "Plo&vane" keeps the address the wizard built in step with Passwd and Course: typed keys,
// a course typed letter by letter, a course whose stored address wins.
TEST_F(OptionsDialogTest, ThePlovaneAddressFollowsPasswdAndCourse) {
  // The admin tab's WWW-url with "anna" filled in. Followed by the course and the passwd it is the
  // address that the field is compared with.
  const std::string www = "https://www.example.org/users/anna/";
  struct Case {
    const char* name;
    // The address stored for "ohj" before the dialog opens. Its form decides whether it follows: a
    // known root with course and passwd, or the passwd alone, does; other words do not.
    std::string plovane;
    void (*edit)(TFormOptions&);
    // What must stand in the field right after the edit and in the store after OK.
    std::string expected;
    const char* passwd;
  } cases[] = {
      {"the WWW-url", www + "ohj/kissa",
       [](TFormOptions& f) { QTest::keyClicks(f.EditPasswd()->Edit(), "7"); }, www + "ohj/kissa7", "kissa7"},
      {"the hidden folder alone", "kissa",
       [](TFormOptions& f) { QTest::keyClicks(f.EditPasswd()->Edit(), "7"); }, "kissa7", "kissa7"},
      {"the FTP address below the home page root", "home/me/ohj/kissa",
       [](TFormOptions& f) { QTest::keyClicks(f.EditPasswd()->Edit(), "7"); }, "home/me/ohj/kissa7",
       "kissa7"},
      {"a text of the student's own", "my own words",
       [](TFormOptions& f) { QTest::keyClicks(f.EditPasswd()->Edit(), "7"); }, "my own words", "kissa7"},
      {"an empty address", "", [](TFormOptions& f) { QTest::keyClicks(f.EditPasswd()->Edit(), "7"); }, "",
       "kissa7"},
      {"emptied and typed anew", "kissa",
       [](TFormOptions& f) {
         // Five presses for the five letters of "kissa". In between both the passwd and the
         // address are empty, and the address must still pick up "hiiri"; an address that was
         // empty from the start stays empty instead.
         for (int i = 0; i < 5; ++i) QTest::keyClick(f.EditPasswd()->Edit(), Qt::Key_Backspace);
         QTest::keyClicks(f.EditPasswd()->Edit(), "hiiri");
       },
       "hiiri", "hiiri"},
      {"a course with nothing stored", www + "ohj/kissa",
       [](TFormOptions& f) { QTest::keyClicks(f.EditCourse()->Edit(), "2"); }, www + "ohj2/kissa", "kissa"},
      {"a course whose address is stored", www + "ohj/kissa",
       [](TFormOptions& f) { TypeOver(f.EditCourse()->Edit(), "tie"); }, "tie-own", "siili"},
      {"a course with only its passwd stored", www + "ohj/kissa",
       [](TFormOptions& f) { TypeOver(f.EditCourse()->Edit(), "gko"); }, www + "gko/hiiri", "hiiri"},
      // The project work has no hidden folder: it is handed in to the course's folder.
      {"the project work chosen", www + "ohj/kissa",
       [](TFormOptions& f) { QTest::keyClick(f.EditTypeComboBox(), Qt::Key_Up); }, www + "ohj/", "kissa"},
      {"the project work over FTP", "home/me/ohj/kissa",
       [](TFormOptions& f) { QTest::keyClick(f.EditTypeComboBox(), Qt::Key_Up); }, "home/me/ohj/", "kissa"},
      {"another numbered type", www + "ohj/kissa",
       [](TFormOptions& f) { QTest::keyClick(f.EditTypeComboBox(), Qt::Key_Down); }, www + "ohj/kissa",
       "kissa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    // The root of the home page as the wizard stores it. It is what makes "home/me/ohj/kissa"
    // recognizable as an address built from course and passwd.
    WriteIniString("", "FormWizard-Params", "URL", "home/me");
    PutFor("ohj", "EditPasswd", "kissa");
    PutFor("ohj", "EditPlovane", c.plovane);
    // "gko" has a passwd but no address, so the old address is carried over with the new parts.
    // "tie" has both, and its own address replaces the followed one.
    PutFor("gko", "EditPasswd", "hiiri");
    PutFor("tie", "EditPasswd", "siili");
    PutFor("tie", "EditPlovane", "tie-own");
    TFormOptions form;
    form.SetCourseTracking(true);
    // Loading alone must not rewrite the address. If it did, the edits below would start from a
    // different text.
    ASSERT_EQ(PanelText(form.EditPlovane()), c.plovane);
    RunDialog(form, [&c](TFormOptions& f) {
      f.EditPasswd()->Edit()->setFocus();
      // Moves the cursor to the end without selecting, so that a typed "7" makes "kissa7" and does
      // not land inside or replace the word. The course gets the same for its "2".
      f.EditPasswd()->Edit()->end(false);
      f.EditCourse()->Edit()->end(false);
      c.edit(f);
      EXPECT_EQ(PanelText(f.EditPlovane()), c.expected) << "shown in the field at once";
      ClickAt(f.ButtonOK());
    });
    EXPECT_EQ(PanelText(form.EditPasswd()), c.passwd);
    // Asked through "P" and not by a course's name, because the cases end in different courses and
    // the value belongs to the one current at the end.
    EXPECT_EQ(Stored("P", "EditPlovane"), c.expected);
  }
}

// A demo number that moves between the project work and the numbered meetings switches the
// per-course settings, but the meeting it names stays: the number typed, and the type chosen
// with it. A type that does not fit the number is the one the course keeps for it.
TEST_F(OptionsDialogTest, TheNumberThatSwitchesTheCourseKeyStaysWithItsType) {
  struct Case {
    const char* name;
    // 0 starts in the project work with the key "ohjHT"; 3 starts among the numbered meetings with
    // the key "ohj".
    double startNr;
    void (*edit)(TFormOptions&);
    const char* type;
    const char* demoNr;
    const char* passwd;
    const char* subKey;
  } cases[] = {
      {"Demo 4 chosen in the project work", 0,
       [](TFormOptions& f) {
         // One entry down from HT is "Demo". The 4 typed next switches to "ohj", where Pääte and 1
         // are stored, but the chosen "Demo" and 4 must win because they fit each other.
         QTest::keyClick(f.EditTypeComboBox(), Qt::Key_Down);
         TypeOver(f.EditDemoNrEditDouble(), "4");
       },
       "Demo", "4", "kissa", "ohj"},
      {"a number alone in the project work", 0,
       [](TFormOptions& f) { TypeOver(f.EditDemoNrEditDouble(), "4"); }, "P\u00e4\u00e4te", "4", "kissa",
       "ohj"},
      {"0 in a demo", 3, [](TFormOptions& f) { TypeOver(f.EditDemoNrEditDouble(), "0"); }, "HT", "0", "koira",
       "ohjHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    PutFor("ohj", "EditType", "P\u00e4\u00e4te");
    // The two sets differ in type, number and passwd, so each field shows by itself which set it
    // was loaded from.
    PutFor("ohj", "EditDemoNr", "1");
    PutFor("ohj", "EditPasswd", "kissa");
    PutFor("ohjHT", "EditType", "HT");
    PutFor("ohjHT", "EditDemoNr", "0");
    PutFor("ohjHT", "EditPasswd", "koira");
    TFormOptions form;
    form.SetCourseTracking(true);
    form.SetDemoNr(c.startNr);
    // A number of 0 is joined by a type without numbers, so that the dialog opens on a matching
    // pair.
    if (c.startNr == 0) form.SetNumbered(false);
    EXPECT_EQ(RunDialog(form,
                        [&c](TFormOptions& f) {
                          c.edit(f);
                          ClickAt(f.ButtonOK());
                        }),
              1);
    EXPECT_EQ(form.GetMeetingType(), c.type);
    EXPECT_EQ(form.EditDemoNrEditDouble()->text().toStdString(), c.demoNr);
    EXPECT_EQ(form.GetDemoNr(), std::stod(c.demoNr)) << "the number shown is the number meant";
    EXPECT_EQ(PanelText(form.EditPasswd()), c.passwd);
    EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), c.subKey);
    // Looked up under the key after the switch: what the dialog accepted must be stored with the
    // course it ended in.
    EXPECT_EQ(StoredFor(c.subKey, "EditType"), c.type);
    EXPECT_EQ(StoredFor(c.subKey, "EditDemoNr"), c.demoNr);
  }
}

// The project work keeps its settings apart from the course's demos, under the number 0 that
// its list then gives: choosing it in the dialog brings them at once, and what is set for it
// there is what its list has after a restart, while the demos keep their own.
TEST_F(OptionsDialogTest, ChoosingTheProjectWorkBringsItsOwnSettings) {
  // The demos have an empty mode and no address, the project work has "f" and an address, so both
  // fields tell the two sets apart when the dialog switches.
  PutFor("ohj", "EditType", "Demo");
  PutFor("ohj", "EditDemoNr", "3");
  PutFor("ohj", "EditMode", "");
  PutFor("ohjHT", "EditMode", "f");
  PutFor("ohjHT", "EditPlovane", "home/old/ohj/");
  {
    TFormOptions form;
    form.SetCourseTracking(true);
    EXPECT_EQ(RunDialog(form,
                        [](TFormOptions& f) {
                          f.EditTypeComboBox()->setFocus();
                          // One entry up from "Demo" is HT.
                          QTest::keyClick(f.EditTypeComboBox(), Qt::Key_Up);
                          // The number follows the type to 0 without being typed. That gives the
                          // key "ohjHT", and the mode "f" is loaded from there.
                          EXPECT_EQ(f.EditDemoNrEditDouble()->text(), "0");
                          EXPECT_EQ(PanelText(f.EditMode()), "f") << "shown before it is used";
                          // Cleared under the project work's key, so an empty mode has to be
                          // stored there in place of "f".
                          TypeOver(f.EditMode()->Edit(), "");
                          ClickAt(f.ButtonOK());
                        }),
              1);
  }
  // The switch to HT and 0 must not be written to the course's numbered meetings.
  EXPECT_EQ(StoredFor("ohj", "EditType"), "Demo");
  EXPECT_EQ(StoredFor("ohj", "EditDemoNr"), "3");
  Restart();
  TFormOptions again;
  again.SetCourseTracking(true);
  // The form first comes up with Demo 3 of "ohj"; the 0 moves it to the project work's settings.
  again.SetDemoNr(0);  // the project work's list
  again.SetNumbered(false);
  EXPECT_EQ(PanelText(again.EditMode()), "");
  // This is what shows that the project work's settings are loaded: the mode is empty in both
  // sets, but the address is stored for the project work alone.
  EXPECT_EQ(PanelText(again.EditPlovane()), "home/old/ohj/");
}

// A settings file of the user's own that cannot be written: the first value it loses is told,
// once in the run, and the program goes on.
TEST_F(OptionsDialogTest, AUserSettingsFileThatCannotBeWrittenIsToldOnce) {
  // Sends the store's errors to the message boxes, where the scripted mode records them for the
  // check below.
  AskStoreErrorsInMessageBoxes(*GlobalReadOrder);
  // Writes one value first so that the file exists and can be made read-only.
  WriteIniString("", "FormOptions-Params", "EditUser", "anna");
  const std::string file =
      temp_ / ("registry" + std::to_string(stores_) + "/HKEY_CURRENT_USER/software/ruvio/plovane.ini");
  // The exact content is checked before the file is locked, which makes the same comparison at the
  // end a proof that nothing was written.
  ASSERT_EQ(ReadBytes(file), "[FormOptions-Params]\nEditUser=anna\n");
  // Reading still works while writing is refused. Such permissions do not hold back root, so the
  // test relies on running as an ordinary user.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  TFormOptions form;
  form.SetCourseTracking(true);
  // Two accepted showings with different names, both of which fail to reach the file, against one
  // expected message.
  for (const char* user : {"bert", "carl"}) {
    SCOPED_TRACE(user);
    RunDialog(form, [user](TFormOptions& f) {
      TypeOver(f.EditUser()->Edit(), user);
      ClickAt(f.ButtonOK());
    });
  }
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{QString::fromStdString("Settings could not be saved to " +
                                                                          file + ": Permission denied")});
  EXPECT_EQ(PanelText(form.EditUser()), "carl") << "the program goes on";
  EXPECT_EQ(ReadBytes(file), "[FormOptions-Params]\nEditUser=anna\n");
  // Given back while the form still exists, so whatever it saves at its end meets a writable file
  // again.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// "Pa&sswd" and "&Save" share Alt+S: the presses reach both, and the second one saves.
TEST_F(OptionsDialogTest, AltSReachesPasswdAndSave) {
  TFormOptions form;
  bool passwdReached = false;
  bool saved = false;
  RunDialog(form, [&](TFormOptions& f) {
    TypeOver(f.EditUser()->Edit(), "bert");
    // When two widgets share a shortcut, Qt takes them in turn with each press. Two presses are
    // therefore needed to reach both.
    for (int press = 0; press < 2; ++press) {
      // Sent to whatever has the focus at that moment, since the first press may have moved it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
      // Remembered over both presses, because the focus may have moved on by the end of the loop.
      passwdReached = passwdReached || f.EditPasswd()->Edit()->hasFocus();
    }
    // Read before Cancel is clicked. The typed "bert" can be in the store by then only if the
    // shortcut has pressed the Save button.
    saved = Stored("", "EditUser") == "bert";
    ClickAt(f.ButtonCancel());
  });
  EXPECT_TRUE(passwdReached);
  EXPECT_TRUE(saved);
}

}  // namespace
