// The main window as a user meets it: real widgets on the offscreen platform, keys typed with
// QTest, files dropped as a file manager drops them, real list files in temporary folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "options/WizardForm.h"
#include "platform/FileSystem.h"
#include "settings/ExactSum.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"
#include "tests/app/PlovaneWindowTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

class MainFormTest : public PlovaneWindowTest {};

TEST_F(MainFormTest, OpensTheListWithCaptionStatusAndFields) {
  dir.Write("files.txt",
            kSep + "\r\n= Demo 2\r\n" + kSep + "\r\nt1/a.txt = [T1:2] - ok\r\nb.txt=[T2:1,5]\r\n");
  auto form = Open(dir.Path());
  EXPECT_EQ(form->windowTitle().toStdString(), "Plovane - " + dir.Path() + "/files.txt[*]");
  EXPECT_TRUE(form->isWindowModified()) << "the caption shows the modified mark";
  // The list is shown in canonical form; only the line that needed it was rewritten.
  EXPECT_EQ(MemoText(*form), kSep + "\n= Demo 2\n" + kSep + "\nt1/a.txt = [T1:2] - ok\nb.txt = [T2:1.5] -\n");
  EXPECT_TRUE(form->DemoList().Modified());
  EXPECT_EQ(form->StatusPanel(0)->text(), " 1");
  EXPECT_EQ(form->StatusPanel(1)->text(), "3.50");
  EXPECT_EQ(form->Options().GetDemoNr(), 2);
  EXPECT_FALSE(form->PanelTaskAndNumber()->isHidden());

  ClickLine(*form, 3);
  EXPECT_EQ(form->StatusPanel(0)->text(), " 4");
  EXPECT_EQ(form->EditFile()->text(), "t1/a.txt");
  EXPECT_EQ(form->EditTaskNumber()->text(), "1");
  EXPECT_EQ(form->EditPoints()->text(), "2");
  EXPECT_EQ(form->EditComment()->text(), "ok");
}

// The status bar as it reads from left to right: each number with its word, in the panels'
// order, the numbers formatted as the list's line and total are.
TEST_F(MainFormTest, TheStatusBarReadsWordsBeforeTheNumbers) {
  dir.Write("files.txt", "= Demo 2\r\nt1/a.txt = [T1:2] - ok\r\nb.txt = [T2:1.5] -\r\n");
  dir.Write("t1/a.txt", "answer\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 2);
  form->UpdateMissingFiles();
  QApplication::processEvents();
  std::vector<QLabel*> labels;
  for (QLabel* label : form->statusBar()->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) labels.push_back(label);
  std::sort(labels.begin(), labels.end(), [&](QLabel* a, QLabel* b) {
    return a->mapTo(form->statusBar(), QPoint()).x() < b->mapTo(form->statusBar(), QPoint()).x();
  });
  QStringList read;
  for (QLabel* label : labels) read << label->text();
  EXPECT_EQ(read.join("|").toStdString(), "Line| 3|Total|3.50|1 missing");
}

// The title bar shows the paths as they are: "[*]" in a folder's or a file's name is not the
// place of the modified mark.
TEST_F(MainFormTest, TheTitleBarsShowPathsWithTheModifiedMarkSignAsWritten) {
  const std::string folder = dir / "a[*]b[*][*]c";
  dir.Write("a[*]b[*][*]c/files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\nx[*].txt = [T1:1] -\r\n");
  dir.Write("a[*]b[*][*]c/x[*].txt", "answer\n");
  auto form = Open(folder);
  TFormViewFile* view = form->ViewForm();
  ClickLine(*form, 3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  EXPECT_EQ(view->windowHandle()->title().toStdString(), folder + "/x[*].txt");
  const std::string list = "Plovane - " + folder + "/files.txt";
  EXPECT_EQ(form->windowHandle()->title().toStdString(), list);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(form->isWindowModified());
  EXPECT_EQ(form->windowHandle()->title().toStdString(), list + "*");
}

// Edits typed into the file view stay while the user goes on writing the same line's task,
// points and comment or types in the list: only another line's file asks about them. (A
// question at every key would take the next typed "n" as No and drop the edits.)
TEST_F(MainFormTest, EditsInTheFileViewStayWhileTheSameLineIsRewritten) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:1] -\r\nb.txt = [T2:2] -\r\n");
  dir.Write("a.txt", "answer\n");
  auto form = Open(dir.Path());
  TFormViewFile* view = form->ViewForm();
  ClickLine(*form, 3);
  view->MemoFile()->moveCursor(QTextCursor::End);
  QTest::keyClicks(view->MemoFile(), "more");
  form->EditComment()->setFocus();
  QTest::keyClicks(form->EditComment(), "ok");
  form->EditPoints()->selectAll();
  QTest::keyClicks(form->EditPoints(), "3");
  form->MemoFilesTxt()->setFocus();
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [T1:3] - ok");
  EXPECT_EQ(view->MemoFile()->toPlainText(), "answer\nmore");
  EXPECT_TRUE(view->MemoFile()->document()->isModified());
  MessageBoxes::QueueAnswer(TAnswer::Yes);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1);
  std::string saved;
  ReadWholeFile(dir / "a.txt", saved);
  EXPECT_EQ(saved, "answer\nmore\n");
}

