// The options dialog: its two tabs of settings, the live preview and the per-course settings.
#include "options/OptionsForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/MessageBoxes.h"
#include "kit/PropertyAccess.h"
#include "kit/Validity.h"
#include "settings/IniReadOrder.h"

namespace {

constexpr int kLabelWidth = 100;
// The host part is a stand-in: an administrator sets the real address in the "M" ini file.
constexpr const char* kDefaultWwwUrl = "https://www.example.org/users/%USER%/%COURSE%/%PASSWD%";

// Must run before Place is used on the tab, since Place casts the tab's layout to this type
// without a check.
QVBoxLayout* TabLayout(QWidget* tab) {
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(3);
  return layout;
}

void Place(QWidget* tab, QWidget* w) {
  static_cast<QVBoxLayout*>(tab->layout())->addWidget(w);
}

// The width at which the edit box shows text whole, as its style frames it.
int FieldWidthFor(const QLineEdit* edit, const QString& text) {
  // The box keeps this much room beside its text on either side.
  constexpr int kInnerMargin = 2;
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QMargins margins = edit->textMargins();
  const QSize contents(
      edit->fontMetrics().horizontalAdvance(text) + 2 * kInnerMargin + margins.left() + margins.right() + 1,
      edit->fontMetrics().height());
  return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

TIniSave* IniOf(QObject* c) {
  return qobject_cast<TIniSave*>(GetObjectPropByName(c, "Ini"));
}

// The language choice. The entries read "Automatic" and each language's own name; the store
// holds "", "fi" or "en", the same whichever language the program speaks.
class TLanguagePanel : public TCtrlPanel {
 public:
  using TCtrlPanel::TCtrlPanel;

  std::string GetAsString() override {
    auto* box = qobject_cast<QComboBox*>(GetControl());
    return box ? ToStd(box->currentData().toString()) : std::string();
  }
  // A value that names no language chooses Automatic.
  void SetAsString(const std::string& value) override {
    if (auto* box = qobject_cast<QComboBox*>(GetControl()))
      box->setCurrentIndex(std::max(0, box->findData(ToQ(value))));
  }
};

// The address of an FTP transfer's hidden folder below the home page root.
std::string HomePageAddress(const std::string& root, const TMacroValues& values) {
  return ExpandMacros(root + "/%COURSE%/%PASSWD%", values);
}

}  // namespace

// A null panel, or one without an inner box, reads as empty text, so a template taken from it
// expands to nothing.
std::string PanelText(TEditPanel* panel) {
  return panel && panel->Edit() ? ToStd(panel->Edit()->text()) : std::string();
}

void SetPanelText(TEditPanel* panel, const std::string& text) {
  if (panel && panel->Edit()) panel->Edit()->setText(ToQ(text));
}

std::string StoredLanguageChoice() {
  return ReadIniString("", "FormOptions-Params", "EditLanguage", "");
}

TFormOptions::TFormOptions(QObject* owner, QWidget* parent) : TForm(owner, parent) {
  setObjectName("FormOptions");
  setWindowTitle(tr("Options"));
  resize(500, 420);

  auto* column = new QVBoxLayout(this);
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName("PageControl1");
  tabUser_ = new QWidget;
  tabUser_->setObjectName("TabUserOptions");
  tabAdmin_ = new QWidget;
  tabAdmin_->setObjectName("TabAdminOptions");
  TabLayout(tabUser_);
  TabLayout(tabAdmin_);
  pageControl_->addTab(tabUser_, tr("User options"));
  pageControl_->addTab(tabAdmin_, tr("Admin options"));
  column->addWidget(pageControl_, 1);

  // User options. The panels are owned by the form, like the inner controls placed on them.
  editType_ = new TCtrlPanel(this, tabUser_);
  typeCombo_ = new TComboBox(this, editType_);
  // Editable, so that a stored type that is no entry keeps its text.
  typeCombo_->setEditable(true);
  // Enter takes the typed text as the type; the entries stay the meeting types.
  typeCombo_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& type : MeetingTypes()) typeCombo_->addItem(ToQ(type));
  typeCombo_->setCurrentIndex(1);
  SetName(editType_, "EditType");
  editType_->SetCaption(tr("T&ype"));
  editType_->SetLabelWidth(kLabelWidth);
  editType_->setToolTip(tr("Seletc the type of the meeting"));
  typeCombo_->setToolTip(editType_->toolTip());
  editType_->Ini()->SetIniName("P");
  editType_->Ini()->SetAutoSave(true);
  Place(tabUser_, editType_);

