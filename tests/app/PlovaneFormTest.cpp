// The main window as a user meets it: real widgets on the offscreen platform, keys typed with
// QTest, files dropped as a file manager drops them, real list files in temporary folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include "app/PlovaneForm.h"
#include "kit/MessageBoxes.h"
#include "settings/kdouble.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kSep = "=----------------------------------------";

class PlovaneFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed separators keep expected texts such as "4.50" independent of what was set before the
    // test.
    SetNumberSeparators(".", ",");
    // Scripted boxes take their answers from a queue filled beforehand and keep their texts for
    // TakeShown, so no test waits for a person. The switch is static, hence the reset in TearDown.
    MessageBoxes::SetScripted(true);
  }
  void TearDown() override { MessageBoxes::SetScripted(false); }

  // A window started on the folder, shown and ready for keys.
  std::unique_ptr<TFormPlovane> Open(const std::string& folder) {
    // The wizard is switched off before Start. The wait at the end matters because ClickLine asks
    // the memo for real positions on a laid-out window.
    auto form = std::make_unique<TFormPlovane>();
    form->Options().SetShowWizard(false);
    form->Start({folder});
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  static std::string MemoText(TFormPlovane& form) { return form.MemoFilesTxt()->toPlainText().toStdString(); }

  static void ClickLine(TFormPlovane& form, int line) {
    QPlainTextEdit* memo = form.MemoFilesTxt();
    // Block numbers count from 0 while the status panel counts from 1, so ClickLine(3) shows as "
    // 4".
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    const QRect rect = memo->cursorRect(cursor);
    // cursorRect speaks in viewport coordinates, so the click goes to the viewport and not to the
    // text box around it.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center() + QPoint(2, 0));
  }

  static void Drop(QWidget* target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    const QPoint at(10, 10);
    // A drop is two events. The target must accept the enter event first, and both events point to
    // the same data, which lives until the function returns.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }

  TempDir dir;
};

TEST_F(PlovaneFormTest, OpensTheListWithCaptionStatusAndFields) {
  dir.Write("files.txt",
            kSep + "\r\n= Demo 2\r\n" + kSep + "\r\nt1/a.txt = [T1:2] - ok\r\nb.txt=[T2:1,5]\r\n");
  auto form = Open(dir.Path());
  EXPECT_EQ(form->windowTitle().toStdString(), "Plovane - " + dir.Path() + "/files.txt");
  // The list is shown in canonical form; only the line that needed it was rewritten.
  EXPECT_EQ(MemoText(*form), kSep + "\n= Demo 2\n" + kSep + "\nt1/a.txt = [T1:2] - ok\nb.txt = [T2:1.5] -\n");
  // Opening alone marks the list modified here, since b.txt=[T2:1,5] was rewritten as b.txt =
  // [T2:1.5] -.
  EXPECT_TRUE(form->DemoList().Modified());
  EXPECT_EQ(form->StatusPanel(0)->text(), " 1");
  // The total adds the points of both rows: 2 + 1.5 = 3.50.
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

TEST_F(PlovaneFormTest, TypingInTheFieldsRewritesTheLineAndTheTotal) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:2] - ok\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  EXPECT_FALSE(form->DemoList().Modified());

  // Ctrl+A selects the old 2, so the typed 4.5 replaces it instead of being added to it.
  QTest::keyClick(form->EditPoints(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form->EditPoints(), "4.5");
  QTest::keyClick(form->EditComment(), Qt::Key_End);
  QTest::keyClicks(form->EditComment(), " fine");
  EXPECT_EQ(form->MemoFilesTxt()->document()->findBlockByNumber(3).text().toStdString(),
            "a.txt = [T1:4.5] - ok fine");
  // The total is padded to two decimals, while the field and the line keep 4.5 as typed.
  EXPECT_EQ(form->StatusPanel(1)->text(), "4.50");
  EXPECT_TRUE(form->DemoList().Modified());
  // The field being typed in was not rewritten under the user's hands.
  EXPECT_EQ(form->EditPoints()->text(), "4.5");

  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(form->DemoList().Modified());
  // Lines end in CR LF on disk, although the memo holds them with plain LF.
  EXPECT_EQ(ReadBytes(dir / "files.txt"),
            kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:4.5] - ok fine\r\n");
}

TEST_F(PlovaneFormTest, TypingATitleInTheListSetsTheMeetingNumber) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 1);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  // Backspace removes the 1 of "= Demo 1", and the typed 4 makes it "= Demo 4". The option follows
  // the text at once, without a save.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Backspace);
  QTest::keyClicks(form->MemoFilesTxt(), "4");
  EXPECT_EQ(form->DemoList().Lines().at(1), "= Demo 4");
  EXPECT_EQ(form->Options().GetDemoNr(), 4);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Home);
  // Home and then Shift+End select the whole title, so typing replaces it. With the type HT the
  // task and number panel disappears.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClicks(form->MemoFilesTxt(), "= HT");
  EXPECT_EQ(form->Options().GetMeetingType(), "HT");
  EXPECT_TRUE(form->PanelTaskAndNumber()->isHidden());
}