// Cancel on the file view's question keeps its edits, and the list stays on the line whose
// file it shows, however the user tried to move on; Yes saves them and moves on.
TEST_F(MainFormTest, CancelOnTheFileViewsQuestionKeepsTheListOnItsFilesLine) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:1] -\r\nb.txt = [T2:2] -\r\n");
  dir.Write("a.txt", "answer a\r\n");
  dir.Write("b.txt", "answer b\r\n");
  auto form = Open(dir.Path());
  TFormViewFile* view = form->ViewForm();
  ClickLine(*form, 3);
  view->MemoFile()->moveCursor(QTextCursor::End);
  QTest::keyClicks(view->MemoFile(), "more");
  form->MemoFilesTxt()->setFocus();
  const std::string question = "File \"" + dir / "a.txt" + "\" modified!\r\n Save?";
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"Ctrl+Down", [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Down, Qt::ControlModifier); }},
      {"Down", [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Down); }},
      {"a click on the next line", [&] { ClickLine(*form, 4); }},
      {"Ctrl+Home", [&] { QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Home, Qt::ControlModifier); }},
  };
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    MessageBoxes::QueueAnswer(TAnswer::Cancel);
    move();
    EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{ToQ(question)});
    EXPECT_EQ(form->DemoList().CurrentLine(), 3);
    EXPECT_EQ(form->MemoFilesTxt()->textCursor().blockNumber(), 3);
    EXPECT_EQ(form->StatusPanel(0)->text(), " 4");
    EXPECT_EQ(form->EditFile()->text(), "a.txt");
    EXPECT_EQ(form->EditTaskNumber()->text(), "1");
    EXPECT_EQ(view->FilePath(), dir / "a.txt");
    EXPECT_EQ(view->MemoFile()->toPlainText(), "answer a\nmore");
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "answer a\r\n");
  }
  EXPECT_FALSE(form->DemoList().Modified()) << "moving back changed no line";
  MessageBoxes::QueueAnswer(TAnswer::Yes);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(form->DemoList().CurrentLine(), 4);
  EXPECT_EQ(form->EditFile()->text(), "b.txt");
  EXPECT_EQ(view->FilePath(), dir / "b.txt");
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "answer a\r\nmore\r\n");
}

// The window watches its list file. Written by another program while nothing was changed here,
// in place or by a rename as editors save, it is read again with the current line kept; the
// window's own save is no such change. Changed here too, the user is asked first.
TEST_F(MainFormTest, AListChangedByAnotherProgramIsReadAgain) {
  const std::string head = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n";
  const std::string list = dir.Write("files.txt", head + "a.txt = [T1:1] -\r\nb.txt = [T2:2] -\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 4);
  const auto shows = [&](const std::string& rows) {
    return QTest::qWaitFor([&] { return MemoText(*form) == ReplaceAll(head + rows, "\r\n", "\n"); });
  };
  const std::pair<const char*, std::function<void(const std::string&)>> writers[] = {
      {"in place", [&](const std::string& bytes) { dir.Write("files.txt", bytes); }},
      {"by a rename",
       [&](const std::string& bytes) {
         dir.Write(".files.txt.new", bytes);
         std::filesystem::rename(dir / ".files.txt.new", list);
       }},
  };
  int n = 0;
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    const std::string rows = "a.txt = [T1:1] -\r\nc" + std::to_string(++n) + ".txt = [T3:3] - theirs\r\n";
    write(head + rows);
    EXPECT_TRUE(shows(rows));
    EXPECT_EQ(form->DemoList().CurrentLine(), 4) << "the current line stays where it was";
    EXPECT_EQ(form->EditFile()->text().toStdString(), "c" + std::to_string(n) + ".txt");
    EXPECT_EQ(form->StatusPanel(1)->text(), "4.00");
    EXPECT_FALSE(form->DemoList().Modified());
    EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
  }

  // The window's own save is its own file.
  QTest::keyClicks(form->EditComment(), " mine");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(form->DemoList().Modified());
  form->CheckListFile();
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
  EXPECT_EQ(form->DemoList().Lines()[4], "c2.txt = [T3:3] - theirs mine");

  // Changed here and there: No keeps the changes made here, Yes reads the file again.
  QTest::keyClicks(form->EditComment(), "!");
  const std::string question =
      "File \"" + list +
      "\" was changed by another program!\r\n Read it again and drop the changes made here?";
  for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
    SCOPED_TRACE(answer == TAnswer::Yes ? "Yes" : "No");
    MessageBoxes::QueueAnswer(answer);
    const std::string rows = std::string("d.txt = [T4:") + (answer == TAnswer::Yes ? "5" : "4") + "] -\r\n";
    dir.Write("files.txt", head + rows);
    QStringList shown;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(shown += MessageBoxes::TakeShown()).isEmpty(); }));
    EXPECT_EQ(shown, QStringList{ToQ(question)});
    if (answer == TAnswer::Yes) {
      EXPECT_TRUE(shows(rows));
      EXPECT_FALSE(form->DemoList().Modified());
    } else {
      EXPECT_EQ(form->DemoList().Lines()[4], "c2.txt = [T3:3] - theirs mine!");
      EXPECT_TRUE(form->DemoList().Modified());
    }
  }
}