  editDemoNr_ = new TCtrlPanel(this, tabUser_);
  demoNr_ = new TEditDouble(this, editDemoNr_);
  if (auto* limit = qobject_cast<TCheckLimit*>(demoNr_->Check())) {
    limit->SetMin(0);
    limit->SetMax(15);
  }
  demoNr_->setToolTip(tr("Select number of meeting"));
  demoNr_->SetValue(1);
  SetName(editDemoNr_, "EditDemoNr");
  editDemoNr_->SetCaption(tr("&Demo nr"));
  editDemoNr_->SetLabelWidth(kLabelWidth);
  editDemoNr_->setToolTip(demoNr_->toolTip());
  editDemoNr_->Ini()->SetIniName("P");
  editDemoNr_->Ini()->SetAutoSave(true);
  Place(tabUser_, editDemoNr_);

  editPlovane_ = AddEdit(tabUser_, "EditPlovane", QT_TR_NOOP("Plo&vane"), QT_TR_NOOP("Text written to Vorna"),
                         "", "P", true);
  editPasswd_ = AddEdit(tabUser_, "EditPasswd", QT_TR_NOOP("Pa&sswd"),
                        QT_TR_NOOP("Name of the extra directory "), "", "P", true);
  editPath_ =
      AddEdit(tabUser_, "EditPath", QT_TR_NOOP("&Path"), QT_TR_NOOP("Path to save the file"), "", "", true);
  editCourse_ = AddEdit(tabUser_, "EditCourse", QT_TR_NOOP("&Course"),
                        QT_TR_NOOP("Write the mnemonic for the course"), "ohj", "", true);
  editUser_ = AddEdit(tabUser_, "EditUser", QT_TR_NOOP("&User"), QT_TR_NOOP("The user name in FTP transfer"),
                      "", "", true);
  editMode_ = AddEdit(tabUser_, "EditMode", QT_TR_NOOP("&Transfer mode"),
                      QT_TR_NOOP("Put f here for FTP-transfer"), "", "P", true);

  cbShowWizard_ = new TCheckBoxIni(this, tabUser_);
  SetName(cbShowWizard_, "CBShowWizard");
  cbShowWizard_->setText(tr("Show wi&zard"));
  cbShowWizard_->setToolTip(tr("Show wizard before new file"));
  cbShowWizard_->setChecked(true);
  Place(tabUser_, cbShowWizard_);
  cbShowOptions_ = new TCheckBoxIni(this, tabUser_);
  SetName(cbShowOptions_, "CBShowOptions");
  cbShowOptions_->setText(tr("Show &options"));
  cbShowOptions_->setToolTip(tr("Show options before new file"));
  cbShowOptions_->setChecked(false);
  Place(tabUser_, cbShowOptions_);

  editLanguage_ = new TLanguagePanel(this, tabUser_);
  languageCombo_ = new TComboBox(this, editLanguage_);
  languageCombo_->addItem(tr("Automatic"), QString());
  // Each language by its own name, whichever the program speaks.
  languageCombo_->addItem("Suomi", "fi");
  languageCombo_->addItem("English", "en");
  SetName(editLanguage_, "EditLanguage");
  editLanguage_->SetCaption(tr("&Language"));
  editLanguage_->SetLabelWidth(kLabelWidth);
  editLanguage_->setToolTip(tr("The language of the windows; Automatic follows the desktop"));
  languageCombo_->setToolTip(editLanguage_->toolTip());
  editLanguage_->Ini()->SetAutoSave(true);
  Place(tabUser_, editLanguage_);
  labelLanguageNote_ = new TLabel(this, tabUser_);
  labelLanguageNote_->setObjectName("LabelLanguageNote");
  labelLanguageNote_->setText(tr("The language changes at the next start."));
  labelLanguageNote_->setWordWrap(true);
  Place(tabUser_, labelLanguageNote_);

  labelChangeU_ = AddPreview(tabUser_, "LabelChangeU");

