// The set-up wizard "Plovane Velho" (form FormWizard): eight pages, their texts written in
// Finnish and shown in the program's language, that ask for course, meeting type and number,
// copy or FTP transfer, the hidden folder and the home page address, and end with the text the
// student types into Vorna. Every answer is written straight into the options dialog's fields
// as it is given; "Peruuta" (or Esc, or closing the window) puts the options back as they were
// before the run, in the fields and in the store. A click only chooses an answer; Enter, a
// double click or "Seuraava" moves on.
//
// RunWizard creates the form for one run and destroys it afterwards. The form owns its page
// history; the options dialog belongs to the caller and must outlive the run. Only the home
// page address (URL), CBDiffEmail and the window placement are stored by the wizard itself.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <memory>
#include <string>

#include "kit/Component.h"
#include "kit/IniControls.h"
#include "kit/LabelledPanels.h"
#include "kit/WindowPlacement.h"
#include "options/OptionsForm.h"
#include "options/WizardFrame.h"
#include "options/WizardStack.h"

// Runs the wizard on options; true when it was closed with "OK" on its last page.
bool RunWizard(TFormOptions& options);

// The example home page address the URL page shows, before expansion: the administrator's
// host (key "HomeHost" of "FormWizard-Params" under the "M" read order) and "/~%USER%".
std::string HomePageExample();

// The characters a hidden folder name may hold; every other one is removed as it is typed.
inline constexpr const char* kPasswdCharacters =
    "0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

class TFormWizard : public TForm {
  Q_OBJECT

 public:
  explicit TFormWizard(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TFormWizard() override;

  TFormOptions* Options() const { return options_; }
  void SetOptions(TFormOptions* options) { options_ = options; }
  // Takes the options' answers into the pages and makes the first page current.
  void InitFromOptions();

  QTabWidget* PageControl() const { return pages_; }
  QWidget* Page(const char* name) const;
  QWidget* CurrentPage() const { return pages_->currentWidget(); }
  TFrameWizard* Frame(QWidget* page) const;
  TFrameWizard* CurrentFrame() const { return Frame(CurrentPage()); }
  TWizardStack& Stack() const { return *stack_; }
  TCtrlPanel* EditCourse() const { return editCourse_; }
  TComboBox* EditCourseComboBox() const { return courseCombo_; }
  QGroupBox* RGTyyppi() const { return rgTyyppi_; }
  // The selected entry of RGTyyppi, -1 for none.
  int TyyppiIndex() const;
  void SetTyyppiIndex(int index);
  QLabel* LabelTyyppiReason() const { return labelTyyppiReason_; }
  TComboBox* CBNr() const { return cbNr_; }
  TCheckBoxIni* CBFtp() const { return cbFtp_; }
  TEditPanel* EditPanelPasswd() const { return editPanelPasswd_; }
  TEditPanel* EditPanelURL() const { return editPanelURL_; }
  QPlainTextEdit* MemoVorna() const { return memoVorna_; }
  TCheckBoxIni* CBDiffEmail() const { return cbDiffEmail_; }

  void ApplyType();
  void ApplyNr();
  void ApplyFtp();
  void PrepareUrl();
  void FinishNumbered();
  void FinishHT();

  // What the last page's steps stored of the options: nothing, the user options or all of them.
  enum class TStored { Nothing, UserOptions, AllSettings };
  TStored Stored() const { return stored_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // caption and text as written (marked for translation); the page shows text's lines.
  TFrameWizard* AddPage(const char* pageName, const char* caption, const char* frameName, const char* text);
  void FormCreate();
  void Go(const char* pageName);
  bool IsHT() const;
  // The type, number, transfer and hidden folder the options hold, onto their pages.
  void TakePageAnswers();
  bool Ftp() const;
  // The Plovane text of an FTP transfer: the home page root, the course and the hidden folder.
  std::string FtpPlovane() const;
  // The password field keeps only kPasswdCharacters; the result goes to the options' Passwd.
  void EditPanelPasswdEditChange();
  void EditPanelCourseEditChange();
  void MemoVornaClick();
  void SetVornaLine(const std::string& text);
  // Enter clicks the shown page's Seuraava, unless a push button has the focus; true if it did.
  bool PressNextOnEnter(const QKeyEvent* event);

  TFormOptions* options_ = nullptr;
  std::unique_ptr<TWizardStack> stack_;
  QWidget* pageAfterNr_ = nullptr;
  QTabWidget* pages_ = nullptr;
  TCtrlPanel* editCourse_ = nullptr;
  TComboBox* courseCombo_ = nullptr;
  QGroupBox* rgTyyppi_ = nullptr;
  QButtonGroup* tyyppiButtons_ = nullptr;
  QLabel* labelTyyppiReason_ = nullptr;
  QLabel* labelPasswdReason_ = nullptr;
  QLabel* labelNr_ = nullptr;
  TComboBox* cbNr_ = nullptr;
  TCheckBoxIni* cbFtp_ = nullptr;
  TEditPanel* editPanelPasswd_ = nullptr;
  TEditPanel* editPanelURL_ = nullptr;
  QPlainTextEdit* memoVorna_ = nullptr;
  TCheckBoxIni* cbDiffEmail_ = nullptr;
  TSavePos* savePos1_ = nullptr;
  TStored stored_ = TStored::Nothing;
  // The course whose answers the pages show.
  std::string pagesCourse_;
  // The number list was closed with Enter, which moves on; a click there only chooses.
  bool nrChosenByEnter_ = false;
};
