// The ini-bound edit box and check box on real forms: what they load, when they write.
#include <gtest/gtest.h>

#include <QTest>

#include "kit/IniControls.h"
#include "kit/LabelledPanels.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// The stored value is put in the machine-wide source alone, so a key in the user's own source can
// come only from a write by the control. That is how the test tells a load from a write-back.
TEST(IniControlsTest, EditWritesEachChangeAfterLoadingButNotTheLoadedText) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  PutMachineWide(section, "EditFileFont", "Arial;9");
  TEditIni* edit = nullptr;
  int changes = 0;
  TTestForm form(name, [&](TTestForm& f) {
    edit = new TEditIni(&f, &f);
    SetName(edit, "EditFileFont");
    // The slot is connected before EndCreate runs, so it sees the load itself. A count of exactly
    // 1 means the stored text arrived after the naming, in a single change.
    QObject::connect(edit, &QLineEdit::textChanged, &f, [&] { ++changes; });
  });
  EXPECT_EQ(edit->text(), "Arial;9");
  EXPECT_EQ(changes, 1) << "the loaded text is a change";
  EXPECT_EQ(StoredForUser(section, "EditFileFont"), kNotStored) << "and is not written back";

  form.show();
  edit->setFocus();
  // The digit lands behind the loaded text, so "Arial;9" becomes "Arial;90" and is in the store
  // without any call to Save.
  QTest::keyClicks(edit, "0");
  EXPECT_EQ(StoredForUser(section, "EditFileFont"), "Arial;90");
  QTest::keyClick(edit, Qt::Key_Backspace);
  // A write that first compared the text with the loaded value would skip this one and leave
  // "Arial;90" in the user's source.
  EXPECT_EQ(StoredForUser(section, "EditFileFont"), "Arial;9") << "back to the loaded text is still a change";
}

TEST(IniControlsTest, EditWritesANotYetSavedTextWhenItsWindowGoes) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  TEditIni* edit = nullptr;
  std::string storedBeforeDestructors;
  auto form = std::make_unique<TTestForm>(name, [&](TTestForm& f) {
    edit = new TEditIni(&f, &f);
    SetName(edit, "EditLate");
    // Created last, so the form's teardown deletes it before the edit box.
    auto* probe = new QObject;
    // When the probe dies, its signal copies what the store holds while the edit box still exists.
    // A value seen there cannot come from the edit box's destructor.
    SetOwner(probe, &f);
    QObject::connect(probe, &QObject::destroyed,
                     [&] { storedBeforeDestructors = Stored(section, "EditLate"); });
  });
  // A change from code while automatic saving is off stays unsaved until the window goes.
  const auto changeUnsaved = [&](const char* text) {
    // With automatic saving off, setText changes only the widget. Switching it on again does not
    // write by itself, so the control is left holding a changed value that only the final save can
    // store.
    edit->Ini()->SetAutoSave(false);
    edit->setText(text);
    edit->Ini()->SetAutoSave(true);
  };
  form->show();
  changeUnsaved("first");
  EXPECT_EQ(Stored(section, "EditLate"), kNotStored);
  // This runs the window's end while the form and its controls stay alive, so the edit pointer
  // remains valid for the second half of the test.
  DeliverWindowDestroyed(form.get());
  EXPECT_EQ(Stored(section, "EditLate"), "first") << "written when the window goes, the edit box alive";

  // A new window re-arms the final save.
  form->hide();
  // The text changes while the form is hidden, before the new show. A final save that ran only
  // once for each control would leave "first" in the store.
  changeUnsaved("second");
  form->show();
  form.reset();
  // Had the write waited for the edit box's destructor, the probe would have copied "first" here,
  // although the last check would still find "second".
  EXPECT_EQ(storedBeforeDestructors, "second") << "written when the window went, before any destructor";
  EXPECT_EQ(Stored(section, "EditLate"), "second");
}

// A stored text of any length comes back whole, in an edit box and in a labelled panel's, so
// that a save of the form never writes back a cut copy of it.
TEST(IniControlsTest, ALongStoredTextComesBackWholeAndIsSavedWhole) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  std::string longText;
  // Each piece carries its own number, so a cut or repeated stretch shows up in the comparison.
  // The loop stops with the first piece that brings the text to 100000 characters or more. The
  // %PATH% parts must come back as written, not expanded.
  for (int i = 0; longText.size() < 100000; ++i) longText += "%PATH%/t" + std::to_string(i) + " ";
  PutMachineWide(section, "EditLong", longText);
  // The extra "p" keeps the two values apart, so one control reading the other's key would be
  // noticed. The key is "Long" because the panel's generic name is cut off "EditPanelLong".
  PutMachineWide(section, "Long", longText + "p");
  TEditIni* edit = nullptr;
  TEditPanel* panel = nullptr;
  TTestForm form(name, [&](TTestForm& f) {
    edit = new TEditIni(&f, &f);
    SetName(edit, "EditLong");
    panel = new TEditPanel(&f, &f);
    SetName(panel, "EditPanelLong");
  });
  EXPECT_EQ(edit->text().toStdString(), longText);
  EXPECT_EQ(panel->Edit()->text().toStdString(), longText + "p");
  // SaveAll writes values that have not changed since loading, which is why both texts now appear
  // in the user's source as well.
  SaveAll(&form, "");
  EXPECT_EQ(StoredForUser(section, "EditLong"), longText);
  EXPECT_EQ(StoredForUser(section, "Long"), longText + "p");
  form.show();
  edit->setFocus();
  // The cursor goes to the end without selecting anything, so the typed letter is appended and
  // does not replace the text.
  edit->end(false);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(StoredForUser(section, "EditLong"), longText + "x") << "typing goes on past the old limit";
}