// The marks of missing files follow the folders: a listed file that another program makes or
// takes away, in the working folder or in a folder made for it, is marked at once.
TEST_F(MainFormTest, MissingFileMarksFollowTheFolders) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep +
                             "\r\na.txt = [T1:1] -\r\nb.txt = [T2:1] -\r\nt3/c.txt = [T3:1] -\r\n");
  dir.Write("a.txt", "answer a\n");
  auto form = Open(dir.Path());
  // The window is up and active: from here on no return to it looks at the files.
  form->ViewForm();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->UpdateMissingFiles();
  ASSERT_EQ(form->MissingCount(), 2);
  const auto marked = [&](int count) {
    return QTest::qWaitFor([&] { return form->MissingCount() == count; }) &&
           form->StatusPanel(2)->text() == (count ? QString("%1 missing").arg(count) : QString());
  };
  dir.Write("b.txt", "answer b\n");
  EXPECT_TRUE(marked(1)) << "made in the working folder";
  dir.Write("t3/c.txt", "answer c\n");
  EXPECT_TRUE(marked(0)) << "made in a folder made for it";
  std::filesystem::remove(dir / "a.txt");
  EXPECT_TRUE(marked(1)) << "taken away";
  std::filesystem::remove_all(dir / "t3");
  EXPECT_TRUE(marked(2)) << "its folder taken away";
  dir.Write("t3/c.txt", "again\n");
  EXPECT_TRUE(marked(1)) << "made again";
}

// Ctrl+S saves the list while the main window has the keyboard, the answer file while the
// file view has it.
TEST_F(MainFormTest, CtrlSSavesTheListOrTheAnswerFileByTheWindowThatHasTheKeyboard) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt=[T1:1]\r\n");
  dir.Write("a.txt", "answer a\r\n");
  auto form = Open(dir.Path());
  TFormViewFile* view = form->ViewForm();
  ClickLine(*form, 3);
  view->MemoFile()->moveCursor(QTextCursor::End);
  QTest::keyClicks(view->MemoFile(), "more");
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(dir / "files.txt"), kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:1] -\r\n");
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "answer a\r\n");
  EXPECT_TRUE(view->MemoFile()->document()->isModified());
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  QTest::keyClick(view->MemoFile(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "answer a\r\nmore\r\n");
  EXPECT_FALSE(view->MemoFile()->document()->isModified());
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
}

TEST_F(MainFormTest, TypingInTheFieldsRewritesTheLineAndTheTotal) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:2] - ok\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  EXPECT_FALSE(form->DemoList().Modified());

  QTest::keyClick(form->EditPoints(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form->EditPoints(), "4.5");
  QTest::keyClick(form->EditComment(), Qt::Key_End);
  QTest::keyClicks(form->EditComment(), " fine");
  EXPECT_EQ(form->MemoFilesTxt()->document()->findBlockByNumber(3).text().toStdString(),
            "a.txt = [T1:4.5] - ok fine");
  EXPECT_EQ(form->StatusPanel(1)->text(), "4.50");
  EXPECT_TRUE(form->DemoList().Modified());
  // The field being typed in was not rewritten under the user's hands.
  EXPECT_EQ(form->EditPoints()->text(), "4.5");

  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(form->DemoList().Modified());
  EXPECT_EQ(ReadBytes(dir / "files.txt"),
            kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:4.5] - ok fine\r\n");
}

