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

#include "demolist/DemoList.h"
#include "app/FieldAdapters.h"
#include "demolist/MemoryOptions.h"

class QAction;

class TFormPlovane : public QMainWindow, public TDemoListHost {
  Q_OBJECT

 public:
  explicit TFormPlovane(QWidget* parent = nullptr);
  ~TFormPlovane() override;

  // Opens the list the command-line arguments (after the program name) ask for.
  void Start(const std::vector<std::string>& args);

  TDemoList& DemoList() { return *demoList_; }
  TMemoryOptions& Options() { return options_; }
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

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void UpdateListControls();
  void MemoFilesTxtChange();
  void MemoContentsChange(int position, int removed, int added);
  std::vector<std::string> ViewLines() const;
  static std::vector<std::string> DroppedFiles(const QMimeData* data);

  TMemoryOptions options_;
  QPlainTextEdit* memo_ = nullptr;
  QLineEdit* editFile_ = nullptr;
  QLineEdit* editTask_ = nullptr;
  QLineEdit* editPoints_ = nullptr;
  QLineEdit* editComment_ = nullptr;
  QWidget* panelTaskAndNumber_ = nullptr;
  QLabel* statusPanels_[3] = {};
  QAction* actionFileSave_ = nullptr;
  std::unique_ptr<TLineEditField> fileField_;
  std::unique_ptr<TLineEditField> taskField_;
  std::unique_ptr<TLineEditNumberField> pointsField_;
  std::unique_ptr<TLineEditField> commentField_;
  std::unique_ptr<TDemoList> demoList_;
  // Set while the window itself rewrites the text box, whose change signals are then no edits.
  bool viewUpdating_ = false;
  // The text box's block count before its latest change.
  int viewBlocks_ = 1;
};
