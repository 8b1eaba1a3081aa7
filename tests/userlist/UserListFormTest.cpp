// The user list window with real widgets on the offscreen platform: an index file and real
// student folders in a temporary folder, the students' lists opened by a real demo list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "demolist/DemoList.h"
#include "demolist/MemoryOptions.h"
#include "kit/MessageBoxes.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/demolist/FakeHost.h"
#include "tests/support/TempDir.h"
#include "userlist/IndexWriter.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

// The section the tests fill before the window is made and read back afterwards, so the name must
// be the one the window itself uses for its stored values.
const char* kSection = "FormUserList-Params";

// The main window's part: a real demo list that opens the students' lists.
class TBrowsingHost : public TUserListHost {
 public:
  // The list below is built with references to the host and the options, so both must be declared
  // before it: members are built in this order and destroyed in reverse.
  TFakeHost host;
  TMemoryOptions options;
  TDemoList list{host, options};
  // The paths asked for, oldest first. Tests clear it before an action and then compare what that
  // action alone opened.
  std::vector<std::string> opened;

  // Notes the path before the demo list tries it, so an attempt that returns false, for a missing
  // list or a missing task, is counted as well. The tests of stepping and picking depend on seeing
  // those failed attempts.
  bool OpenOtherList(const std::string& path, const std::string& task) override {
    opened.push_back(path);
    return list.OpenOtherList(path, task);
  }
};

// A student line of an index page.
std::string Line(int number, const std::string& dir, const std::string& group, const std::string& name,
                 const std::string& points) {
  // An empty group leaves the attribute out altogether, which makes a student without a group.
  // Line(1, "ta", "A", "Test Anna", "3") gives number 1, a link to ta/ with g=A, the name and then
  // = 3.
  const std::string tag = group.empty() ? "" : " g=" + group;
  return std::to_string(number) + " <a href=\"" + dir + "/\"" + tag + ">" + name + "</a> = " + points +
         "<br>\r\n";
}

