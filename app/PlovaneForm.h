// The main window: the demo list in a multi-line text box, the current line split into four
// edit fields, and the status bar with line number and total. It owns the one TDemoList
// and is its host: the text box shows the document's lines and reports the user's edits back.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "app/FieldAdapters.h"
#include "demolist/DemoList.h"
#include "options/OptionsForm.h"
#include "userlist/UserListForm.h"

class QAction;

class TFormPlovane : public QMainWindow, public TDemoListHost, public TUserListHost {
  Q_OBJECT

 public:
  explicit TFormPlovane(QWidget* parent = nullptr);
  ~TFormPlovane() override;

  // Opens the list the command-line arguments (after the program name) ask for.
  void Start(const std::vector<std::string>& args);

  TDemoList& DemoList() { return *demoList_; }
  TFormOptions& Options() { return *options_; }
  QAction* ActionEditOptions() const { return actionEditOptions_; }
  QPlainTextEdit* MemoFilesTxt() const { return memo_; }
  QLineEdit* EditFile() const { return editFile_; }
  QLineEdit* EditTaskNumber() const { return editTask_; }
  QLineEdit* EditPoints() const { return editPoints_; }
  QLineEdit* EditComment() const { return editComment_; }
  QWidget* PanelTaskAndNumber() const { return panelTaskAndNumber_; }
  QLabel* StatusPanel(int index) const { return statusPanels_[index]; }

  // Host operations of the document.
  TAnswer AskYesNoCancel(const std::string& text) override;
  void Tell(const std::string& text) override;
  void BringToFront() override;
  bool SelectWholeLine(int index) override;
  int CaretLine() override;
  void ShowLineNumber(const std::string& text) override;
  void ShowTotal(const std::string& text) override;
  void SetCaption(const std::string& text) override;
  void SetTaskPanelVisible(bool visible) override;
  bool FileViewConfirmSave() override;
  void FileViewShowFile(const std::string& path) override;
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The first show opens the user list that "/u" asks for.
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void UpdateListControls();
  void MemoFilesTxtChange();
  void MemoContentsChange(int position, int removed, int added);
  std::vector<std::string> ViewLines() const;
  static std::vector<std::string> DroppedFiles(const QMimeData* data);

  // Created before the window's own widgets, so that its settings are in when the list loads.
  std::unique_ptr<TFormOptions> options_;
  QPlainTextEdit* memo_ = nullptr;
  QLineEdit* editFile_ = nullptr;
  QLineEdit* editTask_ = nullptr;
  QLineEdit* editPoints_ = nullptr;
  QLineEdit* editComment_ = nullptr;
  QWidget* panelTaskAndNumber_ = nullptr;
  QLabel* statusPanels_[3] = {};
  QAction* actionFileSave_ = nullptr;
  QAction* actionEditOptions_ = nullptr;
  std::unique_ptr<TLineEditField> fileField_;
  std::unique_ptr<TLineEditField> taskField_;
  std::unique_ptr<TLineEditNumberField> pointsField_;
  std::unique_ptr<TLineEditField> commentField_;
  std::unique_ptr<TDemoList> demoList_;
  // Set while the window itself rewrites the text box, whose change signals are then no edits.
  bool viewUpdating_ = false;
  // The text box's block count before its latest change.
  int viewBlocks_ = 1;
  std::vector<std::string> startArgs_;
  bool shown_ = false;
};
