// The main window and its part as the document's host.
#include "app/MainForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/AboutBox.h"
#include "app/DragOut.h"
#include "app/HelpPage.h"
#include "app/MainFormActions.h"
#include "kit/MessageBoxes.h"
#include "kit/WindowPlacement.h"
#include "options/WizardForm.h"

namespace {

const char* const kListFilter = QT_TRANSLATE_NOOP("TFormPlovane", "txt (*.txt);;all (*)");
// A list of many files in many folders is watched in its first folders only; the others are
// looked at again on a return to the window.
constexpr size_t kWatchedFolders = 200;
const char* const kTaskHint = QT_TRANSLATE_NOOP(
    "TFormPlovane",
    "The task's number without the T: 1, a5, a range 1-3 or a list 2,4 (the list shows [T1:2])");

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
  // The width as designed, or what the caption needs where its text is wider.
  const QMargins margins = layout->contentsMargins();
  if (width > 0)
    panel->setFixedWidth(std::max(width, label->sizeHint().width() + margins.left() + margins.right()));
  return panel;
}

// A field of the current line: an edit box of the kit that stores nothing.
TEditIni* FieldEdit(QObject* owner, const char* name) {
  auto* edit = new TEditIni(owner);
  SetName(edit, name);
  edit->Ini()->SetIniName("-");
  return edit;
}

// A stored check box that mirrors a toggle action: the action's state sets the box, and a
// state the box gets otherwise (restored from the store) runs the action once, so the window
// starts as it was left.
class TActionCheckBox : public TCheckBoxIni {
 public:
  TActionCheckBox(QObject* owner, QWidget* parent, QAction* action)
      : TCheckBoxIni(owner, parent), action_(action) {
    setChecked(action->isChecked());
    QObject::connect(action, &QAction::toggled, this, [this](bool on) { setChecked(on); });
  }

 protected:
  void Click() override {
    TCheckBoxIni::Click();
    if (action_->isChecked() != isChecked()) action_->trigger();
  }

 private:
  QAction* action_;
};

// What the status bar says while a hand-in runs, and what its end says when it printed nothing.
struct THandInTexts {
  const char* running;
  const char* done;
};
THandInTexts HandInTexts(THandInKind kind) {
  switch (kind) {
    case THandInKind::Preview:
      return {QT_TRANSLATE_NOOP("TFormPlovane", "Making the preview..."),
              QT_TRANSLATE_NOOP("TFormPlovane", "Preview done")};
    case THandInKind::CopyToWww:
      return {QT_TRANSLATE_NOOP("TFormPlovane", "Copying to WWW..."),
              QT_TRANSLATE_NOOP("TFormPlovane", "Copy to WWW done")};
    case THandInKind::Test:
      break;
  }
  return {QT_TRANSLATE_NOOP("TFormPlovane", "Testing demo..."),
          QT_TRANSLATE_NOOP("TFormPlovane", "Test demo done")};
}

// The red of a line whose file is missing: dark on a light list, light on a dark one, so that
// it reads as well as the other lines.
QColor MissingLineColour(const QColor& base) {
  return base.lightness() < 128 ? QColor(255, 120, 120) : QColor(192, 0, 0);
}

std::vector<std::string> DroppedFiles(const TkDragTarget& target) {
  std::vector<std::string> files;
  for (int i = 0; i < target.Count(); ++i) files.push_back(QFile::encodeName(target.Files(i)).toStdString());
  return files;
}

}  // namespace

TFormPlovane::TFormPlovane(QWidget* parent) : TMainForm(nullptr, parent) {
  setObjectName("FormPlovane");
  options_ = std::make_unique<TFormOptions>(nullptr, this);
  // The per-course settings of the stored course replace those read before it was known, and
  // follow the course whenever it changes from now on.
  options_->SetCourseTracking(true);
  BuildWindow();
  fileField_ = std::make_unique<TLineEditField>(editFile_);
  taskField_ = std::make_unique<TLineEditField>(editTask_);
  pointsField_ = std::make_unique<TEditDoubleField>(editPoints_);
  commentField_ = std::make_unique<TLineEditField>(editComment_);
  demoList_ = std::make_unique<TDemoList>(
      *this, *options_,
      TTaskFields{fileField_.get(), taskField_.get(), pointsField_.get(), commentField_.get()});
  lines_ = std::make_unique<TListBoxLines>(memo_, *demoList_);
  ConnectActions();
  Action("ActionFileStopHandIn")->setEnabled(false);
  handIns_.SetOnEnd(
      [this](const TStartedCommand& command, THandInRuns::TEnd end) { HandInEnded(command, end); });
  // A coarse timer may tick a few per cent early, and the seconds shown would lag a tick behind.
  handInClock_.setTimerType(Qt::PreciseTimer);
  handInClock_.setInterval(1000);
  connect(&handInClock_, &QTimer::timeout, this, &TFormPlovane::ShowHandInRunning);
  missingTimer_.setSingleShot(true);
  missingTimer_.setInterval(300);
  connect(&missingTimer_, &QTimer::timeout, this, [this] { UpdateMissingMarks(!filesMayHaveChanged_); });
  // Another program's write comes in bursts; the file is looked at once they are over.
  listFileTimer_.setSingleShot(true);
  listFileTimer_.setInterval(200);
  connect(&listFileTimer_, &QTimer::timeout, this, &TFormPlovane::CheckListFile);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { listFileTimer_.start(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TFormPlovane::FolderChanged);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) FormDeactivate();
  });
  // The stored controls load their values now: the view toggles may run their actions.
  EndCreate();
}

