// The hand-in commands as the window runs them, as real processes: the words they get, what
// the window shows while one runs and when it ends, stopping one, the question about missing
// files, and the shipped programs end to end, against real servers on loopback too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>

#include "app/HandInRun.h"
#include "app/MissingFiles.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "tests/app/PlovaneWindowTestSupport.h"
#include "tests/support/LoopbackServers.h"

namespace fs = std::filesystem;

namespace {

using TTexts = std::vector<std::string>;

// The messages shown since the last look, as text a failure can show.
TTexts Shown() {
  TTexts texts;
  for (const QString& text : MessageBoxes::TakeShown()) texts.push_back(text.toStdString());
  return texts;
}

// Whether the process runs: not gone, and not a zombie that nobody has reaped yet.
bool Alive(const std::string& pid) {
  std::string stat = ReadBytes("/proc/" + pid + "/stat");
  const size_t name = stat.rfind(')');
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z';
}

class RunCommandTest : public PlovaneWindowTest {
 protected:
  void SetUp() override {
    PlovaneWindowTest::SetUp();
    work_ = dir.MakeFolder("work");
    dir.Write("work/files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:1] -\r\n");
    dir.Write("work/a.txt", "a\r\nbytes \xe4\n");
    // Records its folder and its words, one a line; "fail" as a word makes it fail loudly.
    Script("work/record",
           "pwd > record.out\nfor w in \"$@\"; do printf '%s\\n' \"$w\" >> record.out; done\n"
           "for w in \"$@\"; do [ \"$w\" = fail ] && { seq 1 20; exit 3; }; done\n"
           "for w in \"$@\"; do [ \"$w\" = flood ] && { head -c 3000000 /dev/zero | tr '\\0' y; echo; "
           "echo last words; exit 5; }; done\nexit 0\n");
  }
  void Script(const std::string& name, const std::string& body) {
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
  }
  std::unique_ptr<TFormPlovane> OpenWork() {
    auto form = Open(work_);
    form->Options().EditCourse()->Edit()->setText("ohj");
    form->Options().EditPasswd()->Edit()->setText("secret");
    return form;
  }
  static void WaitForCommands(TFormPlovane& form) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.HandIns().Running(); }, 20000));
  }
  std::string work_;
};

TEST_F(RunCommandTest, TheExpandedWordsArriveAsTheyAreAndNothingElseStarts) {
  auto form = OpenWork();
  form->Options().EditCourse()->Edit()->setText("a;b|$(touch_pwned)`touch_x`");
  form->Options().EditUser()->Edit()->setText("o\"neil");
  form->Options().EditPreviewCommand()->Edit()->setText("record \"two words\" %COURSE% %USER% end");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_I, Qt::ControlModifier);
  WaitForCommands(*form);
  EXPECT_EQ(ReadBytes(dir / "work/record.out"),
            work_ + "\ntwo words\na;b|$(touch_pwned)`touch_x`\no\"neil\nend\n");
  EXPECT_FALSE(FileExists(work_ + "/touch_pwned"));
  EXPECT_EQ(Shown(), TTexts{"Preview done"}) << "a command that printed nothing";
  ASSERT_NE(form->HandIns().Last(), nullptr);
  EXPECT_TRUE(form->HandIns().Last()->Succeeded());
}

// A value is one word of the command wherever the template puts it: blanks and quotes in it
// never split it, join it to the next word or shift the words after it.
TEST_F(RunCommandTest, EachValueStaysInTheWordTheTemplatePutsItIn) {
  auto form = OpenWork();
  struct Case {
    const char* name;
    const char* course;
    const char* passwd;
    const char* plovane;
    const char* command;
    std::string words;
  } cases[] = {
      {"blanks", "ohj x", "my secret", " two  blanks ", "record %COURSE% %PASSWD% %PLOVANE%",
       "ohj x\nmy secret\n two  blanks \n"},
      {"quotes", "\"i", "a\"b", "\" end", "record %COURSE% %PASSWD% %PLOVANE% last",
       "\"i\na\"b\n\" end\nlast\n"},
      {"inside a word and inside quotes", "o h", "k\u00e4 \"s", "",
       "record x%COURSE%/%PASSWD% \"a %COURSE%\"", "xo h/k\u00e4 \"s\na o h\n"},
      {"an empty value drops its word, an empty quoted word stays", "", "s", "",
       "record %COURSE% %PLOVANE% \"%PLOVANE%\" \"\" %PASSWD%", "\n\ns\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "work/record.out");
    form->Options().EditCourse()->Edit()->setText(c.course);
    form->Options().EditPasswd()->Edit()->setText(c.passwd);
    form->Options().EditPlovane()->Edit()->setText(c.plovane);
    form->Options().EditPreviewCommand()->Edit()->setText(c.command);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_I, Qt::ControlModifier);
    WaitForCommands(*form);
    EXPECT_EQ(ReadBytes(dir / "work/record.out"), work_ + "\n" + c.words);
    EXPECT_EQ(Shown(), TTexts{"Preview done"});
  }
}

