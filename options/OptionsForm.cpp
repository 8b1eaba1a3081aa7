// The options dialog: its two tabs of settings, the live preview and the per-course settings.
#include "options/OptionsForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/PropertyAccess.h"
#include "settings/IniReadOrder.h"

namespace {

constexpr int kLabelWidth = 100;
// The host part is a stand-in: an administrator sets the real address in the "M" ini file.
constexpr const char* kDefaultWwwUrl = "https://www.example.org/users/%USER%/%COURSE%/%PASSWD%";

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

}  // namespace

std::string PanelText(TEditPanel* panel) {
  return panel && panel->Edit() ? ToStd(panel->Edit()->text()) : std::string();
}

void SetPanelText(TEditPanel* panel, const std::string& text) {
  if (panel && panel->Edit()) panel->Edit()->setText(ToQ(text));
}

TFormOptions::TFormOptions(QObject* owner, QWidget* parent) : TForm(owner, parent) {
  setObjectName("FormOptions");
  setWindowTitle("Options");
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
  pageControl_->addTab(tabUser_, "User options");
  pageControl_->addTab(tabAdmin_, "Admin options");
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
  editType_->SetCaption("T&ype");
  editType_->SetLabelWidth(kLabelWidth);
  editType_->setToolTip("Seletc the type of the meeting");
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
  demoNr_->setToolTip("Select number of meeting");
  demoNr_->SetValue(1);
  SetName(editDemoNr_, "EditDemoNr");
  editDemoNr_->SetCaption("&Demo nr");
  editDemoNr_->SetLabelWidth(kLabelWidth);
  editDemoNr_->setToolTip(demoNr_->toolTip());
  editDemoNr_->Ini()->SetIniName("P");
  editDemoNr_->Ini()->SetAutoSave(true);
  Place(tabUser_, editDemoNr_);

  editPlovane_ = AddEdit(tabUser_, "EditPlovane", "Plo&vane", "Text written to Vorna", "", "P", true);
  editPasswd_ = AddEdit(tabUser_, "EditPasswd", "Pa&sswd", "Name of the extra directory ", "", "P", true);
  editPath_ = AddEdit(tabUser_, "EditPath", "&Path", "Path to save the file", "", "", true);
  editCourse_ =
      AddEdit(tabUser_, "EditCourse", "&Course", "Write the mnemonic for the course", "ohj", "", true);
  editUser_ = AddEdit(tabUser_, "EditUser", "&User", "The user name in FTP transfer", "", "", true);
  editMode_ = AddEdit(tabUser_, "EditMode", "&Transfer mode", "Put f here for FTP-transfer", "", "P", true);

  cbShowWizard_ = new TCheckBoxIni(this, tabUser_);
  SetName(cbShowWizard_, "CBShowWizard");
  cbShowWizard_->setText("Show wi&zard");
  cbShowWizard_->setToolTip("Show wizard before new file");
  cbShowWizard_->setChecked(true);
  Place(tabUser_, cbShowWizard_);
  cbShowOptions_ = new TCheckBoxIni(this, tabUser_);
  SetName(cbShowOptions_, "CBShowOptions");
  cbShowOptions_->setText("Show &options");
  cbShowOptions_->setToolTip("Show options before new file");
  cbShowOptions_->setChecked(false);
  Place(tabUser_, cbShowOptions_);

  labelChangeU_ = AddPreview(tabUser_, "LabelChangeU");

  // Admin options: the administrator's settings, only read unless saved on purpose.
  editFileName_ =
      AddEdit(tabAdmin_, "EditFileName", "&Filename", "Name to save the file", "files.txt", "M", false);
  editCommand_ = AddEdit(tabAdmin_, "EditCommand", "Co&mmand", "Command to execute for  filetransfer",
                         "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%", "M", false);
  editPreviewCommand_ =
      AddEdit(tabAdmin_, "EditPreviewCommand", "Prev&iew command", "Command to execute for preview",
              "Plovane.bat i %COURSE% %DEMOTXT% %PASSWD%", "M", false);
  editTestDemoCommand_ =
      AddEdit(tabAdmin_, "EditTestDemoCommand", "&Test demo cmd", "Command to execute for  testing transfer",
              "testaademo.bat %USER%  %DEMONR% %PLOVANE%", "M", false);
  editFTPCommand_ =
      AddEdit(tabAdmin_, "EditFTPCommand", "FT&P cmd", "Command to execute for FTP file transfer",
              "Plovane.bat %MODE% %USER% %COURSE% %PLOVANE%  %DEMOTXT%  %PASSWD% ", "M", false);
  editPanelWWW_ =
      AddEdit(tabAdmin_, "EditPanelWWW", "WWW-url", "Base-URL for user things", kDefaultWwwUrl, "M", false);
  editCourses_ =
      AddEdit(tabAdmin_, "EditCourses", "Courses", "Separate possible cources by ,", "ohj,gko", "M", false);
  labelChange_ = AddPreview(tabAdmin_, "LabelChange");

  // The buttons only close the dialog; none of them saves or puts back a field.
  auto* buttons = new QWidget(this);
  buttons->setObjectName("PanelButtons");
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  buttonOK_ = AddButton(buttons, "ButtonOK", "OK", 1);
  buttonOK_->setDefault(true);
  buttonSave_ = AddButton(buttons, "ButtonSave", "&Save", kResultSave);
  buttonRestore_ = AddButton(buttons, "ButtonRestore", "&Restore", kResultRestore);
  buttonCancel_ = AddButton(buttons, "ButtonCancel", "Cancel", 2);
  buttonCancel_->SetCancel(true);
  column->addWidget(buttons);

  // One column of captions on both tabs, as wide as the longest needs.
  int labelWidth = kLabelWidth;
  const QList<TCtrlPanel*> panels = findChildren<TCtrlPanel*>();
  for (const TCtrlPanel* panel : panels) labelWidth = std::max(labelWidth, panel->CaptionWidth());
  for (TCtrlPanel* panel : panels) panel->SetLabelWidth(labelWidth);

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
}

