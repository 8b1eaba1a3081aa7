// The main window and its part as the document's host.
#include "app/PlovaneForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "kit/MessageBoxes.h"
#include "options/WizardForm.h"

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A panel with a label aligned to its top above the control that the label's hot key focuses.
QWidget* LabelledPanel(const char* name, const QString& caption, QWidget* control, int width) {
  auto* panel = new QWidget;
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(2);
  auto* label = new QLabel(caption);
  label->setBuddy(control);
  layout->addWidget(label);
  layout->addWidget(control);
  layout->addStretch();
  if (width > 0) panel->setFixedWidth(width);
  return panel;
}

QLineEdit* NamedEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  return edit;
}

}  // namespace

TFormPlovane::TFormPlovane(QWidget* parent) : QMainWindow(parent) {
  options_ = std::make_unique<TFormOptions>(nullptr, this);
  // The per-course settings of the stored course replace those read before it was known.
  options_->UpdateSubKey();
  BuildWindow();
  fileField_ = std::make_unique<TLineEditField>(editFile_);
  taskField_ = std::make_unique<TLineEditField>(editTask_);
  pointsField_ = std::make_unique<TLineEditNumberField>(editPoints_);
  commentField_ = std::make_unique<TLineEditField>(editComment_);
  demoList_ = std::make_unique<TDemoList>(
      *this, *options_,
      TTaskFields{fileField_.get(), taskField_.get(), pointsField_.get(), commentField_.get()});
}

// Nothing the widgets report while they go may reach the document, which goes first: it
// unbinds its editor from the fields, which still exist then.
TFormPlovane::~TFormPlovane() {
  for (QObject* watched : {static_cast<QObject*>(memo_), static_cast<QObject*>(memo_->viewport()),
                           static_cast<QObject*>(editFile_)})
    watched->removeEventFilter(this);
  memo_->disconnect(this);
  memo_->document()->disconnect(this);
  demoList_.reset();
}

void TFormPlovane::BuildWindow() {
  setObjectName("FormPlovane");
  setWindowTitle("Plovane");
  resize(529, 393);

  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* information = new QWidget;
  information->setObjectName("PanelInformation");
  auto* row = new QHBoxLayout(information);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  editFile_ = NamedEdit("EditFile");
  editTask_ = NamedEdit("EditTaskNumber");
  editPoints_ = NamedEdit("EditPoints");
  editComment_ = NamedEdit("EditComment");
  row->addWidget(LabelledPanel("PanelFile", "File&name:", editFile_, 160));
  panelTaskAndNumber_ = new QWidget;
  panelTaskAndNumber_->setObjectName("PanelTaskAndNumber");
  auto* taskRow = new QHBoxLayout(panelTaskAndNumber_);
  taskRow->setContentsMargins(0, 0, 0, 0);
  taskRow->setSpacing(0);
  taskRow->addWidget(LabelledPanel("PanelTask", "&Task:", editTask_, 70));
  taskRow->addWidget(LabelledPanel("PanelPoints", "&Points:", editPoints_, 60));
  row->addWidget(panelTaskAndNumber_);
  row->addWidget(LabelledPanel("PanelComment", "&Comment:", editComment_, 0), 1);
  column->addWidget(information);

  memo_ = new QPlainTextEdit;
  memo_->setObjectName("MemoFilesTxt");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setAcceptDrops(true);
  // Tab moves the focus, as in every other field; a tab character has no place in a list line.
  memo_->setTabChangesFocus(true);
  // The current line stays visibly selected while the focus is in the edit fields.
  QPalette palette = memo_->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  memo_->setPalette(palette);
  auto* filesPanel = new QWidget;
  filesPanel->setObjectName("PanelFilesTxt");
  auto* filesLayout = new QVBoxLayout(filesPanel);
  filesLayout->setContentsMargins(5, 5, 5, 5);
  filesLayout->addWidget(memo_);
  column->addWidget(filesPanel, 1);
  setCentralWidget(central);

  const char* initial[3] = {" 1", "0.00", ""};
  const Qt::Alignment alignments[3] = {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignLeft};
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(initial[i]);
    statusPanels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    statusPanels_[i]->setAlignment(alignments[i]);
    statusPanels_[i]->setMinimumWidth(50);
    statusBar()->addWidget(statusPanels_[i]);
  }

  QMenu* fileMenu = menuBar()->addMenu("&File");
  actionFileSave_ = fileMenu->addAction("&Save");
  actionFileSave_->setObjectName("ActionFileSave");
  actionFileSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  actionFileSave_->setStatusTip("Save the current file");
  connect(actionFileSave_, &QAction::triggered, this, [this] { demoList_->SaveList(); });
  fileMenu->addSeparator();
  QAction* exit = fileMenu->addAction("E&xit");
  exit->setObjectName("ActionFileExit");
  exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* editMenu = menuBar()->addMenu("&Edit");
  actionEditOptions_ = editMenu->addAction("&Options...");
  actionEditOptions_->setObjectName("ActionEditOptions");
  actionEditOptions_->setShortcut(QKeySequence(Qt::Key_F6));
  actionEditOptions_->setStatusTip("Show options dialog");
  // Only OK applies the options to the list.
  connect(actionEditOptions_, &QAction::triggered, this, [this] {
    if (options_->ShowModal() == 1) demoList_->SyncTitleLine();
  });
  QMenu* viewMenu = menuBar()->addMenu("&View");
  QAction* userList = viewMenu->addAction("View &user list");
  userList->setObjectName("ActionViewUserList");
  userList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  connect(userList, &QAction::triggered, this, [this] { ShowUserList(*this, ""); });
  // The steps through the students have shortcuts but no menu item.
  const struct {
    const char* name;
    const char* caption;
    QKeySequence key;
    int step;
  } steps[] = {
      {"ActionViewNextUser", "Next user", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), 1},
      {"ActionViewPreviousUser", "Previous user", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), -1},
      {"ActionViewRandomUser", "View random user", QKeySequence(Qt::Key_F2), 0},
  };
  for (const auto& step : steps) {
    auto* action = new QAction(step.caption, this);
    action->setObjectName(step.name);
    action->setShortcut(step.key);
    connect(action, &QAction::triggered, this, [s = step.step] { StepUser(s); });
    addAction(action);
  }

  connect(memo_->document(), &QTextDocument::contentsChange, this, &TFormPlovane::MemoContentsChange);
  connect(memo_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!viewUpdating_) demoList_->TrackCaretLine();
  });
  memo_->installEventFilter(this);
  memo_->viewport()->installEventFilter(this);
  editFile_->installEventFilter(this);
}