TEST_F(RunCommandTest, CancelRunsNothingAndFailuresAreShown) {
  auto form = OpenWork();
  form->Options().EditTestDemoCommand()->Edit()->setText("record test");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_R, Qt::ControlModifier);
  MessageBoxes::QueueAnswer(TAnswer::Cancel);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1) << "the save question";
  EXPECT_EQ(form->HandIns().Last(), nullptr);
  EXPECT_FALSE(FileExists(work_ + "/record.out"));

  struct Case {
    const char* name;
    const char* command;
    std::string message;
  } cases[] = {
      {"a program that is not there", "no-such-program-here a",
       "Can not start \"no-such-program-here\": no such program in the working folder, on PATH or in "},
      {"a program that fails", "record fail",
       "\"record\" ended with exit status "
       "3:\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n18\r\n19\r\n20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->Options().EditTestDemoCommand()->Edit()->setText(c.command);
    MessageBoxes::QueueAnswer(TAnswer::No);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
    WaitForCommands(*form);
    QStringList shown = MessageBoxes::TakeShown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().startsWith(QString::fromStdString(c.message))) << shown.back().toStdString();
  }

  // A program that printed a lot: the message shows the end of each of its last lines, short
  // enough to read.
  form->Options().EditTestDemoCommand()->Edit()->setText("record flood");
  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  WaitForCommands(*form);
  const QStringList shown = MessageBoxes::TakeShown();
  ASSERT_FALSE(shown.isEmpty());
  const QString& flood = shown.back();
  EXPECT_TRUE(flood.startsWith("\"record\" ended with exit status 5:\r\n...yyy"))
      << flood.left(200).toStdString();
  EXPECT_TRUE(flood.endsWith("yyy\r\nlast words")) << flood.right(200).toStdString();
  EXPECT_LT(flood.size(), 1000);
}

// A program that runs until it is stopped: it writes its pid and that of a child of its own.
// With "loud" it says how far it got when asked to end; with "deaf" it does not listen.
constexpr const char* kSlowScript =
    "echo $$ > slow.pid\n"
    "[ \"$1\" = loud ] && trap 'echo stopped after 2 files; exit 143' TERM\n"
    "[ \"$1\" = deaf ] && trap '' TERM\n"
    "if [ \"$2\" = stubborn ]; then (trap '' TERM; exec sleep 300) & else sleep 300 & fi\n"
    "echo $! > child.pid\n"
    "while :; do wait; done\n";

// While a hand-in runs the window says which one and for how long, shows the busy cursor over
// the list and lets no second one start; Esc ends the program with everything it started.
TEST_F(RunCommandTest, WhileAHandInRunsTheWindowSaysSoAndWaitsForIt) {
  Script("work/slow", kSlowScript);
  auto form = OpenWork();
  form->Options().EditTestDemoCommand()->Edit()->setText("slow");
  const Qt::CursorShape listCursor = form->MemoFilesTxt()->viewport()->cursor().shape();
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(form->HandIns().Running());
  const TStartedCommand* first = form->HandIns().Last();
  EXPECT_EQ(form->StatusPanel(3)->text(), "Testing demo... 0 s");
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->StatusPanel(3)->text() == "Testing demo... 1 s"; }, 5000))
      << form->StatusPanel(3)->text().toStdString();
  EXPECT_EQ(form->MemoFilesTxt()->viewport()->cursor().shape(), Qt::BusyCursor);
  for (const char* name : {"ActionFilePreview", "ActionFileCopyToWWW", "ActionFileTest"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(form->Action(name)->isEnabled());
  }
  EXPECT_TRUE(form->Action("ActionFileStopHandIn")->isEnabled());
  // A second press starts nothing.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(form->HandIns().Last(), first);
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());

  ASSERT_TRUE(QTest::qWaitFor([&] { return FileExists(dir / "work/child.pid"); }, 5000));
  const std::string child =
      ReadBytes(dir / "work/child.pid").substr(0, ReadBytes(dir / "work/child.pid").find('\n'));
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Escape);
  WaitForCommands(*form);
  EXPECT_EQ(Shown(), TTexts{"Hand-in stopped; nothing may have been copied"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(child); }, 5000)) << "the program's own child ends too";
  EXPECT_EQ(form->StatusPanel(3)->text(), "Hand-in stopped");
  EXPECT_EQ(form->MemoFilesTxt()->viewport()->cursor().shape(), listCursor);
  for (const char* name : {"ActionFilePreview", "ActionFileCopyToWWW", "ActionFileTest"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(form->Action(name)->isEnabled());
  }
  EXPECT_FALSE(form->Action("ActionFileStopHandIn")->isEnabled());
  // Esc is the list's own key again.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Escape);
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
}

