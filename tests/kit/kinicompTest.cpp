// The ini-bound edit box and check box on real forms: what they load, when they write.
#include <gtest/gtest.h>

#include <QTest>

#include "kit/kinicomp.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// Up to the caption test, each test builds a real form whose lambda creates one control and names
// it. Creating the form then loads the value stored under the control's name, in the section made
// of the form's name and "-Params". The name must therefore be set inside the lambda. Stored
// values are put in machine-wide, so a StoredForUser result of kNotStored shows that loading wrote
// nothing. The caption test needs no form or storage.
TEST(kinicompTest, EditWritesEachChangeAfterLoadingButNotTheLoadedText) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  PutMachineWide(section, "EditFileFont", "Arial;9");
  TEditIni* edit = nullptr;
  int changes = 0;
  TTestForm form(name, [&](TTestForm& f) {
    edit = new TEditIni(&f, &f);
    SetName(edit, "EditFileFont");
    // Connected before the form loads its values, so the counter sees the change that loading
    // makes.
    QObject::connect(edit, &QLineEdit::textChanged, &f, [&] { ++changes; });
  });
  EXPECT_EQ(edit->text(), "Arial;9");
  EXPECT_EQ(changes, 1) << "the loaded text is a change";
  EXPECT_EQ(StoredForUser(section, "EditFileFont"), kNotStored) << "and is not written back";

  form.show();
  edit->setFocus();
  // The key lands behind the loaded text, so "Arial;9" becomes "Arial;90" and is stored at once.
  QTest::keyClicks(edit, "0");
  EXPECT_EQ(StoredForUser(section, "EditFileFont"), "Arial;90");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(StoredForUser(section, "EditFileFont"), "Arial;9") << "back to the loaded text is still a change";
}

TEST(kinicompTest, EditWritesANotYetSavedTextWhenItsWindowGoes) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  TEditIni* edit = nullptr;
  auto form = std::make_unique<TTestForm>(name, [&](TTestForm& f) {
    edit = new TEditIni(&f, &f);
    SetName(edit, "EditLate");
    edit->Ini()->SetAutoSave(true);
  });
  // A change from code while automatic saving was off stays unsaved until the window goes.
  edit->Ini()->SetAutoSave(false);
  // Turning automatic saving back on does not write the waiting text, so nothing is stored until
  // the form is destroyed.
  edit->setText("late");
  edit->Ini()->SetAutoSave(true);
  EXPECT_EQ(Stored(section, "EditLate"), kNotStored);
  // Destroys the edit box with its form. The pointer edit dangles from here on, so only the store
  // is read.
  form.reset();
  EXPECT_EQ(Stored(section, "EditLate"), "late");
}

TEST(kinicompTest, CheckBoxReadsItsStateAsOneDigit) {
  struct Case {
    const char* stored;
    Qt::CheckState state;
    // The state as written back after clamping: 7 comes down to 2, -3 up to 0, and a text that is
    // no number counts as 0.
    const char* asString;
  } cases[] = {
      {"1", Qt::Checked, "1"},          {"0", Qt::Unchecked, "0"},  {"2", Qt::PartiallyChecked, "2"},
      {"7", Qt::PartiallyChecked, "2"}, {"-3", Qt::Unchecked, "0"}, {"x", Qt::Unchecked, "0"},
      {"", Qt::Unchecked, "0"},
  };
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  for (const Case& c : cases) {
    PutMachineWide(section, "CBShowToolbar", c.stored);
    TCheckBoxIni* box = nullptr;
    TTestForm form(name, [&](TTestForm& f) {
      box = new TCheckBoxIni(&f, &f);
      SetName(box, "CBShowToolbar");
      // Starting checked gives the Unchecked rows their meaning: "x" and the empty text must clear
      // the box, not leave it as designed.
      box->setChecked(true);  // as designed; a stored value replaces it
    });
    EXPECT_EQ(box->checkState(), c.state) << "stored " << c.stored;
    EXPECT_EQ(box->GetAsString(), c.asString) << "stored " << c.stored;
    EXPECT_EQ(StoredForUser(section, "CBShowToolbar"), kNotStored)
        << "stored " << c.stored << ": loading writes nothing";
  }
}

TEST(kinicompTest, CheckBoxWritesEveryClickAndItsLastStateWhenDestroyed) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  TCheckBoxIni* box = nullptr;
  auto form = std::make_unique<TTestForm>(name, [&](TTestForm& f) {
    box = new TCheckBoxIni(&f, &f);
    SetName(box, "CBShowWizard");
  });
  form->show();
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(Stored(section, "CBShowWizard"), "1");
  box->setChecked(false);
  EXPECT_EQ(Stored(section, "CBShowWizard"), "0") << "a state set from code is a click too";

  // The store still holds "0" from the last click, so the "1" found after the reset can only have
  // been written at destruction.
  box->Ini()->SetAutoSave(false);
  box->setChecked(true);
  box->Ini()->SetAutoSave(true);
  form.reset();
  EXPECT_EQ(Stored(section, "CBShowWizard"), "1");
}

// A caption that is the tail of the old name follows the new one: "CB" stands before "Show" in
// CBShow, so CBShowAll gives "ShowAll". XShowAll does not begin with "CB", and the caption stays.
TEST(kinicompTest, CheckBoxKeepsANameMadeCaptionInStep) {
  struct Case {
    const char* oldName;
    const char* caption;  // null: what naming it gave
    const char* newName;
    const char* expected;
  } cases[] = {
      {"CBShow", "Show", "CBShowAll", "ShowAll"},     {"CBShow", "Show", "XShowAll", "Show"},
      {"", nullptr, "CheckBoxIniVisible", "Visible"}, {"", nullptr, "CBPlain", "CBPlain"},
      {"CBPlain", nullptr, "CBOther", "CBOther"},
  };
  for (const Case& c : cases) {
    TCheckBoxIni box;
    if (*c.oldName) SetName(&box, c.oldName);
    // Must follow the first naming, which sets a caption itself.
    if (c.caption) box.setText(c.caption);
    SetName(&box, c.newName);
    EXPECT_EQ(box.text().toStdString(), c.expected) << c.oldName << " -> " << c.newName;
    EXPECT_EQ(box.objectName().toStdString(), c.newName);
  }
}

}  // namespace