// The list writes "[T1:2]" under a field labelled "Task:", so students type the T too; the
// task letter before a digit is taken off, any other prefix is the task's own.
TEST_F(MainFormTest, TheTaskFieldTakesATaskTypedWithItsLetter) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T9:2] - ok\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  const struct {
    const char* typed;
    const char* line;
  } cases[] = {
      {"T1", "a.txt = [T1:2] - ok"}, {"t2", "a.txt = [T2:2] - ok"},    {"T1-3", "a.txt = [T1-3:2] - ok"},
      {"3", "a.txt = [T3:2] - ok"},  {"a5", "a.txt = [Ta5:2] - ok"},   {"Tb1", "a.txt = [TTb1:2] - ok"},
      {"T", "a.txt = [TT:2] - ok"},  {"TT1", "a.txt = [TTT1:2] - ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form->EditTaskNumber()->setFocus();
    form->EditTaskNumber()->selectAll();
    QTest::keyClicks(form->EditTaskNumber(), c.typed);
    EXPECT_EQ(form->DemoList().Lines()[3], c.line);
    EXPECT_EQ(form->EditTaskNumber()->text().toStdString(), c.typed) << "the field keeps what was typed";
  }
  const QString hint =
      "The task's number without the T: 1, a5, a range 1-3 or a list 2,4 (the list shows [T1:2])";
  EXPECT_EQ(form->findChild<QLabel*>("LabelTaskNumber")->toolTip(), hint);
  EXPECT_EQ(form->EditTaskNumber()->toolTip(), hint);
}

// An empty Points field claims no points; a text that is no number yet keeps what the line has.
TEST_F(MainFormTest, ClearingThePointsFieldClaimsNoPoints) {
  dir.Write("files.txt",
            kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:2] - ok\r\nb.txt = [T2:1] -\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  form->EditPoints()->setFocus();
  QTest::keyClick(form->EditPoints(), Qt::Key_End);
  QTest::keyClick(form->EditPoints(), Qt::Key_Backspace);
  EXPECT_EQ(form->EditPoints()->text(), "");
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [T1:0] - ok");
  EXPECT_EQ(form->StatusPanel(1)->text(), "1.00");
  QTest::keyClicks(form->EditPoints(), "-");
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [T1:0] - ok") << "\"-\" is no number yet";
  QTest::keyClicks(form->EditPoints(), "1.5");
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [T1:-1.5] - ok");
  form->EditPoints()->selectAll();
  QTest::keyClick(form->EditPoints(), Qt::Key_Delete);
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [T1:0] - ok");
  EXPECT_EQ(form->StatusPanel(1)->text(), "1.00");
}

TEST_F(MainFormTest, TypingATitleInTheListSetsTheMeetingNumber) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 1);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Backspace);
  QTest::keyClicks(form->MemoFilesTxt(), "4");
  EXPECT_EQ(form->DemoList().Lines().at(1), "= Demo 4");
  EXPECT_EQ(form->Options().GetDemoNr(), 4);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Home);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClicks(form->MemoFilesTxt(), "= HT");
  EXPECT_EQ(form->Options().GetMeetingType(), "HT");
  EXPECT_TRUE(form->PanelTaskAndNumber()->isHidden());
}

TEST_F(MainFormTest, FilesDroppedOnTheListBecomeRows) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\nt1/a.txt =\r\n");
  dir.Write("t1/a.txt", "a");
  dir.Write("t1/b.txt", "b");
  dir.MakeFolder("t2");
  dir.Write("t3/c.txt", "c");
  auto form = Open(dir.Path());

  // a.txt is listed already; the folder stops the drop, so c.txt after it is not added.
  Drop(form->MemoFilesTxt()->viewport(), {dir / "t1/a.txt", dir / "t1/b.txt", dir / "t2", dir / "t3/c.txt"});
  EXPECT_EQ(MessageBoxes::TakeShown(),
            QStringList{QString::fromStdString(dir / "t2") + "\r\nDirectory names not allowed "});
  EXPECT_EQ(form->DemoList().Lines(),
            (std::vector<std::string>{kSep, "= Demo 1", kSep, "t1/a.txt =", "t1/b.txt ="}));
  EXPECT_EQ(form->EditFile()->text(), "t1/b.txt");
  EXPECT_EQ(form->StatusPanel(0)->text(), " 5");

  // A file dropped on the file name field replaces the current line's file.
  Drop(form->EditFile(), {dir / "t3/c.txt"});
  EXPECT_EQ(form->DemoList().Lines().back(), "t3/c.txt =");
  EXPECT_EQ(MemoText(*form), kSep + "\n= Demo 1\n" + kSep + "\nt1/a.txt =\nt3/c.txt =\n");
}