// Every way to stop ends the whole process group; what the program said as it ended is shown,
// and a program that does not listen is made to end.
TEST_F(RunCommandTest, StopHandInEndsTheProgramAndEverythingItStarted) {
  Script("work/slow", kSlowScript);
  auto form = OpenWork();
  const std::function<void()> fromTheMenu = [&] {
    for (QAction* menu : form->menuBar()->actions())
      for (QAction* item : menu->menu()->actions())
        if (item->text() == "Stop hand-in") item->trigger();
  };
  const struct {
    const char* name;
    const char* command;
    std::function<void()> stop;
    const char* message;
  } cases[] = {
      {"Ctrl+Break", "slow loud",
       [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Pause, Qt::ControlModifier); },
       "Hand-in stopped:\r\nstopped after 2 files"},
      {"the File menu", "slow loud", fromTheMenu, "Hand-in stopped:\r\nstopped after 2 files"},
      {"a program that does not listen", "slow deaf",
       [&] { QTest::keyClick(form->EditComment(), Qt::Key_Escape); },
       "Hand-in stopped; nothing may have been copied"},
      // What outlives the program that started it (a child that missed or ignored the signal)
      // is ended with it.
      {"a program whose child does not listen", "slow loud stubborn",
       [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Escape); },
       "Hand-in stopped:\r\nstopped after 2 files"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "work/child.pid");
    form->Options().EditPreviewCommand()->Edit()->setText(c.command);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FileExists(dir / "work/child.pid"); }, 5000));
    const std::string pids = ReadBytes(dir / "work/slow.pid") + ReadBytes(dir / "work/child.pid");
    c.stop();
    WaitForCommands(*form);
    EXPECT_EQ(Shown(), TTexts{c.message});
    std::istringstream each(pids);
    for (std::string pid; each >> pid;)
      EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(pid); }, 5000)) << pid;
  }
}

// Closing the window while a hand-in runs asks first: No keeps both, Yes ends the hand-in and
// the window.
TEST_F(RunCommandTest, ClosingWhileAHandInRunsAsksFirst) {
  Script("work/slow", kSlowScript);
  auto form = OpenWork();
  form->Options().EditTestDemoCommand()->Edit()->setText("slow");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileExists(dir / "work/child.pid"); }, 5000));
  const std::string child =
      ReadBytes(dir / "work/child.pid").substr(0, ReadBytes(dir / "work/child.pid").find('\n'));
  MessageBoxes::QueueAnswer(TAnswer::No);
  form->close();
  const QStringList asked = MessageBoxes::TakeShown();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("A hand-in is still running: Testing demo... ")) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].endsWith(" s. Stop it and close the window?")) << asked[0].toStdString();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->HandIns().Running());

  MessageBoxes::QueueAnswer(TAnswer::Yes);
  form->close();
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->HandIns().Running());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(child); }, 5000));
}

// A command that grows too long once expanded is told, naming its template, before anything
// is asked, and nothing starts.
TEST_F(RunCommandTest, ACommandTooLongAfterExpansionIsToldAndNothingRuns) {
  auto form = OpenWork();
  form->Options().EditUser()->Edit()->setText(QString(1000, 'u'));
  form->Options().EditCourse()->Edit()->setText(QString("%USER%").repeated(100));
  form->Options().EditCommand()->Edit()->setText("record %COURSE%");
  form->Options().EditPreviewCommand()->Edit()->setText("record i %COURSE%");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(form->DemoList().Modified());
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* commandTemplate;
  } cases[] = {{Qt::Key_I, Qt::ControlModifier, "record i %COURSE%"},
               {Qt::Key_F9, Qt::NoModifier, "record %COURSE%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandTemplate);
    QTest::keyClick(form->MemoFilesTxt(), c.key, c.modifiers);
    EXPECT_EQ(MessageBoxes::TakeShown().join("|").toStdString(),
              "Command too long after expansion: \"" + std::string(c.commandTemplate) +
                  "\" gives more than 64 KiB.\r\nNothing was started.");
    EXPECT_EQ(form->HandIns().Last(), nullptr);
    EXPECT_FALSE(FileExists(work_ + "/record.out"));
    EXPECT_TRUE(form->DemoList().Modified());
  }
}

