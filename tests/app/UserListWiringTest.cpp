// The main window and the user list together, as a teacher meets them: started with "/u",
// the window's shortcuts stepping through real student folders in a temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "platform/Paths.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/TempDir.h"
#include "userlist/UserListForm.h"

namespace {

// Each test on an empty store of its own.
class UserListWiringTest : public OptionsStoreTest {
 protected:
  // The base class sets up the store first, because the lines below write into it. The separators
  // are fixed here too, so number formats do not depend on the machine.
  void SetUp() override {
    OptionsStoreTest::SetUp();
    SetNumberSeparators(".", ",");
    MessageBoxes::SetScripted(true);
    // Both values start empty, so no test begins with a stored index file or a task. A test that
    // wants a stored file overwrites the first value before it calls Start.
    WriteIniString("", "FormUserList-Params", "EditIndexFile", "");
    WriteIniString("", "FormUserList-Params", "EditTask", "");
    // Only ta and tc hold a line for task 1, while tb has task 2 alone. The task steps in the
    // first test rest on this difference.
    dir.Write("ta/files.txt", "= Demo 1\r\na1.txt = [T1:3] -\r\n");
    dir.Write("tb/files.txt", "= Demo 1\r\nb2.txt = [T2:1] -\r\n");
    dir.Write("tc/files.txt", "= Demo 1\r\nc1.txt = [T1:2] -\r\n");
    // The order of the links gives the rows that SelectIndex and SelectedIndex count from zero:
    // Anna 0, Beda 1, Cecil 2.
    index = dir.Write("index.html",
                      "1 <a href=\"ta/\">Test Anna</a> = 3<br>\n"
                      "2 <a href=\"tb/\">Test Beda</a> = 1<br>\n"
                      "3 <a href=\"tc/\">Test Cecil</a> = 2<br>\n");
  }
  // The main window is a local of the test body, so it is already destroyed when this runs. The
  // user list is reached through a global function and has to be freed here, or the next test
  // would find it existing.
  void TearDown() override {
    FreeUserList();
    MessageBoxes::SetScripted(false);
  }

