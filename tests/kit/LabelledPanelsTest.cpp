// Labelled panels with real widgets: the inner control they adopt and name, the caption and
// its accelerator, the label's placement, and the scrambled password text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/LabelledPanels.h"
#include "kit/PropertyAccess.h"
#include "tests/kit/KitTestSupport.h"

namespace {

TEST(LabelledPanelsTest, APanelNamedInCodeCreatesAndNamesItsEdit) {
  // The owner is a plain object, so no form and no EndCreate are involved. Naming the panel has to
  // be enough to make it create its edit box.
  QObject owner;
  auto* panel = new TEditPanel(&owner);
  SetName(panel, "EditPanelUser");
  EXPECT_EQ(panel->GetCaption(), "User");
  ASSERT_NE(panel->Edit(), nullptr);
  EXPECT_EQ(panel->Edit()->objectName(), "EditPanelUserEdit");
  EXPECT_EQ(panel->Edit()->text(), "");
  EXPECT_EQ(panel->Edit()->parentWidget(), panel);
  EXPECT_EQ(Owner(panel->Edit()), &owner) << "the edit belongs to the panel's owner";

  // The caption "User" came from the old name, so it follows the new one. The inner edit box is
  // renamed along with the panel: the panel's name plus "Edit".
  SetName(panel, "EditPanelName");
  EXPECT_EQ(panel->GetCaption(), "Name") << "the caption follows the name";
  EXPECT_EQ(panel->Edit()->objectName(), "EditPanelNameEdit");
}

TEST(LabelledPanelsTest, APanelOnAFormAdoptsTheControlPlacedOnIt) {
  const std::string name = TestFormName();
  WriteIniString("", name + "-Params", "EditType", "demo");
  TCtrlPanel* panel = nullptr;
  TCtrlPanel* empty = nullptr;
  TCtrlPanel* boxed = nullptr;
  TComboBox* combo = nullptr;
  TTestForm form(name, [&](TTestForm& f) {
    panel = new TCtrlPanel(&f, &f);
    SetName(panel, "EditType");
    panel->SetCaption("&Type");
    panel->Ini()->SetPropName("Text");
    // The form owns the combo box, but its parent is the panel, and that is what makes the panel
    // adopt it. It is given no name here; the panel adds the class's part "ComboBox" to its own
    // name.
    combo = new TComboBox(&f, panel);
    // The items have to exist before EndCreate loads the value, since a combo box that is not
    // editable can show only a text found among its items.
    combo->addItems({"exercise", "demo"});
    empty = new TCtrlPanel(&f, &f);
    SetName(empty, "EditNothing");
    boxed = new TCtrlPanel(&f, &f);
    SetName(boxed, "EditBox");
    auto* box = new TCheckBox(&f, boxed);
    box->setText("Box caption");
  });
  EXPECT_EQ(panel->GetControl(), combo);
  EXPECT_EQ(combo->objectName(), "EditTypeComboBox");
  EXPECT_EQ(panel->GetCaption(), "&Type") << "the caption set after the name stays";
  EXPECT_EQ(combo->currentText(), "demo") << "loaded through the property Text";

  // No inner control: both texts read empty and writes vanish.
  EXPECT_EQ(empty->GetControl(), nullptr);
  // Neither write may fail or be kept for a control that arrives later; the reads below give the
  // empty text.
  empty->SetText("x");
  empty->SetAsString("x");
  EXPECT_EQ(empty->GetText(), "");
  EXPECT_EQ(empty->GetAsString(), "");

  // A check box has no property Text, but its caption is its text.
  EXPECT_EQ(boxed->GetText(), "");
  // The two readers differ: GetText looks only for a property Text, while GetAsString asks the
  // control for its value as text, which for a plain check box is the caption.
  EXPECT_EQ(boxed->GetAsString(), "Box caption");

  // The inner control goes while its panel lives on. The panel has to drop its pointer, or the
  // next read would reach a deleted object.
  delete combo;
  EXPECT_EQ(panel->GetControl(), nullptr) << "a removed control is forgotten";
  EXPECT_EQ(panel->GetAsString(), "");
}

// A panel class of the program's own: its generic name "UrlPanel" is cut off its keys.
class TUrlPanel : public TEditPanel {
  Q_OBJECT