// The window's Copy to WWW runs the shipped Plovane.bat, found in the program's library folder.
class HandInWindowTest : public RunCommandTest {
 protected:
  void SetUp() override {
    RunCommandTest::SetUp();
    const std::string built = FolderPart(ProgramPath());
    const std::string library = FolderPart(ProgramFile());
    for (const char* name : {"Plovane.bat", "testaademo.bat", "plovane-handin.sh", "plovane"})
      fs::create_symlink(built + "/" + name, library + "/" + name);
  }
  EnvGuard www_{"PLOVANE_WWW_DIR", dir / "www"};
  EnvGuard home_{"HOME", dir.Path()};
  EnvGuard path_{"PATH", dir.MakeFolder("bin") + ":/usr/local/bin:/usr/bin:/bin"};
  EnvGuard upload_{"PLOVANE_UPLOAD_URL", std::nullopt};

  // A first start in the working folder, which has no list yet: the wizard set up by setUp, then
  // a.txt dropped on the new list and the list saved.
  std::unique_ptr<TFormPlovane> StartWithTheWizard(std::function<void(TFormWizard&)> setUp) {
    fs::remove(dir / "work/files.txt");
    auto form = std::make_unique<TFormPlovane>();
    bool shown = false;
    WhenShown<TFormWizard>(shown, std::move(setUp));
    form->Start({work_});
    EXPECT_TRUE(shown);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Drop(form->MemoFilesTxt()->viewport(), {dir / "work/a.txt"});
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
    return form;
  }

  // F9, then Ctrl+T, as a student checks a hand-in: the copy is told by what it wrote, and the
  // test finds every file the same.
  static void ExpectCopiedAndTheSame(TFormPlovane& form, const std::string& copied) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.MemoFilesTxt(), Qt::Key_F9);
    WaitForCommands(form);
    QTest::keyClick(form.MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
    WaitForCommands(form);
    const TTexts told = Shown();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], copied);
    EXPECT_TRUE(told[1].starts_with("All 2 files are the same: receipt ")) << told[1];
  }

  // The receipts Test demo wrote, by name.
  std::vector<std::string> Receipts() const {
    const std::set<std::string> names = Listing(dir / "work/receipts");
    return {names.begin(), names.end()};
  }
};

// Success is told too: the program's own last line says what was done, and for Test demo
// which receipt it wrote. The status bar keeps it.
TEST_F(HandInWindowTest, CopyToWwwHandsInByteForByteOrShowsWhyNot) {
  auto form = OpenWork();
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  ASSERT_NE(form->HandIns().Last(), nullptr);
  EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
  EXPECT_EQ(ReadBytes(dir / "www/ohj/secret/demo1/a.txt"), ReadBytes(dir / "work/a.txt"));
  EXPECT_EQ(ReadBytes(dir / "www/ohj/secret/demo1/files.txt"), ReadBytes(dir / "work/files.txt"));
  EXPECT_EQ(Shown(), TTexts{"2 files copied to ~/www/ohj/secret/demo1"});
  EXPECT_EQ(form->StatusPanel(3)->text(), "2 files copied to ~/www/ohj/secret/demo1");

  form->Options().EditPlovane()->Edit()->setText("http://www.example.invalid/users/u/ohj/secret");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  WaitForCommands(*form);
  const std::vector<std::string> receipts = Receipts();
  ASSERT_EQ(receipts.size(), 1u);
  const std::string tested = "All 2 files are the same: receipt receipts/" + receipts[0];
  EXPECT_EQ(Shown(), TTexts{tested});
  EXPECT_EQ(form->StatusPanel(3)->text().toStdString(), tested);

  // A web folder that cannot be written (a plain file there, which stops root as well as any
  // user): the script's own words reach the user.
  fs::remove_all(dir / "www");
  dir.Write("www", "no folder\n");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  QStringList shown = MessageBoxes::TakeShown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("\"Plovane.bat\" ended with exit status ")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains("Plovane.bat:")) << shown[0].toStdString();
}