  std::unique_ptr<TFormPlovane> Start(const std::vector<std::string>& args) {
    auto form = std::make_unique<TFormPlovane>();
    // A teacher's window: a folder without a list starts one without the wizard.
    form->Options().CheckShowWizard()->setChecked(false);
    // Start comes before show, and the user list appears only once the window is up. Waiting for
    // the exposure lets a caller look at UserList() as soon as this returns.
    form->Start(args);
    form->show();
    // An ASSERT cannot be used here, since it returns without a value and this function returns
    // the form.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  // Keys typed into the main window's list, as the window has them while the teacher works.
  static void Type(TFormPlovane& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt matches a window's shortcuts only while that window is active, and the user list may have
    // become the active one since the last key.
    form.activateWindow();
    form.MemoFilesTxt()->setFocus();
    QTest::keyClick(form.MemoFilesTxt(), key, modifiers);
  }

  TempDir dir;
  std::string index;
};

TEST_F(UserListWiringTest, StartedWithSlashUTheShortcutsStepThroughTheStudents) {
  auto form = Start({"/u", index});
  ASSERT_TRUE(UserListExists());
  TFormUserList* list = UserList();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->ListBoxIndex()->count(), 3);
  EXPECT_TRUE(form->DemoList().Lines().empty()) << "no list is opened with /u";
  EXPECT_TRUE(form->MemoFilesTxt()->isReadOnly());
  EXPECT_TRUE(form->UserListExists()) << "teacher mode: no wizard, no options before a new list";

  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // The rows are one continuous walk, not separate cases: each starts from the student the row
  // before it opened, so their order matters.
  struct Case {
    const char* name;
    Qt::Key key;
    const char* folder;
  } cases[] = {
      {"Next user from no selection", Qt::Key_Down, "ta"},
      {"Next user", Qt::Key_Down, "tb"},
      {"Next user", Qt::Key_Down, "tc"},
      {"Previous user", Qt::Key_Up, "tb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(*form, c.key, ctrlShift);
    // The division binds first, so this is the joined path with a slash added at the end, as
    // WorkFolder gives it.
    EXPECT_EQ(form->DemoList().WorkFolder(), dir / c.folder + "/");
    EXPECT_FALSE(form->MemoFilesTxt()->isReadOnly()) << "a student's list is open to edit";
  }
  // Qt keeps the "[*]" placeholder in windowTitle() and replaces it only when the title is drawn,
  // so it is part of the expected text.
  EXPECT_EQ(form->windowTitle().toStdString(), "Plovane - " + dir / "tb/files.txt" + "[*]");

  // With a task, "Next user" from Anna passes over Beda to Cecil.
  list->EditTask()->Edit()->setText("1");
  // This moves the selection without opening a list. From row 0 the key then skips row 1, which
  // has only task 2, and lands on row 2.
  list->SelectIndex(0);
  Type(*form, Qt::Key_Down, ctrlShift);
  EXPECT_EQ(list->SelectedIndex(), 2);
  EXPECT_EQ(form->DemoList().WorkFolder(), dir / "tc/");
  EXPECT_EQ(form->DemoList().CurrentLine(), 1) << "the line of the task is current";

  // F2 picks a student who has task 1: Anna or Cecil.
  for (int i = 0; i < 10; ++i) {
    // The pick is random, so one try proves little. If all three students were equally likely, ten
    // picks would miss Beda only about 17 times in 1000.
    Type(*form, Qt::Key_F2);
    const std::string folder = form->DemoList().WorkFolder();
    EXPECT_TRUE(folder == dir / "ta/" || folder == dir / "tc/") << folder;
  }
  EXPECT_TRUE(MessageBoxes::TakeShown().empty());
}

TEST_F(UserListWiringTest, CtrlUShowsTheUserListWithItsStoredFile) {
  WriteIniString("", "FormUserList-Params", "EditIndexFile", index);
  auto form = Start({dir.Path()});
  EXPECT_FALSE(UserListExists());
  EXPECT_FALSE(form->UserListExists());
  Type(*form, Qt::Key_F2);
  Type(*form, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(UserListExists()) << "the steps create no window";

  Type(*form, Qt::Key_U, Qt::ControlModifier);
  ASSERT_TRUE(UserListExists());
  EXPECT_TRUE(form->UserListExists());
  EXPECT_TRUE(UserList()->isVisible());
  EXPECT_EQ(UserList()->ListBoxIndex()->count(), 3);
  EXPECT_EQ(UserList()->MainWindow(), form.get());
  // Qt ends the program when the last window with this attribute closes. Without it, a user list
  // left open does not keep the program running.
  EXPECT_FALSE(UserList()->testAttribute(Qt::WA_QuitOnClose)) << "closing the main window ends the program";

  UserList()->close();
  Type(*form, Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE(UserList()->isVisible()) << "shown again";
}

TEST_F(UserListWiringTest, SlashUAloneOpensTheStoredIndexFile) {
  WriteIniString("", "FormUserList-Params", "EditIndexFile", index);
  auto form = Start({"/u"});
  ASSERT_TRUE(UserListExists());
  EXPECT_EQ(UserList()->ListBoxIndex()->count(), 3);
}

// The program shows its window before it opens the list; "/u" opens the user list either way,
// and only once.
TEST_F(UserListWiringTest, SlashUOpensTheUserListOnceWhicheverComesFirstShowOrStart) {
  // The Start helper always starts before it shows, so this test builds the window itself to cover
  // both orders.
  for (const bool showFirst : {true, false}) {
    SCOPED_TRACE(showFirst ? "shown, then started" : "started, then shown");
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    if (showFirst) form->show();
    EXPECT_FALSE(UserListExists());
    form->Start({"/u", index});
    if (!showFirst) {
      EXPECT_FALSE(UserListExists()) << "not before the window is up";
      form->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(UserListExists());
    EXPECT_TRUE(UserList()->isVisible());
    EXPECT_EQ(UserList()->ListBoxIndex()->count(), 3);
    // With the list closed first, a visible list after the hide and show could only mean that "/u"
    // had been acted on again.
    UserList()->close();
    form->hide();
    form->show();
    EXPECT_FALSE(UserList()->isVisible()) << "a second show opens nothing";
    form.reset();
    // The second pass expects no user list at its beginning, so this one cannot be left to
    // TearDown.
    FreeUserList();
  }
}

// With "/u" the teacher asked for the user list: the empty main window's first paint, and the
// file view that comes after it, leave the user list in front with the keyboard.
TEST_F(UserListWiringTest, StartedWithSlashUTheUserListKeepsTheKeyboard) {
  const auto fileViews = [] {
    int views = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      views += qobject_cast<TFormViewFile*>(top) != nullptr;
    return views;
  };
  for (const bool viewOn : {true, false}) {
    SCOPED_TRACE(viewOn ? "View file on" : "View file off");
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    form->Action("ActionViewFile")->setChecked(viewOn);
    // As the program starts it.
    form->show();
    form->Start({"/u", index});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileViews() == 1; }));
    TFormUserList* list = UserList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    // Whatever the window system still had to deliver has come.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), list);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), list);
    QTest::keyClick(focus, Qt::Key_F2);
    EXPECT_FALSE(form->DemoList().Lines().empty()) << "F2 in the user list picks a student";
    form.reset();
    FreeUserList();
  }
}

TEST_F(UserListWiringTest, AModifiedListIsOfferedForSavingFirst) {
  auto form = Start({"/u", index});
  Type(*form, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(form->DemoList().WorkFolder(), dir / "ta/");
  form->MemoFilesTxt()->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->MemoFilesTxt(), "x");
  ASSERT_TRUE(form->DemoList().Modified());

  // Cancel keeps Anna's list and ends the walk there, asked once: a class of 300 would
  // otherwise ask 299 times. The selection stays with the list shown.
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } walks[] = {
      {"Next user", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier},
      {"Previous user", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier},
      {"View random user", Qt::Key_F2, Qt::NoModifier},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.name);
    UserList()->SelectIndex(walk.key == Qt::Key_Up ? 2 : 0);
    MessageBoxes::QueueAnswer(TAnswer::Cancel);
    Type(*form, walk.key, walk.modifiers);
    EXPECT_EQ(form->DemoList().WorkFolder(), dir / "ta/");
    EXPECT_TRUE(form->DemoList().Modified());
    EXPECT_EQ(MessageBoxes::TakeShown().size(), 1u) << "asked once";
    EXPECT_EQ(UserList()->SelectedIndex(), walk.key == Qt::Key_Up ? 2 : 0);
  }
  // A click on another student, cancelled the same way, leaves the selection on the one shown.
  UserList()->SelectIndex(0);
  QListWidget* entries = UserList()->ListBoxIndex();
  MessageBoxes::QueueAnswer(TAnswer::Cancel);
  QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                    entries->visualItemRect(entries->item(2)).center());
  EXPECT_EQ(form->DemoList().WorkFolder(), dir / "ta/");
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1u) << "a click: asked once";
  EXPECT_EQ(UserList()->SelectedIndex(), 0);

  UserList()->CBEachOnce()->setChecked(true);
  MessageBoxes::QueueAnswer(TAnswer::Cancel);
  Type(*form, Qt::Key_F2);
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1u) << "Each once: asked once";
  EXPECT_EQ(UserList()->SelectedIndex(), 0);
  EXPECT_EQ(UserList()->ListBoxPicks()->count(), 0) << "nobody was picked";
  UserList()->CBEachOnce()->setChecked(false);

  MessageBoxes::QueueAnswer(TAnswer::No);
  UserList()->SelectIndex(1);
  EXPECT_TRUE(UserList()->OpenSelected());
  EXPECT_EQ(form->DemoList().WorkFolder(), dir / "tb/");
  EXPECT_FALSE(form->DemoList().Modified());
}