// Each test gets its own temporary folder and host, but the user list window is a single shared
// one, reached through ShowUserList, UserList and FreeUserList. SetUp therefore resets the stored
// values and TearDown removes the window.
class UserListFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first argument is the decimal separator, so the expected texts below are written as 2.8
    // and not 2,8.
    SetNumberSeparators(".", ",");
    MessageBoxes::SetScripted(true);
    // Tests store values of their own here, so the three are reset before each one. Otherwise an
    // index path left by an earlier test would be read as soon as a window is created without a
    // path.
    WriteIniString("", kSection, "EditIndexFile", "");
    WriteIniString("", kSection, "EditTask", "");
    WriteIniString("", kSection, "CBEachOnce", "0");
    host.options.SetShowWizard(false);
  }
  // Runs before the fixture's members are destroyed, so the window goes while its host and the
  // temporary folder still exist. Some tests have freed the window already, so the call must also
  // work when there is none.
  void TearDown() override {
    FreeUserList();
    MessageBoxes::SetScripted(false);
  }

  // The three students of the worked example, each with a list that holds some tasks.
  std::string WriteClass(const std::string& folder = "") {
    // With a folder such as "web/course" the files go to web/course/ta/files.txt and so on;
    // without one they lie directly in the temporary folder. The links stay relative to the index
    // in both cases.
    const std::string at = folder.empty() ? "" : folder + "/";
    // The lists agree with the points on the index page: Anna has 3, Beda 2 + 0.8 = 2.8 and Cecil
    // 9. Task 1 is in the lists of Anna and Beda, task 2 in those of Beda and Cecil.
    dir.Write(at + "ta/files.txt", "= Demo 1\r\na1.txt = [T1:3] -\r\n");
    dir.Write(at + "tb/files.txt", "= Demo 1\r\nb1.txt = [T1:2] -\r\nb2.txt = [T2:0.8] -\r\n");
    dir.Write(at + "tc/files.txt", "= Demo 1\r\nc2.txt = [T2:9] -\r\n");
    return dir.Write(at + "index.html", "<html><body>\r\n" + Line(1, "ta", "A", "Test Anna", "3") +
                                            Line(2, "tb", "B", "Test Beda", "2.8") +
                                            Line(3, "tc", "", "Test Cecil", "9") + "</body></html>\r\n");
  }

  // Creates the window or brings back the existing one, and waits until it is exposed, since the
  // mouse clicks below need widgets that are laid out. An empty path names no file, which leaves
  // the stored one to be used. The reference is good until FreeUserList.
  TFormUserList& Show(const std::string& path) {
    ShowUserList(host, path);
    TFormUserList* form = UserList();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    return *form;
  }

  // The texts in the order of the rows, so comparisons with the result check the order too.
  static std::vector<std::string> Texts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(ToStd(list->item(i)->text()));
    return texts;
  }
  static std::vector<std::string> Entries(const TFormUserList& form) { return Texts(form.ListBoxIndex()); }
  static std::vector<std::string> Groups(const TFormUserList& form) {
    std::vector<std::string> groups;
    for (int i = 0; i < form.ComboBoxGroup()->count(); ++i)
      groups.push_back(ToStd(form.ComboBoxGroup()->itemText(i)));
    return groups;
  }
  // Moves with the arrow keys, as a user does, because a combo box reports an activation for user
  // input but not for setCurrentIndex. Each key is a choice of its own: going from 0 to 2 passes
  // through group 1. When the index is already current, no key is sent.
  static void ChooseGroup(TFormUserList& form, int index) {
    QComboBox* box = form.ComboBoxGroup();
    box->setFocus();
    const int from = box->currentIndex() < 0 ? 0 : box->currentIndex();
    // With nothing selected the count starts from the first entry, so from -1 to 2 takes two
    // presses of Down.
    if (box->currentIndex() < 0) box->setCurrentIndex(0);
    for (int i = from; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    for (int i = from; i > index; --i) QTest::keyClick(box, Qt::Key_Up);
  }
  // The rectangle is in the coordinates of the viewport, so the click has to go there and not to
  // the list widget. The entry must exist and be in view.
  static void ClickEntry(TFormUserList& form, int index) {
    QListWidget* list = form.ListBoxIndex();
    const QRect rect = list->visualItemRect(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }
  // Key clicks add to the text that is there, so the field is emptied first. An empty task just
  // leaves it empty.
  static void TypeTask(TFormUserList& form, const std::string& task) {
    form.EditTask()->Edit()->clear();
    QTest::keyClicks(form.EditTask()->Edit(), ToQ(task));
  }
  // The folder of the list the host's demo list has open now. It keeps its value when an action
  // opens nothing, so it tells about an action only if that action opened something.
  std::string OpenedFolder() const { return host.list.WorkFolder(); }

  // Declared before the host, so the folder is removed after the host and its demo list are gone.
  TempDir dir;
  TBrowsingHost host;
};

TEST_F(UserListFormTest, GroupsFilterTheStudentsAndAReloadKeepsTheGroup) {
  TFormUserList& form = Show(WriteClass());
  EXPECT_EQ(form.windowTitle(), "User list");
  // The number is padded to three digits and the points are written with one decimal: 3 becomes
  // 3.0.
  EXPECT_EQ(Entries(form),
            (std::vector<std::string>{"001 Test Anna = 3.0", "002 Test Beda = 2.8", "003 Test Cecil = 9.0"}));
  // "All" comes first, then the groups named on the page, and last an empty entry for students
  // without a group, here Cecil.
  EXPECT_EQ(Groups(form), (std::vector<std::string>{"All", "A", "B", ""}));
  EXPECT_EQ(form.ComboBoxGroup()->currentIndex(), 0);

  // The groups are taken in the order 2, 3, 1, 0, so the choice moves both down and up and ends
  // with everyone shown again.
  struct Case {
    int group;
    std::vector<std::string> entries;
  } cases[] = {
      {2, {"002 Test Beda = 2.8"}},
      {3, {"003 Test Cecil = 9.0"}},
      {1, {"001 Test Anna = 3.0"}},
      {0, {"001 Test Anna = 3.0", "002 Test Beda = 2.8", "003 Test Cecil = 9.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    ChooseGroup(form, c.group);
    EXPECT_EQ(Entries(form), c.entries);
    // Enter in "File" reads the file again, in the same group.
    form.EditIndexFile()->Edit()->setFocus();
    QTest::keyClick(form.EditIndexFile()->Edit(), Qt::Key_Return);
    EXPECT_EQ(Entries(form), c.entries);
    EXPECT_EQ(form.ComboBoxGroup()->currentIndex(), c.group);
    // The groups must be rebuilt and not added once more: "All", A, B and the empty one are four
    // after every reading.
    EXPECT_EQ(Groups(form).size(), 4u);
  }
  EXPECT_TRUE(form.isVisible()) << "Enter is swallowed, it closes nothing";
  EXPECT_TRUE(MessageBoxes::TakeShown().empty());
}

TEST_F(UserListFormTest, SortingOrdersByPointsAndDropsTheSelection) {
  // The page has Cecil 9, Anna 3, Beda last. With 2.8 Beda stays behind Anna, as if both had 3;
  // with 2.4 Beda comes first. The order thus fits points rounded to whole numbers, with equal
  // ones left in the order of the page. The numbers in front stay with their students.
  struct Case {
    const char* beda;
    std::vector<std::string> entries;
  } cases[] = {
      {"2.8", {"002 Test Anna = 3.0", "003 Test Beda = 2.8", "001 Test Cecil = 9.0"}},
      {"2.4", {"003 Test Beda = 2.4", "002 Test Anna = 3.0", "001 Test Cecil = 9.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Beda with ") + c.beda);
    const std::string index =
        dir.Write("index.html", Line(1, "tc", "", "Test Cecil", "9") + Line(2, "ta", "", "Test Anna", "3") +
                                    Line(3, "tb", "", "Test Beda", c.beda));
    // In the second round the window is still open from the first, so this also shows that a path
    // given again is read again.
    TFormUserList& form = Show(index);
    // Selects an entry first, so that the -1 expected below is the work of the sorting.
    form.SelectIndex(1);
    QTest::mouseClick(form.ButtonSort(), Qt::LeftButton);
    EXPECT_EQ(Entries(form), c.entries);
    EXPECT_EQ(form.SelectedIndex(), -1);
    // In "002 Test Anna = 3.0" the four characters from position 9 are "Anna". The student record
    // behind the first row must have moved together with its text.
    EXPECT_EQ(form.Users()[0].NameRest, c.entries[0].substr(9, 4)) << "each entry keeps its student";
  }
}

TEST_F(UserListFormTest, AClickOpensTheStudentsListAndTellsWhetherItHoldsTheTask) {
  TFormUserList& form = Show(WriteClass());
  struct Case {
    const char* task;
    int entry;
    const char* folder;
    bool found;
    int line;
  } cases[] = {
      {"", 1, "tb", true, 0},
      {"2", 1, "tb", true, 2},
      {"2", 0, "ta", false, 0},
      {"1", 2, "tc", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("task '") + c.task + "', entry " + std::to_string(c.entry));
    TypeTask(form, c.task);
    ClickEntry(form, c.entry);
    EXPECT_EQ(form.SelectedIndex(), c.entry);
    EXPECT_EQ(OpenedFolder(), dir / c.folder + "/") << "the click opened the student's list";
    EXPECT_EQ(host.list.CurrentLine(), c.line);
    // Opens the same list a second time, because the click has no return value that could tell
    // whether the task was found.
    EXPECT_EQ(form.OpenSelected(), c.found);
  }
  form.SelectIndex(-1);
  host.opened.clear();
  EXPECT_FALSE(form.OpenSelected()) << "nothing selected";
  EXPECT_TRUE(host.opened.empty());
}

TEST_F(UserListFormTest, NextUserPassesOverStudentsWithoutTheTask) {
  // This student has a folder but no list in it, so opening it fails. Stepping must pass over such
  // a student like one whose list lacks the task.
  dir.MakeFolder("s1");
  dir.Write("s2/files.txt", "x.txt = [T1:1] -\r\n");
  dir.Write("s3/files.txt", "x.txt = [T4:1] -\r\n");
  dir.Write("s4/files.txt", "x.txt = [T1:1] -\r\n");
  std::string index;
  for (int i = 1; i <= 4; ++i)
    index += Line(i, "s" + std::to_string(i), "", "Student S" + std::to_string(i), "1");
  TFormUserList& form = Show(dir.Write("index.html", index));
  TypeTask(form, "4");
  // Stepping starts beside the selection and goes on until a list holds task 4. The ends differ:
  // downwards the last student tried stays selected without the task, as from 2 to 3, while
  // upwards the search runs past the first and leaves nothing selected, as from 1 through 0 to -1.
  struct Case {
    const char* name;
    int from, step, selected;
    std::vector<std::string> opened;
    std::string folder;
  } cases[] = {
      {"no selection: from the first to the one that has it", -1, 1, 2, {"s1", "s2", "s3"}, "s3"},
      {"the last one lacks it: it stays selected", 2, 1, 3, {"s4"}, "s4"},
      {"off the end: nothing selected, nothing opened", 3, 1, -1, {}, ""},
      {"upwards to the one that has it", 3, -1, 2, {"s3"}, "s3"},
      {"upwards until the first has been tried", 1, -1, -1, {"s1"}, "s1"},
      {"upwards without selection", -1, -1, -1, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.SelectIndex(c.from);
    // Cleared after the selection is set, so that the paths compared are those of StepUser alone.
    host.opened.clear();
    StepUser(c.step);
    EXPECT_EQ(form.SelectedIndex(), c.selected);
    std::vector<std::string> expected;
    for (const std::string& name : c.opened) expected.push_back(dir / name + "/files.txt");
    EXPECT_EQ(host.opened, expected);
    // An empty folder marks the cases that open nothing. The demo list then still has the folder
    // of an earlier case, which would say nothing about this one.
    if (!c.folder.empty()) {
      EXPECT_EQ(OpenedFolder(), dir / c.folder + "/");
    }
  }
}

TEST_F(UserListFormTest, ARandomPickReachesEveryStudent) {
  TFormUserList& form = Show(WriteClass());
  // F2 is the shortcut of an action, and shortcuts work only in an active window, so being exposed
  // is not enough here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  std::map<std::string, int> hits;
  for (int i = 0; i < 300; ++i) {
    host.opened.clear();
    // Odd rounds press F2 and even ones call StepUser(0), so both ways to a random pick are
    // counted together.
    if (i % 2)
      QTest::keyClick(&form, Qt::Key_F2);
    else
      StepUser(0);
    // With no task any list that opens will do, so the first pick ends the search. This is an
    // ASSERT because the next line reads the first path.
    ASSERT_EQ(host.opened.size(), 1u) << "the first pick opens, with no task";
    ++hits[host.opened[0]];
  }
  EXPECT_EQ(hits.size(), 3u);
  for (const auto& [path, count] : hits) {
    SCOPED_TRACE(path);
    // The mean is 100 and the standard deviation about 8, since the square root of 300 * 1/3 * 2/3
    // is 8.2. The limit of 50 lies six deviations below, so an even pick practically never fails
    // here.
    EXPECT_GT(count, 50) << "each about a third of 300";
  }

  // Only Beda's and Cecil's lists hold task 2: the picks go on until one of them opens.
  form.EditTask()->Edit()->setText("2");
  for (int i = 0; i < 20; ++i) {
    StepUser(0);
    EXPECT_TRUE(form.SelectedIndex() == 1 || form.SelectedIndex() == 2) << "Beda or Cecil";
  }

  const std::string empty = dir.Write("empty.html", "<html></html>\n");
  form.EditIndexFile()->SetAsString(empty);
  form.Reload();
  host.opened.clear();
  // A random pick from no students has to end at once instead of searching for one that will do.
  StepUser(0);
  EXPECT_TRUE(host.opened.empty()) << "an empty list opens nothing";
  EXPECT_EQ(form.SelectedIndex(), -1);
}

TEST_F(UserListFormTest, AnIndexInAnotherFolderFindsTheStudentsBesideIt) {
  const std::string index = WriteClass("web/course");
  const std::string elsewhere = dir.MakeFolder("elsewhere");
  // The current folder belongs to the whole process and would stay changed for later tests, so the
  // guard stands before the first change.
  CurrentFolderGuard guard;
  std::filesystem::current_path(dir.Path() + "/web");
  // A relative path, which names the index only while web is the current folder.
  TFormUserList& form = Show("course/index.html");
  EXPECT_EQ(ToStd(form.EditIndexFile()->Edit()->text()), index) << "the path as a whole";
  // Moves away before the click. Had the window kept "course/index.html" as given, Cecil's folder
  // would now be looked for under elsewhere.
  std::filesystem::current_path(elsewhere);
  ClickEntry(form, 2);
  EXPECT_EQ(host.opened, std::vector<std::string>{dir / "web/course/tc/files.txt"});
  EXPECT_EQ(OpenedFolder(), dir / "web/course/tc/");
  // Cecil's list has two lines, the heading and c2.txt.
  EXPECT_EQ(host.list.Lines().size(), 2u) << "Cecil's own list, not one in the current folder";

  // A path typed into "File" is the file it names where it was typed, also once the current
  // folder has moved on (a hand-in command runs in the student's folder) and when it is stored.
  dir.Write("elsewhere/course/index.html", Line(9, "tz", "", "Not This", "0"));
  // Back to web for the typing. The page just written under elsewhere has the same relative path
  // but a single student, so reading the wrong one would show as one entry and not three.
  std::filesystem::current_path(dir.Path() + "/web");
  form.EditIndexFile()->Edit()->setText("course/index.html");
  form.EditIndexFile()->Edit()->setFocus();
  QTest::keyClick(form.EditIndexFile()->Edit(), Qt::Key_Return);
  EXPECT_EQ(ToStd(form.EditIndexFile()->Edit()->text()), index);
  std::filesystem::current_path(elsewhere);
  // Choosing a group and then everyone again makes the window fill its list anew while the current
  // folder is elsewhere.
  ChooseGroup(form, 1);
  ChooseGroup(form, 0);
  EXPECT_EQ(Entries(form).size(), 3u);
  FreeUserList();
  EXPECT_EQ(ReadIniString("", "FormUserList-Params", "EditIndexFile", ""), index);
}

TEST_F(UserListFormTest, AFileThatCannotBeReadGivesAnEmptyListAndAMessage) {
  TFormUserList& form = Show(WriteClass());
  // A group is chosen before the failure, so the test sees that neither the failed reading nor the
  // good one after it holds on to the group.
  ChooseGroup(form, 2);
  const std::string missing = dir / "missing.html";
  form.EditIndexFile()->SetAsString(missing);
  form.Reload();
  EXPECT_TRUE(Entries(form).empty());
  EXPECT_EQ(Groups(form), std::vector<std::string>{"All"});
  EXPECT_EQ(form.ComboBoxGroup()->currentIndex(), -1) << "nothing selected in the group box";
  EXPECT_EQ(MessageBoxes::TakeShown(),
            QStringList{ToQ("Cannot read the index file \"" + missing + "\":\r\nNo such file or directory")});

  // The next good read shows every student again.
  form.EditIndexFile()->SetAsString(dir / "index.html");
  form.Reload();
  EXPECT_EQ(Entries(form).size(), 3u);
  // Group B was chosen before the failure, but the box comes back at "All" and not at index 2.
  EXPECT_EQ(form.ComboBoxGroup()->currentIndex(), 0);

  // The good reading before this leaves three entries, so the empty list below shows that clearing
  // "File" and reloading really empties it.
  form.EditIndexFile()->SetAsString("");
  form.Reload();
  EXPECT_TRUE(Entries(form).empty()) << "an empty \"File\" reads nothing";
  EXPECT_TRUE(MessageBoxes::TakeShown().empty()) << "and is no failure";
}

TEST_F(UserListFormTest, StoredValuesAndTheWindowsLife) {
  const std::string index = WriteClass();
  // Stored values are read when the window is created, so they must be in place before Show.
  WriteIniString("", kSection, "EditIndexFile", index);
  WriteIniString("", kSection, "EditTask", "2");
  EXPECT_FALSE(UserListExists());
  TFormUserList& form = Show("");
  EXPECT_TRUE(UserListExists());
  EXPECT_EQ(Entries(form).size(), 3u) << "the stored index file is read at creation";
  EXPECT_EQ(ToStd(form.EditTask()->Edit()->text()), "2");
  EXPECT_EQ(form.MainWindow(), &host);
  EXPECT_EQ(form.ActionRandom()->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(form.ActionRandom()->toolTip(), "Choose random student");
  EXPECT_EQ(form.ButtonSort()->toolTip(), "Sort by points");

  // Closing hides; showing again finds the list as it was.
  ChooseGroup(form, 2);
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(UserListExists());
  // Compares addresses: it must be the same window, not a new one that happens to show the same
  // group.
  EXPECT_EQ(&Show(""), &form);
  EXPECT_EQ(Entries(form), std::vector<std::string>{"002 Test Beda = 2.8"});

  // "File" is written when the window goes, "&Task" never.
  const std::string other = dir.Write("other.html", Line(9, "tz", "", "Test Zeta", "1"));
  // Sets the text without reading the file. What is stored at the end is thus the text of "File",
  // not the path of the last file read.
  form.EditIndexFile()->SetAsString(other);
  form.EditTask()->Edit()->setText("7");
  FreeUserList();
  EXPECT_FALSE(UserListExists());
  EXPECT_EQ(ReadIniString("", kSection, "EditIndexFile", ""), other);
  // The value is still the "2" stored at the start, although the field held 7 when the window
  // went.
  EXPECT_EQ(ReadIniString("", kSection, "EditTask", ""), "2");
  EXPECT_FALSE(ReadIniString("", "Pos", "FormUserList", "").empty()) << "the placement is kept";
}

TEST_F(UserListFormTest, AWindowOpenedOnAFileDoesNotReadTheStoredOneFirst) {
  // This file does not exist, and reading it would give a "Cannot read" message. The empty message
  // list below therefore proves that it was never tried.
  WriteIniString("", kSection, "EditIndexFile", dir / "gone.html");
  TFormUserList& form = Show(WriteClass());
  EXPECT_EQ(Entries(form).size(), 3u);
  EXPECT_TRUE(MessageBoxes::TakeShown().empty()) << "no message about a file nobody asked for";
}

// Every file and folder dialog goes through MessageBoxes, which the tests answer: a dialog of
// the window's own would wait for a user, so the guard closes it and fails the test.
class TNoDialogOfItsOwn {
 public:
  // A modal dialog runs an event loop of its own, in which timers still fire, so the check gets
  // its turn while the test itself is stuck in the dialog. Rejecting the dialog lets the test go
  // on to its end with the failure recorded.
  TNoDialogOfItsOwn() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a file dialog of its own: " << ToStd(dialog->windowTitle());
        dialog->reject();
      }
    });
    // Repeats every 50 ms, so a second dialog in the same test is caught too.
    timer_.start(50);
  }

 private:
  // Stops when the guard is destroyed, so the check lasts as long as the guard's scope.
  QTimer timer_;
};

TEST_F(UserListFormTest, AClickOnTheFileCaptionChoosesTheIndexFile) {
  const std::string index = WriteClass();
  TFormUserList& form = Show("");
  // The cases build on each other: the first leaves "File" empty, the second fills it, and the
  // third needs that path to open the dialog on it.
  struct Case {
    const char* name;
    bool accept;
    // The text is "Open: ", the folder, a space and the file name. With both empty just the two
    // spaces are left, as in "Open:  ".
    std::string shown;  // the dialog as it opened
    std::string text;
    size_t entries;
  } cases[] = {
      {"cancelled: nothing changes", false, "Open:  ", "", 0},
      {"chosen: written whole and read", true, "Open:  ", index, 3},
      {"again: the dialog opens on the file", false, "Open: " + dir.Path() + "/ index.html", index, 3},
  };
  const TNoDialogOfItsOwn guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer must be queued before the click, which opens the dialog at once. An empty name
    // stands for Cancel.
    MessageBoxes::QueueFileName(ToQ(c.accept ? index : ""));
    QTest::mouseClick(form.EditIndexFile()->LabelHolder(), Qt::LeftButton);
    EXPECT_EQ(ToStd(MessageBoxes::TakeShown().join("|")), c.shown);
    EXPECT_EQ(ToStd(form.EditIndexFile()->Edit()->text()), c.text);
    EXPECT_EQ(Entries(form).size(), c.entries);
  }
}

