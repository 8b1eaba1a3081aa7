// The numeric edit box as a user meets it: keys typed with QTest, text pasted from the real
// clipboard with Ctrl+V, values written from code, and the range check on its colour and hint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "kit/EditDouble.h"
#include "kit/PropertyAccess.h"
#include "settings/Numbers.h"

namespace {

// Every test names its separators and gets the process's back afterwards.
class EditDoubleTest : public ::testing::Test {
 protected:
  void SetUp() override { SetNumberSeparators(".", ","); }
  void TearDown() override { SetNumberSeparators(savedDecimal_, savedThousand_); }

  // A fresh box, emptied so that typing starts from nothing.
  static std::unique_ptr<TEditDouble> EmptyBox() {
    auto edit = std::make_unique<TEditDouble>();
    edit->clear();
    return edit;
  }

  static void Paste(TEditDouble& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  }

 private:
  const std::string savedDecimal_ = DecimalSeparator();
  const std::string savedThousand_ = ThousandSeparator();
};

TEST_F(EditDoubleTest, ANewBoxShowsZeroAndPasses) {
  TEditDouble edit;
  EXPECT_EQ(edit.text(), "0");
  EXPECT_EQ(edit.GetValue(), 0);
  ASSERT_NE(edit.Check(), nullptr);
  EXPECT_TRUE(edit.Check()->OK());
  EXPECT_EQ(GetObjectPropByName(&edit, "Check"), edit.Check()) << "found by the form-wide check";
  auto* limit = qobject_cast<TCheckLimit*>(edit.Check());
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->Min(), 0);
  EXPECT_EQ(limit->Max(), 1e100);
}

TEST_F(EditDoubleTest, TypingLetsThroughOnlyWhatCanFormANumber) {
  struct {
    const char* name;
    const char* decimal;
    const char* typed;
    const char* text;
    double value;
  } const cases[] = {
      {"exponent with sign", ".", "1e-5", "1e-5", 1e-5},
      {"minus after a digit", ".", "1-", "1", 1},
      {"minus first", ".", "-5", "-5", -5},
      {"second separator", ".", "1.5.2", "1.52", 1.52},
      {"comma becomes the point", ".", "1,5", "1.5", 1.5},
      {"second exponent letter", ".", "2e3E4", "2e34", 2e34},
      {"letters and blanks", ".", "a1 b2x", "12", 12},
      {"point becomes the comma", ",", "1.5", "1,5", 1.5},
      {"second separator, comma locale", ",", "1,5.2", "1,52", 1.52},
      {"unfinished exponent keeps the last number", ",", "3e", "3e", 3},
  };
  for (const auto& c : cases) {
    SetNumberSeparators(c.decimal, c.decimal == std::string(",") ? "." : ",");
    auto edit = EmptyBox();
    QTest::keyClicks(edit.get(), c.typed);
    EXPECT_EQ(edit->text().toStdString(), c.text) << c.name;
    EXPECT_DOUBLE_EQ(edit->GetValue(), c.value) << c.name;
  }
}

// The minus sign is judged where the caret is, not at the end of the text.
TEST_F(EditDoubleTest, MinusGoesFirstWhereverTheCaretWas) {
  auto edit = EmptyBox();
  QTest::keyClicks(edit.get(), "25");
  QTest::keyClick(edit.get(), Qt::Key_Home);
  QTest::keyClicks(edit.get(), "-");
  EXPECT_EQ(edit->text(), "-25");
  QTest::keyClick(edit.get(), Qt::Key_End);
  QTest::keyClicks(edit.get(), "-");
  EXPECT_EQ(edit->text(), "-25");
  EXPECT_EQ(edit->GetValue(), -25);
  QTest::keyClick(edit.get(), Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "-2") << "editing keys pass";
}