// Nothing the widgets report while they go may reach the document, which goes first: it
// unbinds its editor from the fields, which still exist then.
TFormPlovane::~TFormPlovane() {
  handIns_.SetOnEnd(nullptr);
  qApp->disconnect(this);
  for (QObject* watched : WatchedControls()) watched->removeEventFilter(this);
  if (viewForm_) {
    viewForm_->MemoFile()->viewport()->removeEventFilter(this);
    viewForm_->removeEventFilter(this);
  }
  memo_->disconnect(this);
  memo_->document()->disconnect(this);
  missingTimer_.stop();
  listFileTimer_.stop();
  watcher_.disconnect(this);
  lines_.reset();
  demoList_.reset();
}

void TFormPlovane::BuildWindow() {
  setWindowTitle("Plovane");
  // Where it first opens is the placement saver's: at the top left of the screen, the file
  // view and the user list beside it.
  resize(529, 393);
  // The right button drags the answer file out, so it opens no menu over the list.
  setContextMenuPolicy(Qt::NoContextMenu);
  CreatePlovaneActions(this);
  menuBar()->setObjectName("MainMenu1");
  BuildMainMenu(menuBar(), this);
  toolBar_ = addToolBar("ToolBar");
  toolBar_->setObjectName("ToolBar");
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
  BuildToolBar(toolBar_, this);

  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* information = new QFrame;
  information->setObjectName("PanelInformation");
  information->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* row = new QHBoxLayout(information);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  editFile_ = FieldEdit(this, "EditFile");
  editFile_->setContextMenuPolicy(Qt::PreventContextMenu);
  editTask_ = FieldEdit(this, "EditTaskNumber");
  editPoints_ = new TEditDouble(this);
  SetName(editPoints_, "EditPoints");
  if (auto* limit = qobject_cast<TCheckLimit*>(editPoints_->Check())) {
    limit->SetMin(-1e100);
    limit->SetMax(1e100);
  }
  editComment_ = FieldEdit(this, "EditComment");
  auto* fileAndButton = new QWidget;
  fileAndButton->setObjectName("PanelFileNameAndButton");
  auto* fileRow = new QHBoxLayout(fileAndButton);
  fileRow->setContentsMargins(0, 0, 0, 0);
  fileRow->setSpacing(0);
  fileRow->addWidget(editFile_, 1);
  auto* buttonFiles = new QPushButton("...");
  buttonFiles->setObjectName("ButtonFiles");
  buttonFiles->setFixedSize(17, editFile_->sizeHint().height());
  // Tab reaches it, so the chooser opens without a mouse too; a click leaves the focus where it is.
  buttonFiles->setFocusPolicy(Qt::TabFocus);
  connect(buttonFiles, &QPushButton::clicked, this, &TFormPlovane::ChooseFile);
  fileRow->addWidget(buttonFiles);
  auto* filePanel = LabelledPanel("PanelFile", tr("File&name:"), fileAndButton, 160);
  filePanel->findChild<QLabel*>()->setBuddy(editFile_);
  row->addWidget(filePanel);
  panelTaskAndNumber_ = new QWidget;
  panelTaskAndNumber_->setObjectName("PanelTaskAndNumber");
  auto* taskRow = new QHBoxLayout(panelTaskAndNumber_);
  taskRow->setContentsMargins(0, 0, 0, 0);
  taskRow->setSpacing(0);
  QWidget* taskPanel = LabelledPanel("PanelTask", tr("&Task:"), editTask_, 70);
  // The list shows "[T1:2]"; what goes into the field is the task's own name.
  auto* taskLabel = taskPanel->findChild<QLabel*>();
  taskLabel->setObjectName("LabelTaskNumber");
  for (QWidget* w : {static_cast<QWidget*>(taskLabel), static_cast<QWidget*>(editTask_)})
    w->setToolTip(tr(kTaskHint));
  taskRow->addWidget(taskPanel);
  taskRow->addWidget(LabelledPanel("PanelPoints", tr("&Points:"), editPoints_, 60));
  row->addWidget(panelTaskAndNumber_);
  row->addWidget(LabelledPanel("PanelComment", tr("&Comment:"), editComment_, 0), 1);
  column->addWidget(information);

  memo_ = new QPlainTextEdit;
  memo_->setObjectName("MemoFilesTxt");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setContextMenuPolicy(Qt::PreventContextMenu);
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
  BuildStoredControls(filesPanel);

  statusBar()->setObjectName("StatusBar");
  // Each number with the word that says what it is; the count of missing files says it itself.
  // The numbers keep the room of a few digits, so that the panels do not move as they grow.
  const char* initial[3] = {" 1", "0.00", ""};
  const QString words[3] = {tr("Line"), tr("Total"), ""};
  const char* room[3] = {"999", "99.99", ""};
  const QString tips[3] = {tr("Line"), tr("Total"), tr("Listed files that do not exist")};
  const Qt::Alignment alignments[3] = {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignLeft};
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QWidget;
    panel->setObjectName(QString("StatusBarPanel%1").arg(i));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (!words[i].isEmpty()) {
      auto* word = new QLabel(words[i]);
      word->setObjectName(QString("StatusWord%1").arg(i));
      row->addWidget(word);
    }
    statusPanels_[i] = new QLabel(initial[i]);
    statusPanels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    statusPanels_[i]->setAlignment(alignments[i]);
    statusPanels_[i]->setMinimumWidth(statusPanels_[i]->fontMetrics().horizontalAdvance(room[i]));
    statusPanels_[i]->setToolTip(tips[i]);
    row->addWidget(statusPanels_[i]);
    statusBar()->addWidget(panel);
  }
  // The hand-in that runs, and then what came of it: it takes the room that is left, and a
  // long summary is cut there rather than widening the window.
  statusPanels_[3] = new QLabel;
  statusPanels_[3]->setObjectName("StatusPanel3");
  statusPanels_[3]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusPanels_[3]->setToolTip(tr("Hand-in"));
  statusBar()->addWidget(statusPanels_[3], 1);

  auto* dragEditFileName = new TkDragTarget(this);
  dragEditFileName->setObjectName("DragEditFileName");
  dragEditFileName->SetWindow(editFile_);
  dragEditFileName->SetOnDrop([this](TkDragTarget* target, const QPoint&) {
    const std::vector<std::string> files = DroppedFiles(*target);
    if (!files.empty()) demoList_->SetFileFromPath(files.front());
  });
  auto* dragMemo = new TkDragTarget(this);
  dragMemo->setObjectName("DragTargetMemoFilesTxt");
  dragMemo->SetWindow(memo_);
  dragMemo->SetOnDrop(
      [this](TkDragTarget* target, const QPoint&) { demoList_->AddDroppedFiles(DroppedFiles(*target)); });
  auto* savePos = new TSavePos(this);
  SetName(savePos, "SavePos1");
  savePos->SetPlaceBeside(true);

  // Files may come and go with every change of the list.
  connect(memo_->document(), &QTextDocument::contentsChange, this, [this] { missingTimer_.start(); });
  connect(memo_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (lines_ && !lines_->Updating()) demoList_->TrackCaretLine();
  });
  connect(memo_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TFormPlovane::MarkMissingLines);
  for (QObject* watched : WatchedControls()) watched->installEventFilter(this);
}