 public:
  using TEditPanel::TEditPanel;
};

TEST(LabelledPanelsTest, APanelDestroyedOnItsOwnSavesAsItself) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  TEditPanel* url = nullptr;
  TEditPanel* unchanged = nullptr;
  TEditPanel* changed = nullptr;
  TUrlPanel* home = nullptr;
  TTestForm form(name, [&](TTestForm& f) {
    // The panel is named before automatic saving is switched on. The pointer comes back as
    // TEditPanel, so the caller has to cast for the derived class, which is sound because it
    // created that very object.
    const auto add = [&f](TEditPanel* panel, const char* panelName) {
      SetName(panel, panelName);
      panel->Ini()->SetAutoSave(true);
      return panel;
    };
    url = add(new TEditPanel(&f, &f), "EditPanelURL");
    unchanged = add(new TEditPanel(&f, &f), "EditPanelPasswd");
    changed = add(new TEditPanel(&f, &f), "EditPanelPin");
    home = static_cast<TUrlPanel*>(add(new TUrlPanel(&f, &f), "UrlPanelHome"));
  });
  url->Edit()->setText("http://x");
  // The form stays alive and was not shown, so the value has to be written by the panel's own
  // destruction and not by the end of a window.
  delete url;
  EXPECT_EQ(Stored(section, "URL"), "http://x") << "the generic name is cut off";
  EXPECT_EQ(Stored(section, "EditPanelURL"), kNotStored);

  home->Edit()->setText("http://home");
  // While a base class's destructor runs, C++ no longer sees the object as its derived class. A
  // key worked out that late would miss the generic name "UrlPanel" and come out as
  // "UrlPanelHome", so it has to be settled earlier.
  delete home;
  EXPECT_EQ(Stored(section, "Home"), "http://home") << "a derived class's generic name is cut off too";

  unchanged->Edit()->setEchoMode(QLineEdit::Password);
  unchanged->Edit()->setText("secret");
  // Saving also makes the current text the base, so the deletion below finds no change.
  unchanged->Ini()->Save();
  const std::string scrambled = Stored(section, "Passwd");
  ASSERT_EQ(scrambled, unchanged->Scramble("secret"));
  delete unchanged;
  EXPECT_EQ(Stored(section, "Passwd"), scrambled) << "unchanged, so nothing is written";

  changed->Edit()->setEchoMode(QLineEdit::Password);
  changed->Edit()->setText("1234");
  // The scrambling depends on the panel's name, so the expected text has to be made before the
  // panel is deleted.
  const std::string expected = changed->Scramble("1234");
  delete changed;
  EXPECT_EQ(Stored(section, "Pin"), expected) << "a changed password is written scrambled";
}

TEST(LabelledPanelsTest, TheLabelsPlacementIsPublished) {
  TEditPanel panel;
  SetName(&panel, "EditCourse");
  // Qt's setProperty returns true only for a property the class declares. A misspelled name would
  // create a dynamic property and return false.
  EXPECT_TRUE(panel.setProperty("LAlign", int(alTop)));
  EXPECT_EQ(panel.LAlign(), alTop);
  EXPECT_EQ(panel.property("LAlign").toInt(), int(alTop));
  panel.setProperty("LAlign", int(alClient));
  // Both alClient and the out-of-range 99 are ignored without an error, and the earlier alTop
  // stays.
  panel.setProperty("LAlign", 99);
  EXPECT_EQ(panel.LAlign(), alTop) << "no edge, no change";

  EXPECT_EQ(panel.property("LAlignment").toInt(), int(taLeftJustify));
  EXPECT_TRUE(panel.setProperty("LAlignment", int(taCenter)));
  EXPECT_EQ(panel.LAlignment(), taCenter);
  panel.setProperty("LAlignment", -1);
  EXPECT_EQ(panel.LAlignment(), taCenter);

  // Found by name, though they hold no text.
  for (const char* property : {"LAlign", "LAlignment"}) {
    // The fallback "absent" is meant for a property that does not exist. The empty answer says
    // that this one was found but has no text to give.
    EXPECT_EQ(GetStrPropByName(&panel, property, "absent"), "") << property;
    // True means only that the name was found. The value is not applied, as the unchanged alTop
    // below shows.
    EXPECT_TRUE(SetStrPropByName(&panel, property, "2")) << property;
  }
  EXPECT_EQ(panel.LAlign(), alTop);
}