// Typing over a selection puts the character where the selection starts, even when the caret
// sits at its end (Ctrl+A, or tabbing into the box).
TEST_F(EditDoubleTest, MinusReplacesASelectionThatStartsTheText) {
  auto edit = EmptyBox();
  QTest::keyClicks(edit.get(), "5");
  QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(edit->cursorPosition(), 1);
  QTest::keyClicks(edit.get(), "-3");
  EXPECT_EQ(edit->text(), "-3");
  EXPECT_EQ(edit->GetValue(), -3);
  edit->setText("1.5");
  QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit.get(), ".");
  EXPECT_EQ(edit->text(), "1.5") << "the selection is not taken into account otherwise";
}

TEST_F(EditDoubleTest, PastedTextIsCleanedAndTheCaretKept) {
  auto edit = EmptyBox();
  QStringList seen;
  QObject::connect(edit.get(), &TEditDouble::Changed, [&] { seen << edit->text(); });
  Paste(*edit, "2a-1");
  EXPECT_EQ(edit->text(), "21") << "the minus has no exponent letter before it in the clean text";
  EXPECT_EQ(edit->GetValue(), 21);
  EXPECT_EQ(seen, QStringList{"21"}) << "the unclean text is never reported";

  edit->setText("1559");
  edit->setCursorPosition(1);
  Paste(*edit, "-2x");  // "1-2x559", caret after the x
  EXPECT_EQ(edit->text(), "12559");
  EXPECT_EQ(edit->cursorPosition(), 4) << "the caret stays where it was";
  EXPECT_EQ(edit->GetValue(), 12559);
  edit->setText("15");
  edit->setCursorPosition(1);
  Paste(*edit, "-2x");  // "1-2x5"
  EXPECT_EQ(edit->cursorPosition(), 3) << "as far as the shorter text allows";

  edit->setText("7,5q");  // from code too
  EXPECT_EQ(edit->text(), "7.5");
  EXPECT_EQ(edit->GetValue(), 7.5);
}

// The number rules judge each character where it lands in the cleaned text, so whatever the
// cleaning drops before a sign or an exponent does not move them.
TEST_F(EditDoubleTest, CleaningJudgesPositionsInTheCleanedText) {
  struct {
    const char* pasted;
    const char* text;
    double value;
  } const cases[] = {
      {"\t12", "12", 12},
      {" -5", "-5", -5},
      {"x1e-5", "1e-5", 1e-5},
      {"1 e - 5", "1e-5", 1e-5},
      {"\r\n-3\n", "-3", -3},
      {"x-1,5", "-1.5", -1.5},
      {"2a-1", "21", 21},
      {"- 7", "-7", -7},
      {"\026\003\010\0304", "4", 4},  // paste, copy, backspace and cut as characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pasted '" << c.pasted << "'");
    auto edit = EmptyBox();
    Paste(*edit, c.pasted);
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_DOUBLE_EQ(edit->GetValue(), c.value);
    edit->setText(c.pasted);  // from code, the same
    EXPECT_EQ(edit->text().toStdString(), c.text);
  }
}