// The window's controls whose events the window filters (keys, mouse, focus, size).
std::vector<QObject*> TFormPlovane::WatchedControls() const {
  return {memo_, memo_->viewport(), editFile_, editTask_, editPoints_, editComment_};
}

// Controls that are never seen: they keep the view toggles and the file view's font.
void TFormPlovane::BuildStoredControls(QWidget* hidden) {
  cbViewToolbar_ = new TActionCheckBox(this, hidden, Action("ActionViewToolBar"));
  SetName(cbViewToolbar_, "CBViewToolbar");
  cbViewFileWindow_ = new TActionCheckBox(this, hidden, Action("ActionViewFile"));
  SetName(cbViewFileWindow_, "CBViewFileWindow");
  editFileFont_ = new TEditIni(this, hidden);
  SetName(editFileFont_, "EditFileFont");
  connect(editFileFont_, &QLineEdit::textChanged, this, &TFormPlovane::EditFileFontChange);
  for (QWidget* w : {static_cast<QWidget*>(cbViewToolbar_), static_cast<QWidget*>(cbViewFileWindow_),
                     static_cast<QWidget*>(editFileFont_)})
    w->hide();
}

QAction* TFormPlovane::Action(const char* name) const {
  return FindAction(this, name);
}

void TFormPlovane::ConnectActions() {
  using THandler = void (TFormPlovane::*)();
  const std::pair<const char*, THandler> handlers[] = {
      {"ActionFileNew", &TFormPlovane::ActionFileNewExecute},
      {"ActionFileOpen", &TFormPlovane::ActionFileOpenExecute},
      {"ActionFileSave", &TFormPlovane::ActionFileSaveExecute},
      {"ActionFilePreview", &TFormPlovane::ActionFilePreviewExecute},
      {"ActionFileCopyToWWW", &TFormPlovane::ActionFileCopyToWWWExecute},
      {"ActionFileTest", &TFormPlovane::ActionFileTestExecute},
      {"ActionFileStopHandIn", &TFormPlovane::ActionFileStopHandInExecute},
      {"ActionFileExit", &TFormPlovane::ActionFileExitExecute},
      {"ActionEditAddLine", &TFormPlovane::ActionEditAddLineExecute},
      {"ActionAddRow", &TFormPlovane::ActionAddRowExecute},
      {"ActionEditDeleteLine", &TFormPlovane::ActionEditDeleteLineExecute},
      {"ActionEditOptions", &TFormPlovane::ActionEditOptionsExecute},
      {"ActionMoveFirst", &TFormPlovane::ActionMoveFirstExecute},
      {"ActionMovePrior", &TFormPlovane::ActionMovePriorExecute},
      {"ActionMoveNext", &TFormPlovane::ActionMoveNextExecute},
      {"ActionMoveLast", &TFormPlovane::ActionMoveLastExecute},
      {"ActionViewFile", &TFormPlovane::ActionViewFileExecute},
      {"ActionViewToolBar", &TFormPlovane::ActionViewToolBarExecute},
      {"ActionViewUserList", &TFormPlovane::ActionViewUserListExecute},
      {"ActionViewNextUser", &TFormPlovane::ActionViewNextUserExecute},
      {"ActionViewPreviousUser", &TFormPlovane::ActionViewPreviousUserExecute},
      {"ActionViewRandomUser", &TFormPlovane::ActionViewRandomUserExecute},
      {"ActionViewFileFont", &TFormPlovane::ActionViewFileFontExecute},
      {"ActionViewFileFontPlus", &TFormPlovane::ActionViewFileFontPlusExecute},
      {"ActionViewFileFontMinus", &TFormPlovane::ActionViewFileFontMinusExecute},
      {"ActionViewFlipFileCharSet", &TFormPlovane::ActionViewFlipFileCharSetExecute},
      {"ActionHelpContents", &TFormPlovane::ActionHelpContentsExecute},
      {"ActionHelpAbout", &TFormPlovane::ActionHelpAboutExecute},
  };
  for (const auto& [name, handler] : handlers)
    connect(Action(name), &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
  // The standard edit actions act on the text control that has the focus.
  const std::pair<const char*, const char*> edits[] = {
      {"EditUndo1", "undo"}, {"EditCut1", "cut"}, {"EditCopy1", "copy"}, {"EditPaste1", "paste"}};
  for (const auto& [name, method] : edits)
    connect(Action(name), &QAction::triggered, this, [m = method] {
      if (QWidget* focus = QApplication::focusWidget()) QMetaObject::invokeMethod(focus, m);
    });
}

void TFormPlovane::Start(const std::vector<std::string>& args) {
  startArgs_ = args;
  UpdateListControls();
  demoList_->OpenAtStart(args);
  UpdateListControls();
  // Checked once the window is up: a long list is not held back by a look at every file.
  missingTimer_.start();
  if (shown_) OpenAskedUserList();
}

// "/u" opens the user list once both the window is up and the arguments are known.
void TFormPlovane::OpenAskedUserList() {
  if (startArgs_.empty() || startArgs_[0] != "/u" || std::exchange(userListOpened_, true)) return;
  ShowUserList(*this, startArgs_.size() > 1 ? startArgs_[1] : "");
}

// Until a list is open there is no file to edit, save or hand in (start-up with the user list).
void TFormPlovane::UpdateListControls() {
  const bool open = demoList_->ListOpen();
  memo_->setReadOnly(!open);
  for (QLineEdit* edit : {static_cast<QLineEdit*>(editFile_), static_cast<QLineEdit*>(editTask_),
                          static_cast<QLineEdit*>(editPoints_), static_cast<QLineEdit*>(editComment_)})
    edit->setEnabled(open);
  // Nor is there a line to take an answer file: the chooser is off and the drops are refused.
  findChild<QPushButton*>("ButtonFiles")->setEnabled(open);
  for (const char* name : {"DragTargetMemoFilesTxt", "DragEditFileName"})
    findChild<TkDragTarget*>(name)->SetAccept(open);
  for (const char* name : {"ActionFileSave", "ActionEditAddLine", "ActionAddRow", "ActionEditDeleteLine"})
    Action(name)->setEnabled(open);
  // One hand-in at a time: a second press would start a second copy over the first.
  const bool running = handIns_.Running();
  for (const char* name : {"ActionFilePreview", "ActionFileCopyToWWW", "ActionFileTest"})
    Action(name)->setEnabled(open && !running);
  Action("ActionFileStopHandIn")->setEnabled(running);
  setWindowModified(demoList_->Modified() && open);
}

// The file view comes right after the window's first paint, so that the window is up as soon
// as it can be; anything that needs it earlier makes it then.
TFormViewFile* TFormPlovane::ViewForm() {
  if (viewForm_) return viewForm_;
  // Made hidden, so that with View file off it does not flash up once.
  viewForm_ = new TFormViewFile(this, nullptr, false);
  // A drag out can start in the file view's text too.
  viewForm_->MemoFile()->viewport()->installEventFilter(this);
  viewForm_->MemoFile()->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
  // The commands about the file view answer their keys while the user types in it too.
  for (const char* name :
       {"ActionViewFile", "ActionViewFileFontPlus", "ActionViewFileFontMinus", "ActionViewFlipFileCharSet"})
    viewForm_->addAction(Action(name));
  EditFileFontChange();
  if (pendingView_) {
    const TPendingView pending = *std::exchange(pendingView_, std::nullopt);
    viewForm_->ShowFile(pending.path, pending.nameAsInList);
  }
  viewForm_->setVisible(Action("ActionViewFile")->isChecked());
  // Closing the file view itself is the same as View file off.
  viewForm_->installEventFilter(this);
  // The window the user started stays in front and keeps the keyboard: with "/u" the user list.
  if (isVisible()) {
    QWidget* asked = this;
    if (userListOpened_ && UserList() && UserList()->isVisible()) asked = UserList();
    asked->raise();
    asked->activateWindow();
  }
  return viewForm_;
}

bool TFormPlovane::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !viewForm_)
    QMetaObject::invokeMethod(
        this, [this] { ViewForm(); }, Qt::QueuedConnection);
  return TMainForm::event(event);
}

