// The main window ("FormPlovane"): the demo list in a multi-line text box, the current line
// split into four edit fields, the status bar, and every command of the action table in the
// main menu, the tool bar and the keyboard. It owns the one TDemoList and is its host, owns
// the file view and the options dialog, and runs the hand-in commands. It watches the list
// file and the folders of the listed files, so that what other programs do there shows.
//
// Built in the order the program needs: the options dialog (which selects the per-course
// settings), then the window's own controls, whose stored values load at the end of the
// constructor. Start() then opens the list; the file view follows the window's first paint.
#pragma once

#include <QCursor>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/FieldAdapters.h"
#include "app/FileViewForm.h"
#include "app/HandInRun.h"
#include "app/ListBoxLines.h"
#include "app/MissingFiles.h"
#include "demolist/DemoList.h"
#include "kit/Component.h"
#include "kit/DropTarget.h"
#include "kit/EditDouble.h"
#include "kit/IniControls.h"
#include "options/OptionsForm.h"
#include "userlist/UserListForm.h"

class QAction;
class TAboutBox;

// The three hand-in commands, as the window names them while one runs and when it ends.
enum class THandInKind { Preview, CopyToWww, Test };

class TFormPlovane : public TMainForm, public TDemoListHost, public TUserListHost {
  Q_OBJECT

 public:
  explicit TFormPlovane(QWidget* parent = nullptr);
  ~TFormPlovane() override;

  // Opens the list the command-line arguments (after the program name) ask for. The program
  // shows the window first: a text box that gets its size before its text lays out an empty
  // text, not every line of a long list once more.
  void Start(const std::vector<std::string>& args);

  TDemoList& DemoList() { return *demoList_; }
  TFormOptions& Options() { return *options_; }
  // The file view, made now if the window's first paint has not made it yet.
  TFormViewFile* ViewForm();
  QAction* Action(const char* name) const;
  QAction* ActionEditOptions() const { return Action("ActionEditOptions"); }
  QPlainTextEdit* MemoFilesTxt() const { return memo_; }
  TEditIni* EditFile() const { return editFile_; }
  TEditIni* EditTaskNumber() const { return editTask_; }
  TEditDouble* EditPoints() const { return editPoints_; }
  TEditIni* EditComment() const { return editComment_; }
  TEditIni* EditFileFont() const { return editFileFont_; }
  QWidget* PanelTaskAndNumber() const { return panelTaskAndNumber_; }
  QToolBar* ToolBar() const { return toolBar_; }
  // 0 the line, 1 the total, 2 the missing files, 3 the hand-in that runs or last ran.
  QLabel* StatusPanel(int index) const { return statusPanels_[index]; }
  THandInRuns& HandIns() { return handIns_; }
  // The lines whose answer file does not exist, as last marked.
  int MissingCount() const { return missing_.Count(); }
  // Checks every listed file now (after an edit, the lines that changed are checked shortly,
  // and after a change in a watched folder the files in it).
  void UpdateMissingFiles();
  // Looks at the list file now, as a change of it on disk makes the window do shortly: the list
  // is read again when another program changed it (asking first when it is modified here).
  void CheckListFile();

  // Host operations of the document.
  TAnswer AskYesNoCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void Tell(const std::string& text) override;
  void BringToFront() override;
  bool SelectWholeLine(int index) override;
  int CaretLine() override;
  void ShowLineNumber(const std::string& text) override;
  void ShowTotal(const std::string& text) override;
  void SetCaption(const std::string& text) override;
  void SetTaskPanelVisible(bool visible) override;
  bool FileViewConfirmSave() override;
  bool FileViewShowFile(const std::string& path) override;
  bool RunWizard() override;
  void ShowOptionsDialog() override;
  bool UserListExists() override;
  void SetClipboardText(const std::string& text) override;
  void ViewSetLines(const std::vector<std::string>& lines) override;
  void ViewReplaceLine(int index, const std::string& text) override;
  void ViewInsertLine(int index, const std::string& text) override;
  void ViewDeleteLine(int index) override;

  // For the user list: another student's list, with the first line of task current.
  bool OpenOtherList(const std::string& path, const std::string& task) override;
  bool KeptCurrentList() const override { return keptCurrentList_; }
  std::string OtherListName() const override { return options_->GetListFileName(); }