// A student's week: the wizard sets up a course other than the one offered, the list is
// handed in the next day after a restart, the hidden folder is changed in the options, and each
// time Test demo finds what Copy to WWW wrote, where it wrote it.
TEST_F(HandInWindowTest, WhatTestDemoChecksIsWhatCopyToWwwWroteAcrossRuns) {
  StartWithTheWizard([](TFormWizard& w) { SetUpInTheWizard(w, "gko", "hiiri"); });
  Restart();
  auto form = std::make_unique<TFormPlovane>();
  form->Start({"/p"});
  form->show();
  const auto handInAndTest = [&](const std::string& hidden) {
    SCOPED_TRACE(hidden);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
    WaitForCommands(*form);
    ASSERT_NE(form->HandIns().Last(), nullptr);
    EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
    EXPECT_EQ(ReadBytes(dir / ("www/gko/" + hidden + "/demo1/a.txt")), ReadBytes(dir / "work/a.txt"));
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
    WaitForCommands(*form);
    ASSERT_NE(form->HandIns().Last(), nullptr);
    EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
    EXPECT_NE(form->HandIns().Last()->Output().find("All 2 files are the same"), std::string::npos)
        << form->HandIns().Last()->Output();
    // The receipt says where the files were read back from.
    std::string receipt;
    for (const std::string& name : Receipts()) {
      receipt = ReadBytes(dir / ("work/receipts/" + name));
      fs::remove(dir / ("work/receipts/" + name));
    }
    EXPECT_NE(receipt.find("Read from: " + (dir / ("www/gko/" + hidden + "/demo1")) + "\n"),
              std::string::npos)
        << receipt;
  };
  EXPECT_EQ(form->DemoList().ListFilePath(), work_ + "/files.txt");
  handInAndTest("hiiri");

  bool shown = false;
  WhenShown<TFormOptions>(shown, [](TFormOptions& options) {
    options.EditPasswd()->Edit()->end(false);
    QTest::keyClicks(options.EditPasswd()->Edit(), "2");
    ClickAt(options.ButtonOK());
  });
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
  ASSERT_TRUE(shown);
  handInAndTest("hiiri2");
  // Each hand-in told how it went, and nothing else was said.
  const QStringList told = MessageBoxes::TakeShown();
  EXPECT_EQ(told.size(), 4) << told.join("|").toStdString();
}

// A course that holds a blank, or that reads like a mode word, is still the course: the copy
// goes into its folder and nowhere else.
TEST_F(HandInWindowTest, ACourseWithABlankOrAModeWordIsHandedInUnderItsName) {
  auto form = OpenWork();
  for (const char* course : {"i x", "ohj \"2\"", "k\u00e4 s;|x"}) {
    SCOPED_TRACE(course);
    form->Options().EditCourse()->Edit()->setText(course);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
    WaitForCommands(*form);
    ASSERT_NE(form->HandIns().Last(), nullptr);
    EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
    EXPECT_EQ(ReadBytes(dir / ("www/" + std::string(course) + "/secret/demo1/a.txt")),
              ReadBytes(dir / "work/a.txt"));
    EXPECT_EQ(Shown(), TTexts{("2 files copied to ~/www/" + std::string(course) + "/secret/demo1")});
  }
}

TEST_F(HandInWindowTest, MissingFilesAreMarkedCountedAndAskedAboutFirst) {
  dir.Write("work/files.txt",
            kSep + "\r\n= Demo 1\r\n" + kSep +
                "\r\na.txt = [T1:1] -\r\ngone.txt = [T2:1] -\r\nsub/lost.txt = [T3:1] -\r\n");
  auto form = OpenWork();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->MissingCount() == 2; }, 5000))
      << "checked once the window is up";
  EXPECT_EQ(form->StatusPanel(2)->text(), "2 missing");
  std::vector<int> marked;
  for (const auto& mark : form->MemoFilesTxt()->extraSelections())
    marked.push_back(mark.cursor.blockNumber());
  EXPECT_EQ(marked, (std::vector<int>{4, 5}));

  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  EXPECT_EQ(Shown(), TTexts{"2 listed files do not exist: gone.txt, sub/lost.txt. Hand in anyway?"});
  EXPECT_EQ(form->HandIns().Last(), nullptr) << "No runs nothing";

  // Yes hands in the files that are there, the list with them, and names the ones left out.
  MessageBoxes::QueueAnswer(TAnswer::Yes);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  EXPECT_EQ(Shown(),
            (TTexts{"2 listed files do not exist: gone.txt, sub/lost.txt. Hand in anyway?",
                    "2 files copied to ~/www/ohj/secret/demo1; left out, as they do not exist: gone.txt, "
                    "sub/lost.txt"}));
  EXPECT_EQ(ReadBytes(dir / "www/ohj/secret/demo1/a.txt"), ReadBytes(dir / "work/a.txt"));
  EXPECT_EQ(ReadBytes(dir / "www/ohj/secret/demo1/files.txt"), ReadBytes(dir / "work/files.txt"));

  // A file that appears is no longer missing once the list is checked again, and the question
  // names the one left.
  dir.Write("work/gone.txt", "here\n");
  form->UpdateMissingFiles();
  EXPECT_EQ(form->StatusPanel(2)->text(), "1 missing");
  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  EXPECT_EQ(Shown(), TTexts{"1 listed file does not exist: sub/lost.txt. Hand in anyway?"});
}