void TFormPlovane::showEvent(QShowEvent* event) {
  TMainForm::showEvent(event);
  if (std::exchange(shown_, true)) return;
  // Should no paint of the window itself come (its controls covering all of it), the file view
  // comes all the same.
  QTimer::singleShot(250, this, [this] { ViewForm(); });
  OpenAskedUserList();
}

bool TFormPlovane::OpenOtherList(const std::string& path, const std::string& task) {
  const bool found = demoList_->OpenOtherList(path, task, &keptCurrentList_);
  UpdateListControls();
  UpdateMissingFiles();
  return found;
}

// ---- The actions

void TFormPlovane::ActionFileNewExecute() {
  if (!demoList_->ConfirmSave()) return;
  const QString path =
      MessageBoxes::SaveFileName(this, tr("Name for the new file"), ToQ(options_->GetWorkPath()),
                                 ToQ(options_->GetListFileName()), tr(kListFilter));
  if (!path.isEmpty()) demoList_->NewListIn(QFile::encodeName(path).toStdString());
  UpdateListControls();
}

void TFormPlovane::ActionFileOpenExecute() {
  if (!demoList_->ConfirmSave()) return;
  const QString path = MessageBoxes::OpenFileName(this, tr("Open"), ToQ(demoList_->WorkFolder()),
                                                  ToQ(options_->GetListFileName()), tr(kListFilter));
  if (!path.isEmpty()) demoList_->OpenChosenList(QFile::encodeName(path).toStdString());
  UpdateListControls();
  UpdateMissingFiles();
}