// The main window, with the lists it opens for the user list noted.
class TNotingWindow : public TFormPlovane {
 public:
  std::vector<std::string> opened;
  bool OpenOtherList(const std::string& path, const std::string& task) override {
    opened.push_back(FileNamePart(FolderPart(path).substr(0, FolderPart(path).size() - 1)));
    return TFormPlovane::OpenOtherList(path, task);
  }
};

// A class of five in folder "c": Anna and Beda lack task 5, Cecil, Dora and Eero hold it. Where
// maker(i) gives true, it has made what stands in the folder of student i (1-5) instead.
std::string WriteClassOfFive(TempDir& dir, const std::function<bool(int)>& maker = {}) {
  static const char* const kNames[] = {"Anna", "Beda", "Cecil", "Dora", "Eero"};
  std::string page;
  for (int i = 1; i <= 5; ++i) {
    const std::string folder = "c/s" + std::to_string(i);
    if (!maker || !maker(i))
      dir.Write(folder + "/files.txt",
                i <= 2 ? "= Demo 1\r\na.txt = [T1:1] -\r\n" : "= Demo 1\r\na.txt = [T5:1] -\r\n");
    page += std::to_string(i) + " <a href=\"s" + std::to_string(i) + "/\">Test " + kNames[i - 1] +
            "</a> = 1<br>\n";
  }
  return dir.Write("c/index.html", page);
}

