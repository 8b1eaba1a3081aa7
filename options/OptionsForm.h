// The options dialog "Options" (form FormOptions) and, at the same time, the one holder of the
// values the hand-in commands need: course, meeting type and number, the hidden folder
// ("Pa&sswd"), user, transfer mode, working folder, list file name and the command templates.
// It expands the templates into command lines, keeps a few settings per course (through the
// store's %SUBKEY%) and supplies the option values the demo list declares.
//
// Every field is a kit control and keeps its value in the store itself, in the section
// "FormOptions-Params": the user's settings under the default read order or "P" (per course),
// the administrator's under "M". The main window creates one dialog, switches on the following
// of the course right after creating it and keeps it for the life of the program; the wizard
// writes its answers straight into its fields.
//
// Shown modally, the dialog is one edit of the options: OK and "&Save" store the user options
// (under the course shown), "&Restore" puts back what the store holds, and Cancel, Esc or
// closing the window put every field back as it was shown and store nothing.
#pragma once

#include <QTabWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demolist/DemoList.h"
#include "kit/Component.h"
#include "kit/EditDouble.h"
#include "kit/IniControls.h"
#include "kit/LabelledPanels.h"
#include "kit/OptionButton.h"
#include "kit/WindowPlacement.h"
#include "options/CommandTemplate.h"

class TFormOptions : public TForm, public TDemoListOptions {
  Q_OBJECT

 public:
  // ShowModal gives 1 for OK and 2 for Cancel, Esc or closing; "&Save" and "&Restore" keep the
  // dialog open.
  explicit TFormOptions(QObject* owner = nullptr, QWidget* parent = nullptr);
  // The per-course settings written now go under the course shown.
  ~TFormOptions() override;

  // The text with every placeholder replaced by the value its field holds now.
  std::string ExpandMacros(const std::string& text) const;
  // The plain or the FTP command, as the transfer mode chooses, expanded.
  std::string GetTransferCommand() const;
  std::string GetPreviewCommand() const;
  std::string GetTestCommand() const;
  // The same commands in the words they are started with: each value inside its own word; or,
  // for a command that grows too long, why it may not run.
  TCommandWords GetTransferWords() const;
  TCommandWords GetPreviewWords() const;
  TCommandWords GetTestWords() const;
  std::string GetWwwUrl() const;
  // The address of the hidden folder below the home page root of an FTP transfer, expanded.
  std::string HomePageAddress(const std::string& root) const;
  // Points %SUBKEY% at the course (with "HT" after it for demo number "0") and, when that
  // changed it, reloads the per-course settings from there.
  void UpdateSubKey();
  bool FollowCourse() const { return followCourse_; }
  // Writes the eleven settings of "User options" to the store and remembers them, the per-course
  // ones under the course shown.
  void SaveUserOptions();
  // Writes every setting of both tabs, and the dialog's place, the same way.
  void SaveAllSettings();
  // The values the placeholders stand for now.
  TMacroValues MacroValues() const;

  // One value for each setting of both tabs, as its Ini gives it.
  using TFieldValues = std::vector<std::pair<TIniSave*, std::string>>;
  TFieldValues FieldValues() const;
  // Gives every setting of values its value again (what a cancelled set-up leaves behind).
  void PutBack(const TFieldValues& values);

  // The option values of the demo list.
  std::string GetWorkPath() const override;
  void SetWorkPath(const std::string& path) override;
  std::string GetListFileName() const override;
  const std::vector<std::string>& MeetingTypes() const override { return MeetingTypeEntries(); }
  std::string GetMeetingType() const override;
  void SetMeetingType(const std::string& type) override;
  // The type text names the second entry or a later one, letter case ignored.
  bool IsNumbered() const override;
  void SetNumbered(bool numbered) override;
  double GetDemoNr() const override;
  void SetDemoNr(double nr) override;
  void SetCourseTracking(bool on) override;
  bool CBShowWizard() const override;
  bool CBShowOptions() const override;

