// Option buttons on a real dialog: persistent edit boxes writing to the real store in the
// test's temporary folder, numeric boxes with range checks, clicks and keys sent with QTest,
// and the message box answered in scripted mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "kit/EditDouble.h"
#include "kit/IniControls.h"
#include "kit/IniSave.h"
#include "kit/MessageBoxes.h"
#include "kit/OptionButton.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// A dialog as the program builds one: a user name kept only by an explicit save, two numeric
// boxes (0..15 and 0..10) and the four option buttons, all owned by the form.
class TTestDialog : public TForm {
 public:
  explicit TTestDialog(const QString& name) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    user = new TEditIni(this, this);
    user->setObjectName("EditUser");
    user->Ini()->SetAutoSave(false);
    demoNr = Number("EditDemoNr", 15);
    points = Number("EditPoints", 10);
    ok = Button("OptionButton1", TOptionButton::obOK, 1);
    cancel = Button("OptionButton2", TOptionButton::obCancel, 0);
    save = Button("OptionButton3", TOptionButton::obSave, 0);
    restore = Button("OptionButton4", TOptionButton::obRestore, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{user, demoNr, points, ok, cancel, save, restore})
      column->addWidget(w);
    EndCreate();
  }

  std::string Stored(const std::string& key) const {
    return StoredValue("", objectName().toStdString() + "-Params", key);
  }

  TEditIni* user = nullptr;
  TEditDouble* demoNr = nullptr;
  TEditDouble* points = nullptr;
  TOptionButton* ok = nullptr;
  TOptionButton* cancel = nullptr;
  TOptionButton* save = nullptr;
  TOptionButton* restore = nullptr;

 private:
  TEditDouble* Number(const char* name, double max) {
    auto* edit = new TEditDouble(this, this);
    edit->setObjectName(name);
    static_cast<TCheckLimit*>(edit->Check())->SetMax(max);
    return edit;
  }
  TOptionButton* Button(const char* name, TOptionButtonType type, int modalResult) {
    auto* button = new TOptionButton(this, this);
    button->setObjectName(name);
    button->setText(name);
    button->SetModalResult(modalResult);
    button->SetButtonType(type);
    return button;
  }
};

class OptionButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNumberSeparators(".", ",");
    MessageBoxes::SetScripted(true);
  }
  void TearDown() override {
    MessageBoxes::SetScripted(false);
    SetNumberSeparators(savedDecimal_, savedThousand_);
  }

  static void Show(TForm& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  static void Retype(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

 private:
  const std::string savedDecimal_ = DecimalSeparator();
  const std::string savedThousand_ = ThousandSeparator();
};

// Each case runs on a button alone, on one built in its form's construction (while the rename
// rule makes no caption from the name) and on one added to a complete form. A button built
// in code without a caption gets the type's.
TEST_F(OptionButtonTest, TheTypeNamesTheButtonAndGivesItsRole) {
  struct {
    const char* name;
    const char* caption;
    TOptionButtonType type;
    const char* newName;
    const char* newCaption;
    bool isDefault;
    bool isCancel;
  } const cases[] = {
      {"OptionButton1", "OptionButton1", obSave, "ButtonSave", "&Save", false, false},
      {"OptionButton1", "Store", obSave, "ButtonSave", "Store", false, false},
      {"OptionButton1", "MyButton", obOK, "ButtonOK", "OK", true, false},
      {"OptionButton1", "Close", obCancel, "ButtonCancel", "Close", false, true},
      {"OptionButton1", "button", obRestore, "ButtonRestore", "button", false, false},
      {"OptionButton1", "OptionButton1", obNone, "OptionButton1", "OptionButton1", false, false},
      {"", "", obOK, "ButtonOK", "OK", true, false},
      {"OptionButton1", "", obCancel, "ButtonCancel", "Cancel", false, true},
      {"", "", obSave, "ButtonSave", "&Save", false, false},
      {"OptionButton1", "", obRestore, "ButtonRestore", "&Restore", false, false},
      {"OptionButton1", "", obNone, "OptionButton1", "", false, false},
  };
  enum TWhere { Alone, InConstruction, OnACompleteForm };
  for (const auto& c : cases) {
    for (const TWhere where : {Alone, InConstruction, OnACompleteForm}) {
      SCOPED_TRACE(testing::Message()
                   << "name '" << c.name << "' caption '" << c.caption << "' as type " << c.type
                   << (where == Alone            ? ", alone"
                       : where == InConstruction ? ", in the form's construction"
                                                 : ", on a complete form"));
      TOptionButton alone;
      TOptionButton* button = &alone;
      const auto add = [&](TForm* f) {
        if (f) button = new TOptionButton(f, f);
        if (*c.name) SetName(button, c.name);
        button->setText(c.caption);
        button->SetButtonType(c.type);
      };
      TTestForm form("FormCaptions", [&](TTestForm& f) {
        if (where == InConstruction) add(&f);
      });
      if (where != InConstruction) add(where == Alone ? nullptr : &form);
      EXPECT_EQ(button->ButtonType(), c.type);
      EXPECT_EQ(button->objectName().toStdString(), c.newName);
      EXPECT_EQ(button->text().toStdString(), c.newCaption);
      EXPECT_EQ(button->isDefault(), c.isDefault);
      EXPECT_EQ(button->Cancel(), c.isCancel);
      EXPECT_EQ(button->ModalResult(), 0) << "the type sets no modal result";
    }
  }
}

TEST_F(OptionButtonTest, OkSavesNothingWhileAFieldIsInvalid) {
  TTestDialog form("FormOkRefuses");
  Show(form);
  Retype(form.user, "Alice");
  Retype(form.demoNr, "16");
  Retype(form.points, "11");
  form.user->setFocus();

  // Stopping at the first failure: the first box in component order, one reason.
  form.ok->SetShowReason(true);
  QTest::mouseClick(form.ok, Qt::LeftButton);
  EXPECT_EQ(form.ModalResult(), 0) << "the button's own modal result is taken back";
  EXPECT_EQ(form.Stored("EditUser"), kNotStored);
  EXPECT_EQ(QApplication::focusWidget(), form.demoNr);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{"Not in range [0,15]"});

  // Checking all: both reasons on two lines, both boxes red. The second box fails only from
  // now on, unseen until the button validates it.
  Retype(form.points, "5");
  ASSERT_NE(form.points->palette().color(QPalette::Base), QColor(Qt::red));
  form.points->Check()->SetOnCheck([](TCheckLegal& check) {
    check.SetOK(false);
    check.SetReason("Not in range [0,10]");
  });
  form.ok->SetCheckAll(true);
  form.user->setFocus();
  QTest::mouseClick(form.ok, Qt::LeftButton);
  EXPECT_EQ(form.ModalResult(), 0);
  EXPECT_EQ(form.Stored("EditUser"), kNotStored);
  EXPECT_EQ(QApplication::focusWidget(), form.demoNr);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{"Not in range [0,15]\r\nNot in range [0,10]"});
  EXPECT_EQ(form.demoNr->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(form.points->palette().color(QPalette::Base), QColor(Qt::red));

  // Without ShowReason the refusal is silent; Save refuses the same way.
  form.ok->SetShowReason(false);
  QTest::mouseClick(form.ok, Qt::LeftButton);
  QTest::mouseClick(form.save, Qt::LeftButton);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{});
  EXPECT_EQ(form.Stored("EditUser"), kNotStored);

  // Valid again: Enter presses OK, the default button, which saves and closes with OK.
  Retype(form.demoNr, "15");
  static_cast<TCheckLimit*>(form.points->Check())->SetOnCheck([](TCheckLegal& check) {
    static_cast<TCheckLimit&>(check).CheckRange();
  });
  Retype(form.points, "0");
  QTest::keyClick(form.user, Qt::Key_Return);
  EXPECT_EQ(form.ModalResult(), 1);
  EXPECT_EQ(form.Stored("EditUser"), "Alice");
}