// Many missing files: the question names the first ten and counts the rest, so it stays
// short enough to read and answer.
TEST_F(HandInWindowTest, TheQuestionAboutManyMissingFilesNamesTheFirstTen) {
  std::string list = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n";
  for (int i = 0; i < 500; ++i) list += "none" + std::to_string(i) + ".txt = [T1:1] -\r\n";
  dir.Write("work/files.txt", list);
  auto form = OpenWork();
  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  EXPECT_EQ(Shown(),
            TTexts{"500 listed files do not exist: none0.txt, none1.txt, none2.txt, none3.txt, none4.txt, "
                   "none5.txt, none6.txt, none7.txt, none8.txt, none9.txt and 490 more. Hand in anyway?"});
  EXPECT_EQ(form->HandIns().Last(), nullptr);
}

// Only the lines in sight are marked, so a long list draws quickly; lines that come into
// sight get their marks.
TEST_F(HandInWindowTest, OnlyTheMissingLinesInSightAreMarked) {
  std::string list = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n";
  for (int i = 0; i < 60; ++i) list += "none" + std::to_string(i) + ".txt = [T1:1] -\r\n";
  dir.Write("work/files.txt", list);
  auto form = OpenWork();
  form->resize(form->width(), 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->MissingCount() == 60; }, 5000));
  const qsizetype inSight = form->MemoFilesTxt()->extraSelections().size();
  EXPECT_GT(inSight, 0);
  EXPECT_LT(inSight, 60);
  form->resize(form->width(), 1000);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->MemoFilesTxt()->extraSelections().size() > inSight; }, 5000));
}

// Typing changes the marks of the lines it changes, and lines put in or taken out move the
// marks of those after them along.
TEST_F(HandInWindowTest, AnEditMarksTheLinesItChangesAndMovesTheOthersAlong) {
  dir.Write("work/files.txt", kSep + "\r\n= Demo 1\r\n" + kSep +
                                  "\r\na.txt = [T1:1] -\r\ngone.txt = [T2:1] -\r\nlost.txt = [T3:1] -\r\n");
  auto form = OpenWork();
  const auto marked = [&] {
    std::vector<int> lines;
    for (const auto& mark : form->MemoFilesTxt()->extraSelections())
      lines.push_back(mark.cursor.blockNumber());
    return lines;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{4, 5}; }, 5000));
  // Line 3 is taken out: the two missing files are now lines 3 and 4.
  form->DemoList().SelectLine(3);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{3, 4}; }, 5000));
  // The first of them is renamed to a file that exists.
  form->DemoList().SelectLine(3);
  form->EditFile()->setText("a.txt");
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{4}; }, 5000));
  EXPECT_EQ(form->MissingCount(), 1);
  // And back to a name that does not.
  form->EditFile()->setText("nowhere.txt");
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{3, 4}; }, 5000));
  EXPECT_EQ(form->StatusPanel(2)->text(), "2 missing");
}

