// Property persistence on real forms: values that survive a restart, the keys and sections
// they live under, and the whole-form operations, against the real store in a temporary folder.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "kit/EditDouble.h"
#include "kit/IniControls.h"
#include "kit/IniSave.h"
#include "kit/LabelledPanels.h"
#include "kit/WindowPlacement.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// The settings a small dialog keeps: an edit box, a check box, three labelled panels (one on
// a frame, one holding a numeric edit) and the placement.
struct TSettingsForm {
  // These pointers only refer to controls that live and die with the form. They must not be used
  // once form has been reset.
  TEditIni* edit = nullptr;
  TCheckBoxIni* check = nullptr;
  TEditPanel* panel = nullptr;
  TFrame* frame = nullptr;
  TEditPanel* framePanel = nullptr;
  TCtrlPanel* numberPanel = nullptr;
  TEditDouble* number = nullptr;
  TSavePos* savePos = nullptr;
  // Destroying the struct destroys the form, and with it come the final saves. The tests use the
  // end of a block as the end of a program run.
  std::unique_ptr<TTestForm> form;

  explicit TSettingsForm(const std::string& name) {
    // The lambda runs inside TTestForm's constructor, before the member form has been assigned. It
    // has to work through f, because form is still null here.
    form = std::make_unique<TTestForm>(name, [this](TTestForm& f) {
      auto* layout = new QVBoxLayout(&f);
      edit = new TEditIni(&f, &f);
      SetName(edit, "EditFileFont");
      check = new TCheckBoxIni(&f, &f);
      SetName(check, "CBViewToolbar");
      panel = new TEditPanel(&f, &f);
      SetName(panel, "EditCourse");
      // The edit box and the check box save without being told to, but a panel has to have
      // automatic saving switched on, or its text would not be written when the window goes.
      panel->Ini()->SetAutoSave(true);
      frame = new TFrame(&f, &f);
      SetName(frame, "SubFrame");
      // The frame is both owner and parent, and being owned by it is what gives the key its
      // "SubFrame." prefix.
      framePanel = new TEditPanel(frame, frame);
      SetName(framePanel, "EditUser");
      framePanel->Ini()->SetAutoSave(true);
      numberPanel = new TCtrlPanel(&f, &f);
      SetName(numberPanel, "EditDemoNr");
      numberPanel->Ini()->SetAutoSave(true);
      // The number is owned by the form but sits on the panel, which adopts it and names it. It
      // gets no name and no settings of its own here, since the panel does the loading and saving.
      number = new TEditDouble(&f, numberPanel);
      savePos = new TSavePos(&f);
      SetName(savePos, "SavePos1");
      // The frame's panel and the numeric edit are left out because they already sit on widgets in
      // this list.
      for (QWidget* w : std::initializer_list<QWidget*>{edit, check, panel, frame, numberPanel})
        layout->addWidget(w);
      // A stored placement has to win over this designed one. The restart test therefore sets a
      // different rectangle, 70, 80, 300, 220, and expects that one back.
      f.setGeometry(50, 60, 320, 240);
    });
  }
};

TEST(IniSaveTest, ValuesAndPlacementSurviveARestart) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  std::string placement;
  {
    TSettingsForm s(name);
    s.form->show();
    s.edit->setText("Courier;10;1;$0");
    s.check->setChecked(true);
    s.panel->Edit()->setText("ohj1");
    s.framePanel->Edit()->setText("anna");
    s.number->SetValue(12.5);
    s.form->setGeometry(70, 80, 300, 220);
    // The text is taken while the form still exists, to be compared later with what its
    // destruction wrote.
    placement = PlacementToText(s.form.get());
    // Edit and check box write at once; the panels only when their window goes.
    EXPECT_EQ(Stored(section, "EditFileFont"), "Courier;10;1;$0");
    EXPECT_EQ(Stored(section, "CBViewToolbar"), "1");
    EXPECT_EQ(Stored(section, "EditCourse"), kNotStored);
  }
  EXPECT_EQ(Stored(section, "EditCourse"), "ohj1");
  EXPECT_EQ(Stored(section, "SubFrame.EditUser"), "anna") << "the frame's name goes in front";
  // The expected text goes through FloatText, so the check does not depend on how 12.5 is spelled
  // in the store.
  EXPECT_EQ(Stored(section, "EditDemoNr"), FloatText(12.5).toStdString());
  // The placement is kept apart from the other values: its section is "Pos" and the form's name is
  // the key.
  EXPECT_EQ(Stored("Pos", name), placement);

  // The same form name leads to the same sections, so this second form stands for the next start
  // of the program. The control values are there as soon as it is built; the geometry is checked
  // once it is shown.
  TSettingsForm again(name);
  EXPECT_EQ(again.edit->text(), "Courier;10;1;$0");
  EXPECT_TRUE(again.check->isChecked());
  EXPECT_EQ(again.panel->Edit()->text(), "ohj1");
  EXPECT_EQ(again.framePanel->Edit()->text(), "anna");
  EXPECT_EQ(again.number->objectName(), "EditDemoNrEditDouble");
  EXPECT_EQ(again.number->GetValue(), 12.5);
  again.form->show();
  EXPECT_EQ(again.form->geometry(), QRect(70, 80, 300, 220));
}