TFormOptions::~TFormOptions() = default;

TEditPanel* TFormOptions::AddEdit(QWidget* tab, const char* name, const char* caption, const char* hint,
                                  const char* value, const char* iniName, bool autoSave) {
  auto* panel = new TEditPanel(this, tab);
  auto* edit = new TEdit(this, panel);
  edit->setText(value);
  edit->setToolTip(hint);
  // The default value shows whole: a command line cut at the box's edge reads as another one.
  edit->setMinimumWidth(FieldWidthFor(edit, edit->text()));
  SetName(panel, name);
  panel->SetCaption(caption);
  panel->setToolTip(hint);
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
  button->setText(caption);
  button->SetModalResult(result);
  static_cast<QHBoxLayout*>(row->layout())->addWidget(button);
  return button;
}

std::vector<QLineEdit*> TFormOptions::EditBoxes() const {
  std::vector<QLineEdit*> boxes{demoNr_};
  for (TEditPanel* panel :
       {editPlovane_, editPasswd_, editPath_, editCourse_, editUser_, editMode_, editFileName_, editCommand_,
        editPreviewCommand_, editTestDemoCommand_, editFTPCommand_, editPanelWWW_, editCourses_})
    boxes.push_back(panel->Edit());
  return boxes;
}

// ---- Templates

TMacroValues TFormOptions::MacroValues() const {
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
  return ::ExpandMacros(text, MacroValues());
}

TEditPanel* TFormOptions::TransferTemplate() const {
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
  return ExpandMacros(PanelText(editPanelWWW_));
}

std::string TFormOptions::GetListFileName() const {
  return ExpandMacros(PanelText(editFileName_));
}

std::string TFormOptions::GetWorkPath() const {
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
  typeCombo_->setCurrentIndex(TypeIndex(type));
  typeCombo_->setCurrentText(ToQ(type));
}

bool TFormOptions::IsNumbered() const {
  return TypeIndex(GetMeetingType()) >= 1;
}

void TFormOptions::SetNumbered(bool numbered) {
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

void TFormOptions::UpdateSubKey() {
  if (!GlobalReadOrder) return;
  std::string subKey = PanelText(editCourse_);
  if (ToStd(demoNr_->text()) == "0") subKey += "HT";
  if (GlobalReadOrder->Vars().GetVar("%SUBKEY%") == subKey) return;
  GlobalReadOrder->SetVar("%SUBKEY%", subKey);
  const bool wasReloading = reloading_;
  reloading_ = true;
  ForEachIniSave(
      this,
      [](TIniSave& ini) {
        const bool stored = ReadIniString(ini.ResolveIniName(), ini.ResolveSection(), ini.ResolveKey(),
                                          kNotStored) != kNotStored;
        ini.Load();
        ini.Remember();
        // A setting the course has none of keeps the value shown, which is the course's own
        // from now on and so is stored under it with the others.
        if (!stored) ini.ForgetRemembered();
      },
      "P");
  reloading_ = wasReloading;
}

void TFormOptions::SetCourseTracking(bool on) {
  followCourse_ = on;
  if (on) UpdateSubKey();
}

void TFormOptions::SaveUserOptions() {
  for (QObject* c :
       std::initializer_list<QObject*>{editType_, editDemoNr_, editPlovane_, editPasswd_, editPath_,
                                       editCourse_, editUser_, editMode_, cbShowWizard_, cbShowOptions_}) {
    if (auto* ini = qobject_cast<TIniSave*>(GetObjectPropByName(c, "Ini"))) {
      ini->Save();
      ini->Remember();
    }
  }
}

// ---- Events

void TFormOptions::EditFileNameEditChange(const QLineEdit* sender) {
  const QString preview = ToQ(ExpandMacros(ToStd(sender->text())));
  labelChange_->setText(preview);
  labelChangeU_->setText(preview);
}

void TFormOptions::EditCourseEditChange(const QLineEdit* sender) {
  if (followCourse_ && !reloading_) UpdateSubKey();
  EditFileNameEditChange(sender);
}

void TFormOptions::FormShow() {
  pageControl_->setCurrentWidget(tabUser_);
  RememberAll(this, "");
}

void TFormOptions::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormShow();
}

bool TFormOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) EditFileNameEditChange(box);
  return TForm::eventFilter(watched, event);
}