TEST_F(MainFormTest, TabAndShiftTabLeaveTheListAsTheyLeaveEveryField) {
  const std::string text = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:2] - ok\r\n";
  dir.Write("files.txt", text);
  auto form = Open(dir.Path());
  QPlainTextEdit* memo = form->MemoFilesTxt();
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo->setFocus();
    ClickLine(*form, 3);  // the whole row is selected, as after every move
    ASSERT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, c.key, c.modifiers);
    EXPECT_NE(QApplication::focusWidget(), memo);
    EXPECT_EQ(form->DemoList().Lines().at(3), "a.txt = [T1:2] - ok");
    EXPECT_FALSE(form->DemoList().Modified());
  }
}

// Without a mouse the file chooser is one Tab away from the file name field, and Space opens
// it; the other fields follow in their order.
TEST_F(MainFormTest, TheFileChooserButtonIsReachedByTabAndPressedBySpace) {
  dir.Write("files.txt", "= Demo 1\r\na.txt = [T1:2] - x\r\n");
  dir.Write("t/c.txt", "c");
  auto form = Open(dir.Path());
  ClickLine(*form, 1);
  QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), form->EditFile());
  QStringList order;
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order,
            (QStringList{"ButtonFiles", "EditTaskNumber", "EditPoints", "EditComment", "MemoFilesTxt"}));

  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_N, Qt::AltModifier);
  QTest::keyClick(form->EditFile(), Qt::Key_Tab);
  MessageBoxes::TakeShown();
  MessageBoxes::QueueFileName(QString::fromStdString(dir / "t/c.txt"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{QString::fromStdString("Open: " + dir.Path() + " a.txt")});
  EXPECT_EQ(form->DemoList().Lines()[1], "t/c.txt = [T1:2] - x");
}

TEST_F(MainFormTest, WithNoListOpenNothingIsEditedOrSaved) {
  // Were a save to happen with no list open, the list name that reaches into the temporary
  // folder keeps it there instead of in the root folder.
  auto form = std::make_unique<TFormPlovane>();
  form->Options().CheckShowWizard()->setChecked(false);
  SetPanelText(form->Options().EditFileName(), dir.Path().substr(1) + "/files.txt");
  form->Start({"/u"});
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_FALSE(form->DemoList().ListOpen());
  EXPECT_TRUE(form->MemoFilesTxt()->isReadOnly());
  EXPECT_FALSE(form->EditFile()->isEnabled());

  EXPECT_FALSE(form->findChild<QPushButton*>("ButtonFiles")->isEnabled());
  // A file dropped on the list finds no list to take it either: the drop is refused.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.Write("a.txt", "a")))});
  QWidget* const targets[] = {form->MemoFilesTxt()->viewport(), form->EditFile()};
  for (QWidget* target : targets) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
  EXPECT_TRUE(form->DemoList().Lines().empty());
  EXPECT_EQ(MemoText(*form), "");

  form->MemoFilesTxt()->setFocus();
  QTest::keyClicks(form->MemoFilesTxt(), "x.txt");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(form->DemoList().SaveList());
  EXPECT_FALSE(FileExists(dir / "files.txt"));
  EXPECT_TRUE(form->close());
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{});
  EXPECT_FALSE(FileExists(dir / "files.txt"));
}