TEST(IniSaveTest, LoadingWritesNothingBack) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  PutMachineWide(section, "EditFileFont", "Arial");
  // The box takes 7 as grayed, which it would write as "2". Comparing that with the raw stored
  // text would look like a change and cause a write when the form goes, so the loaded state itself
  // has to count as the base.
  PutMachineWide(section, "CBViewToolbar", "7");
  PutMachineWide(section, "EditCourse", "ohj2");
  PutMachineWide("Pos", name, "10,20,200,100");
  {
    TSettingsForm s(name);
    EXPECT_EQ(s.edit->text(), "Arial");
    EXPECT_EQ(s.check->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(s.panel->Edit()->text(), "ohj2");
    // The form is not shown in this test, yet the stored placement has already replaced the one
    // set while building.
    EXPECT_EQ(PlacementToText(s.form.get()), "10,20,200,100");
    for (const char* key : {"EditFileFont", "CBViewToolbar", "EditCourse"})
      EXPECT_EQ(StoredForUser(section, key), kNotStored) << key;
  }
  // Destroyed unchanged: only the placement is written, as it always is.
  for (const char* key : {"EditFileFont", "CBViewToolbar", "EditCourse", "SubFrame.EditUser"})
    EXPECT_EQ(StoredForUser(section, key), kNotStored) << key;
  // The value was put only in the machine-wide source, so finding it here proves that the
  // placement is written even when nothing moved.
  EXPECT_EQ(StoredForUser("Pos", name), "10,20,200,100");
}

TEST(IniSaveTest, RememberAllMovesTheBaseAndRestoreAllPutsItBack) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  PutMachineWide(section, "EditCourse", "ohj1");
  PutMachineWide(section, "SubFrame.EditUser", "anna");
  {
    TSettingsForm s(name);
    s.panel->Edit()->setText("ohj2");
    // The current values become the base that later changes are measured against. For the course
    // panel the base moves from "ohj1" to "ohj2"; for the user panel it stays "anna".
    RememberAll(s.form.get(), "");  // the dialog is shown again
    s.framePanel->Edit()->setText("bert");
    RestoreAll(s.form.get(), "");
    EXPECT_EQ(s.panel->Edit()->text(), "ohj2") << "restores the remembered value";
    EXPECT_EQ(s.framePanel->Edit()->text(), "anna") << "reached through the frame";
  }
  // A consequence to keep in mind: text changed before RememberAll is not written by the final
  // save unless it changes again or is saved explicitly.
  EXPECT_EQ(StoredForUser(section, "EditCourse"), kNotStored) << "the earlier edit counts as unchanged";
  EXPECT_EQ(StoredForUser(section, "SubFrame.EditUser"), kNotStored) << "the restored value is unchanged";
}