void TFormPlovane::Start(const std::vector<std::string>& args) {
  startArgs_ = args;
  UpdateListControls();
  demoList_->OpenAtStart(args);
  UpdateListControls();
}

// Until a list is open there is no file to edit or save (start-up with the user list).
void TFormPlovane::UpdateListControls() {
  const bool open = demoList_->ListOpen();
  memo_->setReadOnly(!open);
  for (QLineEdit* edit : {editFile_, editTask_, editPoints_, editComment_}) edit->setEnabled(open);
  actionFileSave_->setEnabled(open);
}

void TFormPlovane::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (std::exchange(shown_, true)) return;
  if (!startArgs_.empty() && startArgs_[0] == "/u")
    ShowUserList(*this, startArgs_.size() > 1 ? startArgs_[1] : "");
}

bool TFormPlovane::OpenOtherList(const std::string& path, const std::string& task) {
  const bool found = demoList_->OpenOtherList(path, task);
  UpdateListControls();
  return found;
}

// ---- The text box

std::vector<std::string> TFormPlovane::ViewLines() const {
  QString text = memo_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
  return SplitListLines(text.toStdString());
}

void TFormPlovane::MemoFilesTxtChange() {
  if (viewUpdating_) return;
  demoList_->ViewEdited(ViewLines());
}

// The text box tells which characters changed; the blocks that hold them are the list lines
// that changed, so a keystroke reads one line back, not the whole text. The text box has a
// block for every list line and, after a final line break, an empty one that is no line.
void TFormPlovane::MemoContentsChange(int position, int, int added) {
  QTextDocument* document = memo_->document();
  const int blocks = document->blockCount();
  const int oldBlocks = std::exchange(viewBlocks_, blocks);
  if (viewUpdating_) return;
  const QTextBlock first = document->findBlock(position);
  const QTextBlock last = document->findBlock(position + added);
  const int lineCount = static_cast<int>(demoList_->Lines().size());
  const bool lastIsNoLine = document->lastBlock().length() <= 1;
  if (!first.isValid() || !last.isValid() || oldBlocks < 1) {
    MemoFilesTxtChange();
    return;
  }
  const int from = first.blockNumber();
  const int changedBlocks = last.blockNumber() - from + 1;
  const int oldChangedBlocks = changedBlocks - (blocks - oldBlocks);
  const int removed = std::clamp(std::min(from + oldChangedBlocks, lineCount) - from, 0, lineCount);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(changedBlocks));
  for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
    if (block == document->lastBlock() && lastIsNoLine) break;
    const QString text = block.text();
    // A break inside a block would make two list lines of one view line: read everything then.
    if (text.contains('\r') || text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator)) {
      MemoFilesTxtChange();
      return;
    }
    lines.push_back(text.toStdString());
  }
  const int expected = blocks - (lastIsNoLine ? 1 : 0);
  if (oldChangedBlocks < 0 || lineCount - removed + static_cast<int>(lines.size()) != expected) {
    MemoFilesTxtChange();
    return;
  }
  demoList_->ViewEditedLines(from, removed, std::move(lines));
}

void TFormPlovane::ViewSetLines(const std::vector<std::string>& lines) {
  // One conversion of the whole text: the view gets it in one piece.
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).push_back('\n');
  const QScopedValueRollback<bool> updating(viewUpdating_, true);
  memo_->setPlainText(Q(text));
  memo_->moveCursor(QTextCursor::Start);
}

void TFormPlovane::ViewReplaceLine(int index, const std::string& text) {
  const QTextBlock block = memo_->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  const QScopedValueRollback<bool> updating(viewUpdating_, true);
  cursor.insertText(Q(text));
}