// A number pasted with both marks, as pages and sheets group digits: the last mark is the
// decimal separator and the others are dropped. With one kind of mark the first one counts.
TEST_F(EditDoubleTest, APastedNumberWithBothMarksKeepsTheLastAsTheDecimalSeparator) {
  struct {
    const char* decimal;
    const char* thousand;
    const char* pasted;
    const char* text;
    double value;
  } const cases[] = {
      {".", ",", "1,234.5", "1234.5", 1234.5},
      {".", ",", "1.234,5", "1234.5", 1234.5},
      {".", ",", "-1,234,567.25e-1", "-1234567.25e-1", -123456.725},
      {".", ",", "1 234,5", "1234.5", 1234.5},
      {".", ",", "1,234", "1.234", 1.234},
      {".", ",", "1.2.3", "1.23", 1.23},
      {",", ".", "1,234.5", "1234,5", 1234.5},
      {",", ".", "1.234,5", "1234,5", 1234.5},
      {",", "\u00a0", "1\u00a0234,5", "1234,5", 1234.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pasted '" << c.pasted << "' with '" << c.decimal << "'");
    SetNumberSeparators(c.decimal, c.thousand);
    auto edit = EmptyBox();
    Paste(*edit, QString::fromUtf8(c.pasted));
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_DOUBLE_EQ(edit->GetValue(), c.value);
  }
}

TEST_F(EditDoubleTest, SetValueWritesTheUsersFormUnlessNearlyUnchanged) {
  struct {
    const char* name;
    const char* decimal;
    double before;
    double set;
    const char* text;
    double value;
  } const cases[] = {
      {"within 1e-5 leaves text and value", ".", 1, 1.000001, "1", 1},
      {"beyond 1e-5 rewrites", ".", 1, 1.0001, "1.0001", 1.0001},
      {"from zero always writes", ".", 0, 1e-9, "1E-9", 1e-9},
      {"to zero always writes", ".", 3, 0, "0", 0},
      {"huge in scientific form", ".", 0, 1e100, "1E100", 1e100},
      {"15 significant digits", ".", 0, 123456789012345678.0, "1.23456789012346E17", 123456789012345678.0},
      {"0.00001 still fixed", ".", 0, 0.00001, "0.00001", 0.00001},
      {"locale separator", ",", 0, -2.5, "-2,5", -2.5},
      {"small fixed with the locale separator", ",", 0, 0.000012, "0,000012", 0.000012},
  };
  for (const auto& c : cases) {
    SetNumberSeparators(c.decimal, c.decimal == std::string(",") ? "." : ",");
    TEditDouble edit;
    edit.SetValue(c.before);
    edit.SetValue(c.set);
    EXPECT_EQ(edit.text().toStdString(), c.text) << c.name;
    EXPECT_EQ(edit.GetValue(), c.value) << c.name;
  }
}

TEST_F(EditDoubleTest, AValueWrittenBackLeavesTheTypedText) {
  auto edit = EmptyBox();
  QTest::keyClicks(edit.get(), "1.50");
  edit->SetValue(1.500001);
  EXPECT_EQ(edit->text(), "1.50");
  EXPECT_EQ(edit->property("Value").toDouble(), 1.5);
}

// The demo number box: 0 to 15, red while out of range, the reason after its own hint.
TEST_F(EditDoubleTest, AnOutOfRangeValueColoursTheBoxAndExtendsItsHint) {
  auto edit = EmptyBox();
  auto* check = static_cast<TCheckLimit*>(edit->Check());
  check->SetMax(15);
  edit->setToolTip("Demo number");
  const QColor normal = edit->palette().color(QPalette::Base);

  QTest::keyClicks(edit.get(), "16");
  EXPECT_EQ(edit->GetValue(), 16) << "an out-of-range value is kept";
  EXPECT_FALSE(check->OK());
  EXPECT_EQ(check->Reason(), "Not in range [0,15]");
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(edit->toolTip(), "Demo number Not in range [0,15]");

  check->SetMax(10);  // still failing, for another reason
  EXPECT_EQ(edit->toolTip(), "Demo number Not in range [0,10]") << "the reason is renewed, not added";
  check->SetMax(15);

  QTest::keyClick(edit.get(), Qt::Key_Backspace);
  EXPECT_TRUE(check->OK());
  EXPECT_EQ(check->Reason(), "");
  EXPECT_EQ(edit->palette().color(QPalette::Base), normal);
  EXPECT_FALSE(edit->testAttribute(Qt::WA_SetPalette)) << "follows its parent's palette again";
  EXPECT_EQ(edit->toolTip(), "Demo number");
}

TEST_F(EditDoubleTest, ABoxWithItsOwnColourGetsItBack) {
  auto edit = EmptyBox();
  QPalette own = edit->palette();
  own.setColor(QPalette::Base, Qt::yellow);
  edit->setPalette(own);
  edit->Check()->setProperty("Max", 15.0);
  QTest::keyClicks(edit.get(), "99");
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::red));
  edit->SetValue(9);
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::yellow));
  EXPECT_TRUE(edit->testAttribute(Qt::WA_SetPalette));
}

}  // namespace