// A walk reads the lists it passes without opening them: the main window opens only the
// student the walk stops on, and the selection still names the list shown.
TEST_F(UserListWiringTest, AWalkOpensOnlyTheStudentItStopsOn) {
  const std::string classIndex = WriteClassOfFive(dir);
  TNotingWindow form;
  form.Options().CheckShowWizard()->setChecked(false);
  form.Start({"/u", classIndex});
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TFormUserList* list = UserList();
  list->EditTask()->Edit()->setText("5");
  const struct {
    const char* name;
    int from, step;
    std::vector<std::string> opened;
    int selected;
  } walks[] = {
      {"Next user from no selection to the first that holds the task", -1, 1, {"s3"}, 2},
      {"Previous user past those that lack it, off the first entry", 2, -1, {}, -1},
      {"Next user from the last but one", 3, 1, {"s5"}, 4},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.name);
    list->SelectIndex(walk.from);
    form.opened.clear();
    StepUser(walk.step);
    EXPECT_EQ(form.opened, walk.opened);
    EXPECT_EQ(list->SelectedIndex(), walk.selected);
  }
  // A walk that ends on an entry without the task shows that entry's list, as the selection says.
  list->EditTask()->Edit()->setText("1");
  list->SelectIndex(2);
  form.opened.clear();
  StepUser(1);
  EXPECT_EQ(form.opened, std::vector<std::string>{"s5"});
  EXPECT_EQ(list->SelectedIndex(), 4);
  EXPECT_EQ(form.DemoList().WorkFolder(), dir / "c/s5/");

  // The random picks, plain and each once, open the student picked and no other.
  list->EditTask()->Edit()->setText("1");
  for (const bool eachOnce : {false, true}) {
    SCOPED_TRACE(eachOnce ? "each once" : "plain");
    list->CBEachOnce()->setChecked(eachOnce);
    for (int i = 0; i < 4; ++i) {
      form.opened.clear();
      StepUser(0);
      ASSERT_EQ(form.opened.size(), 1u);
      EXPECT_TRUE(form.opened[0] == "s1" || form.opened[0] == "s2") << form.opened[0];
    }
  }
  list->CBEachOnce()->setChecked(false);
  EXPECT_TRUE(MessageBoxes::TakeShown().empty());
}

