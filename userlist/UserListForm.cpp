#include "userlist/UserListForm.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>

#include "kit/MessageBoxes.h"
#include "kit/WindowPlacement.h"
#include "platform/Paths.h"
#include "userlist/IndexWriter.h"
#include "userlist/OverviewForm.h"
#include "userlist/StudentList.h"

namespace {
TFormUserList* g_userList = nullptr;

constexpr int kLabelWidth = 30;
}  // namespace

TUserListHost::~TUserListHost() {
  if (g_userList && g_userList->MainWindow() == this) g_userList->SetMainWindow(nullptr);
}

TFormUserList::TFormUserList(bool readStored) {
  BuildWindow();
  EndCreate();
  // The panels have their edit boxes, with the stored values in them, from here on.
  editIndexFile_->Edit()->installEventFilter(this);
  editTask_->Edit()->setFixedWidth(50);
  if (readStored) Reload();
}

TFormUserList::~TFormUserList() {
  if (g_userList == this) g_userList = nullptr;
  if (TEdit* edit = editIndexFile_->Edit()) edit->removeEventFilter(this);
}

// A button of the window, no default button: Enter belongs to "File" and the list.
TButton* TFormUserList::AddButton(QBoxLayout* row, const char* name, const char* text, const char* hint,
                                  void (TFormUserList::*handler)()) {
  auto* button = new TButton(this, this);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  connect(button, &TButton::Clicked, this, handler);
  row->addWidget(button);
  return button;
}

void TFormUserList::BuildWindow() {
  setObjectName("FormUserList");
  setWindowTitle("User list");
  // The teacher's side window: closing the main window ends the program even while it shows.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(300, 420);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 3, 3, 3);
  column->setSpacing(2);

  editIndexFile_ = new TEditPanel(this, this);
  SetName(editIndexFile_, "EditIndexFile");
  editIndexFile_->SetCaption("File");
  editIndexFile_->SetLabelWidth(kLabelWidth);
  editIndexFile_->Ini()->SetAutoSave(true);
  editIndexFile_->setToolTip("Click on \"File\" to choose the index file");
  connect(editIndexFile_, &TCtrlPanel::OnClick, this, &TFormUserList::ChooseIndexFile);
  column->addWidget(editIndexFile_);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  comboBoxGroup_ = new TComboBox(this, this);
  comboBoxGroup_->setObjectName("ComboBoxGroup");
  // Only the user's choice reloads; the refill of a reload raises no change.
  connect(comboBoxGroup_, &QComboBox::activated, this, &TFormUserList::Reload);
  row->addWidget(comboBoxGroup_, 1);
  buttonSort_ = AddButton(row, "ButtonSort", "&Sort", "Sort by points", &TFormUserList::Sort);
  editTask_ = new TEditPanel(this, this);
  SetName(editTask_, "EditTask");
  editTask_->SetCaption("&Task");
  editTask_->SetLabelWidth(kLabelWidth);
  editTask_->Ini()->SetAutoSave(false);
  row->addWidget(editTask_);
  column->addLayout(row);

  auto* teacher = new QHBoxLayout;
  teacher->setContentsMargins(0, 0, 0, 0);
  buttonMakeIndex_ =
      AddButton(teacher, "ButtonMakeIndex", "Make index...",
                "Make an index of the students' folders in a folder", &TFormUserList::ChooseIndexFolder);
  buttonOverview_ = AddButton(teacher, "ButtonOverview", "Overview...", "Who claimed which task",
                              &TFormUserList::ShowOverview);
  cbEachOnce_ = new TCheckBoxIni(this, this);
  SetName(cbEachOnce_, "CBEachOnce");
  cbEachOnce_->setText("Each once");
  cbEachOnce_->setToolTip("Random picks nobody twice before everyone has been picked");
  // Setting the box (by the user or by the stored value) begins a new run.
  connect(cbEachOnce_, &QCheckBox::toggled, this, [this](bool on) {
    listBoxPicks_->setVisible(on);
    if (on) StartRun();
  });
  teacher->addWidget(cbEachOnce_, 1);
  column->addLayout(teacher);

  listBoxIndex_ = new QListWidget(this);
  listBoxIndex_->setObjectName("ListBoxIndex");
  listBoxIndex_->setSelectionMode(QAbstractItemView::SingleSelection);
  listBoxIndex_->setUniformItemSizes(true);
  // A click whose list the teacher chose not to leave puts the selection back where it was
  // before the click, as a walk does.
  listBoxIndex_->viewport()->installEventFilter(this);
  connect(listBoxIndex_, &QListWidget::itemClicked, this, [this] {
    if (!OpenSelected() && KeptCurrentList()) SelectIndex(selectedBeforeClick_);
  });
  // Enter (or a double click) on an entry opens it too, for the keyboard.
  connect(listBoxIndex_, &QListWidget::itemActivated, this, [this] { OpenSelected(); });
  column->addWidget(listBoxIndex_, 1);

  listBoxPicks_ = new QListWidget(this);
  listBoxPicks_->setObjectName("ListBoxPicks");
  listBoxPicks_->setMaximumHeight(80);
  listBoxPicks_->setSelectionMode(QAbstractItemView::NoSelection);
  listBoxPicks_->setVisible(false);
  column->addWidget(listBoxPicks_);

  actionRandom_ = new QAction("Random", this);
  actionRandom_->setObjectName("ActionRandom");
  actionRandom_->setToolTip("Choose random student");
  actionRandom_->setStatusTip("Choose random student");
  actionRandom_->setShortcut(QKeySequence(Qt::Key_F2));
  actionRandom_->setShortcutContext(Qt::WindowShortcut);
  connect(actionRandom_, &QAction::triggered, this, &TFormUserList::OpenRandom);
  addAction(actionRandom_);

  auto* savePos = new TSavePos(this);
  SetName(savePos, "SavePos1");
}

