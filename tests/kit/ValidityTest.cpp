// The range checker's verdicts and reasons, and the form-wide check over real numeric boxes.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "kit/Component.h"
#include "kit/EditDouble.h"
#include "kit/Validity.h"
#include "settings/Numbers.h"

namespace {

// Number formatting depends on the global separators, so each test starts with a decimal point and
// a thousands comma, and TearDown puts back what was set before, keeping one test's locale out of
// the next.
class ValidityTest : public ::testing::Test {
 protected:
  void SetUp() override { SetNumberSeparators(".", ","); }
  void TearDown() override { SetNumberSeparators(savedDecimal_, savedThousand_); }

 private:
  // Initialised when the fixture is constructed, which gtest does before SetUp, so these hold the
  // separators from before the test changed them.
  const std::string savedDecimal_ = DecimalSeparator();
  const std::string savedThousand_ = ThousandSeparator();
};

TEST_F(ValidityTest, ARangeCheckSaysWhichRange) {
  struct {
    const char* name;
    const char* decimal;
    double min;
    double max;
    double value;
    bool ok;
    const char* reason;
  } const cases[] = {
      {"demo number", ".", 0, 15, 16, false, "Not in range [0,15]"},
      {"both ends belong to the range", ".", 0, 15, 15, true, ""},
      {"below", ".", 0, 15, -0.5, false, "Not in range [0,15]"},
      {"points", ".", -1e100, 1e100, 2e100, false, "Not in range [-1E100,1E100]"},
      {"fractions with the locale separator", ",", 0.5, 1.5, 2, false, "Not in range [0,5,1,5]"},
  };
  for (const auto& c : cases) {
    // The thousands separator is switched to the point when the comma is the decimal one, so the
    // two never coincide. Comparing through std::string compares the characters; two const char*
    // would compare addresses.
    SetNumberSeparators(c.decimal, c.decimal == std::string(",") ? "." : ",");
    QLineEdit control;
    TCheckLimit check(&control);
    // The checker pulls its number from this callback, so the line edit stays empty and the
    // verdict rests on c.value alone. In the last case 2 exceeds 1.5, and the limits print as 0,5
    // and 1,5 with a further comma between them.
    check.SetValueSource([&] { return c.value; });
    check.SetMin(c.min);
    check.SetMax(c.max);
    EXPECT_EQ(check.OK(), c.ok) << c.name;
    EXPECT_EQ(check.Reason().toStdString(), c.reason) << c.name;
    EXPECT_EQ(check.Validate(), c.ok) << c.name;
  }
}

TEST_F(ValidityTest, WithoutWarningColourOrHintTheControlIsLeftAlone) {
  QLineEdit control;
  control.setToolTip("hint");
  TCheckLimit check(&control);
  // No limits are set here, and -1 still fails under the checker's initial range.
  check.SetValueSource([] { return -1.0; });
  EXPECT_FALSE(check.Validate());
  EXPECT_FALSE(control.testAttribute(Qt::WA_SetPalette));
  EXPECT_EQ(control.toolTip(), "hint");
  TCheckLimit unattached(nullptr);
  EXPECT_TRUE(unattached.Validate()) << "no control: nothing to check";
}

// A form owning two boxes (0..15 and 0..10), a plain edit, and a frame whose box fails too:
// the frame's box is never visited, since only what the form owns directly counts.
class FindInvalidTest : public ValidityTest {
 protected:
  void SetUp() override {
    // This override hides the base SetUp, so it must be called for the separators that the
    // expected reasons rely on.
    ValidityTest::SetUp();
    first_ = new TEditDouble(&form_, &form_);
    first_->setObjectName("EditFirst");
    static_cast<TCheckLimit*>(first_->Check())->SetMax(15);
    new TEdit(&form_, &form_);
    second_ = new TEditDouble(&form_, &form_);
    static_cast<TCheckLimit*>(second_->Check())->SetMax(10);
    auto* frame = new TFrame(&form_, &form_);
    inFrame_ = new TEditDouble(frame, frame);
    inFrame_->SetValue(-1);
  }

  TForm form_;
  TEditDouble* first_ = nullptr;
  TEditDouble* second_ = nullptr;
  TEditDouble* inFrame_ = nullptr;
};

TEST_F(FindInvalidTest, ReportsTheFirstFailingBoxAndTheReasons) {
  // Starts non-empty to show that a search finding nothing clears the caller's string.
  QString reasons = "old";
  EXPECT_EQ(FindInvalid(&form_, false, &reasons), nullptr) << "the frame's failing box is not visited";
  EXPECT_EQ(reasons, "");

  first_->SetValue(16);
  second_->SetValue(11);
  EXPECT_EQ(FindInvalid(&form_, true, &reasons), first_);
  EXPECT_EQ(reasons, "Not in range [0,15]");
  // With false the search goes on past the first failure: 16 and 11 both add a reason, joined by a
  // line break, yet the box returned is still the first.
  EXPECT_EQ(FindInvalid(&form_, false, &reasons), first_);
  EXPECT_EQ(reasons, "Not in range [0,15]\r\nNot in range [0,10]");
  EXPECT_EQ(FindInvalid(&form_, false, nullptr), first_) << "reasons need not be asked for";

  first_->SetValue(1);
  EXPECT_EQ(FindInvalid(&form_, true, &reasons), second_);
  EXPECT_EQ(reasons, "Not in range [0,10]");
}

TEST_F(FindInvalidTest, EveryCheckerVisitedIsBroughtUpToDate) {
  first_->SetValue(16);
  second_->SetValue(11);
  // The first box's check now passes, but only a new check can tell.
  first_->Check()->SetOnCheck([](TCheckLegal& c) {
    c.SetOK(true);
    c.SetReason("");
  });
  // The replaced handler accepts 16 although the limit is 15, so the search passes over the first
  // box and returns the second, where 11 exceeds 10.
  EXPECT_EQ(FindInvalid(&form_, false, nullptr), second_);
  EXPECT_TRUE(first_->Check()->OK());
  EXPECT_FALSE(first_->testAttribute(Qt::WA_SetPalette)) << "its warning colour is gone";
  EXPECT_EQ(second_->palette().color(QPalette::Base), QColor(Qt::red));
}

}  // namespace