// A frame class built in code, like the wizard's pages: persistent controls with designed
// values, then EndCreate, wherever and whenever the frame is built.
class TSettingsFrame : public TFrame {
 public:
  // Despite its name, loadingSeen collects the components that were not loading when asked, so an
  // empty list is the wanted result.
  TSettingsFrame(QObject* owner, QWidget* parent, std::vector<std::string>& loadingSeen)
      : TFrame(owner, parent) {
    SetName(this, "SubFrame");
    edit = new TEditIni(this, this);
    SetName(edit, "EditFileFont");
    // The edit box saves each change at once, so without the loading state this line would write
    // "designed" over the stored value before it had been read.
    edit->setText("designed");
    check = new TCheckBoxIni(this, this);
    SetName(check, "CBViewToolbar");
    check->setChecked(true);
    panel = new TEditPanel(this, this);
    SetName(panel, "EditCourse");
    panel->Ini()->SetAutoSave(true);
    // The question is asked before EndCreate, and for the frame itself as well as its three
    // controls. After that call the frame no longer counts as loading.
    for (QObject* c : std::initializer_list<QObject*>{this, edit, check, panel})
      if (!IsLoading(c)) loadingSeen.push_back(ComponentName(c));
    // This has to come last, when the controls are named and have their designed values. For a
    // frame added to a finished form no later EndCreate follows, so this call must bring the
    // stored values in.
    EndCreate();
  }
  // These initialisers run before the constructor's body, so they do not wipe the pointers it
  // sets.
  TEditIni* edit = nullptr;
  TCheckBoxIni* check = nullptr;
  TEditPanel* panel = nullptr;
};

// Built inside its form's construction or after it, a frame is loading until it is complete:
// designed values are not written over the stored ones, and the stored ones come back.
TEST(IniSaveTest, AFrameLoadsWhileItIsBuiltWheneverItIsBuilt) {
  for (const bool inConstruction : {true, false}) {
    SCOPED_TRACE(inConstruction ? "built in the form's construction" : "built after the form is complete");
    const std::string name = TestFormName();
    const std::string section = name + "-Params";
    PutMachineWide(section, "SubFrame.EditFileFont", "Arial");
    PutMachineWide(section, "SubFrame.CBViewToolbar", "0");
    PutMachineWide(section, "SubFrame.EditCourse", "ohj1");
    // The list is declared outside the form's block and made anew for each pass, so a finding from
    // one pass cannot spoil the other.
    std::vector<std::string> notLoading;
    TSettingsFrame* frame = nullptr;
    {
      TTestForm form(name, [&](TTestForm& f) {
        if (inConstruction) frame = new TSettingsFrame(&f, &f, notLoading);
      });
      if (!inConstruction) frame = new TSettingsFrame(&form, &form, notLoading);
      EXPECT_EQ(notLoading, std::vector<std::string>{}) << "everything is loading while the frame is built";
      EXPECT_FALSE(IsLoading(frame));
      EXPECT_EQ(frame->edit->text().toStdString(), "Arial");
      EXPECT_FALSE(frame->check->isChecked());
      EXPECT_EQ(frame->panel->Edit()->text().toStdString(), "ohj1");
      for (const char* key : {"SubFrame.EditFileFont", "SubFrame.CBViewToolbar", "SubFrame.EditCourse"})
        EXPECT_EQ(StoredForUser(section, key), kNotStored) << key << ": nothing written while loading";
      frame->edit->setText("Courier");
      EXPECT_EQ(StoredForUser(section, "SubFrame.EditFileFont"), "Courier") << "complete, it saves";
      // Unlike the edit box, the panel writes only at the end, so its value is checked after the
      // block. The form was not shown, and the save still has to happen.
      frame->panel->Edit()->setText("ohj2");
    }
    EXPECT_EQ(StoredForUser(section, "SubFrame.EditCourse"), "ohj2");
    // The box was designed checked but loaded "0" and was not touched again. Taking the designed
    // state as the base would make it look changed.
    EXPECT_EQ(StoredForUser(section, "SubFrame.CBViewToolbar"), kNotStored);
  }
}

// Three panels without automatic saving: two under the read order "P" (one on a frame), one
// under the default read order.
struct TFilterForm {
  TEditPanel* p = nullptr;
  TEditPanel* u = nullptr;
  TEditPanel* framed = nullptr;
  std::unique_ptr<TTestForm> form;