TEST_F(UserListFormTest, AHostThatGoesAwayIsForgotten) {
  const std::string index = WriteClass();
  TFormUserList* form = nullptr;
  {
    // A host that lives shorter than the window, unlike the fixture's. It is destroyed at the
    // closing brace while the window still holds its students.
    TBrowsingHost passing;
    ShowUserList(passing, index);
    form = UserList();
    EXPECT_EQ(form->MainWindow(), &passing);
  }
  EXPECT_EQ(form->MainWindow(), nullptr);
  // Something is selected, so the false below comes from the missing host and not from a missing
  // selection.
  form->SelectIndex(0);
  EXPECT_FALSE(form->OpenSelected());
  // Stepping and picking also need a host to open lists with. Without one both must return and do
  // nothing.
  StepUser(1);
  StepUser(0);
}

// ---- The teacher's extras

TEST_F(UserListFormTest, MakeIndexWritesTheFoldersIndexAndAsksBeforeReplacingAnother) {
  // Anna's folder has a name.txt and so gets a name in the index; tb has none and is shown by its
  // folder name.
  dir.Write("class/ta/files.txt", "a.txt = [T1:3] -\r\n");
  dir.Write("class/ta/name.txt", "Anna Aalto\r\n");
  // The comma in 1,5 is read as a decimal separator even though the point is the one set, so the
  // entry is expected as 1.5.
  dir.Write("class/tb/files.txt", "b.txt = [T1:1,5] -\r\n");
  const std::string folder = dir / "class";
  const std::string hand = dir.Write("class/index.html", "1 <a href=\"ta/\">By Hand</a> = 9<br>\r\n");
  TFormUserList& form = Show("");
  // The order matters. The first two cases leave the hand-written page alone, the third replaces
  // it, and the fourth then finds a page that "Make index" made itself, which is why it gets no
  // question.
  struct Case {
    const char* name;
    std::string folderShown;  // the folder dialog as it opened
    std::string chosen;       // empty: the dialog is cancelled
    std::vector<TAnswer> answers;
    size_t shown;  // messages shown after it
    std::vector<std::string> entries;
  } cases[] = {
      {"cancelled", "Folder: ", "", {}, 0, {}},
      {"a hand-written index: No keeps it", "Folder: ", folder, {TAnswer::No}, 1, {}},
      {"Yes replaces it and reads it",
       "Folder: ",
       folder,
       {TAnswer::Yes},
       1,
       {"001 Anna Aalto = 3.0", "002 tb  = 1.5"}},
      {"its own index is replaced without a question, from the index's folder",
       "Folder: " + folder + "/",
       folder,
       {},
       0,
       {"001 Anna Aalto = 3.0", "002 tb  = 1.5"}},
  };
  const TNoDialogOfItsOwn guard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const TAnswer answer : c.answers) MessageBoxes::QueueAnswer(answer);
    // Kept to compare byte by byte: after Cancel or No the page must be exactly as it was.
    const std::string before = ReadBytes(hand);
    MessageBoxes::QueueFileName(ToQ(c.chosen));
    QTest::mouseClick(form.ButtonMakeIndex(), Qt::LeftButton);
    QStringList shown = MessageBoxes::TakeShown();
    ASSERT_FALSE(shown.isEmpty());
    // The folder dialog is itself recorded as the first thing shown. It is taken off here so that
    // the rest can be counted as messages.
    EXPECT_EQ(ToStd(shown.takeFirst()), c.folderShown);
    EXPECT_EQ(static_cast<size_t>(shown.size()), c.shown) << ToStd(shown.join("|"));
    // No entries expected means the page was not replaced, and as "File" started empty, nothing
    // was read either.
    if (c.entries.empty()) {
      EXPECT_EQ(ReadBytes(hand), before);
    } else {
      EXPECT_TRUE(IsMadeIndex(hand));
      EXPECT_EQ(ToStd(form.EditIndexFile()->Edit()->text()), hand);
    }
    EXPECT_EQ(Entries(form), c.entries);
  }
}