// ---- Reading the index

void TFormUserList::LoadIndex(const std::string& path) {
  const std::string group =
      comboBoxGroup_->currentIndex() < 0 ? std::string(kAllGroups) : ToStd(comboBoxGroup_->currentText());
  FreeUsers();
  const std::string previous = indexPath_;
  indexPath_ = path.empty() ? path : AbsolutePath(path);
  // Another class is another run of "Each once".
  if (indexPath_ != previous) StartRun();
  TUserIndex index = ReadUserIndex(path, group);
  // The group chosen belongs to the file it was chosen in: another file that does not name it
  // (an index just made has no groups) shows everyone rather than nobody.
  if (indexPath_ != previous && index.read && index.selectedGroup < 0)
    index = ReadUserIndex(path, kAllGroups);
  users_ = std::move(index.users);
  comboBoxGroup_->clear();
  QStringList groups;
  for (const std::string& name : index.groups) groups << ToQ(name);
  comboBoxGroup_->addItems(groups);
  comboBoxGroup_->setCurrentIndex(index.selectedGroup);
  ShowEntries();
  if (!index.read)
    MessageBoxes::Tell(this, ToQ("Cannot read the index file \"" + path + "\":\r\n" + index.error +
                                 (index.partly ? "\r\nThe students read before the error are shown." : "")));
}

void TFormUserList::Reload() {
  // A relative path names the file where it was typed: the current folder moves on (a hand-in
  // command runs in a student's folder), and the stored value is read from wherever the next
  // run starts.
  const std::string typed = editIndexFile_->GetAsString();
  const std::string path = typed.empty() ? typed : AbsolutePath(typed);
  if (path != typed) editIndexFile_->SetAsString(path);
  LoadIndex(path);
}

