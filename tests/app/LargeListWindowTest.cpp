// Large lists in the real window: a 10 MB line opens, stays whole through edits elsewhere in
// the list box and in the fields, and is saved back byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "settings/Numbers.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LargeListWindowTest, ATenMegabyteLineStaysWholeThroughEditsElsewhere) {
  SetNumberSeparators(".", ",");
  MessageBoxes::SetScripted(true);
  TempDir dir;
  const std::string name(10 * 1024 * 1024, 'x');
  const std::string sep = TDemoList::kSeparatorLine;
  dir.Write("files.txt", sep + "\r\n= Demo 1\r\n" + name + ".txt = [T1:2] - big\r\na.txt = [T2:1] -\r\n");
  {
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    form->Start({dir.Path()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->DemoList().Lines().size(), 4u);
    EXPECT_EQ(form->DemoList().Total(), 3.0);

    // A key in the list box on the last row, then a new points value through the field.
    QPlainTextEdit* memo = form->MemoFilesTxt();
    memo->setFocus();
    QTextCursor cursor(memo->document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock);
    memo->setTextCursor(cursor);
    QTest::keyClicks(memo, " ok");
    form->DemoList().SelectLine(3);
    QWidget* points = form->findChild<QWidget*>("EditPoints");
    ASSERT_NE(points, nullptr);
    points->setFocus();
    QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(points, "4");
    EXPECT_EQ(form->DemoList().Lines().at(2), name + ".txt = [T1:2] - big");
    EXPECT_EQ(form->DemoList().Lines().at(3), "a.txt = [T2:4] - ok");
    EXPECT_EQ(form->DemoList().Total(), 6.0);
    EXPECT_TRUE(form->DemoList().SaveList());
  }
  EXPECT_EQ(ReadBytes(dir / "files.txt"),
            sep + "\r\n= Demo 1\r\n" + name + ".txt = [T1:2] - big\r\na.txt = [T2:4] - ok\r\n");
  MessageBoxes::SetScripted(false);
}

}  // namespace