// Make index again, for fresh points: the groups added by hand stay without a question, and
// with them the group shown; a page changed in more is replaced only when Yes is answered.
TEST_F(UserListFormTest, MakeIndexAgainKeepsTheGroupsAddedByHand) {
  dir.Write("class/ta/files.txt", "a.txt = [T1:3] -\r\n");
  dir.Write("class/tb/files.txt", "b.txt = [T1:1] -\r\n");
  const std::string folder = dir / "class";
  const std::string index = DefaultIndexPath(folder);
  TFormUserList& form = Show("");
  ASSERT_TRUE(form.MakeIndexOf(folder));
  std::string page = ReadBytes(index);
  // The 13 is the length of the text searched for, so the attribute lands right after the closing
  // quote of tb's link and puts that student alone in group r2.
  page.insert(page.find("<a href=\"tb/\"") + 13, " ryhma=r2");
  dir.Write("class/index.html", page);
  form.Reload();
  // The page names one group, so index 1, right after "All", is r2.
  ChooseGroup(form, 1);
  ASSERT_EQ(Entries(form), std::vector<std::string>{"002 tb  = 1.0"});

  // Changes the points from 1 to 2, so that an index which was not made again would still show
  // 1.0.
  dir.Write("class/tb/files.txt", "b.txt = [T1:2] -\r\n");
  ASSERT_TRUE(form.MakeIndexOf(folder));
  EXPECT_TRUE(MessageBoxes::TakeShown().empty());
  EXPECT_EQ(Entries(form), std::vector<std::string>{"002 tb  = 2.0"});
  EXPECT_EQ(ToStd(form.ComboBoxGroup()->currentText()), "r2");

  page = ReadBytes(index);
  // The 5 steps over the closing tag of the heading, so the paragraph goes outside the students'
  // links. That is a change the new index cannot carry over, and so it must ask.
  page.insert(page.find("</h1>") + 5, "\r\n<p>Exam on Friday</p>");
  dir.Write("class/index.html", page);
  // No comes first because it leaves the changed page in place, so the second round meets the same
  // question and can answer Yes.
  for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
    MessageBoxes::QueueAnswer(answer);
    EXPECT_EQ(form.MakeIndexOf(folder), answer == TAnswer::Yes);
    EXPECT_EQ(
        MessageBoxes::TakeShown(),
        QStringList{ToQ("The file \"" + index +
                        "\" was changed since \"Make index...\" made it, in more than the attributes of the "
                        "students' links (such as their groups).\r\nReplace it with a new index? Each "
                        "student's link keeps its attributes.")});
    // The added paragraph disappears exactly when the answer is Yes.
    EXPECT_EQ(ReadBytes(index).find("Exam") == std::string::npos, answer == TAnswer::Yes);
  }
  EXPECT_EQ(Entries(form), std::vector<std::string>{"002 tb  = 2.0"});
}