TEST_F(MainFormTest, ADropOfferedAsAMoveIsTakenAsACopy) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  dir.Write("a.txt", "a");
  dir.Write("b.txt", "b");
  auto form = Open(dir.Path());
  struct Case {
    const char* name;
    QWidget* target;
    Qt::DropActions offered;
    bool taken;
  };
  const Case cases[] = {
      {"list, Shift held", form->MemoFilesTxt()->viewport(), Qt::CopyAction | Qt::MoveAction, true},
      {"file field, Shift held", form->EditFile(), Qt::CopyAction | Qt::MoveAction, true},
      {"list, move only", form->MemoFilesTxt()->viewport(), Qt::MoveAction, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir / "a.txt"))});
    QDragEnterEvent enter(QPoint(10, 10), c.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(c.target, &enter);
    QDragMoveEvent move(QPoint(12, 12), c.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    move.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(c.target, &move);
    QDropEvent drop(QPoint(12, 12), c.offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(c.target, &drop);
    if (c.taken) {
      EXPECT_TRUE(enter.isAccepted());
      EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
      EXPECT_EQ(move.dropAction(), Qt::CopyAction);
      EXPECT_TRUE(drop.isAccepted());
      EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    } else {
      EXPECT_NE(enter.dropAction(), Qt::MoveAction);
      EXPECT_FALSE(drop.isAccepted() && drop.dropAction() == Qt::MoveAction);
    }
  }
  EXPECT_TRUE(FileExists(dir / "a.txt"));
}

TEST_F(MainFormTest, RandomEditsInTheListKeepDocumentViewAndSumInStep) {
  std::string text = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n";
  for (int i = 0; i < 30; ++i)
    text += "t" + std::to_string(i) + ".txt = [T" + std::to_string(i % 5) + ":1.5] - x\r\n";
  dir.Write("files.txt", text);
  auto form = Open(dir.Path());
  QPlainTextEdit* memo = form->MemoFilesTxt();
  memo->setFocus();
  std::mt19937 random(7);
  const std::vector<std::string> types = {"HT", "Demo", "Pääte"};
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (random() % 10) {
      case 0:
        QTest::keyClicks(memo, "[T2:3]");
        break;
      case 1:
        QTest::keyClick(memo, Qt::Key_Return);
        break;
      case 2:
        QTest::keyClick(memo, Qt::Key_Backspace);
        break;
      case 3:
        QTest::keyClick(memo, Qt::Key_Delete);
        break;
      case 4:
        QTest::keyClick(memo, random() % 2 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
        break;
      case 5:
        QApplication::clipboard()->setText(random() % 2 ? "p.txt = [T1:0.25]\nq.txt = [T2:4]\n" : "1");
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        break;
      case 6:
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        break;
      case 7:
        ClickLine(*form, static_cast<int>(random() % static_cast<unsigned>(memo->blockCount())));
        break;
      case 8:
        QTest::keyClick(memo, random() % 2 ? Qt::Key_End : Qt::Key_Home);
        break;
      default:
        QTest::keyClicks(memo, " 5");
        break;
    }
    const std::vector<std::string> shown = SplitListLines(MemoText(*form));
    ASSERT_EQ(form->DemoList().Lines(), shown);
    TTask scanner;
    TExactSum sum;
    for (const std::string& line : shown) {
      scanner.SetLine(line);
      sum.Add(scanner.Points());
    }
    const double total = sum.Total();
    ASSERT_EQ(form->DemoList().Total(), total);
    ASSERT_EQ(form->StatusPanel(1)->text().toStdString(), FormatLocalFixed(2, total));
  }
}

TEST_F(MainFormTest, ClosingAModifiedListAsksFirst) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 2);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Return);
  QTest::keyClicks(form->MemoFilesTxt(), "x.txt");
  ASSERT_TRUE(form->DemoList().Modified());

  MessageBoxes::QueueAnswer(TAnswer::Cancel);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  const QString question = "File \"" + QString::fromStdString(dir / "files.txt") + "\" modified!\r\n Save?";
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{question});

  MessageBoxes::QueueAnswer(TAnswer::Yes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(ReadBytes(dir / "files.txt"), kSep + "\r\n= Demo 1\r\n" + kSep + "\r\nx.txt\r\n");
}

TEST_F(MainFormTest, AFailedSaveSaysSoAndKeepsTheWindowOpen) {
  const std::string folder = dir.MakeFolder("gone");  // removed while the list is open
  auto form = Open(folder);
  EXPECT_EQ(form->DemoList().Lines().size(), 4u);
  std::filesystem::remove_all(folder);
  MessageBoxes::QueueAnswer(TAnswer::Yes);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(MessageBoxes::TakeShown().last().toStdString(),
            "Can not save the file: " + folder + "/files.txt" + "\r\nNo such file or directory");
  EXPECT_TRUE(form->DemoList().Modified());
}

}  // namespace

namespace {

// Odd bytes survive a round trip through the text box: the user's edits elsewhere in the list
// come back from the widget with them intact.
TEST_F(MainFormTest, OddCharactersSurviveEditsInTheTextBox) {
  const std::string odd =
      "a\x01"
      "b\x7f.txt = ctl";
  const std::string nbsp =
      "c.txt = 1\xC2\xA0"
      "000 \xE2\x80\xAF x";
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + odd + "\r\n" + nbsp + "\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 1);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Backspace);
  QTest::keyClicks(form->MemoFilesTxt(), "2");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(dir / "files.txt"), kSep + "\r\n= Demo 2\r\n" + odd + "\r\n" + nbsp + "\r\n");
}