void TFormPlovane::ActionFileSaveExecute() {
  demoList_->SaveList();
  UpdateListControls();
}

void TFormPlovane::ActionFileExitExecute() {
  close();
}

void TFormPlovane::ActionFilePreviewExecute() {
  RunCommand(options_->GetPreviewWords(), THandInKind::Preview);
}

// A command that may not run is told before anything is asked.
bool TFormPlovane::MayRun(const TCommandWords& command) {
  if (command.refusal.empty()) return true;
  Tell(command.refusal);
  return false;
}

// A list that names files that are not there is handed in only when the user says so; the
// command then hears of it (the shipped one hands in the others and names the missing ones,
// and refuses without it).
void TFormPlovane::ActionFileCopyToWWWExecute() {
  TCommandWords command = options_->GetTransferWords();
  if (!MayRun(command)) return;
  UpdateMissingFiles();
  if (missing_.Count() > 0) {
    std::vector<std::string> names;
    TTask scanner;
    scanner.SetTypeList(&options_->MeetingTypes());
    for (size_t i = 0; i < missing_.Lines().size(); ++i) {
      if (!missing_.Lines()[i]) continue;
      scanner.SetLine(demoList_->Lines()[i]);
      names.push_back(scanner.FileName());
    }
    if (!MessageBoxes::AskYesNo(this, ToQ(MissingFilesQuestion(names)))) return;
    RunCommand(std::move(command), THandInKind::CopyToWww, {"PLOVANE_SKIP_MISSING=1"});
    return;
  }
  RunCommand(std::move(command), THandInKind::CopyToWww);
}

void TFormPlovane::ActionFileTestExecute() {
  RunCommand(options_->GetTestWords(), THandInKind::Test);
}

void TFormPlovane::ActionFileStopHandInExecute() {
  handIns_.Stop();
}

void TFormPlovane::RunCommand(TCommandWords command, THandInKind kind,
                              const std::vector<std::string>& environment) {
  if (handIns_.Running() || !MayRun(command)) return;
  const bool go = demoList_->ConfirmSave();
  UpdateListControls();
  if (!go) return;
  demoList_->ChangeToFolder(options_->GetWorkPath());
  std::string error;
  if (!handIns_.Start(std::move(command.words), demoList_->WorkFolder(), error, environment)) {
    Tell(error);
    return;
  }
  handInKind_ = kind;
  listCursor_ = memo_->viewport()->cursor();
  memo_->viewport()->setCursor(Qt::BusyCursor);
  handInClock_.start();
  ShowHandInRunning();
  UpdateListControls();
}

void TFormPlovane::ShowHandInRunning() {
  statusPanels_[3]->setText(tr("%1 %2 s").arg(tr(HandInTexts(handInKind_).running)).arg(handIns_.Seconds()));
}

// Every end is told: what was done, or why not, or that the user stopped it. The status bar
// keeps the program's summary until the next hand-in.
void TFormPlovane::HandInEnded(const TStartedCommand& command, THandInRuns::TEnd end) {
  handInClock_.stop();
  memo_->viewport()->setCursor(listCursor_);
  UpdateListControls();
  QString message;
  QString status;
  MessageBoxes::TMessageKind kind = MessageBoxes::TMessageKind::Error;
  switch (end) {
    case THandInRuns::TEnd::Succeeded:
      message = status = ToQ(SummaryLine(command, ToStd(tr(HandInTexts(handInKind_).done))));
      kind = MessageBoxes::TMessageKind::Notice;
      break;
    case THandInRuns::TEnd::Failed:
      message = ToQ(FailureMessage(command));
      status = ToQ(SummaryLine(command, ToStd(tr("\"%1\" failed").arg(ToQ(command.ProgramName())))));
      break;
    case THandInRuns::TEnd::Stopped:
      message = ToQ(StoppedMessage(command));
      status = tr("Hand-in stopped");
      break;
  }
  statusPanels_[3]->setText(status);
  statusPanels_[3]->setToolTip(status);
  // A window that closes has nobody left to read it.
  if (!closing_) MessageBoxes::Tell(this, message, kind);
}