// The group chosen belongs to the file it was chosen in: another file shows it when it names
// it too, and shows everyone when it does not, rather than an empty list.
TEST_F(UserListFormTest, AnotherFileWithoutTheGroupChosenShowsEveryone) {
  TFormUserList& form = Show(WriteClass());
  const std::string sameGroups =
      dir.Write("week2.html", Line(1, "ta", "A", "Test Anna", "5") + Line(2, "tb", "B", "Test Beda", "6"));
  dir.Write("made/s1/files.txt", "a.txt = [T1:3] -\r\n");
  dir.Write("made/s2/files.txt", "a.txt = [T1:2] -\r\n");
  // Group B, whose one student is Beda.
  ChooseGroup(form, 2);
  ASSERT_EQ(Entries(form), std::vector<std::string>{"002 Test Beda = 2.8"});

  form.EditIndexFile()->SetAsString(sameGroups);
  form.Reload();
  EXPECT_EQ(Entries(form), std::vector<std::string>{"002 Test Beda = 6.0"})
      << "a file with the group keeps it";
  EXPECT_EQ(ToStd(form.ComboBoxGroup()->currentText()), "B");

  const std::vector<std::string> made{"001 s1  = 3.0", "002 s2  = 2.0"};
  // The folder made has no index yet, so nothing is asked. The new page names no groups, and so B
  // cannot be kept.
  ASSERT_TRUE(form.MakeIndexOf(dir / "made"));
  EXPECT_EQ(Entries(form), made);
  EXPECT_EQ(form.ComboBoxGroup()->currentIndex(), 0) << "All";
  EXPECT_TRUE(MessageBoxes::TakeShown().empty());

  // The index made in place of the file shown keeps its students' groups, and so the group
  // chosen while the group is still there; a group whose students are gone gives way to everyone.
  const std::string hand =
      dir.Write("made/index.html", Line(1, "s1", "B", "By Hand", "0") + Line(2, "gone", "C", "Gone", "0"));
  form.EditIndexFile()->SetAsString(hand);
  form.Reload();
  // Two runs over the same hand-written page. Group B has s1, whose folder exists, so the new
  // index keeps B and shows s1 alone. Group C has just the student gone, who has no folder and
  // drops out with the group, so both made students are shown.
  for (const auto& [group, entries] :
       std::vector<std::pair<int, std::vector<std::string>>>{{1, {"001 s1  = 3.0"}}, {2, made}}) {
    ChooseGroup(form, group);
    const std::string chosen = ToStd(form.ComboBoxGroup()->currentText());
    SCOPED_TRACE(chosen);
    // The page in the folder is written by hand, so replacing it asks first.
    MessageBoxes::QueueAnswer(TAnswer::Yes);
    ASSERT_TRUE(form.MakeIndexOf(dir / "made"));
    EXPECT_EQ(Entries(form), entries);
    EXPECT_EQ(ToStd(form.ComboBoxGroup()->currentText()), entries == made ? "All" : chosen);
    // Puts the hand-written page back for the next round, since the index just made has no group C
    // to choose.
    dir.Write("made/index.html", Line(1, "s1", "B", "By Hand", "0") + Line(2, "gone", "C", "Gone", "0"));
    form.Reload();
  }
}