// Starting a new list: the wizard first when "Show wi&zard" is set; its OK starts the list
// with its answers, Cancel abandons the new list only when the current one has lines.
TEST_F(MainFormTest, ANewListRunsTheWizardFirst) {
  struct Case {
    const char* name;
    bool withList;
    bool ok;
    std::vector<std::string> lines;
  } cases[] = {
      {"OK in an empty folder", false, true, {kSep, "= Pääte 2", kSep, "="}},
      {"Cancel in an empty folder", false, false, {kSep, "= Demo 1", kSep, "="}},
      {"Cancel with a list", true, false, {kSep, "= Demo 4", kSep, "a.txt = [T1:1] -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    TempDir folder;
    if (c.withList) folder.Write("files.txt", kSep + "\r\n= Demo 4\r\n" + kSep + "\r\na.txt = [T1:1] -\r\n");
    auto form = std::make_unique<TFormPlovane>();
    bool shown = false;
    WhenShown<TFormWizard>(shown, [&c](TFormWizard& w) {
      if (!c.ok) return ClickAt(w.CurrentFrame()->ButtonCancel());
      ClickAt(w.CurrentFrame()->ButtonNext());
      QWidget* paate = w.RGTyyppi()->findChildren<QRadioButton*>().at(2);
      ClickAt(paate, QPoint(8, paate->height() / 2));
      ClickAt(w.CurrentFrame()->ButtonNext());
      QTest::keyClick(w.CBNr(), Qt::Key_Down);
      ClickAt(w.CurrentFrame()->ButtonNext());
      ClickAt(w.CurrentFrame()->ButtonNext());
      QTest::keyClicks(w.EditPanelPasswd()->Edit(), "kissa");
      ClickAt(w.CurrentFrame()->ButtonNext());
      ClickAt(w.CurrentFrame()->ButtonNext());  // "OK"
    });
    form->Start({folder.Path()});
    if (c.withList) {
      EXPECT_FALSE(shown) << "a list that exists opens without the wizard";
      EXPECT_FALSE(form->DemoList().NewList());
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->DemoList().Lines(), c.lines);
    if (c.ok) {
      EXPECT_EQ(PanelText(form->Options().EditPasswd()), "kissa");
    }
  }
}

// OK and "&Save" apply the options to the list; a title line they rewrite is an edit, which the
// caption shows. Cancel puts the number back, and the list and the hand-in keep the old one.
TEST_F(MainFormTest, F6OpensTheOptionsAndOnlyOKOrSaveApplyThem) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  auto form = Open(dir.Path());
  struct Case {
    const char* name;
    std::vector<TOptionButton* (TFormOptions::*)() const> buttons;
    const char* number;
    const char* title;
    const char* demoText;
  } cases[] = {
      {"Cancel", {&TFormOptions::ButtonCancel}, "3", "= Demo 1", "demo1"},
      {"OK", {&TFormOptions::ButtonOK}, "5", "= Demo 5", "demo5"},
      {"Save, then Cancel",
       {&TFormOptions::ButtonSave, &TFormOptions::ButtonCancel},
       "6",
       "= Demo 6",
       "demo6"},
      // The hand-in's folder is named by the number the title shows, however it was typed.
      {"a number typed with a zero in front", {&TFormOptions::ButtonOK}, "07", "= Demo 7", "demo7"},
      {"a number typed with decimals", {&TFormOptions::ButtonOK}, "8.0", "= Demo 8", "demo8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(form->isWindowModified());
    bool shown = false;
    std::string titleWhileOpen;
    WhenShown<TFormOptions>(shown, [&](TFormOptions& options) {
      options.EditDemoNrEditDouble()->setText(c.number);
      for (auto button : c.buttons) {
        ClickAt((options.*button)());
        titleWhileOpen = form->DemoList().Lines().at(1);
      }
    });
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->DemoList().Lines().at(1), c.title);
    if (c.buttons.size() > 1) {
      EXPECT_EQ(titleWhileOpen, c.title) << "Save applies while the dialog is open";
    }
    EXPECT_EQ(form->Options().ExpandMacros("%DEMOTXT%"), c.demoText);
    EXPECT_EQ(form->isWindowModified(), std::string(c.title) != "= Demo 1") << "the caption's mark";
    EXPECT_EQ(form->DemoList().Modified(), form->isWindowModified());
  }
}

// Cancel after a changed Passwd: the copy goes to the hidden folder the options showed, and
// the changed name reaches neither the store nor the next run.
TEST_F(MainFormTest, ACancelledPasswdReachesNeitherTheHandInNorTheStore) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  {
    auto form = Open(dir.Path());
    SetPanelText(form->Options().EditPasswd(), "kissa7");
    form->Options().SaveUserOptions();
    bool shown = false;
    WhenShown<TFormOptions>(shown, [](TFormOptions& options) {
      options.EditPasswd()->Edit()->selectAll();
      QTest::keyClicks(options.EditPasswd()->Edit(), "koira");
      ClickAt(options.ButtonCancel());
    });
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->Options().GetTransferWords().words,
              (std::vector<std::string>{"Plovane.bat", "ohj", "demo1", "kissa7"}));
  }
  Restart();
  auto again = Open(dir.Path());
  EXPECT_EQ(PanelText(again->Options().EditPasswd()), "kissa7");
  EXPECT_EQ(StoredFor("ohj", "EditPasswd"), "kissa7");
}