void TFormPlovane::ActionEditAddLineExecute() {
  demoList_->InsertSeparator();
}
void TFormPlovane::ActionAddRowExecute() {
  demoList_->AddRow();
}
void TFormPlovane::ActionEditDeleteLineExecute() {
  demoList_->DeleteLine();
}

// Only OK and "&Save" apply the options to the list; the title line they rewrite is an edit.
void TFormPlovane::ActionEditOptionsExecute() {
  const auto apply = [this] {
    demoList_->SyncTitleLine();
    setWindowModified(demoList_->Modified() && demoList_->ListOpen());
  };
  const QMetaObject::Connection saved = connect(options_.get(), &TFormOptions::Applied, this, apply);
  const int result = options_->ShowModal();
  disconnect(saved);
  if (result == 1) apply();
}

void TFormPlovane::ActionMoveFirstExecute() {
  demoList_->SelectLine(0);
}
void TFormPlovane::ActionMovePriorExecute() {
  demoList_->SelectLine(demoList_->CurrentLine() - 1);
}
void TFormPlovane::ActionMoveNextExecute() {
  demoList_->SelectLine(demoList_->CurrentLine() + 1);
}
void TFormPlovane::ActionMoveLastExecute() {
  demoList_->SelectLine(static_cast<int>(demoList_->Lines().size()));
}

// Until the file view exists, the action's state is what it will start with.
void TFormPlovane::ActionViewFileExecute() {
  if (viewForm_) viewForm_->setVisible(Action("ActionViewFile")->isChecked());
}
void TFormPlovane::ActionViewToolBarExecute() {
  toolBar_->setVisible(Action("ActionViewToolBar")->isChecked());
}

void TFormPlovane::ActionViewUserListExecute() {
  ShowUserList(*this, "");
}
void TFormPlovane::ActionViewNextUserExecute() {
  StepUser(Action("ActionViewNextUser")->data().toInt());
}
void TFormPlovane::ActionViewPreviousUserExecute() {
  StepUser(Action("ActionViewPreviousUser")->data().toInt());
}
void TFormPlovane::ActionViewRandomUserExecute() {
  StepUser(0);
}

void TFormPlovane::ActionViewFileFontExecute() {
  QFont font = ViewForm()->FileFont().ToQFont();
  if (!MessageBoxes::ChooseFont(this, font)) return;
  TFont chosen = TFont::FromQFont(font, ViewForm()->FileFont().ToQColor());
  chosen.Color = ViewForm()->FileFont().Color;
  StoreFileFont(chosen);
}

// No limit: the size goes where the user takes it.
void TFormPlovane::ActionViewFileFontPlusExecute() {
  TFont font = ViewForm()->FileFont();
  ++font.Size;
  StoreFileFont(font);
}
void TFormPlovane::ActionViewFileFontMinusExecute() {
  TFont font = ViewForm()->FileFont();
  --font.Size;
  StoreFileFont(font);
}

void TFormPlovane::ActionViewFlipFileCharSetExecute() {
  ViewForm()->ToggleCharSet();
}

// A missing page is the desktop's handler's to report; a desktop with no handler to start
// leaves the user the page's path.
void TFormPlovane::ActionHelpContentsExecute() {
  const std::string page = HelpPagePath();
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(page)))))
    Tell(HelpPageNotOpenedMessage(page));
}

void TFormPlovane::ActionHelpAboutExecute() {
  if (!aboutBox_) aboutBox_ = new TAboutBox(this, this);
  aboutBox_->ShowModal();
}

void TFormPlovane::ChooseFile() {
  demoList_->ChangeToFolder(options_->GetWorkPath());
  const QString path = MessageBoxes::OpenFileName(this, tr("Open"), ToQ(options_->GetWorkPath()),
                                                  editFile_->text().replace('\\', '/'), "");
  if (!path.isEmpty()) demoList_->SetFileFromPath(QFile::encodeName(path).toStdString());
}

// ---- The file view's font

void TFormPlovane::StoreFileFont(const TFont& font) {
  ViewForm()->SetFileFont(font);
  editFileFont_->setText(ToQ(FontToText(font)));
}

// A file view that does not exist yet takes the stored font when it is made.
void TFormPlovane::EditFileFontChange() {
  if (!viewForm_) return;
  TFont font = viewForm_->FileFont();
  if (FontFromText(editFileFont_->text().toStdString(), font)) viewForm_->SetFileFont(font);
}

// ---- Missing answer files

void TFormPlovane::UpdateMissingFiles() {
  UpdateMissingMarks(false);
}