void TFormUserList::ChooseIndexFile() {
  const std::string current = editIndexFile_->GetAsString();
  const QString chosen =
      MessageBoxes::OpenFileName(this, "Open", ToQ(FolderPart(current)), ToQ(FileNamePart(current)), "");
  if (chosen.isEmpty()) return;
  editIndexFile_->SetAsString(ToStd(chosen));
  Reload();
}

void TFormUserList::ShowEntries() {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(users_.size()));
  for (const TUser& user : users_) texts << ToQ(AsText(user));
  listBoxIndex_->clear();
  listBoxIndex_->addItems(texts);
}

void TFormUserList::FreeUsers() {
  users_.clear();
  listBoxIndex_->clear();
}

void TFormUserList::Sort() {
  SortByPoints(users_);
  ShowEntries();
}

// ---- Opening students' lists

int TFormUserList::SelectedIndex() const {
  const QListWidgetItem* item = listBoxIndex_->currentItem();
  return item && item->isSelected() ? listBoxIndex_->currentRow() : -1;
}

void TFormUserList::SelectIndex(int index) {
  if (index < 0 || index >= listBoxIndex_->count()) {
    listBoxIndex_->setCurrentRow(-1);
    listBoxIndex_->clearSelection();
    return;
  }
  listBoxIndex_->setCurrentRow(index);
}

bool TFormUserList::OpenSelected() {
  const int index = SelectedIndex();
  if (index < 0 || !mainWindow_) return false;
  const std::string path =
      FolderPart(indexPath_) + users_[static_cast<size_t>(index)].Dir + kPathSeparator + "files.txt";
  return mainWindow_->OpenOtherList(path, editTask_->GetAsString());
}

bool TFormUserList::KeptCurrentList() const {
  return mainWindow_ && mainWindow_->KeptCurrentList();
}

bool TFormUserList::SelectAndOpen(int index) {
  SelectIndex(index);
  return OpenSelected();
}

void TFormUserList::Walk(const std::function<void(const std::function<bool(int)>&)>& walk) {
  const int from = SelectedIndex();
  bool kept = false;
  walk([this, &kept](int i) {
    if (SelectAndOpen(i)) return true;
    // Only an entry that is selected was offered to the main window.
    kept = SelectedIndex() >= 0 && KeptCurrentList();
    return kept;
  });
  if (kept) SelectIndex(from);
}

void TFormUserList::OpenRandom() {
  if (cbEachOnce_->isChecked()) {
    OpenFairRandom();
    return;
  }
  Walk([this](const std::function<bool(int)>& open) { random_.OpenRandom(listBoxIndex_->count(), open); });
}

void TFormUserList::StartRun() {
  fairPick_.Clear();
  listBoxPicks_->clear();
}

void TFormUserList::OpenFairRandom() {
  if (!mainWindow_) return;
  // The candidates are the students shown; with a task, those whose list holds it.
  const std::string task = editTask_->GetAsString();
  const std::string listName = StudentListName();
  std::vector<std::string> folders;
  std::vector<int> entries;
  for (size_t i = 0; i < users_.size(); ++i) {
    const TUser& user = users_[i];
    if (!task.empty() &&
        !ReadStudentList(FolderPart(indexPath_) + user.Dir + kPathSeparator + listName).Holds(task))
      continue;
    folders.push_back(user.Dir);
    entries.push_back(static_cast<int>(i));
  }
  bool startedOver = false;
  const int chosen = fairPick_.Choose(folders, random_, startedOver);
  if (chosen < 0) {
    MessageBoxes::Tell(
        this,
        task.empty() ? QString("No student to pick.") : ToQ("No student's list holds task \"" + task + "\"."),
        MessageBoxes::TMessageKind::Notice);
    return;
  }
  if (startedOver) {
    listBoxPicks_->clear();
    listBoxPicks_->addItem("Everyone has been picked: starting over");
  }
  const int entry = entries[static_cast<size_t>(chosen)];
  // A student whose list the teacher declined to open stays a candidate.
  const int from = SelectedIndex();
  if (!SelectAndOpen(entry)) {
    if (KeptCurrentList()) SelectIndex(from);
    return;
  }
  fairPick_.Picked(folders[static_cast<size_t>(chosen)]);
  listBoxPicks_->addItem(ToQ(FullName(users_[static_cast<size_t>(entry)])));
  listBoxPicks_->scrollToBottom();
}