  // Admin options: the administrator's settings, only read unless saved on purpose.
  editFileName_ = AddEdit(tabAdmin_, "EditFileName", QT_TR_NOOP("&Filename"),
                          QT_TR_NOOP("Name to save the file"), "files.txt", "M", false);
  editCommand_ = AddEdit(tabAdmin_, "EditCommand", QT_TR_NOOP("Co&mmand"),
                         QT_TR_NOOP("Command to execute for  filetransfer"),
                         "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%", "M", false);
  editPreviewCommand_ = AddEdit(tabAdmin_, "EditPreviewCommand", QT_TR_NOOP("Prev&iew command"),
                                QT_TR_NOOP("Command to execute for preview"),
                                "Plovane.bat i %COURSE% %DEMOTXT% %PASSWD%", "M", false);
  editTestDemoCommand_ = AddEdit(tabAdmin_, "EditTestDemoCommand", QT_TR_NOOP("&Test demo cmd"),
                                 QT_TR_NOOP("Command to execute for  testing transfer"),
                                 "testaademo.bat %USER%  %DEMONR% %PLOVANE%", "M", false);
  editFTPCommand_ = AddEdit(tabAdmin_, "EditFTPCommand", QT_TR_NOOP("FT&P cmd"),
                            QT_TR_NOOP("Command to execute for FTP file transfer"),
                            "Plovane.bat %MODE% %USER% %COURSE% %PLOVANE%  %DEMOTXT%  %PASSWD% ", "M", false);
  editPanelWWW_ = AddEdit(tabAdmin_, "EditPanelWWW", QT_TR_NOOP("WWW-url"),
                          QT_TR_NOOP("Base-URL for user things"), kDefaultWwwUrl, "M", false);
  editCourses_ = AddEdit(tabAdmin_, "EditCourses", QT_TR_NOOP("Courses"),
                         QT_TR_NOOP("Separate possible cources by ,"), "ohj,gko", "M", false);
  labelChange_ = AddPreview(tabAdmin_, "LabelChange");

  // OK and Cancel close the dialog; "&Save" and "&Restore" leave it open.
  auto* buttons = new QWidget(this);
  buttons->setObjectName("PanelButtons");
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  buttonOK_ = AddButton(buttons, "ButtonOK", QT_TR_NOOP("OK"), 1);
  buttonOK_->setDefault(true);
  buttonOK_->setToolTip(tr("Store the user options and close"));
  buttonSave_ = AddButton(buttons, "ButtonSave", QT_TR_NOOP("&Save"), 0);
  buttonSave_->setToolTip(tr("Store the user options and use them now; the dialog stays open"));
  buttonRestore_ = AddButton(buttons, "ButtonRestore", QT_TR_NOOP("&Restore"), 0);
  buttonRestore_->setToolTip(tr("Put every field back to what is stored; the dialog stays open"));
  buttonCancel_ = AddButton(buttons, "ButtonCancel", QT_TR_NOOP("Cancel"), 2);
  buttonCancel_->SetCancel(true);
  buttonCancel_->setToolTip(tr("Put every field back as it was and close, storing nothing"));
  connect(buttonOK_, &TButton::Clicked, this, [this] { ButtonOKClick(); });
  connect(buttonSave_, &TButton::Clicked, this, [this] { ButtonSaveClick(); });
  connect(buttonRestore_, &TButton::Clicked, this, [this] { ButtonRestoreClick(); });
  connect(this, &QDialog::finished, this, [this](int result) { FormFinished(result); });
  column->addWidget(buttons);

  // One column of captions on both tabs, as wide as the longest needs.
  int labelWidth = kLabelWidth;
  const QList<TCtrlPanel*> panels = findChildren<TCtrlPanel*>();
  for (const TCtrlPanel* panel : panels) labelWidth = std::max(labelWidth, panel->CaptionWidth());
  for (TCtrlPanel* panel : panels) panel->SetLabelWidth(labelWidth);
  // The note on the language stands under its field.
  labelLanguageNote_->setIndent(labelWidth);

  savePos1_ = new TSavePos(this);
  SetName(savePos1_, "SavePos1");

  EndCreate();