  // The handlers of the actions.
  void ActionFileNewExecute();
  void ActionFileOpenExecute();
  void ActionFileSaveExecute();
  void ActionFileExitExecute();
  void ActionFilePreviewExecute();
  void ActionFileCopyToWWWExecute();
  void ActionFileTestExecute();
  void ActionFileStopHandInExecute();
  void ActionEditAddLineExecute();
  void ActionAddRowExecute();
  void ActionEditDeleteLineExecute();
  void ActionEditOptionsExecute();
  void ActionMoveFirstExecute();
  void ActionMovePriorExecute();
  void ActionMoveNextExecute();
  void ActionMoveLastExecute();
  void ActionViewFileExecute();
  void ActionViewToolBarExecute();
  void ActionViewUserListExecute();
  void ActionViewNextUserExecute();
  void ActionViewPreviousUserExecute();
  void ActionViewRandomUserExecute();
  void ActionViewFileFontExecute();
  void ActionViewFileFontPlusExecute();
  void ActionViewFileFontMinusExecute();
  void ActionViewFlipFileCharSetExecute();
  void ActionHelpContentsExecute();
  void ActionHelpAboutExecute();
  // The file chooser of the "..." button and of a double click in the list.
  void ChooseFile();
  // Starts a hand-in command, given in its words, in the working folder, after the save
  // question, with the "NAME=value" entries of environment in its environment; a command
  // refused for its length is told and nothing is asked or started. While it runs the window
  // shows so and the hand-in actions wait; its end is told.
  void RunCommand(TCommandWords command, THandInKind kind, const std::vector<std::string>& environment = {});
  // Whether the command may run; tells why not when it may not.
  bool MayRun(const TCommandWords& command);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Leaving the window keeps the current line selected as a whole.
  void changeEvent(QEvent* event) override;
  // The first show opens the user list that "/u" asks for, if Start has run.
  void showEvent(QShowEvent* event) override;
  // The first paint makes the file view once it is over.
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void BuildStoredControls(QWidget* hidden);
  std::vector<QObject*> WatchedControls() const;
  void ConnectActions();
  void UpdateListControls();
  void OpenAskedUserList();
  void MemoFilesTxtMouseMove(QObject* control, const QPoint& pos, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers);
  void FormDeactivate();
  void EditFileFontChange();
  void StoreFileFont(const TFont& font);
  void MarkMissingLines();
  void UpdateMissingMarks(bool editedOnly);
  void ShowHandInRunning();
  void HandInEnded(const TStartedCommand& command, THandInRuns::TEnd end);
  // Watches the list file, the working folder and the folders of the listed files; with
  // renewListFile, the list file as it is now even when one by its name is watched.
  void UpdateWatches(bool renewListFile = false);
  void FolderChanged(const QString& folder);

  TFormViewFile* viewForm_ = nullptr;
  // The file the document asked the file view to show before the file view was made.
  struct TPendingView {
    std::string path;
    std::string nameAsInList;
  };
  std::optional<TPendingView> pendingView_;
  // Created before the window's own widgets, so that its settings are in when the list loads.
  std::unique_ptr<TFormOptions> options_;
  TAboutBox* aboutBox_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  TEditIni* editFile_ = nullptr;
  TEditIni* editTask_ = nullptr;
  TEditDouble* editPoints_ = nullptr;
  TEditIni* editComment_ = nullptr;
  TEditIni* editFileFont_ = nullptr;
  TCheckBoxIni* cbViewToolbar_ = nullptr;
  TCheckBoxIni* cbViewFileWindow_ = nullptr;
  QWidget* panelTaskAndNumber_ = nullptr;
  QLabel* statusPanels_[4] = {};
  std::unique_ptr<TLineEditField> fileField_;
  std::unique_ptr<TLineEditField> taskField_;
  std::unique_ptr<TEditDoubleField> pointsField_;
  std::unique_ptr<TLineEditField> commentField_;
  std::unique_ptr<TDemoList> demoList_;
  std::unique_ptr<TListBoxLines> lines_;
  THandInRuns handIns_;
  THandInKind handInKind_ = THandInKind::Preview;
  // Ticks while a hand-in runs, for the seconds in the status bar.
  QTimer handInClock_;
  // The list's own cursor, given back when a hand-in ends.
  QCursor listCursor_;
  // Set while the window closes: the end of a hand-in it stops is not told.
  bool closing_ = false;
  QTimer missingTimer_;
  TMissingFiles missing_;
  // The list file and the folders whose changes the window follows; the folders changed since
  // the marks were last brought up to date; the pause before the list file is looked at.
  QFileSystemWatcher watcher_;
  std::set<std::string> changedFolders_;
  QTimer listFileTimer_;
  // Set at the start and on a return to the window: the next check looks at every file.
  bool filesMayHaveChanged_ = true;
  // Set while a drag out runs: the moves it brings start no second one.
  bool dragging_ = false;
  std::vector<std::string> startArgs_;
  bool shown_ = false;
  bool keptCurrentList_ = false;
  bool userListOpened_ = false;
};