// After an edit only the lines that changed are looked at again; a look at every file follows
// the start, a return to the window and an explicit check.
void TFormPlovane::UpdateMissingMarks(bool editedOnly) {
  missingTimer_.stop();
  const std::vector<std::string>& types = options_->MeetingTypes();
  if (!demoList_->ListOpen()) {
    missing_.Clear();
  } else if (editedOnly) {
    missing_.CheckEdited(demoList_->Lines(), demoList_->WorkFolder(), types);
    for (const std::string& folder : changedFolders_) missing_.CheckFolder(demoList_->Lines(), folder, types);
  } else {
    missing_.Check(demoList_->Lines(), demoList_->WorkFolder(), types);
    filesMayHaveChanged_ = false;
  }
  changedFolders_.clear();
  statusPanels_[2]->setText(missing_.Count() ? tr("%1 missing").arg(missing_.Count()) : QString());
  MarkMissingLines();
  UpdateWatches();
}

void TFormPlovane::UpdateWatches(bool renewListFile) {
  std::set<QString> folders;
  QStringList files;
  if (demoList_->ListOpen()) {
    std::string work = demoList_->WorkFolder();
    if (work.size() > 1) work.pop_back();
    folders.insert(QFile::decodeName(QByteArray::fromStdString(work)));
    for (const std::string& folder : missing_.WatchedFolders(kWatchedFolders))
      folders.insert(QFile::decodeName(QByteArray::fromStdString(folder)));
    files << QFile::decodeName(QByteArray::fromStdString(demoList_->ListFilePath()));
  }
  QStringList gone;
  for (const QString& folder : watcher_.directories())
    if (!folders.erase(folder)) gone << folder;
  // A file replaced by a rename (as editors and this program save) is another file: the watch
  // of the old one ends, and the new one is watched afresh.
  for (const QString& file : watcher_.files())
    if (renewListFile || !files.removeOne(file)) gone << file;
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  QStringList added(folders.begin(), folders.end());
  added << files;
  for (const QString& path : added)
    if (QFileInfo::exists(path)) watcher_.addPath(path);
}

void TFormPlovane::FolderChanged(const QString& folder) {
  changedFolders_.insert(QFile::encodeName(folder).toStdString());
  missingTimer_.start();
  listFileTimer_.start();
}

// Nothing is read while a question or a dialog is open, or a drag runs: the list may be in the
// middle of an operation then. The look comes once they are over.
void TFormPlovane::CheckListFile() {
  if (QApplication::activeModalWidget() || dragging_ || demoList_->ChangesSuspended()) {
    listFileTimer_.start();
    return;
  }
  UpdateWatches(true);
  if (!demoList_->ReadAgainIfChanged()) return;
  UpdateListControls();
  UpdateMissingFiles();
}

// Only the lines in sight are marked: a long list with many missing files stays quick to draw.
void TFormPlovane::MarkMissingLines() {
  QList<QTextEdit::ExtraSelection> marks;
  if (missing_.Count() > 0) {
    QTextCharFormat format;
    format.setForeground(MissingLineColour(memo_->palette().color(QPalette::Base)));
    format.setFontStrikeOut(true);
    const int first = memo_->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int last = memo_->cursorForPosition(QPoint(0, memo_->viewport()->height())).blockNumber();
    QTextBlock block = memo_->document()->findBlockByNumber(first);
    for (int i = first; block.isValid() && i <= last; ++i, block = block.next()) {
      if (i >= static_cast<int>(missing_.Lines().size()) || !missing_.Lines()[i]) continue;
      QTextCursor cursor(block);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      marks.push_back({cursor, format});
    }
  }
  memo_->setExtraSelections(marks);
}

// ---- Drag out

void TFormPlovane::MemoFilesTxtMouseMove(QObject* control, const QPoint& pos, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers modifiers) {
  if (dragging_) return;
  const std::string name = editFile_->text().toStdString();
  if (!WantsDragOut(buttons, modifiers, pos, name)) return;
  const QScopedValueRollback<bool> dragging(dragging_, true);
  DragFileOut(control, demoList_->WorkFolder() + name);
}

// ---- The list box

void TFormPlovane::ViewSetLines(const std::vector<std::string>& lines) {
  lines_->SetLines(lines);
}
void TFormPlovane::ViewReplaceLine(int index, const std::string& text) {
  lines_->ReplaceLine(index, text);
}
void TFormPlovane::ViewInsertLine(int index, const std::string& text) {
  lines_->InsertLine(index, text);
}
void TFormPlovane::ViewDeleteLine(int index) {
  lines_->DeleteLine(index);
}
bool TFormPlovane::SelectWholeLine(int index) {
  return lines_->SelectWholeLine(index);
}
int TFormPlovane::CaretLine() {
  return lines_->CaretLine();
}

// ---- Status, caption, panels

void TFormPlovane::ShowLineNumber(const std::string& text) {
  statusPanels_[0]->setText(ToQ(text));
}
void TFormPlovane::ShowTotal(const std::string& text) {
  statusPanels_[1]->setText(ToQ(text));
  setWindowModified(demoList_->Modified());
}
// Qt shows the modified mark in place of "[*]", as desktop programs do.
void TFormPlovane::SetCaption(const std::string& text) {
  setWindowTitle(LiteralTitle(ToQ(text)) + "[*]");
  UpdateListControls();
}
void TFormPlovane::SetTaskPanelVisible(bool visible) {
  panelTaskAndNumber_->setVisible(visible);
}

// ---- Messages and the other windows