TEST(IniControlsTest, CheckBoxReadsItsStateAsOneDigit) {
  // A stored value wins over the designed state even when it is no number: "x" and the empty text
  // both uncheck a box designed as checked. Stored 7 reads as grayed and is given back as "2",
  // while -3 reads as unchecked.
  struct Case {
    const char* stored;
    bool designedChecked;
    Qt::CheckState state;
    const char* asString;
  } cases[] = {
      {"1", false, Qt::Checked, "1"},          {"1", true, Qt::Checked, "1"},
      {"0", true, Qt::Unchecked, "0"},         {"2", true, Qt::PartiallyChecked, "2"},
      {"7", false, Qt::PartiallyChecked, "2"}, {"-3", true, Qt::Unchecked, "0"},
      {"x", true, Qt::Unchecked, "0"},         {"", true, Qt::Unchecked, "0"},
  };
  for (const Case& c : cases) {
    // The store outlives each pass, so every case needs a form name of its own. Otherwise a value
    // left by one case could be read by the next.
    const std::string name = TestFormName();
    const std::string section = name + "-Params";
    const std::string label =
        std::string("stored '") + c.stored + "', designed " + (c.designedChecked ? "on" : "off");
    PutMachineWide(section, "CBShowToolbar", c.stored);
    TCheckBoxIni* box = nullptr;
    TTestForm form(name, [&](TTestForm& f) {
      box = new TCheckBoxIni(&f, &f);
      SetName(box, "CBShowToolbar");
      box->setChecked(c.designedChecked);  // a stored value replaces it
    });
    EXPECT_EQ(box->checkState(), c.state) << label;
    EXPECT_EQ(box->GetAsString(), c.asString) << label;
    // This holds for "7" too: the box would write grayed as "2", but loading alone does not put
    // that digit in the store.
    EXPECT_EQ(StoredForUser(section, "CBShowToolbar"), kNotStored) << label << ": loading writes nothing";
  }
}

TEST(IniControlsTest, AStoredGrayedStateLeavesTheUserOnlyCheckAndUncheck) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  PutMachineWide(section, "CBGrayed", "2");
  TCheckBoxIni* box = nullptr;
  TCheckBoxIni* tristate = nullptr;
  TTestForm form(name, [&](TTestForm& f) {
    box = new TCheckBoxIni(&f, &f);
    SetName(box, "CBGrayed");
    tristate = new TCheckBoxIni(&f, &f);
    SetName(tristate, "CBTristate");
    tristate->setTristate(true);
    tristate->move(0, 30);
  });
  form.show();
  ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);
  // The first click leaves grayed for checked, and from there the clicks only alternate. Grayed
  // can come from the store but not back from the user.
  const char* expected[] = {"1", "0", "1", "0"};
  for (const char* stored : expected) {
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(StoredForUser(section, "CBGrayed"), stored) << "click to " << stored;
  }
  // In Qt, setting the state PartiallyChecked switches tristate on as a side effect. False here
  // means that the load did not leave it on.
  EXPECT_FALSE(box->isTristate()) << "as it was built";
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_EQ(StoredForUser(section, "CBGrayed"), "1") << "the space bar too";

  // A box made tristate on its form keeps cycling through grayed.
  const char* cycle[] = {"2", "1", "0"};
  // Nothing is stored for this box, so it starts unchecked and steps through grayed and checked
  // back to unchecked. The digits are not Qt's enum values: Qt counts grayed as 1 and checked as
  // 2, the store holds them the other way round.
  for (const char* stored : cycle) {
    QTest::mouseClick(tristate, Qt::LeftButton);
    EXPECT_EQ(StoredForUser(section, "CBTristate"), stored) << "tristate click to " << stored;
  }
}

TEST(IniControlsTest, CheckBoxWritesEveryClickAndItsLastStateWhenDestroyed) {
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

  // The store holds "0" and the box now becomes checked without a write, so the "1" found
  // afterwards must come from the destruction of the form.
  box->Ini()->SetAutoSave(false);
  box->setChecked(true);
  box->Ini()->SetAutoSave(true);
  form.reset();
  EXPECT_EQ(Stored(section, "CBShowWizard"), "1");
}

TEST(IniControlsTest, CheckBoxKeepsANameMadeCaptionInStep) {
  // Worked through: "CBShow" ends in its caption "Show", which leaves the prefix "CB". "CBShowAll"
  // starts with that prefix, so the caption becomes "ShowAll"; "XShowAll" does not, so "Show"
  // stays. "CheckBoxIniVisible" loses the class's part, and "CBPlain", which has none, is taken
  // whole.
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
    // An empty old name skips this step, so the SetName below is then the first naming. The box
    // has no owner, hence no form takes part.
    if (*c.oldName) SetName(&box, c.oldName);
    if (c.caption) box.setText(c.caption);
    SetName(&box, c.newName);
    EXPECT_EQ(box.text().toStdString(), c.expected) << c.oldName << " -> " << c.newName;
    EXPECT_EQ(box.objectName().toStdString(), c.newName);
  }
}

}  // namespace