TEST_F(PlovaneFormTest, FilesDroppedOnTheListBecomeRows) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\nt1/a.txt =\r\n");
  dir.Write("t1/a.txt", "a");
  dir.Write("t1/b.txt", "b");
  dir.MakeFolder("t2");
  dir.Write("t3/c.txt", "c");
  auto form = Open(dir.Path());

  // a.txt is listed already; the folder stops the drop, so c.txt after it is not added.
  Drop(form->MemoFilesTxt()->viewport(), {dir / "t1/a.txt", dir / "t1/b.txt", dir / "t2", dir / "t3/c.txt"});
  // One message for four paths: the file already listed is passed over silently, and the folder is
  // the one that is reported.
  EXPECT_EQ(MessageBoxes::TakeShown(),
            QStringList{QString::fromStdString(dir / "t2") + "\r\nDirectory names not allowed "});
  EXPECT_EQ(form->DemoList().Lines(),
            (std::vector<std::string>{kSep, "= Demo 1", kSep, "t1/a.txt =", "t1/b.txt ="}));
  // The row just added becomes the current line. It has index 4, shown as " 5", and the next drop
  // relies on it.
  EXPECT_EQ(form->EditFile()->text(), "t1/b.txt");
  EXPECT_EQ(form->StatusPanel(0)->text(), " 5");

  // A file dropped on the file name field replaces the current line's file.
  Drop(form->EditFile(), {dir / "t3/c.txt"});
  // The current line was t1/b.txt, so that row is the one replaced and t1/a.txt stays.
  EXPECT_EQ(form->DemoList().Lines().back(), "t3/c.txt =");
  EXPECT_EQ(MemoText(*form), kSep + "\n= Demo 1\n" + kSep + "\nt1/a.txt =\nt3/c.txt =\n");
}

TEST_F(PlovaneFormTest, ClosingAModifiedListAsksFirst) {
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 2);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  // Return after the second separator opens a new line at index 3, where x.txt is typed.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Return);
  QTest::keyClicks(form->MemoFilesTxt(), "x.txt");
  ASSERT_TRUE(form->DemoList().Modified());

  // The answer is queued before close(), because the question is asked inside that call.
  MessageBoxes::QueueAnswer(TMessageAnswer::Cancel);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  const QString question = "File \"" + QString::fromStdString(dir / "files.txt") + "\" modified!\r\n Save?";
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{question});

  MessageBoxes::QueueAnswer(TMessageAnswer::Yes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(ReadBytes(dir / "files.txt"), kSep + "\r\n= Demo 1\r\n" + kSep + "\r\nx.txt\r\n");
}

TEST_F(PlovaneFormTest, AFailedSaveSaysSoAndKeepsTheWindowOpen) {
  dir.MakeFolder("files.txt");  // a folder where the list should be
  auto form = Open(dir.Path());
  // With no readable list the window starts a new one of four lines. It already counts as
  // modified, so close() asks to save without an edit.
  EXPECT_EQ(form->DemoList().Lines().size(), 4u);
  MessageBoxes::QueueAnswer(TMessageAnswer::Yes);
  EXPECT_FALSE(form->close());
  // The save question is shown first, so the failure is the last text. The failed save also makes
  // close() return false.
  EXPECT_EQ(MessageBoxes::TakeShown().last().toStdString(),
            "Can not save the file: " + dir / "files.txt" + "\r\nIs a directory");
  EXPECT_TRUE(form->DemoList().Modified());
}

}  // namespace

namespace {

// Odd bytes survive a round trip through the text box: the user's edits elsewhere in the list
// come back from the widget with them intact.
TEST_F(PlovaneFormTest, OddCharactersSurviveEditsInTheTextBox) {
  // The length 13 is given because a plain C string would end at the zero byte after the first
  // letter.
  const std::string odd = std::string("a\0b.txt = nul", 13);
  // The literal is split because the hex escape would otherwise take in the zeros after A0. C2 A0
  // is a no-break space, which Qt's plain text export turns into an ordinary blank, and E2 80 AF
  // is a narrow one.
  const std::string nbsp =
      "c.txt = 1\xC2\xA0"
      "000 \xE2\x80\xAF x";
  dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + odd + "\r\n" + nbsp + "\r\n");
  auto form = Open(dir.Path());
  ClickLine(*form, 1);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_End);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Backspace);
  // The edit touches the title alone, so the two odd lines must reach the file exactly as they
  // were read.
  QTest::keyClicks(form->MemoFilesTxt(), "2");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(dir / "files.txt"), kSep + "\r\n= Demo 2\r\n" + odd + "\r\n" + nbsp + "\r\n");
}

}  // namespace