TEST_F(UserListFormTest, TheOverviewShowsTheStudentsOfTheFilterAndExportsThem) {
  // One line may claim several tasks: T1-3:0.5 counts 0.5 for each of tasks 1, 2 and 3, but once
  // in the total. Anna thus has 12 + 0.5 = 12.5 for task 1, 0.5 for tasks 2 and 3, and 12.5 in
  // all.
  dir.Write("ta/files.txt", "= Demo 1\r\na.txt = [T1:12] -\r\nr.txt = [T1-3:0.5] -\r\n");
  dir.Write("tb/files.txt", "= Demo 1\r\nb.txt = [T2:8.5] -\r\nc.txt = [T3:0.25] -\r\n");
  const std::string index =
      dir.Write("index.html", Line(1, "ta", "A", "Test Anna", "0") + Line(2, "tb", "A", "Test Beda", "0") +
                                  Line(3, "tc", "B", "Test Cecil", "0"));
  TFormUserList& form = Show(index);
  QTest::mouseClick(form.ButtonOverview(), Qt::LeftButton);
  TFormOverview* overview = form.Overview();
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(overview));
  EXPECT_EQ(ToStd(overview->windowTitle()), "Overview: " + FileNamePart(dir.Path()));
  QTableWidget* table = overview->TableOverview();
  // A cell without an item reads as "(no item)", which keeps it apart from an item with an empty
  // text, the expected form of a missing value.
  const auto column = [&](int c) {
    std::vector<std::string> texts;
    for (int r = 0; r < table->rowCount(); ++r)
      texts.push_back(table->item(r, c) ? ToStd(table->item(r, c)->text()) : "(no item)");
    return texts;
  };
  std::vector<std::string> headers;
  for (int c = 0; c < table->columnCount(); ++c)
    headers.push_back(ToStd(table->horizontalHeaderItem(c)->text()));
  // Below the task number is how many students claim it: task 1 is claimed by Anna, tasks 2 and 3
  // by both her and Beda.
  EXPECT_EQ(headers, (std::vector<std::string>{"Number", "Name", "Folder", "1\n1 claimed", "2\n2 claimed",
                                               "3\n2 claimed", "Total", "Note"}));
  EXPECT_EQ(column(1), (std::vector<std::string>{"Test Anna", "Test Beda", "Test Cecil"}));
  EXPECT_EQ(column(3), (std::vector<std::string>{"12.5", "", ""}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"0.5", "8.5", ""}));
  EXPECT_EQ(column(5), (std::vector<std::string>{"0.5", "0.25", ""}));
  // Beda's total is 8.5 + 0.25 = 8.75. Cecil has no folder, so his total is left empty and not
  // written as 0.
  EXPECT_EQ(column(6), (std::vector<std::string>{"12.5", "8.75", ""}));
  EXPECT_EQ(column(7), (std::vector<std::string>{"", "", "list cannot be read: No such file or directory"}));

  // A click on a column's header sorts by it, numbers as numbers, a missing value first.
  const struct {
    const char* name;
    int column;
    std::vector<std::string> names;
  } sorts[] = {
      {"by total", 6, {"Test Cecil", "Test Beda", "Test Anna"}},
      {"by total, the other way", 6, {"Test Anna", "Test Beda", "Test Cecil"}},
      {"by task 2", 4, {"Test Cecil", "Test Anna", "Test Beda"}},
      {"by name", 1, {"Test Anna", "Test Beda", "Test Cecil"}},
  };
  QHeaderView* header = table->horizontalHeader();
  for (const auto& sort : sorts) {
    SCOPED_TRACE(sort.name);
    // Aims at the middle of the section, because a press near its edge would take hold of the
    // border to resize the column.
    const int x = header->sectionViewportPosition(sort.column) + header->sectionSize(sort.column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    EXPECT_EQ(column(1), sort.names);
  }

  // "Export CSV...": the file the user names, or a message when it cannot be written.
  const struct {
    const char* name;
    std::string path;
    bool written;
    size_t shown;
  } exports[] = {
      {"cancelled", "", false, 0},
      {"a folder that does not exist", dir / "gone/overview.csv", false, 1},
      {"written", dir / "out.csv", true, 0},
  };
  const TNoDialogOfItsOwn guard;
  for (const auto& e : exports) {
    SCOPED_TRACE(e.name);
    MessageBoxes::QueueFileName(ToQ(e.path));
    QTest::mouseClick(overview->ButtonExport(), Qt::LeftButton);
    QStringList shown = MessageBoxes::TakeShown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(ToStd(shown.takeFirst()), "Save: " + dir.Path() + "/ overview.csv") << "beside the index";
    EXPECT_EQ(static_cast<size_t>(shown.size()), e.shown);
    if (e.written) {
      // The file must match the overview the window holds, whatever order the table was last
      // sorted into.
      EXPECT_EQ(ReadBytes(e.path), OverviewCsv(overview->Overview()));
    } else if (!e.path.empty()) {
      EXPECT_FALSE(FileExists(e.path));
    }
  }

  // The window writes numbers as the user does; a new overview is in the students' order.
  SetNumberSeparators(",", ".");
  // The first overview was written with points, so it has to be made again before the commas can
  // show.
  QTest::mouseClick(form.ButtonOverview(), Qt::LeftButton);
  EXPECT_EQ(column(6), (std::vector<std::string>{"12,5", "8,75", ""}));
  SetNumberSeparators(".", ",");

  // The filter decides the rows: group B alone.
  ChooseGroup(form, 2);
  QTest::mouseClick(form.ButtonOverview(), Qt::LeftButton);
  EXPECT_EQ(column(1), (std::vector<std::string>{"Test Cecil"}));
  // Cecil's list cannot be read, so there are no tasks and just the fixed columns are left:
  // nothing remains of the task columns of the earlier overview.
  EXPECT_EQ(table->columnCount(), TFormOverview::kLeadColumns + TFormOverview::kTrailColumns);
}