  // The fields, by the names they are stored under.
  QTabWidget* PageControl1() const { return pageControl_; }
  QWidget* TabUserOptions() const { return tabUser_; }
  QWidget* TabAdminOptions() const { return tabAdmin_; }
  TCtrlPanel* EditType() const { return editType_; }
  TComboBox* EditTypeComboBox() const { return typeCombo_; }
  TCtrlPanel* EditDemoNr() const { return editDemoNr_; }
  TEditDouble* EditDemoNrEditDouble() const { return demoNr_; }
  TEditPanel* EditPlovane() const { return editPlovane_; }
  TEditPanel* EditPasswd() const { return editPasswd_; }
  TEditPanel* EditPath() const { return editPath_; }
  TEditPanel* EditCourse() const { return editCourse_; }
  TEditPanel* EditUser() const { return editUser_; }
  TEditPanel* EditMode() const { return editMode_; }
  TCheckBoxIni* CheckShowWizard() const { return cbShowWizard_; }
  TCheckBoxIni* CheckShowOptions() const { return cbShowOptions_; }
  TCtrlPanel* EditLanguage() const { return editLanguage_; }
  TComboBox* EditLanguageComboBox() const { return languageCombo_; }
  TEditPanel* EditFileName() const { return editFileName_; }
  TEditPanel* EditCommand() const { return editCommand_; }
  TEditPanel* EditPreviewCommand() const { return editPreviewCommand_; }
  TEditPanel* EditTestDemoCommand() const { return editTestDemoCommand_; }
  TEditPanel* EditFTPCommand() const { return editFTPCommand_; }
  TEditPanel* EditPanelWWW() const { return editPanelWWW_; }
  TEditPanel* EditCourses() const { return editCourses_; }
  TLabel* LabelChangeU() const { return labelChangeU_; }
  TLabel* LabelChange() const { return labelChange_; }
  TOptionButton* ButtonOK() const { return buttonOK_; }
  TOptionButton* ButtonSave() const { return buttonSave_; }
  TOptionButton* ButtonRestore() const { return buttonRestore_; }
  TOptionButton* ButtonCancel() const { return buttonCancel_; }

 signals:
  // "&Save" has stored the options: they apply now, as after OK.
  void Applied();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "User options" is the active tab, and what the fields show is what Cancel puts back.
  void FormShow();
  // The end of a showing: anything but OK puts the fields back as they were shown.
  void FormFinished(int result);
  void ButtonOKClick();
  void ButtonSaveClick();
  void ButtonRestoreClick();
  // Every field's check passes; otherwise a message names the first field that fails and why,
  // and the focus goes there.
  bool FieldsValid();
  // The settings of "User options", and those of both tabs, in tab order.
  std::vector<QObject*> UserSettings() const;
  std::vector<QObject*> Settings() const;
  // The value the setting has in values; none for a setting not taken there.
  static std::optional<std::string> ValueIn(const TFieldValues& values, const TIniSave& ini);
  // Gives every setting the value valueOf gives for it (a setting it gives nothing for keeps
  // its own). The course and the demo number go first: they choose the per-course settings,
  // and the others then go over what that reload brought.
  void PutFieldValues(const std::function<std::optional<std::string>(TIniSave&)>& valueOf);
  // While the dialog is shown modally, its check boxes wait for OK like every other field.
  void SuspendBoxSaving(bool suspend);
  // UpdateSubKey; byNumber when the demo number's change switched it: the number, and a type
  // that fits it, are then not reloaded.
  void SwitchSubKey(bool byNumber);
  // %SUBKEY% as the course and the demo-number text shown make it.
  std::string SubKeyOfCourse() const;
  // Points %SUBKEY% at the course shown without a reload: the values shown are that course's.
  void FollowShownCourse();
  // The hidden-folder address follows Passwd and Course while it holds one of the texts the
  // wizard builds (from before, the values before the change): after a change it is the same
  // text built from the values now. A text the user typed there stays.
  void FollowPlovane(const TMacroValues& before);
  // The texts the wizard may have put into "Plo&vane" for the values v.
  std::vector<std::string> PlovaneForms(const TMacroValues& v) const;
  void EditPasswdEditChange();
  // A type that makes the meeting numbered or the project work takes the address along.
  void EditTypeChange();
  // The live preview: the expansion of the edit box's own text.
  void EditFileNameEditChange(const QLineEdit* sender);
  // The course and demo-number boxes: the per-course settings follow, then the preview.
  void EditCourseEditChange(const QLineEdit* sender);
  TEditPanel* AddEdit(QWidget* tab, const char* name, const char* caption, const char* hint,
                      const char* value, const char* iniName, bool autoSave);
  // The live preview's label, at the foot of tab.
  TLabel* AddPreview(QWidget* tab, const char* name);
  TOptionButton* AddButton(QWidget* row, const char* name, const char* caption, int result);
  std::vector<QLineEdit*> EditBoxes() const;
  // The plain or the FTP command's field, as the transfer mode chooses.
  TEditPanel* TransferTemplate() const;