void TFormUserList::StepUser(int step) {
  if (step == 0) {
    OpenRandom();
    return;
  }
  Walk([this, step](const std::function<bool(int)>& open) {
    StepSelection(SelectedIndex(), listBoxIndex_->count(), step, open);
  });
}

// ---- The teacher's extras

void TFormUserList::ChooseIndexFolder() {
  const QString chosen =
      MessageBoxes::FolderName(this, "Make index of the folder", ToQ(FolderPart(indexPath_)));
  if (!chosen.isEmpty()) MakeIndexOf(ToStd(chosen));
}

bool TFormUserList::MakeIndexOf(const std::string& folder) {
  const std::string out = DefaultIndexPath(folder);
  const std::string listName = StudentListName();
  TIndexResult result = MakeIndex(folder, out, listName, false);
  if (result.outcome == TIndexOutcome::NotMadeHere) {
    const QString question =
        ToQ("The file \"" + out + "\" was not made by \"Make index...\".\r\nReplace it with a new index?");
    if (MessageBoxes::AskYesNoCancel(this, question) != TAnswer::Yes) return false;
    result = MakeIndex(folder, out, listName, true);
  }
  if (result.outcome != TIndexOutcome::Written) {
    MessageBoxes::Tell(this, ToQ("Cannot make the index of \"" + folder + "\":\r\n" + result.error));
    return false;
  }
  editIndexFile_->SetAsString(out);
  // The index made has no groups: it shows everyone, also where it replaced the file shown.
  comboBoxGroup_->setCurrentIndex(-1);
  Reload();
  if (!result.found.problems.empty()) {
    std::string text = "The index \"" + out + "\" is written, but:";
    for (const std::string& problem : result.found.problems) text += "\r\n" + problem;
    MessageBoxes::Tell(this, ToQ(text));
  }
  return true;
}

void TFormUserList::ShowOverview() {
  if (!overview_) overview_ = new TFormOverview(this);
  const std::string csv = indexPath_.empty() ? std::string() : FolderPart(indexPath_) + "overview.csv";
  overview_->SetOverview(BuildOverview(users_, indexPath_, StudentListName()), csv);
  overview_->show();
  overview_->raise();
  overview_->activateWindow();
}

// Enter in "File" reads the file and goes no further: no beep, no default button. A press in
// the list notes the selection before the click changes it.
bool TFormUserList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listBoxIndex_->viewport() && event->type() == QEvent::MouseButtonPress)
    selectedBeforeClick_ = SelectedIndex();
  if (watched == editIndexFile_->Edit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Reload();
      return true;
    }
  }
  return TForm::eventFilter(watched, event);
}

// ---- The unit's operations

bool UserListExists() {
  return g_userList != nullptr;
}

void ShowUserList(TUserListHost& mainWindow, const std::string& indexPath) {
  if (!g_userList) {
    g_userList = new TFormUserList(indexPath.empty());
    // Destroyed while the application and the store are still there, so it saves on the way.
    static const bool kFreedAtQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { FreeUserList(); });
    (void)kFreedAtQuit;
  }
  g_userList->SetMainWindow(&mainWindow);
  g_userList->show();
  g_userList->raise();
  g_userList->activateWindow();
  if (!indexPath.empty()) {
    g_userList->EditIndexFile()->SetAsString(AbsolutePath(indexPath));
    g_userList->Reload();
  }
}

void StepUser(int step) {
  if (g_userList) g_userList->StepUser(step);
}

TFormUserList* UserList() {
  return g_userList;
}

void FreeUserList() {
  delete g_userList;
  g_userList = nullptr;
}