TAnswer TFormPlovane::AskYesNoCancel(const std::string& text) {
  return MessageBoxes::AskYesNoCancel(this, ToQ(text));
}
bool TFormPlovane::AskYesNo(const std::string& text) {
  return MessageBoxes::AskYesNo(this, ToQ(text));
}
void TFormPlovane::Tell(const std::string& text) {
  MessageBoxes::Tell(this, ToQ(text));
}

void TFormPlovane::BringToFront() {
  raise();
  activateWindow();
}

// A file view not made yet holds no edits.
bool TFormPlovane::FileViewConfirmSave() {
  return !viewForm_ || viewForm_->ConfirmSave();
}
// The file view judges the name as the list writes it, which the file name field holds. Until
// the file view is made, the last file asked for waits for it. The line whose file holds edits
// in the view is rewritten at every key typed in its fields: showing that file again then
// would ask about the edits at every key, and the next typed "n" would answer No.
bool TFormPlovane::FileViewShowFile(const std::string& path) {
  if (!viewForm_) {
    pendingView_ = TPendingView{path, editFile_->text().toStdString()};
    return true;
  }
  if (!path.empty() && path == viewForm_->FilePath() && viewForm_->MemoFile()->document()->isModified())
    return true;
  return viewForm_->ShowFile(path, editFile_->text().toStdString());
}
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
  QString plain = ToQ(text);
  QApplication::clipboard()->setText(plain.replace("\r\n", "\n"));
}

// ---- Window events

// A hand-in that runs is not left to run on unseen: closing asks first, and ends it.
void TFormPlovane::closeEvent(QCloseEvent* event) {
  if (handIns_.Running() &&
      !MessageBoxes::AskYesNo(this, tr("A hand-in is still running: %1. Stop it and close the window?")
                                        .arg(statusPanels_[3]->text()))) {
    event->ignore();
    return;
  }
  const bool close = demoList_->ConfirmSave();
  UpdateListControls();
  if (!close) {
    event->ignore();
    return;
  }
  if (handIns_.Running()) {
    const QScopedValueRollback<bool> closing(closing_, true);
    handIns_.StopAndWait(2000);
  }
  event->accept();
}

void TFormPlovane::FormDeactivate() {
  if (demoList_->ListOpen()) demoList_->SelectLine(-1);
}

void TFormPlovane::changeEvent(QEvent* event) {
  TMainForm::changeEvent(event);
  // The desktop went dark or light: the marks take the red that reads on it.
  // Once the list has its new palette too.
  if (event->type() == QEvent::PaletteChange) QTimer::singleShot(0, this, &TFormPlovane::MarkMissingLines);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    // Files may have come or gone meanwhile, the list file among them.
    filesMayHaveChanged_ = true;
    missingTimer_.start();
    listFileTimer_.start();
  } else
    FormDeactivate();
}

bool TFormPlovane::eventFilter(QObject* watched, QEvent* event) {
  const bool onMemo = watched == memo_;
  switch (event->type()) {
    case QEvent::Close:
      // The user closing the file view's own window is View file off. The program closing every
      // window as it ends is not, whichever window it closes first: what counts is whether this
      // window is still there once the closing is over. A minimised file view is still on.
      if (viewForm_ && watched == viewForm_ && isVisible())
        QTimer::singleShot(0, this, [this] {
          if (isVisible() && !viewForm_->isVisible()) Action("ActionViewFile")->setChecked(false);
        });
      break;
    case QEvent::Resize:
      // More lines come into sight: their marks with them.
      if (watched == memo_->viewport() && missing_.Count() > 0)
        QTimer::singleShot(0, this, &TFormPlovane::MarkMissingLines);
      break;
    case QEvent::ShortcutOverride:
      // The window's commands win over the text controls' own use of their keys (Ctrl+End,
      // Ctrl+K); the edit commands do the same to the focused control anyway.
      if (onMemo || watched == editFile_ || watched == editTask_ || watched == editPoints_ ||
          watched == editComment_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        for (QAction* action : actions())
          for (const QKeySequence& shortcut : action->shortcuts())
            if (action->isEnabled() && shortcut == typed) {
              event->ignore();
              return true;
            }
      }
      break;
    case QEvent::KeyPress:
      if (onMemo) {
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
      if (onMemo) demoList_->SelectLine(-1);
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == memo_->viewport() && demoList_->ListOpen()) {
        QTextCursor cursor = memo_->cursorForPosition(static_cast<QMouseEvent*>(event)->position().toPoint());
        cursor.movePosition(QTextCursor::StartOfBlock);
        memo_->setTextCursor(cursor);
        demoList_->TrackCaretLine();
        ChooseFile();
        return true;
      }
      break;
    case QEvent::MouseMove:
      if (watched == memo_->viewport() || watched == editFile_ ||
          (viewForm_ && watched == viewForm_->MemoFile()->viewport())) {
        auto* move = static_cast<QMouseEvent*>(event);
        const bool wasDragging = dragging_;
        MemoFilesTxtMouseMove(watched, move->position().toPoint(), move->buttons(), move->modifiers());
        if (!wasDragging && WantsDragOut(move->buttons(), move->modifiers(), move->position().toPoint(),
                                         editFile_->text().toStdString()))
          return true;
      }
      break;
    default:
      break;
  }
  return TMainForm::eventFilter(watched, event);
}