  bool followCourse_ = false;
  // Set while UpdateSubKey reloads: the values it loads are no edits to follow.
  bool reloading_ = false;
  // Set while the fields are put back: those values are no edits either.
  bool puttingBack_ = false;
  // What the fields showed when the dialog opened, or at the last "&Save".
  TFieldValues opened_;
  // Course and Passwd as the address rule last saw them.
  std::string shownCourse_;
  std::string shownPasswd_;
  bool shownNumbered_ = true;
  // "Plo&vane" was last written by the address rule, so an empty text still follows.
  bool plovaneFollows_ = false;
  bool followingPlovane_ = false;

  QTabWidget* pageControl_ = nullptr;
  QWidget* tabUser_ = nullptr;
  QWidget* tabAdmin_ = nullptr;
  TCtrlPanel* editType_ = nullptr;
  TComboBox* typeCombo_ = nullptr;
  TCtrlPanel* editDemoNr_ = nullptr;
  TEditDouble* demoNr_ = nullptr;
  TEditPanel* editPlovane_ = nullptr;
  TEditPanel* editPasswd_ = nullptr;
  TEditPanel* editPath_ = nullptr;
  TEditPanel* editCourse_ = nullptr;
  TEditPanel* editUser_ = nullptr;
  TEditPanel* editMode_ = nullptr;
  TCheckBoxIni* cbShowWizard_ = nullptr;
  TCheckBoxIni* cbShowOptions_ = nullptr;
  TCtrlPanel* editLanguage_ = nullptr;
  TComboBox* languageCombo_ = nullptr;
  TLabel* labelLanguageNote_ = nullptr;
  TLabel* labelChangeU_ = nullptr;
  TEditPanel* editFileName_ = nullptr;
  TEditPanel* editCommand_ = nullptr;
  TEditPanel* editPreviewCommand_ = nullptr;
  TEditPanel* editTestDemoCommand_ = nullptr;
  TEditPanel* editFTPCommand_ = nullptr;
  TEditPanel* editPanelWWW_ = nullptr;
  TEditPanel* editCourses_ = nullptr;
  TLabel* labelChange_ = nullptr;
  TOptionButton* buttonOK_ = nullptr;
  TOptionButton* buttonSave_ = nullptr;
  TOptionButton* buttonRestore_ = nullptr;
  TOptionButton* buttonCancel_ = nullptr;
  TSavePos* savePos1_ = nullptr;
};

// The language chosen in the options, as stored: "" (Automatic), "fi" or "en". Read before the
// dialog exists, at start.
std::string StoredLanguageChoice();

// The text of a labelled edit panel's edit box.
std::string PanelText(TEditPanel* panel);
void SetPanelText(TEditPanel* panel, const std::string& text);