  // Connected once the stored values are in, which are no edits.
  for (QLineEdit* box : EditBoxes()) {
    box->installEventFilter(this);
    if (box == editCourse_->Edit() || box == demoNr_) continue;
    connect(box, &QLineEdit::textChanged, this, [this, box] { EditFileNameEditChange(box); });
  }
  connect(editCourse_->Edit(), &QLineEdit::textChanged, this,
          [this] { EditCourseEditChange(editCourse_->Edit()); });
  // The number box reports each change once, after cleaning what was typed.
  connect(demoNr_, &TEditDouble::Changed, this, [this] { EditCourseEditChange(demoNr_); });
  shownCourse_ = PanelText(editCourse_);
  shownPasswd_ = PanelText(editPasswd_);
  shownNumbered_ = IsNumbered();
  connect(editPasswd_->Edit(), &QLineEdit::textChanged, this, [this] { EditPasswdEditChange(); });
  connect(typeCombo_, &QComboBox::currentTextChanged, this, [this] { EditTypeChange(); });
  // The project work has the number 0, under which each course keeps its settings apart from
  // its demos': choosing it brings them, and what is set for it then goes there.
  connect(typeCombo_, &QComboBox::activated, this, [this](int index) {
    if (index == 0 && !reloading_ && !puttingBack_) SetDemoNr(0);
  });
  connect(editPlovane_->Edit(), &QLineEdit::textChanged, this, [this] {
    if (!followingPlovane_) plovaneFollows_ = false;
  });
}

// The panels write their changed values when the form goes, just after this.
TFormOptions::~TFormOptions() {
  FollowShownCourse();
}

TEditPanel* TFormOptions::AddEdit(QWidget* tab, const char* name, const char* caption, const char* hint,
                                  const char* value, const char* iniName, bool autoSave) {
  auto* panel = new TEditPanel(this, tab);
  auto* edit = new TEdit(this, panel);
  edit->setText(value);
  edit->setToolTip(tr(hint));
  // The default value shows whole: a command line cut at the box's edge reads as another one.
  edit->setMinimumWidth(FieldWidthFor(edit, edit->text()));
  SetName(panel, name);
  panel->SetCaption(tr(caption));
  panel->setToolTip(tr(hint));
  panel->SetLabelWidth(kLabelWidth);
  panel->Ini()->SetIniName(iniName);
  panel->Ini()->SetAutoSave(autoSave);
  Place(tab, panel);
  return panel;
}

TLabel* TFormOptions::AddPreview(QWidget* tab, const char* name) {
  auto* label = new TLabel(this, tab);
  label->setObjectName(name);
  label->setText(" ");
  // It shows what the user typed, expanded: never markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // A long expansion without blanks is cut off at the dialog's edge; it never widens it.
  label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
  Place(tab, label);
  static_cast<QVBoxLayout*>(tab->layout())->addStretch(1);
  return label;
}

TOptionButton* TFormOptions::AddButton(QWidget* row, const char* name, const char* caption, int result) {
  auto* button = new TOptionButton(this, row);
  SetName(button, name);
  button->setText(tr(caption));
  button->SetModalResult(result);
  static_cast<QHBoxLayout*>(row->layout())->addWidget(button);
  return button;
}

std::vector<QLineEdit*> TFormOptions::EditBoxes() const {
  // A new edit field must be listed here too, or it gets neither the focus filter nor a connection
  // that updates the preview. The type's combo box is not among them.
  std::vector<QLineEdit*> boxes{demoNr_};
  for (TEditPanel* panel :
       {editPlovane_, editPasswd_, editPath_, editCourse_, editUser_, editMode_, editFileName_, editCommand_,
        editPreviewCommand_, editTestDemoCommand_, editFTPCommand_, editPanelWWW_, editCourses_})
    boxes.push_back(panel->Edit());
  return boxes;
}

// ---- Templates

TMacroValues TFormOptions::MacroValues() const {
  // Collected from the controls at each call, so an expansion uses what the dialog shows now,
  // saved or not.
  TMacroValues v;
  v.course = PanelText(editCourse_);
  v.user = PanelText(editUser_);
  v.passwd = PanelText(editPasswd_);
  v.plovane = PanelText(editPlovane_);
  v.demoNr = ToStd(demoNr_->text());
  v.demoNumber = demoNr_->GetValue();
  v.type = GetMeetingType();
  v.numbered = IsNumbered();
  v.fileName = PanelText(editFileName_);
  v.path = PanelText(editPath_);
  v.mode = PanelText(editMode_);
  return v;
}