// Project work (type HT) has no demo folder and no hidden folder: the shipped programs hand it
// in to the course folder and Test demo checks it there; a demo without its Passwd says what
// to fill in.
TEST_F(HandInWindowTest, ProjectWorkIsHandedInToTheCourseFolderAndTestedThere) {
  auto form = OpenWork();
  form->Options().EditPasswd()->Edit()->setText("");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  TTexts shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(
      shown[0].ends_with("\r\nPlovane.bat: \"Passwd\" is empty: fill in \"Passwd\" in the options (the name "
                         "of your hidden folder on the web server); nothing was handed in"))
      << shown[0];

  // The type is set in the options dialog, whose OK gives the list its title.
  QTimer::singleShot(0, [] {
    auto* options = qobject_cast<TFormOptions*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    options->EditTypeComboBox()->setCurrentIndex(0);
    QTest::mouseClick(options->ButtonOK(), Qt::LeftButton);
  });
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
  ASSERT_EQ(form->DemoList().Lines().at(1), "= HT");
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(form->DemoList().Modified());

  const std::string opened = dir / "opened";
  const std::string opener = dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + "'\n");
  ::chmod(opener.c_str(), 0755);
  form->Options().EditPlovane()->Edit()->setText("http://www.example.invalid/users/u/ohj/");
  const struct {
    const char* name;
    std::function<void()> press;
    std::string message;  // its start
  } cases[] = {
      {"copy", [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9); }, "2 files copied to ~/www/ohj"},
      {"test", [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier); },
       "All 2 files are the same: receipt receipts/handin-receipt-"},
      {"preview", [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_I, Qt::ControlModifier); },
       "The preview of ohj is open in the browser: "},
      {"upload",
       [&] {
         form->Options().EditMode()->Edit()->setText("f");
         const EnvGuard upload("PLOVANE_UPLOAD_URL", "file://" + dir / "upload");
         QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
         WaitForCommands(*form);
       },
       "2 files uploaded to file://" + dir / "upload/ohj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.press();
    WaitForCommands(*form);
    shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with(c.message)) << shown[0];
  }
  EXPECT_EQ(ReadBytes(dir / "www/ohj/a.txt"), ReadBytes(dir / "work/a.txt"));
  EXPECT_EQ(ReadBytes(dir / "www/ohj/files.txt"), ReadBytes(dir / "work/files.txt"));
  EXPECT_EQ(ReadBytes(dir / "upload/ohj/a.txt"), ReadBytes(dir / "work/a.txt"));
  EXPECT_FALSE(ReadBytes(opened).empty());
}

// Project work set up in the wizard as a copy: Test demo reads the course's folder, where
// Copy to WWW wrote it, in this run and after a restart.
TEST_F(HandInWindowTest, ProjectWorkSetUpInTheWizardIsTestedWhereItWasCopied) {
  auto form = StartWithTheWizard([](TFormWizard& w) {
    ClickAt(w.CurrentFrame()->ButtonNext());
    QRadioButton* ht = w.RGTyyppi()->findChildren<QRadioButton*>().at(0);
    ASSERT_EQ(ht->text(), "HT");
    ClickAt(ht, QPoint(8, ht->height() / 2));
    ClickAt(w.CurrentFrame()->ButtonNext());  // FTP
    ClickAt(w.CurrentFrame()->ButtonNext());  // HT
    ASSERT_EQ(w.CurrentPage()->objectName(), "TabSheetHT");
    ClickAt(w.CurrentFrame()->ButtonNext());  // "OK"
  });
  ExpectCopiedAndTheSame(*form, "2 files copied to ~/www/ohj");
  form.reset();
  Restart();
  form = std::make_unique<TFormPlovane>();
  form->Start({"/p"});
  form->show();
  ExpectCopiedAndTheSame(*form, "2 files copied to ~/www/ohj");
}

// A list opened after the project work's is handed in as its own title says, into the folder
// Test demo then reads, though the course keeps another meeting for its demos.
TEST_F(HandInWindowTest, AListOpenedAfterTheProjectWorkIsHandedInAsItsTitleSays) {
  PutFor("ohj", "EditType", "Demo");
  PutFor("ohj", "EditDemoNr", "1");
  PutFor("ohj", "EditPasswd", "kissa7");
  PutFor("ohj", "EditPlovane", "http://www.example.invalid/users/anna/ohj/kissa7");
  dir.Write("work/files.txt", kSep + "\r\n= HT\r\n" + kSep + "\r\na.txt = [T1:1] -\r\n");
  dir.Write("paate2/files.txt", kSep + "\r\n= P\u00e4\u00e4te 2\r\n" + kSep + "\r\na.txt = [T1:1] -\r\n");
  dir.Write("paate2/a.txt", "p2\r\n");
  auto form = Open(work_);
  ASSERT_EQ(form->Options().GetMeetingType(), "HT");
  MessageBoxes::QueueFileName(QString::fromStdString(dir / "paate2/files.txt"));
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F3);
  ASSERT_EQ(form->DemoList().ListFilePath(), dir / "paate2/files.txt");
  EXPECT_EQ(Shown(), TTexts{"Open: " + work_ + "/ files.txt"});
  EXPECT_EQ(form->Options().GetMeetingType(), "P\u00e4\u00e4te");
  EXPECT_EQ(form->Options().EditDemoNrEditDouble()->text(), "2");
  ExpectCopiedAndTheSame(*form, "2 files copied to ~/www/ohj/kissa7/paate2");
}