TEST(LabelledPanelsTest, OnlyEdgeAlignmentsMoveTheLabel) {
  struct Case {
    // A new panel has its label on the left. An alignment that names no edge is ignored, so
    // alClient and alNone both end as alLeft.
    TAlign set;
    TAlign result;
  } cases[] = {
      {alClient, alLeft}, {alNone, alLeft}, {alTop, alTop}, {alRight, alRight}, {alBottom, alBottom}};
  for (const Case& c : cases) {
    TEditPanel panel;
    SetName(&panel, "EditCourse");
    panel.SetLabelWidth(100);
    panel.resize(300, 60);
    panel.SetLAlign(c.set);
    EXPECT_EQ(panel.LAlign(), c.result) << "set " << c.set;
    panel.show();
    // Layout work is carried out through events, so they are processed before any geometry is
    // read.
    QApplication::processEvents();
    const QRect label = panel.LabelHolder()->geometry();
    const QRect edit = panel.Edit()->geometry();
    switch (c.result) {
      case alLeft:
        EXPECT_EQ(label.width(), 100) << "set " << c.set;
        EXPECT_LT(label.right(), edit.left()) << "set " << c.set;
        break;
      case alRight:
        EXPECT_GT(label.left(), edit.right());
        break;
      case alTop:
        // The label width of 100 has no say when the label is on top; there it is the height that
        // is fixed, at 18.
        EXPECT_EQ(label.height(), 18);
        EXPECT_LT(label.bottom(), edit.top());
        break;
      // Of the results in the table only alBottom gets here.
      default:
        EXPECT_GT(label.top(), edit.bottom());
    }
  }
}