std::string TFormOptions::ExpandMacros(const std::string& text) const {
  // The leading :: reaches the free function, which this method's own name hides.
  return ::ExpandMacros(text, MacroValues());
}

TEditPanel* TFormOptions::TransferTemplate() const {
  // GetTransferCommand and GetTransferWords both choose here, so the line and the words come from
  // the same template: mode "f" takes the FTP command, an empty mode the plain one.
  return UsesFtpCommand(PanelText(editMode_)) ? editFTPCommand_ : editCommand_;
}

std::string TFormOptions::GetTransferCommand() const {
  return ExpandMacros(PanelText(TransferTemplate()));
}

std::string TFormOptions::GetPreviewCommand() const {
  return ExpandMacros(PanelText(editPreviewCommand_));
}

std::string TFormOptions::GetTestCommand() const {
  return ExpandMacros(PanelText(editTestDemoCommand_));
}

TCommandWords TFormOptions::GetTransferWords() const {
  return ExpandCommandWords(PanelText(TransferTemplate()), MacroValues());
}

TCommandWords TFormOptions::GetPreviewWords() const {
  return ExpandCommandWords(PanelText(editPreviewCommand_), MacroValues());
}

TCommandWords TFormOptions::GetTestWords() const {
  return ExpandCommandWords(PanelText(editTestDemoCommand_), MacroValues());
}

std::string TFormOptions::GetWwwUrl() const {
  // With a type that is not numbered %PASSWD% expands to nothing, so the default address then ends
  // in the course and a slash.
  return ExpandMacros(PanelText(editPanelWWW_));
}

std::string TFormOptions::GetListFileName() const {
  return ExpandMacros(PanelText(editFileName_));
}

std::string TFormOptions::GetWorkPath() const {
  // The path comes back expanded although SetWorkPath stores it as given: after setting
  // "work/%COURSE%" with the course "ohj", this returns "work/ohj".
  return ExpandMacros(PanelText(editPath_));
}

void TFormOptions::SetWorkPath(const std::string& path) {
  SetPanelText(editPath_, path);
}

// ---- Meeting type and number

std::string TFormOptions::GetMeetingType() const {
  return ToStd(typeCombo_->currentText());
}

void TFormOptions::SetMeetingType(const std::string& type) {
  // The index goes first because choosing an entry also replaces the edit text. In the other order
  // a type that is no entry would lose its wording.
  typeCombo_->setCurrentIndex(TypeIndex(type));
  typeCombo_->setCurrentText(ToQ(type));
}

bool TFormOptions::IsNumbered() const {
  return TypeIndex(GetMeetingType()) >= 1;
}

void TFormOptions::SetNumbered(bool numbered) {
  // Only false acts, by choosing entry 0, the one type below IsNumbered's limit; true leaves the
  // type as it is.
  if (!numbered) SetMeetingType(MeetingTypes()[0]);
}

double TFormOptions::GetDemoNr() const {
  return demoNr_->GetValue();
}

void TFormOptions::SetDemoNr(double nr) {
  demoNr_->SetValue(nr);
}

bool TFormOptions::CBShowWizard() const {
  return cbShowWizard_->isChecked();
}

bool TFormOptions::CBShowOptions() const {
  return cbShowOptions_->isChecked();
}

// ---- Per-course settings

std::string TFormOptions::SubKeyOfCourse() const {
  std::string subKey = PanelText(editCourse_);
  if (ToStd(demoNr_->text()) == "0") subKey += "HT";
  return subKey;
}

void TFormOptions::UpdateSubKey() {
  SwitchSubKey(false);
}

void TFormOptions::SwitchSubKey(bool byNumber) {
  if (!GlobalReadOrder) return;
  const std::string subKey = SubKeyOfCourse();
  if (GlobalReadOrder->Vars().GetVar("%SUBKEY%") == subKey) return;
  GlobalReadOrder->SetVar("%SUBKEY%", subKey);
  // A number that moves between the project work and the numbered meetings is the meeting
  // chosen, and so is a type that fits it (the list's title sets the type first): both stay.
  const bool keepType = byNumber && IsNumbered() == (ToStd(demoNr_->text()) != "0");
  const bool wasReloading = reloading_;
  reloading_ = true;
  ForEachIniSave(
      this,
      [&](TIniSave& ini) {
        const bool kept = (byNumber && &ini == editDemoNr_->Ini()) || (keepType && &ini == editType_->Ini());
        const bool stored = !kept && ini.StoredValue().has_value();
        if (!kept) {
          ini.Load();
          ini.Remember();
        }
        // A setting the course has none of keeps the value shown, which is the course's own
        // from now on and so is stored under it with the others.
        if (!stored) ini.ForgetRemembered();
      },
      "P");
  reloading_ = wasReloading;
}