// The course a student picks in the wizard or types into the options takes its settings with
// it: the next run, on that course, finds them under it.
TEST_F(MainFormTest, ThePerCourseSettingsGoWithTheCourseChosen) {
  struct Case {
    const char* name;
    bool wizard;
  } cases[] = {{"picked in the wizard", true}, {"typed into the options", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    TempDir folder;
    PutFor("ohj", "EditPasswd", "kissa7");
    {
      std::unique_ptr<TFormPlovane> form;
      bool shown = false;
      if (c.wizard) {
        form = std::make_unique<TFormPlovane>();
        WhenShown<TFormWizard>(shown, [](TFormWizard& w) { SetUpInTheWizard(w, "gko", "hiiri"); });
        form->Start({folder.Path()});
      } else {
        form = Open(folder.Path());
        WhenShown<TFormOptions>(shown, [](TFormOptions& options) {
          options.EditCourse()->Edit()->selectAll();
          QTest::keyClicks(options.EditCourse()->Edit(), "gko");
          options.EditPasswd()->Edit()->selectAll();
          QTest::keyClicks(options.EditPasswd()->Edit(), "hiiri");
          ClickAt(options.ButtonOK());
        });
        QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
      }
      EXPECT_TRUE(shown);
    }
    EXPECT_EQ(StoredFor("gko", "EditPasswd"), "hiiri");
    EXPECT_EQ(StoredFor("ohj", "EditPasswd"), "kissa7") << "the old course keeps its own";
    Restart();
    auto again = std::make_unique<TFormPlovane>();
    EXPECT_EQ(PanelText(again->Options().EditCourse()), "gko");
    EXPECT_EQ(PanelText(again->Options().EditPasswd()), "hiiri");
    if (c.wizard) {
      EXPECT_EQ(PanelText(again->Options().EditPlovane()), "https://www.example.org/users/anna/gko/hiiri");
    }
  }
}

// The working folder the start sets is kept for "/p", the menu's start, however often the
// options were shown and whichever button closed them.
TEST_F(MainFormTest, TheFolderOfTheRunIsKeptForTheNextStart) {
  dir.Write("ohj/files.txt", kSep + "\r\n= Demo 2\r\n" + kSep + "\r\n");
  {
    auto form = Open(dir / "ohj");
    for (auto button : {&TFormOptions::ButtonOK, &TFormOptions::ButtonCancel}) {
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
      bool shown = false;
      WhenShown<TFormOptions>(shown, [button](TFormOptions& options) { ClickAt((options.*button)()); });
      QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
      EXPECT_TRUE(shown);
    }
  }
  Restart();
  auto again = std::make_unique<TFormPlovane>();
  again->Start({"/p"});
  EXPECT_EQ(again->DemoList().ListFilePath(), dir / "ohj/files.txt");
  EXPECT_EQ(again->DemoList().Lines().at(1), "= Demo 2");
}

// New in a folder that holds a list, chosen under another name: the dialog asked about that
// name, so the first save asks about the list it would replace.
TEST_F(MainFormTest, ANewListStartedOverAnotherListAsksBeforeTheSaveReplacesIt) {
  dir.Write("files.txt", "= Demo 1\r\n");
  const std::string kept = "= Demo 3\r\nlast.txt = [T1:2] - last week\r\n";
  dir.Write("b/files.txt", kept);
  auto form = Open(dir.Path());
  MessageBoxes::QueueFileName(QString::fromStdString(dir / "b/demo4.txt"));
  form->Action("ActionFileNew")->trigger();
  EXPECT_EQ(form->DemoList().ListFilePath(), dir / "b/files.txt");
  MessageBoxes::TakeShown();
  QTest::keyClick(form->EditComment(), Qt::Key_X);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  const QString question =
      QString::fromStdString("File \"" + (dir / "b/files.txt") + "\" exists!\r\n Overwrite?");
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{question});
  EXPECT_EQ(ReadBytes(dir / "b/files.txt"), kept);
  EXPECT_TRUE(form->DemoList().Modified());

  MessageBoxes::QueueAnswer(TAnswer::Yes);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{question});
  EXPECT_EQ(ReadBytes(dir / "b/files.txt"), kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n= x\r\n");
  EXPECT_FALSE(form->DemoList().Modified());
}

TEST_F(MainFormTest, ShowOptionsComesBeforeANewList) {
  auto form = std::make_unique<TFormPlovane>();
  form->Options().CheckShowWizard()->setChecked(false);
  form->Options().CheckShowOptions()->setChecked(true);
  bool shown = false;
  WhenShown<TFormOptions>(shown, [](TFormOptions& options) {
    options.SetMeetingType("HT");
    ClickAt(options.ButtonOK());
  });
  form->Start({dir.Path()});
  EXPECT_TRUE(shown);
  EXPECT_EQ(form->DemoList().Lines().at(1), "= HT");
}

}  // namespace