void TFormPlovane::ViewInsertLine(int index, const std::string& text) {
  QTextDocument* document = memo_->document();
  const QTextBlock block = document->findBlockByNumber(index);
  const QScopedValueRollback<bool> updating(viewUpdating_, true);
  if (block.isValid()) {
    QTextCursor(block).insertText(Q(text) + '\n');
  } else {
    // After the last line of a text that does not end in a line break.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText('\n' + Q(text));
  }
}

void TFormPlovane::ViewDeleteLine(int index) {
  const QTextBlock block = memo_->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  const QTextBlock next = block.next();
  const QTextBlock previous = block.previous();
  QTextCursor cursor(memo_->document());
  if (next.isValid()) {
    cursor.setPosition(block.position());
    cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
  } else if (previous.isValid()) {
    // The last line of a text without a final line break takes the break before it along.
    cursor.setPosition(previous.position() + previous.length() - 1);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(block.position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  }
  const QScopedValueRollback<bool> updating(viewUpdating_, true);
  cursor.removeSelectedText();
}

bool TFormPlovane::SelectWholeLine(int index) {
  const QTextBlock block =
      index < 0 ? memo_->textCursor().block() : memo_->document()->findBlockByNumber(index);
  if (!block.isValid()) return false;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  const QScopedValueRollback<bool> updating(viewUpdating_, true);
  memo_->setTextCursor(cursor);
  return true;
}

int TFormPlovane::CaretLine() {
  return memo_->textCursor().blockNumber();
}

// ---- Status, caption, panels

void TFormPlovane::ShowLineNumber(const std::string& text) {
  statusPanels_[0]->setText(Q(text));
}
void TFormPlovane::ShowTotal(const std::string& text) {
  statusPanels_[1]->setText(Q(text));
}
void TFormPlovane::SetCaption(const std::string& text) {
  setWindowTitle(Q(text));
  UpdateListControls();
}
void TFormPlovane::SetTaskPanelVisible(bool visible) {
  panelTaskAndNumber_->setVisible(visible);
}

// ---- Messages and the other windows

TAnswer TFormPlovane::AskYesNoCancel(const std::string& text) {
  switch (MessageBoxes::AskYesNoCancel(this, Q(text))) {
    case TMessageAnswer::Yes:
      return TAnswer::Yes;
    case TMessageAnswer::No:
      return TAnswer::No;
    case TMessageAnswer::Cancel:
      break;
  }
  return TAnswer::Cancel;
}
void TFormPlovane::Tell(const std::string& text) {
  MessageBoxes::Tell(this, Q(text));
}

void TFormPlovane::BringToFront() {
  raise();
  activateWindow();
}

// The file view joins the window later; until then there is nothing of its own to confirm
// or show.
bool TFormPlovane::FileViewConfirmSave() {
  return true;
}
void TFormPlovane::FileViewShowFile(const std::string&) {}
bool TFormPlovane::RunWizard() {
  return ::RunWizard(*options_);
}
void TFormPlovane::ShowOptionsDialog() {
  options_->ShowModal();
}
// Teacher mode: while the user list exists, a new list comes without wizard and options.
bool TFormPlovane::UserListExists() {
  return ::UserListExists();
}

void TFormPlovane::SetClipboardText(const std::string& text) {
  QString plain = Q(text);
  QApplication::clipboard()->setText(plain.replace("\r\n", "\n"));
}

// ---- Window events

void TFormPlovane::closeEvent(QCloseEvent* event) {
  if (demoList_->ConfirmSave())
    event->accept();
  else
    event->ignore();
}

std::vector<std::string> TFormPlovane::DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return files;
}

bool TFormPlovane::eventFilter(QObject* watched, QEvent* event) {
  const bool onMemo = watched == memo_->viewport();
  const bool onFile = watched == editFile_;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      if ((onMemo || onFile) && !DroppedFiles(static_cast<QDropEvent*>(event)->mimeData()).empty()) {
        // Always a copy: a move would let the file manager delete the student's answer file.
        // Files that cannot be copied are refused rather than left to the text box.
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->possibleActions() & Qt::CopyAction) {
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
        } else {
          drag->setDropAction(Qt::IgnoreAction);
          drag->ignore();
        }
        return true;
      }
      break;
    case QEvent::Drop:
      if (onMemo || onFile) {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> files = DroppedFiles(drop->mimeData());
        if (files.empty()) break;
        if (!(drop->possibleActions() & Qt::CopyAction)) {
          drop->setDropAction(Qt::IgnoreAction);
          drop->ignore();
          return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (onMemo)
          demoList_->AddDroppedFiles(files);
        else
          demoList_->SetFileFromPath(files.front());
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (watched == memo_) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A line break inside a line would hide a list line from the document.
        if (key->matches(QKeySequence::InsertLineSeparator)) {
          memo_->textCursor().insertText("\n");
          return true;
        }
        demoList_->LoadCurrentLine();
      }
      break;
    case QEvent::FocusOut:
      if (watched == memo_) demoList_->SelectLine(-1);
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}