// In a running modal dialog: Save and Restore leave it open, Escape cancels and puts back.
TEST_F(OptionButtonTest, SaveAndRestoreKeepTheDialogOpenAndCancelPutsBack) {
  WriteIniString("", "FormModal-Params", "EditUser", "Bob");
  TTestDialog form("FormModal");
  ASSERT_EQ(form.user->text(), "Bob");
  QTimer::singleShot(10000, &form, [&] { form.SetModalResult(99); });  // never hang the run
  QStringList steps;
  QTimer::singleShot(0, &form, [&] {
    const auto settle = [] { QTest::qWait(20); };
    form.activateWindow();
    QTest::keyClicks(form.user, " Jr");
    QTest::mouseClick(form.save, Qt::LeftButton);
    settle();
    steps << QString("after save: open %1, stored %2")
                 .arg(form.isVisible())
                 .arg(QString::fromStdString(form.Stored("EditUser")));
    QTest::keyClicks(form.user, "X");
    QTest::mouseClick(form.restore, Qt::LeftButton);
    settle();
    steps << QString("after restore: open %1, text %2").arg(form.isVisible()).arg(form.user->text());
    QTest::keyClicks(form.user, "Y");
    QTest::keyClick(form.user, Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(), 2);
  EXPECT_EQ(steps, (QStringList{"after save: open 1, stored Bob Jr", "after restore: open 1, text Bob Jr"}));
  EXPECT_EQ(form.user->text(), "Bob Jr") << "Cancel put back the value last saved";
  EXPECT_EQ(form.Stored("EditUser"), "Bob Jr");
}

// The form's own click handler runs first, then the button's restore: what the handler typed
// is undone like any other edit.
TEST_F(OptionButtonTest, TheFormsHandlerRunsBeforeTheButtonsOwnStep) {
  WriteIniString("", "FormHandler-Params", "EditUser", "Ann");
  TTestDialog form("FormHandler");
  QStringList seen;
  QObject::connect(form.restore, &TButton::Clicked, &form, [&] {
    seen << form.user->text();
    form.user->setText("from the handler");
  });
  form.user->setText("typed");
  form.restore->click();
  EXPECT_EQ(seen, QStringList{"typed"});
  EXPECT_EQ(form.user->text(), "Ann");
}

// A button owned by a frame acts on the frame's components only and leaves the dialog to the
// button's own modal result.
TEST_F(OptionButtonTest, AButtonOnAFrameCoversOnlyTheFrame) {
  TForm form;
  form.setObjectName("FormWithFrame");
  auto* onForm = new TEditIni(&form, &form);
  onForm->setObjectName("EditOnForm");
  onForm->Ini()->SetAutoSave(false);
  auto* frame = new TFrame(&form, &form);
  frame->setObjectName("FrameButtons");
  auto* onFrame = new TEditIni(frame, frame);
  onFrame->setObjectName("EditOnFrame");
  onFrame->Ini()->SetAutoSave(false);
  auto* cancel = new TOptionButton(frame, frame);
  cancel->SetModalResult(2);
  cancel->SetButtonType(obCancel);
  FormLoaded(&form);

  onForm->setText("edited on form");
  onFrame->setText("edited on frame");
  cancel->click();
  EXPECT_EQ(form.ModalResult(), 2);
  EXPECT_EQ(onForm->text(), "edited on form");
  EXPECT_EQ(onFrame->text(), "");
}

}  // namespace