void TFormOptions::SetCourseTracking(bool on) {
  followCourse_ = on;
  // Turning tracking on catches up at once with a course or number changed while it was off;
  // turning it off leaves the current key in force.
  if (on) UpdateSubKey();
}

void TFormOptions::FollowShownCourse() {
  if (!GlobalReadOrder) return;
  const std::string subKey = SubKeyOfCourse();
  if (GlobalReadOrder->Vars().GetVar("%SUBKEY%") == subKey) return;
  GlobalReadOrder->SetVar("%SUBKEY%", subKey);
  ForEachIniSave(
      this, [](TIniSave& ini) { ini.ForgetRemembered(); }, "P");
}

void TFormOptions::SaveUserOptions() {
  FollowShownCourse();
  for (QObject* c : UserSettings()) {
    if (TIniSave* ini = IniOf(c)) {
      ini->Save();
      ini->Remember();
    }
  }
}

void TFormOptions::SaveAllSettings() {
  FollowShownCourse();
  SaveAll(this, "");
}

// ---- Plovane follows Passwd and Course

std::string TFormOptions::HomePageAddress(const std::string& root) const {
  return ::HomePageAddress(root, MacroValues());
}

std::vector<std::string> TFormOptions::PlovaneForms(const TMacroValues& v) const {
  // The home page root the wizard keeps for an FTP transfer.
  const std::string homeRoot = ReadIniString("", "FormWizard-Params", "URL", "");
  return {::ExpandMacros(PanelText(editPanelWWW_), v), ::HomePageAddress(homeRoot, v), v.passwd};
}

void TFormOptions::FollowPlovane(const TMacroValues& before) {
  const std::string plovane = PanelText(editPlovane_);
  // An empty address is none the wizard built, unless it came of following.
  if (plovane.empty() && !plovaneFollows_) return;
  const std::vector<std::string> was = PlovaneForms(before);
  for (size_t i = 0; i < was.size(); ++i) {
    if (plovane != was[i]) continue;
    followingPlovane_ = true;
    SetPanelText(editPlovane_, PlovaneForms(MacroValues())[i]);
    followingPlovane_ = false;
    plovaneFollows_ = true;
    return;
  }
}

void TFormOptions::EditPasswdEditChange() {
  TMacroValues before = MacroValues();
  before.passwd = shownPasswd_;
  shownPasswd_ = PanelText(editPasswd_);
  if (!reloading_ && !puttingBack_) FollowPlovane(before);
}

// The project work has no hidden folder: its address is the course's folder.
void TFormOptions::EditTypeChange() {
  TMacroValues before = MacroValues();
  before.numbered = std::exchange(shownNumbered_, IsNumbered());
  if (before.numbered != shownNumbered_ && !reloading_ && !puttingBack_) FollowPlovane(before);
}

// ---- Events

void TFormOptions::EditFileNameEditChange(const QLineEdit* sender) {
  // The sender's own text is the template: "%COURSE%.txt" shows as "ohj.txt" when the course is
  // "ohj". Both labels get it, so the preview is there whichever tab is in front.
  const QString preview = ToQ(ExpandMacros(ToStd(sender->text())));
  labelChange_->setText(preview);
  labelChangeU_->setText(preview);
}

void TFormOptions::EditCourseEditChange(const QLineEdit* sender) {
  if (sender != editCourse_->Edit()) {
    if (followCourse_ && !reloading_) SwitchSubKey(true);
    return EditFileNameEditChange(sender);
  }
  TMacroValues before = MacroValues();
  before.course = shownCourse_;
  before.passwd = shownPasswd_;
  shownCourse_ = PanelText(editCourse_);
  const std::string subKey = GlobalReadOrder ? GlobalReadOrder->Vars().GetVar("%SUBKEY%") : "";
  if (followCourse_ && !reloading_) UpdateSubKey();
  // An address the new course has stored is the course's own; the rule rewrites only a kept one.
  const bool reloaded = GlobalReadOrder && GlobalReadOrder->Vars().GetVar("%SUBKEY%") != subKey;
  if (!(reloaded && editPlovane_->Ini()->StoredValue().has_value()) && !reloading_ && !puttingBack_)
    FollowPlovane(before);
  EditFileNameEditChange(sender);
}