  explicit TFilterForm(const std::string& name) {
    form = std::make_unique<TTestForm>(name, [this](TTestForm& f) {
      p = new TEditPanel(&f, &f);
      SetName(p, "EditPasswd");
      // This selects the read order through which the panel loads and saves. SaveAll and LoadAll
      // match their filter against the same name.
      p->Ini()->SetIniName("P");
      u = new TEditPanel(&f, &f);
      SetName(u, "EditPath");
      auto* frame = new TFrame(&f, &f);
      SetName(frame, "SubFrame");
      framed = new TEditPanel(frame, frame);
      SetName(framed, "EditMode");
      // The matching panel on the frame makes sure that a filtered operation also descends into
      // frames.
      framed->Ini()->SetIniName("P");
    });
  }
};

TEST(IniSaveTest, SaveAllAndLoadAllWithAFilterTouchOnlyItsObjects) {
  const std::string name = TestFormName();
  const std::string section = name + "-Params";
  TFilterForm f(name);
  f.p->SetAsString("secret");
  f.u->SetAsString("/home/anna");
  f.framed->SetAsString("ftp");
  // The filter decides which objects take part, and each is written through its own read order.
  // That is why the two hits are looked up under "P" and the miss under the default order.
  SaveAll(f.form.get(), "P");
  EXPECT_EQ(Stored(section, "EditPasswd", "P"), "secret");
  EXPECT_EQ(Stored(section, "SubFrame.EditMode", "P"), "ftp");
  EXPECT_EQ(Stored(section, "EditPath"), kNotStored);

  // All three stored values are changed behind the form's back, so after the filtered load a
  // control still holding its old text was demonstrably left alone.
  WriteIniString("P", section, "EditPasswd", "other");
  WriteIniString("P", section, "SubFrame.EditMode", "copy");
  WriteIniString("", section, "EditPath", "/tmp");
  LoadAll(f.form.get(), "P");
  EXPECT_EQ(f.p->GetAsString(), "other");
  EXPECT_EQ(f.framed->GetAsString(), "copy");
  EXPECT_EQ(f.u->GetAsString(), "/home/anna");
  EXPECT_EQ(f.p->Ini()->Remembered(), "other") << "loading moves the base";

  // The path still stood at "/tmp" in the store, so this also shows the control's value replacing
  // a newer stored one.
  SaveAll(f.form.get(), "");
  EXPECT_EQ(Stored(section, "EditPath"), "/home/anna") << "no filter takes them all";
}

TEST(IniSaveTest, KeysAndSectionsComeFromTheComponentTree) {
  // The key is what follows the generic name, wherever that stands: "MyEditIniBox" gives "Box".
  // The name stays whole if nothing would remain, as for "CBDiffEmail", or only a digit, as for
  // "EditIni1".
  struct Case {
    const char* name;
    bool onFrame;
    // An empty generic name is not the same as the default: it also drops the frame's prefix, so
    // "EditX" on the frame resolves to "EditX" and not to "SubFrame.EditX".
    const char* genName;  // null: the class's default
    // When set, this replaces the whole key, the frame's prefix included.
    const char* saveName;
    const char* key;
  } cases[] = {
      {"EditCourse", false, "EditPanel", "", "EditCourse"},
      {"EditPanelWWW", false, "EditPanel", "", "WWW"},
      {"EditIni1", false, nullptr, "", "EditIni1"},
      {"CBDiffEmail", false, "CBDiffEmail", "", "CBDiffEmail"},
      {"EditX", true, nullptr, "", "SubFrame.EditX"},
      {"EditX", true, "", "", "EditX"},
      {"EditX", true, nullptr, "FormOptions", "FormOptions"},
      {"MyEditIniBox", false, nullptr, "", "Box"},
      {"", false, nullptr, "", ""},
  };
  TTestForm form("FormKeys", [](TTestForm&) {});
  auto* frame = new TFrame(&form, &form);
  SetName(frame, "SubFrame");
  for (const Case& c : cases) {
    // Only the owner differs between the cases; the parent widget is the form in each of them. The
    // prefix therefore follows ownership and not where the control sits on screen.
    auto* edit = new TEditIni(c.onFrame ? static_cast<QObject*>(frame) : &form, &form);
    SetName(edit, c.name);
    if (c.genName) edit->Ini()->SetGenName(c.genName);
    edit->Ini()->SetSaveName(c.saveName);
    EXPECT_EQ(edit->Ini()->ResolveKey(), c.key) << c.name << " / " << (c.genName ? c.genName : "default");
    EXPECT_EQ(edit->Ini()->ResolveSection(), "FormKeys-Params") << c.name << ": the nearest form names it";
    // Several cases use the name "EditX", so each edit box goes before the next one is built.
    delete edit;
  }

  TIniSave loose(nullptr);
  EXPECT_EQ(loose.ResolveSection(), "") << "no owner, no section";
  // The dash is the read order that switches persistence off, so an object without an owner
  // neither loads nor saves.
  EXPECT_EQ(loose.ResolveIniName(), "-");
  TEditIni ownerless;
  EXPECT_EQ(ownerless.Ini()->ResolveSection(), "") << "a component without owner has no form";
  EXPECT_EQ(ownerless.Ini()->GenName(), "EditIni");
  EXPECT_FALSE(ownerless.Ini()->IsGenNameStored());
  EXPECT_TRUE(ownerless.Ini()->IsPropNameStored()) << "TEditIni binds Text";
}