// Lists that cannot be read stop no walk and ask nothing on the way: they are named once, when
// the walk ends. A click on such a student still tells why, and the window shows the student's
// list as one that cannot be read, with nothing to save.
TEST_F(UserListWiringTest, WalksPassOverListsThatCannotBeReadAndNameThemOnce) {
  // Beda's list is an executable, Cecil's a folder, and Dora has none.
  const std::string classIndex = WriteClassOfFive(dir, [&](int i) {
    if (i == 2)
      dir.Write("c/s2/files.txt", std::string("\x7f"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10));
    if (i == 3) dir.MakeFolder("c/s3/files.txt");
    if (i == 4) dir.MakeFolder("c/s4");
    return i >= 2 && i <= 4;
  });
  auto form = Start({"/u", classIndex});
  TFormUserList* list = UserList();
  const QString unreadable =
      "3 lists could not be read:\r\nTest Beda (\"s2\"): not a text file\r\n"
      "Test Cecil (\"s3\"): a folder, not a list file\r\n"
      "Test Dora (\"s4\"): No such file or directory";
  struct Step {
    const char* name;
    std::string task;
    int from, step;
    int selected;
    QStringList shown;
  } steps[] = {
      {"Next user to the one with the task", "5", -1, 1, 4, {unreadable}},
      {"once named, passed over in silence", "5", -1, 1, 4, {}},
      {"Previous user to the first", "1", 4, -1, 0, {}},
      {"without a task: the next list that can be read", "", 0, 1, 4, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    list->EditTask()->Edit()->setText(ToQ(step.task));
    list->SelectIndex(step.from);
    StepUser(step.step);
    EXPECT_EQ(list->SelectedIndex(), step.selected);
    EXPECT_EQ(MessageBoxes::TakeShown(), step.shown);
    EXPECT_TRUE(form->DemoList().ListOpen());
  }
  for (int i = 0; i < 10; ++i) {
    StepUser(0);
    EXPECT_TRUE(list->SelectedIndex() == 0 || list->SelectedIndex() == 4) << "a list that can be read";
  }
  EXPECT_TRUE(MessageBoxes::TakeShown().empty());

  // Read again, the index names them again, once, at the end of the next walk.
  list->Reload();
  list->EditTask()->Edit()->setText("5");
  list->SelectIndex(-1);
  StepUser(1);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{unreadable});

  QListWidget* entries = list->ListBoxIndex();
  const auto click = [&](int entry) {
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                      entries->visualItemRect(entries->item(entry)).center());
  };
  const struct {
    int entry;
    std::string told;
  } clicks[] = {
      {1, dir / "c/s2/files.txt is not a text file"},
      {2, dir / "c/s3/files.txt is a folder, not a list file"},
      {3, "Can not read the file: " + dir / "c/s4/files.txt" + "\r\nNo such file or directory"},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.entry);
    click(0);
    ASSERT_TRUE(form->DemoList().ListOpen());
    click(c.entry);
    EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{ToQ(c.told)});
    EXPECT_EQ(list->SelectedIndex(), c.entry);
    const std::string path = dir / ("c/s" + std::to_string(c.entry + 1) + "/files.txt");
    EXPECT_EQ(form->windowTitle().toStdString(), "Plovane - " + path + " (cannot be read)[*]");
    EXPECT_TRUE(form->DemoList().Lines().empty());
    EXPECT_TRUE(form->MemoFilesTxt()->toPlainText().isEmpty());
    EXPECT_FALSE(form->Action("ActionFileSave")->isEnabled());
    EXPECT_TRUE(form->MemoFilesTxt()->isReadOnly());
    EXPECT_FALSE(form->EditFile()->isEnabled());
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(form->StatusPanel(0)->text() + form->StatusPanel(1)->text(), "");
  }
  click(0);
  EXPECT_TRUE(form->Action("ActionFileSave")->isEnabled()) << "a list that can be read is open again";
  EXPECT_EQ(form->windowTitle().toStdString(), "Plovane - " + dir / "c/s1/files.txt" + "[*]");
}

}  // namespace