// ---- Showing and the buttons

std::vector<QObject*> TFormOptions::UserSettings() const {
  return {editType_, editDemoNr_, editPlovane_,  editPasswd_,    editPath_,    editCourse_,
          editUser_, editMode_,   cbShowWizard_, cbShowOptions_, editLanguage_};
}

std::vector<QObject*> TFormOptions::Settings() const {
  std::vector<QObject*> settings = UserSettings();
  settings.insert(settings.end(), {editFileName_, editCommand_, editPreviewCommand_, editTestDemoCommand_,
                                   editFTPCommand_, editPanelWWW_, editCourses_});
  return settings;
}

TFormOptions::TFieldValues TFormOptions::FieldValues() const {
  TFieldValues values;
  for (QObject* c : Settings())
    if (TIniSave* ini = IniOf(c)) values.emplace_back(ini, ini->GetAsString());
  return values;
}

std::optional<std::string> TFormOptions::ValueIn(const TFieldValues& values, const TIniSave& ini) {
  for (const auto& [setting, value] : values)
    if (setting == &ini) return value;
  return std::nullopt;
}

void TFormOptions::PutBack(const TFieldValues& values) {
  PutFieldValues([&values](TIniSave& ini) { return ValueIn(values, ini); });
}

void TFormOptions::PutFieldValues(const std::function<std::optional<std::string>(TIniSave&)>& valueOf) {
  const bool wasPuttingBack = std::exchange(puttingBack_, true);
  const auto put = [&valueOf](QObject* c) {
    if (TIniSave* ini = IniOf(c))
      if (const std::optional<std::string> value = valueOf(*ini)) ini->SetAsString(*value);
  };
  put(editCourse_);
  put(editDemoNr_);
  for (QObject* c : Settings()) put(c);
  puttingBack_ = wasPuttingBack;
}

void TFormOptions::SuspendBoxSaving(bool suspend) {
  for (TCheckBoxIni* box : {cbShowWizard_, cbShowOptions_}) box->Ini()->SetAutoSave(!suspend);
}

bool TFormOptions::FieldsValid() {
  QString reason;
  QWidget* invalid = FindInvalid(this, true, &reason);
  if (!invalid) return true;
  QString field = invalid->objectName();
  if (auto* panel = qobject_cast<TCtrlPanel*>(invalid->parentWidget()))
    field = panel->GetCaption().remove('&');
  pageControl_->setCurrentWidget(tabUser_->isAncestorOf(invalid) ? tabUser_ : tabAdmin_);
  MessageBoxes::Tell(this, field + ": " + reason);
  invalid->setFocus(Qt::OtherFocusReason);
  return false;
}

void TFormOptions::ButtonOKClick() {
  // The button has set the result that closes the dialog; a field that fails takes it back.
  if (!FieldsValid()) return SetModalResult(0);
  SaveUserOptions();
}

void TFormOptions::ButtonSaveClick() {
  if (!FieldsValid()) return;
  SaveUserOptions();
  opened_ = FieldValues();
  emit Applied();
}

// A setting the store holds nothing for goes back to what it showed when the dialog opened (or
// at the last "&Save"), as Cancel would put it.
void TFormOptions::ButtonRestoreClick() {
  PutFieldValues([this](TIniSave& ini) {
    if (std::optional<std::string> stored = ini.StoredValue()) return stored;
    return ValueIn(opened_, ini);
  });
}

void TFormOptions::FormShow() {
  pageControl_->setCurrentWidget(tabUser_);
  opened_ = FieldValues();
  if (InShowModal()) SuspendBoxSaving(true);
}

void TFormOptions::FormFinished(int result) {
  if (result != 1) PutBack(opened_);
  SuspendBoxSaving(false);
}

void TFormOptions::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormShow();
}

bool TFormOptions::eventFilter(QObject* watched, QEvent* event) {
  // The filter only looks: the event goes on to the base class, and the box handles its focus as
  // usual.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) EditFileNameEditChange(box);
  return TForm::eventFilter(watched, event);
}