TEST(IniSaveTest, EitherDashSwitchesPersistenceOff) {
  // Each case puts a bait where a leak of its settings would land: for the section "-", the
  // section "-" itself; for the read order "-", the default read order. The last case, with
  // persistence on, shows that the bait is where loading and saving really go.
  struct Case {
    const char* iniName;
    const char* iniSection;
    const char* baitOrder;
    const char* baitSection;  // null: the form's own section
    bool persists;
  } cases[] = {
      {"P", "-", "P", "-", false},
      {"-", "", "", nullptr, false},
      {"P", "", "P", nullptr, true},
  };
  for (const Case& c : cases) {
    const std::string name = TestFormName();
    const std::string section = c.baitSection ? c.baitSection : name + "-Params";
    const std::string label = std::string(c.iniName) + "/" + c.iniSection;
    WriteIniString(c.baitOrder, section, "EditOff", "bait");
    // The later checks compare against the bait, so a case in which it did not land is stopped
    // here.
    ASSERT_EQ(Stored(section, "EditOff", c.baitOrder), "bait") << label;
    TEditIni* edit = nullptr;
    TTestForm form(name, [&](TTestForm& f) {
      edit = new TEditIni(&f, &f);
      SetName(edit, "EditOff");
      edit->setText("designed");
      // Both settings are made while the form is built, because loading happens at its end. Set
      // later, they would come after a load through the default order and section.
      edit->Ini()->SetIniName(c.iniName);
      edit->Ini()->SetIniSection(c.iniSection);
    });
    // A dash in the section is enough: "P" with the section "-" resolves to the read order "-" as
    // well.
    EXPECT_EQ(edit->Ini()->ResolveIniName(), c.persists ? c.iniName : "-") << label;
    EXPECT_EQ(edit->text(), c.persists ? "bait" : "designed") << label << ": loaded";
    edit->setText("typed");  // saved at once with AutoSave
    // Automatic saving has already had its chance in the line above. The explicit call checks that
    // this second way to the store is closed too.
    edit->Ini()->Save();
    EXPECT_EQ(Stored(section, "EditOff", c.baitOrder), c.persists ? "typed" : "bait") << label << ": saved";
  }
}

TEST(IniSaveTest, APropNameThatNamesNoTextPropertyAbsorbsEverything) {
  const std::string name = TestFormName();
  WriteIniString("", name + "-Params", "EditWrong", "stored");
  TTestForm form(name, [](TTestForm& f) {
    auto* edit = new TEditIni(&f, &f);
    SetName(edit, "EditWrong");
    // The lookup is sensitive to letter case: the edit box binds "Text", and "text" finds nothing.
    // Loading and reading then do nothing and report no error.
    edit->Ini()->SetPropName("text");  // Qt's spelling, not the kit's
    edit->setText("designed");
  });
  // The edit box is the only component the form was given, so it is at index 0. The cast is
  // unchecked and relies on that.
  auto* edit = static_cast<TEditIni*>(Component(&form, 0));
  EXPECT_EQ(edit->text(), "designed");
  EXPECT_EQ(edit->Ini()->GetAsString(), "");
}

}  // namespace