TEST(LabelledPanelsTest, ACaptionLongerThanTheLabelWidthIsShownWhole) {
  struct Case {
    const char* caption;
    // Zero keeps the default font. The large sizes make even the short "&Course" outgrow its
    // label: at 30 points in width, and at 40 points on top in height.
    int pointSize;
    TAlign align;
  } cases[] = {
      {"Kotisivujesi juuri", 0, alLeft},
      {"Prev&iew command", 0, alRight},
      {"&Course", 30, alLeft},
      {"&Course", 40, alTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TEditPanel panel;
    SetName(&panel, "EditCourse");
    // The narrow width is set before the caption and the font, so the label has to measure again
    // after each later change and not only when the width is set.
    panel.SetLabelWidth(30);
    panel.SetLAlign(c.align);
    panel.SetCaption(c.caption);
    if (c.pointSize) {
      QFont font = panel.font();
      font.setPointSize(c.pointSize);
      panel.setFont(font);
    }
    panel.resize(400, 120);
    panel.show();
    QApplication::processEvents();
    // With this flag the ampersand is not measured as a character, matching how the label draws
    // it.
    const QSize text = panel.LabelHolder()->fontMetrics().size(Qt::TextShowMnemonic, c.caption);
    EXPECT_GE(panel.LabelHolder()->contentsRect().width(), text.width());
    EXPECT_GE(panel.LabelHolder()->contentsRect().height(), text.height());
    EXPECT_EQ(panel.GetLabelWidth(), 30) << "the designed width stays what it was set to";
  }
  TEditPanel narrow;
  SetName(&narrow, "EditUser");
  narrow.SetCaption("&User");
  narrow.SetLabelWidth(100);
  // The panel was not shown and no events were processed, so the width has to be right as soon as
  // it is set.
  EXPECT_EQ(narrow.LabelHolder()->width(), 100) << "a short caption keeps the designed width";
}

TEST(LabelledPanelsTest, TheCaptionsAcceleratorFocusesTheInnerControl) {
  TEditPanel* course = nullptr;
  TEditPanel* user = nullptr;
  TTestForm form(TestFormName(), [&](TTestForm& f) {
    course = new TEditPanel(&f, &f);
    SetName(course, "EditCourse");
    course->SetLabelWidth(100);
    course->SetCaption("&Course");
    user = new TEditPanel(&f, &f);
    SetName(user, "EditUser");
    user->SetCaption("&User");
    // The form has no layout, so without this move both panels would lie at the same place.
    user->move(0, 40);
    f.resize(300, 100);
  });
  form.show();
  form.activateWindow();
  // Accelerators work only in the active window. If activation fails, the test stops here and does
  // not blame the panels.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // The focus starts on the other panel, so its arrival at the course box can only come from the
  // accelerator. The second key press checks the opposite direction.
  user->Edit()->setFocus();
  ASSERT_TRUE(user->Edit()->hasFocus());
  QTest::keyClick(user->Edit(), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(course->Edit()->hasFocus());
  QTest::keyClick(course->Edit(), Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(user->Edit()->hasFocus());
}

// "Pa&sswd" and "&Save" on one dialog: each press of Alt+S goes to the next of them, and the
// button's turn presses it, as its own accelerator does when no other shares it.
TEST(LabelledPanelsTest, ASharedAcceleratorReachesEachTargetInTurnButtonsIncluded) {
  TEditPanel* passwd = nullptr;
  TEditPanel* hidden = nullptr;
  TButton* save = nullptr;
  TTestForm form(TestFormName(), [&](TTestForm& f) {
    auto* layout = new QVBoxLayout(&f);
    passwd = new TEditPanel(&f, &f);
    SetName(passwd, "EditPasswd");
    passwd->SetCaption("Pa&sswd");
    hidden = new TEditPanel(&f, &f);
    SetName(hidden, "EditSecret");
    hidden->SetCaption("&Secret");
    // Hidden explicitly before the form is shown, it stays hidden when the form appears. It also
    // claims Alt+S, so it would take turns if hidden panels were counted.
    hidden->hide();
    save = new TButton(&f, &f);
    save->setText("&Save");
    layout->addWidget(passwd);
    layout->addWidget(hidden);
    layout->addWidget(save);
  });
  int clicks = 0;
  QObject::connect(save, &TButton::Clicked, [&] { ++clicks; });
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  std::vector<std::string> reached;
  // Four presses over two targets give each of them two turns. If the hidden panel counted as a
  // third, these numbers would not come out.
  for (int press = 0; press < 4; ++press) {
    const int before = clicks;
    // After clearFocus no widget may have the focus, and the key is then sent to the form itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_S,
                    Qt::AltModifier);
    // The click is tested first because the edit box may still hold the focus from an earlier turn
    // when the button is pressed.
    if (clicks > before)
      reached.push_back("Save");
    else if (passwd->Edit()->hasFocus())
      reached.push_back("Passwd");
    else
      reached.push_back("other");
    // Without this, focus left over from an earlier turn could pass for a fresh arrival at the
    // edit box on the next press.
    if (clicks > before) passwd->Edit()->clearFocus();
  }
  EXPECT_EQ(std::count(reached.begin(), reached.end(), "Save"), 2);
  EXPECT_EQ(std::count(reached.begin(), reached.end(), "Passwd"), 2);
  // The counts alone would also accept two presses of Save followed by two visits to the edit box.
  EXPECT_NE(reached[0], reached[1]) << "in turn";
  EXPECT_FALSE(hidden->Edit()->hasFocus()) << "a hidden panel takes no turn";
}

TEST(LabelledPanelsTest, APasswordIsStoredScrambledAndShownPlain) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  // The returned function keeps a reference to the caller's pointer and fills it in when the form
  // is built, so that variable has to outlive the form's construction.
  const auto build = [](TEditPanel*& panel) {
    return [&panel](TTestForm& f) {
      panel = new TEditPanel(&f, &f);
      SetName(panel, "EditPanelPasswd");
      panel->Ini()->SetAutoSave(true);
    };
  };
  TEditPanel* panel = nullptr;
  {
    TTestForm form(name, build(panel));
    // The box is masked after the form has loaded and before the text is set. Nothing is in the
    // store until the block ends and the form goes.
    panel->Edit()->setEchoMode(QLineEdit::Password);
    panel->Edit()->setText("salainen 12");
  }
  const std::string stored = Stored(section, "Passwd");
  EXPECT_NE(stored, "salainen 12");
  {
    TTestForm form(name, build(panel));
    // Scrambling is its own inverse, so applying it to the stored text gives the plain one. This
    // works here because both panels have the same name.
    EXPECT_EQ(panel->Scramble(stored), "salainen 12");
    panel->Edit()->setEchoMode(QLineEdit::Password);
    // The box is masked by now, so this second load has to unscramble the stored text again and
    // show it plain.
    LoadAll(&form, "");
    EXPECT_EQ(panel->Edit()->text(), "salainen 12");
  }
}

// The orders in which a form can build and mask a password panel. A panel built in a form's
// constructor gets its edit box only when the form is complete, and loads it then, so a form
// can mask that box only after its value has loaded.
enum class TMaskOrder {
  EditMadeAtTheEnd,     // the panel's own edit box, masked once the form is complete
  OwnEditMaskedFirst,   // the form's own edit box, masked while the form is built
  OwnEditMaskedLater,   // the form's own edit box, loaded, then masked
  MaskedThenShownPlain  // masked, then shown in plain text ("show the password")
};

// A form with one password panel, masked as the order says, and shown.
struct TPasswordForm {
  TPasswordForm(const std::string& name, TMaskOrder order, QLineEdit::EchoMode mode) {
    form = std::make_unique<TTestForm>(name, [&](TTestForm& f) {
      panel = new TEditPanel(&f, &f);
      SetName(panel, "EditPanelPasswd");
      panel->Ini()->SetAutoSave(true);
      // No edit box is placed on the panel here, so the panel makes its own when the form is
      // completed.
      if (order == TMaskOrder::EditMadeAtTheEnd) return;
      auto* edit = new TEdit(&f, panel);
      // Of the four orders, this is the only one in which the box is already masked when its value
      // loads.
      if (order == TMaskOrder::OwnEditMaskedFirst) edit->setEchoMode(mode);
    });
    // In the order without an edit box of the form's own, panel->Edit() has nothing to offer
    // before this point. The other two orders that come here mask a box that has already loaded.
    if (order != TMaskOrder::OwnEditMaskedFirst) panel->Edit()->setEchoMode(mode);
    form->show();
    // From here on the box looks like an ordinary one, and the tests type into it and destroy it
    // in that state. That it was masked once has to be enough for its text to be stored scrambled.
    if (order == TMaskOrder::MaskedThenShownPlain) panel->Edit()->setEchoMode(QLineEdit::Normal);
  }
  TEditPanel* panel = nullptr;
  std::unique_ptr<TTestForm> form;
};

TEST(LabelledPanelsTest, AMaskedBoxNeverWritesItsTextUnscrambled) {
  const std::pair<TMaskOrder, const char*> orders[] = {
      {TMaskOrder::EditMadeAtTheEnd, "edit box made at the end"},
      {TMaskOrder::OwnEditMaskedFirst, "own edit box masked first"},
      {TMaskOrder::OwnEditMaskedLater, "own edit box masked after loading"},
      {TMaskOrder::MaskedThenShownPlain, "masked, then shown plain"},
  };
  const std::pair<QLineEdit::EchoMode, const char*> modes[] = {
      {QLineEdit::Password, "Password"},
      {QLineEdit::PasswordEchoOnEdit, "PasswordEchoOnEdit"},
      {QLineEdit::NoEcho, "NoEcho"},
  };
  for (const auto& [order, orderName] : orders) {
    for (const auto& [mode, modeName] : modes) {
      SCOPED_TRACE(std::string(orderName) + ", " + modeName);
      // Each of the twelve combinations gets its own form name, so it starts with nothing stored.
      // The three forms built below share that name and act as three runs of the program.
      const std::string name = TestFormName();
      const std::string section = name + "-Params";
      std::string scrambled;
      {
        TPasswordForm form(name, order, mode);
        QTest::keyClicks(form.panel->Edit(), "salainen");
        // The expected text is computed while the panel exists; the write itself happens at the
        // end of the block.
        scrambled = form.panel->Scramble("salainen");
      }
      ASSERT_NE(scrambled, "salainen");
      EXPECT_EQ(Stored(section, "Passwd"), scrambled) << "typed, then written when the window went";
      {
        TPasswordForm form(name, order, mode);
        EXPECT_EQ(form.panel->Edit()->text().toStdString(), "salainen")
            << "loaded, the box holds the plain text";
      }
      // Scrambling twice gives the plain text, so a save that scrambled the loaded value once too
      // often or not at all would show here as "salainen".
      EXPECT_EQ(Stored(section, "Passwd"), scrambled) << "unchanged, it stays as it was";
      {
        TPasswordForm form(name, order, mode);
        // The cursor is put at the end so that the digits are appended to the loaded text.
        QTest::keyClick(form.panel->Edit(), Qt::Key_End);
        QTest::keyClicks(form.panel->Edit(), "12");
        // PasswordEchoOnEdit starts an edit on an empty box.
        const std::string typed = form.panel->Edit()->text().toStdString();
        // The box is asked for its present echo mode instead of using the loop's mode. A box
        // masked with PasswordEchoOnEdit and then shown plain is in Normal mode, so typing gives
        // "salainen12" there and not "12".
        EXPECT_EQ(typed,
                  form.panel->Edit()->echoMode() == QLineEdit::PasswordEchoOnEdit ? "12" : "salainen12");
        scrambled = form.panel->Scramble(typed);
      }
      EXPECT_EQ(Stored(section, "Passwd"), scrambled) << "a changed password is written scrambled";
    }
  }
}

TEST(LabelledPanelsTest, ScrambleTwiceGivesTheTextBack) {
  TEditPanel panel;
  SetName(&panel, "EditPanelPasswd");
  // The texts cover the empty case, characters of several bytes, which must survive a change made
  // to the raw string, and 219 characters, so that the key has to be used more than once.
  const std::string texts[] = {"", "abc", "0123456789 !?", "ääkköset € 😀",
                               std::string(200, 'x') + "longer than the key"};
  for (const std::string& text : texts) {
    const std::string scrambled = panel.Scramble(text);
    // The empty text has nothing to scramble, so it cannot be expected to differ from its result.
    if (!text.empty()) {
      EXPECT_NE(scrambled, text) << text;
    }
    EXPECT_EQ(panel.Scramble(scrambled), text) << text;
  }
  TEditPanel other;
  SetName(&other, "PanelOther");
  // It follows that a password stored by one panel cannot be read by a panel of another name, so
  // renaming a password panel makes its stored value unreadable.
  EXPECT_NE(other.Scramble("abc"), panel.Scramble("abc")) << "the panel's name is part of the key";
}

TEST(LabelledPanelsTest, CaptionAfterRenameCases) {
  TCheckBox checkBox;  // class part "CheckBox"
  TCtrlPanel ctrlPanel;
  TEditPanel editPanel;
  // Two rules are at work. If the old name ends in the caption, the part before it is looked for
  // at the start of the new name and cut off. Otherwise the class's own part is removed:
  // "CtrlPanelCourse" gives "Course", and the caption "EditPanelZ" gives "Z" whatever the new name
  // is. When neither fits, the caption stays.
  struct Case {
    const QObject* control;
    const char* newName;
    const char* oldName;
    const char* caption;
    const char* expected;
  } cases[] = {
      {&checkBox, "CBShowAll", "CBShow", "Show", "ShowAll"},
      {&checkBox, "XShowAll", "CBShow", "Show", "Show"},
      {&checkBox, "cbShowAll", "CBSHOW", "show", "ShowAll"},  // letter case ignored
      {&checkBox, "CBShowAll", "ShowCB", "Show", "Show"},     // the caption must end the old name
      {&checkBox, "CBAll", "Show", "Show", "Show"},           // nothing before the caption
      {&ctrlPanel, "CtrlPanelCourse", "", "", "Course"},
      {&ctrlPanel, "EditCourse", "", "", ""},
      {&editPanel, "EditPanelUser", "", "", "User"},
      {&editPanel, "EditX", "EditY", "EditPanelZ", "Z"},
      {&editPanel, "EditX", "EditY", "Other", "Other"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionAfterRename(c.control, c.newName, c.oldName, c.caption), c.expected)
        << c.oldName << "/" << c.caption << " -> " << c.newName;

  // The marker text shows that a failed call leaves the output alone. An empty prefix fails, and
  // so does one longer than the text.
  std::string rest = "untouched";
  EXPECT_FALSE(StripPrefix("", "Edit", rest));
  EXPECT_FALSE(StripPrefix("EditPanel", "Edit", rest));
  EXPECT_EQ(rest, "untouched");
  // Letter case is ignored in the comparison, but the remainder keeps its own: "cb" taken from
  // "CBShow" leaves "Show".
  EXPECT_TRUE(StripPrefix("cb", "CBShow", rest));
  EXPECT_EQ(rest, "Show");
  EXPECT_TRUE(StripPrefix("x", "x" + std::string(300, 'y'), rest));
  // Of the 300 letters behind the prefix only 200 are handed back, so the remainder is cut and the
  // call still succeeds.
  EXPECT_EQ(rest.size(), 200u);
}

}  // namespace

#include "LabelledPanelsTest.moc"