// Five students, two of whom hold task 2.
std::string WriteFive(TempDir& dir) {
  // Students 2 and 4 hold task 2, the others task 1, so every list opens when no task is asked
  // for.
  std::string page;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "s" + std::to_string(i);
    dir.Write(name + "/files.txt", i % 2 == 0 ? "a.txt = [T2:1] -\r\n" : "a.txt = [T1:1] -\r\n");
    page += Line(i, name, "", "Student " + name, "0");
  }
  return dir.Write("index.html", page);
}

// An open overview shows the students the list shows, whatever changed them, and says whose
// they are; so Export CSV writes what the teacher sees.
TEST_F(UserListFormTest, TheOverviewFollowsTheUserList) {
  // The points in these lists differ from those on the index page on purpose for the sorting
  // below: by the lists the order would be ta, tb, tc, by the page it is tb 2, tc 3, ta 4.
  dir.Write("ohj-demo3/ta/files.txt", "= Demo 3\r\na.txt = [T1:1] -\r\n");
  dir.Write("ohj-demo3/tb/files.txt", "= Demo 3\r\nb.txt = [T1:2] -\r\n");
  dir.Write("ohj-demo3/tc/files.txt", "= Demo 3\r\nc.txt = [T2:3] -\r\n");
  const std::string index = dir.Write("ohj-demo3/index.html", Line(1, "ta", "ti", "Test Anna", "4") +
                                                                  Line(2, "tb", "tu", "Test Beda", "2") +
                                                                  Line(3, "tc", "", "Test Cecil", "3"));
  const std::string week3 = dir.Write("ohj-demo3/week3.html", Line(1, "tc", "", "Test Cecil", "3"));
  TFormUserList& form = Show(index);
  QTest::mouseClick(form.ButtonOverview(), Qt::LeftButton);
  TFormOverview* overview = form.Overview();
  ASSERT_NE(overview, nullptr);
  // Checks the table against the data behind it on the way: column 2 is the folder, and its rows
  // must stand in the same order as those of the overview.
  const auto rows = [overview] {
    std::vector<std::string> names;
    for (const TOverviewRow& row : overview->Overview().rows) names.push_back(row.user.Dir);
    QTableWidget* table = overview->TableOverview();
    for (int r = 0; r < table->rowCount(); ++r) EXPECT_EQ(ToStd(table->item(r, 2)->text()), names[r]);
    return names;
  };
  // Each step starts from what the one before left. An index.html is titled by its folder, another
  // file by its own name, as with week3, and a chosen group is added after it. The tasks are those
  // of the shown students alone.
  const struct {
    const char* name;
    std::function<void()> change;
    std::string caption;
    std::vector<std::string> rows, tasks;
  } steps[] = {
      {"opened", [] {}, "Overview: ohj-demo3", {"ta", "tb", "tc"}, {"1", "2"}},
      {"a group chosen", [&] { ChooseGroup(form, 1); }, "Overview: ohj-demo3, group ti", {"ta"}, {"1"}},
      {"the students without a group",
       [&] { ChooseGroup(form, 3); },
       "Overview: ohj-demo3, no group",
       {"tc"},
       {"2"}},
      {"everyone again, then sorted",
       [&] {
         ChooseGroup(form, 0);
         form.Sort();
       },
       "Overview: ohj-demo3",
       {"tb", "tc", "ta"},
       {"1", "2"}},
      {"a list changed, the file read again",
       [&] {
         // Task 1 is now left to ta, task 2 to tc and task 3 to tb. Reading the file again also
         // drops the sorting, so the rows are back in the order of the page.
         dir.Write("ohj-demo3/tb/files.txt", "= Demo 3\r\nb.txt = [T3:5] -\r\n");
         QTest::keyClick(form.EditIndexFile()->Edit(), Qt::Key_Return);
       },
       "Overview: ohj-demo3",
       {"ta", "tb", "tc"},
       {"1", "2", "3"}},
      {"another index file",
       [&] {
         form.EditIndexFile()->SetAsString(week3);
         QTest::keyClick(form.EditIndexFile()->Edit(), Qt::Key_Return);
       },
       "Overview: week3",
       {"tc"},
       {"2"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    EXPECT_EQ(ToStd(overview->windowTitle()), step.caption);
    EXPECT_EQ(rows(), step.rows);
    EXPECT_EQ(overview->Overview().tasks, step.tasks);
  }
}

TEST_F(UserListFormTest, EachOncePicksEveryoneBeforeAnyoneTwice) {
  TFormUserList& form = Show(WriteFive(dir));
  QTest::mouseClick(form.CBEachOnce(), Qt::LeftButton);
  ASSERT_TRUE(form.CBEachOnce()->isChecked());
  // The choice is stored at the click, while the window is still open.
  EXPECT_EQ(ReadIniString("", kSection, "CBEachOnce", ""), "1");
  EXPECT_TRUE(form.ListBoxPicks()->isVisible());
  const auto picks = [&] { return Texts(form.ListBoxPicks()); };

  struct Case {
    const char* name;
    std::string task;
    std::set<std::string> folders;  // the run's picks, each once
  } cases[] = {
      {"every student", "", {"s1", "s2", "s3", "s4", "s5"}},
      {"with a task: only those whose list holds it", "2", {"s2", "s4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeTask(form, c.task);
    // A fresh run: the box cleared and set again.
    QTest::mouseClick(form.CBEachOnce(), Qt::LeftButton);
    // Setting the box again starts a new run, so picks made in the case before do not count in
    // this one.
    QTest::mouseClick(form.CBEachOnce(), Qt::LeftButton);
    host.opened.clear();
    std::set<std::string> seen;
    // As many picks as there are students who qualify: if none comes twice, everyone has been
    // picked.
    for (size_t i = 0; i < c.folders.size(); ++i) {
      QTest::keyClick(&form, Qt::Key_F2);
      // In this mode students without the task are never opened, unlike in the plain pick, which
      // opens lists until one holds it. So the count grows by exactly one each time.
      ASSERT_EQ(host.opened.size(), i + 1) << "one pick, opened at once";
      const std::string folder = FileNamePart(AbsolutePath(FolderPart(host.opened.back())));
      EXPECT_TRUE(c.folders.contains(folder)) << folder;
      EXPECT_TRUE(seen.insert(folder).second) << folder << " picked twice";
      EXPECT_EQ(picks().back(), "Student " + folder);
    }
    EXPECT_EQ(picks().size(), c.folders.size());
    // One pick more than there are students. The list of picks is emptied and begins again with
    // the notice and the first pick of the new round, which makes two rows.
    QTest::keyClick(&form, Qt::Key_F2);
    EXPECT_EQ(picks().size(), 2u);
    EXPECT_EQ(picks().front(), "Everyone has been picked: starting over");
  }

  // With the box clear the pick is the plain one: the picks list stays as it was, unseen.
  QTest::mouseClick(form.CBEachOnce(), Qt::LeftButton);
  EXPECT_EQ(ReadIniString("", kSection, "CBEachOnce", ""), "0");
  EXPECT_FALSE(form.ListBoxPicks()->isVisible());
  TypeTask(form, "");
  const std::vector<std::string> before = picks();
  std::set<std::string> reached;
  // The chance that an even pick misses a given student 200 times is 0.8 to the power 200, about 4
  // in 10 to the power 20.
  for (int i = 0; i < 200; ++i) {
    host.opened.clear();
    form.OpenRandom();
    ASSERT_EQ(host.opened.size(), 1u);
    reached.insert(host.opened.back());
  }
  EXPECT_EQ(reached.size(), 5u);
  EXPECT_EQ(picks(), before);
}

TEST_F(UserListFormTest, EachOnceIsStoredAndNobodyToPickIsSaid) {
  // Written before the window is created, so the box comes up checked without a click.
  WriteIniString("", kSection, "CBEachOnce", "1");
  TFormUserList& form = Show(WriteFive(dir));
  EXPECT_TRUE(form.CBEachOnce()->isChecked());
  // No list holds task 7. The pick must notice this without opening a list, and say so instead of
  // searching on.
  TypeTask(form, "7");
  QTest::keyClick(&form, Qt::Key_F2);
  EXPECT_TRUE(host.opened.empty());
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{"No student's list holds task \"7\"."});
}

}  // namespace