// End to end against real servers: F9 uploads over SFTP (sshd on loopback), Ctrl+T fetches the
// hand-in back over HTTP (lighttpd serving the uploaded folder), and says so once the web
// server is gone.
TEST_F(HandInWindowTest, F9UploadsOverSftpAndCtrlTChecksItOverHttp) {
  const std::string userKey = MakeSshKey(dir / ".ssh/id_ed25519");
  ASSERT_FALSE(userKey.empty());
  std::string knownHost;
  const auto sftp = StartSftpServer(dir.MakeFolder("sshd"), userKey, knownHost);
  ASSERT_EQ(sftp->Error(), "");
  dir.Write(".ssh/known_hosts", knownHost);
  const std::string web = dir.MakeFolder("web");
  const auto http = StartWebServer(dir.MakeFolder("lighttpd"), web);
  ASSERT_EQ(http->Error(), "");

  auto form = OpenWork();
  form->Options().EditMode()->Edit()->setText("f");
  form->Options().EditUser()->Edit()->setText(QString::fromStdString(LoginName()));
  form->Options().EditPlovane()->Edit()->setText(
      QString::fromStdString("http://" + http->HostPort() + "/ohj/secret"));
  const EnvGuard upload("PLOVANE_UPLOAD_URL", "sftp://" + sftp->HostPort() + web);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  EXPECT_EQ(Shown(), TTexts{("2 files uploaded to sftp://" + sftp->HostPort() + web + "/ohj/secret/demo1")});
  EXPECT_EQ(HexBytes(ReadBytes(web + "/ohj/secret/demo1/a.txt")), HexBytes(ReadBytes(dir / "work/a.txt")));

  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  WaitForCommands(*form);
  ASSERT_EQ(Receipts().size(), 1u);
  EXPECT_EQ(Shown(), TTexts{("All 2 files are the same: receipt receipts/" + Receipts()[0])});

  http->Stop();
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  WaitForCommands(*form);
  EXPECT_EQ(Shown(), TTexts{"\"testaademo.bat\" ended with exit status 4:\r\nCould not reach " +
                            http->HostPort() + ": Connection refused"});
  EXPECT_EQ(form->StatusPanel(3)->text().toStdString(),
            "Could not reach " + http->HostPort() + ": Connection refused");
}

// Whatever the edits, the marks after an edit are those a look at every file gives.
TEST(MissingFilesTest, AfterAnyEditTheMarksAreThoseOfAFreshCheck) {
  TempDir dir;
  const std::vector<std::string>& types = MeetingTypeEntries();
  for (const char* name : {"a.txt", "b.txt", "sub/c.txt"}) dir.Write(name, "x");
  const std::vector<std::string> rows{"a.txt = [T1:1] -",
                                      "gone.txt = [T1:1] -",
                                      "b.txt = [T2:1] -",
                                      "sub/c.txt = [T3:1] -",
                                      "sub/none.txt = [T3:1] -",
                                      "= Demo 1",
                                      "="};
  std::mt19937 random(7);
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::vector<std::string> lines{rows[0], rows[1], rows[5]};
  TMissingFiles missing;
  missing.Check(lines, dir.Path(), types);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const size_t at = pick(lines.size() + 1);
    switch (pick(3)) {
      case 0:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), rows[pick(rows.size())]);
        break;
      case 1:
        if (at < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default:
        if (at < lines.size()) lines[at] = rows[pick(rows.size())];
        break;
    }
    missing.CheckEdited(lines, dir.Path(), types);
    const std::vector<bool> fresh = MissingFileLines(lines, dir.Path(), types);
    ASSERT_EQ(missing.Lines(), fresh);
    ASSERT_EQ(missing.Count(), std::count(fresh.begin(), fresh.end(), true));
  }
  // In another folder every file is looked at again.
  TempDir other;
  missing.CheckEdited(lines, other.Path(), types);
  EXPECT_EQ(missing.Lines(), MissingFileLines(lines, other.Path(), types));
}

}  // namespace
