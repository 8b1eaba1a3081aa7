#include "userlist/UserListForm.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <unordered_map>

#include "kit/MessageBoxes.h"
#include "kit/WindowPlacement.h"
#include "platform/AsciiText.h"
#include "platform/Paths.h"
#include "platform/QuotedName.h"
#include "userlist/IndexWriter.h"
#include "userlist/OverviewForm.h"
#include "userlist/StudentList.h"

namespace {
TFormUserList* g_userList = nullptr;

constexpr int kLabelWidth = 30;

// "Overview: ohj-demo3, group ti": the index by its file's name, or the usual "index.html" by
// its folder's, which is the class's, and the group shown.
std::string OverviewCaption(const std::string& indexPath, const std::string& group) {
  if (indexPath.empty()) return ToStd(QCoreApplication::translate("TFormUserList", "Overview"));
  std::string name = WithoutExtension(FileNamePart(indexPath));
  if (const std::string folder = FolderPart(indexPath); LowerAscii(name) == "index" && folder.size() > 1)
    name = FileNamePart(folder.substr(0, folder.size() - 1));
  QString caption;
  if (group == kAllGroups)
    caption = QCoreApplication::translate("TFormUserList", "Overview: %1").arg(ToQ(name));
  else if (group.empty())
    caption = QCoreApplication::translate("TFormUserList", "Overview: %1, no group").arg(ToQ(name));
  else
    caption =
        QCoreApplication::translate("TFormUserList", "Overview: %1, group %2").arg(ToQ(name), ToQ(group));
  return ToStd(caption);
}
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
  button->setText(tr(text));
  button->setToolTip(tr(hint));
  button->setAutoDefault(false);
  connect(button, &TButton::Clicked, this, handler);
  row->addWidget(button);
  return button;
}

void TFormUserList::BuildWindow() {
  setObjectName("FormUserList");
  setWindowTitle(tr("User list"));
  // The teacher's side window: closing the main window ends the program even while it shows.
  setAttribute(Qt::WA_QuitOnClose, false);
  // As narrow as its rows allow, so that it fits beside the main window and the file view.
  resize(270, 420);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 3, 3, 3);
  column->setSpacing(2);

  editIndexFile_ = new TEditPanel(this, this);
  SetName(editIndexFile_, "EditIndexFile");
  editIndexFile_->SetCaption(tr("File"));
  editIndexFile_->SetLabelWidth(kLabelWidth);
  editIndexFile_->Ini()->SetAutoSave(true);
  editIndexFile_->setToolTip(tr("Click on \"File\" to choose the index file"));
  connect(editIndexFile_, &TCtrlPanel::OnClick, this, &TFormUserList::ChooseIndexFile);
  column->addWidget(editIndexFile_);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  comboBoxGroup_ = new TComboBox(this, this);
  comboBoxGroup_->setObjectName("ComboBoxGroup");
  // Only the user's choice reloads; the refill of a reload raises no change.
  connect(comboBoxGroup_, &QComboBox::activated, this, &TFormUserList::Reload);
  row->addWidget(comboBoxGroup_, 1);
  buttonSort_ =
      AddButton(row, "ButtonSort", QT_TR_NOOP("&Sort"), QT_TR_NOOP("Sort by points"), &TFormUserList::Sort);
  editTask_ = new TEditPanel(this, this);
  SetName(editTask_, "EditTask");
  editTask_->SetCaption(tr("&Task"));
  editTask_->SetLabelWidth(kLabelWidth);
  editTask_->Ini()->SetAutoSave(false);
  row->addWidget(editTask_);
  column->addLayout(row);

  auto* teacher = new QHBoxLayout;
  teacher->setContentsMargins(0, 0, 0, 0);
  buttonMakeIndex_ = AddButton(teacher, "ButtonMakeIndex", QT_TR_NOOP("Make index..."),
                               QT_TR_NOOP("Make an index of the students' folders in a folder"),
                               &TFormUserList::ChooseIndexFolder);
  buttonOverview_ = AddButton(teacher, "ButtonOverview", QT_TR_NOOP("Overview..."),
                              QT_TR_NOOP("Who claimed which task"), &TFormUserList::ShowOverview);
  cbEachOnce_ = new TCheckBoxIni(this, this);
  SetName(cbEachOnce_, "CBEachOnce");
  cbEachOnce_->setText(tr("Each once"));
  cbEachOnce_->setToolTip(tr("Random picks nobody twice before everyone has been picked"));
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

  actionRandom_ = new QAction(tr("Random"), this);
  actionRandom_->setObjectName("ActionRandom");
  actionRandom_->setToolTip(tr("Choose random student"));
  actionRandom_->setStatusTip(tr("Choose random student"));
  actionRandom_->setShortcut(QKeySequence(Qt::Key_F2));
  actionRandom_->setShortcutContext(Qt::WindowShortcut);
  connect(actionRandom_, &QAction::triggered, this, &TFormUserList::OpenRandom);
  addAction(actionRandom_);

  auto* savePos = new TSavePos(this);
  SetName(savePos, "SavePos1");
  savePos->SetPlaceBeside(true);
}

// ---- Reading the index

void TFormUserList::LoadIndex(const std::string& path) {
  std::string group = comboBoxGroup_->currentIndex() < 0 ? std::string(kAllGroups)
                                                         : ToStd(comboBoxGroup_->currentData().toString());
  FreeUsers();
  toldUnreadable_.clear();
  const std::string previous = indexPath_;
  indexPath_ = path.empty() ? path : AbsolutePath(path);
  // Another class is another run of "Each once".
  if (indexPath_ != previous) StartRun();
  TUserIndex index = ReadUserIndex(path, group);
  // The group chosen belongs to the file it was chosen in: another file that does not name it
  // shows everyone rather than nobody.
  if (indexPath_ != previous && index.read && index.selectedGroup < 0) {
    group = kAllGroups;
    index = ReadUserIndex(path, group);
  }
  shownGroup_ = group;
  users_ = std::move(index.users);
  comboBoxGroup_->clear();
  // Each entry holds the group's own name; the one for everyone reads in the user's language.
  for (const std::string& name : index.groups)
    comboBoxGroup_->addItem(name == kAllGroups ? tr("All") : ToQ(name), ToQ(name));
  comboBoxGroup_->setCurrentIndex(index.selectedGroup);
  ShowEntries();
  if (!index.read)
    MessageBoxes::Tell(this, (index.partly ? tr("Cannot read the index file %1:\r\n%2\r\nThe students read "
                                                "before the error are shown.")
                                           : tr("Cannot read the index file %1:\r\n%2"))
                                 .arg(ToQ(QuotedName(path)), ToQ(index.error)));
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
      MessageBoxes::OpenFileName(this, tr("Open"), ToQ(FolderPart(current)), ToQ(FileNamePart(current)), "");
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
  // An overview open shows the same students; one closed is made again when it is shown.
  if (overview_ && overview_->isVisible()) UpdateOverview();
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

TStudentList TFormUserList::ReadListOf(int entry, const std::string& listName) const {
  return ReadStudentList(FolderPart(indexPath_) + users_[static_cast<size_t>(entry)].Dir + kPathSeparator +
                         listName);
}

void TFormUserList::Walk(const std::function<void(const std::function<bool(int)>&)>& walk) {
  const int from = SelectedIndex();
  const std::string task = editTask_->GetAsString();
  const std::string listName = mainWindow_ ? mainWindow_->OtherListName() : std::string();
  // Per entry met: whether its list may stop the walk. A random walk meets an entry again.
  std::unordered_map<int, bool> stops;
  std::vector<TUnreadable> unreadable;
  int shown = -1;
  // The entry the walk came to last; the selection moves there only once the walk is over.
  int last = from;
  bool kept = false;
  walk([&](int i) {
    last = i;
    if (i < 0 || i >= listBoxIndex_->count() || !mainWindow_) return false;
    if (!listName.empty()) {
      const auto [met, fresh] = stops.try_emplace(i, false);
      if (fresh) {
        const TStudentList list = ReadListOf(i, listName);
        if (!list.read) unreadable.push_back({i, list.failure.Text()});
        met->second = list.read && (task.empty() || list.Holds(task));
      }
      if (!met->second) return false;
    }
    shown = i;
    if (SelectAndOpen(i)) return true;
    kept = KeptCurrentList();
    // A list that changed since it was read, and now lacks the task, is not opened again.
    if (!listName.empty()) stops[i] = false;
    return kept;
  });
  if (kept) {
    SelectIndex(from);
  } else {
    SelectIndex(last);
    if (SelectedIndex() >= 0 && last != shown) {
      // The walk ended on a list it passed over: the main window shows it, as the selection
      // says, and tells itself why it cannot be read.
      std::erase_if(unreadable, [last](const TUnreadable& list) { return list.entry == last; });
      if (!OpenSelected() && KeptCurrentList()) SelectIndex(from);
    }
  }
  TellUnreadable(unreadable);
}

void TFormUserList::TellUnreadable(const std::vector<TUnreadable>& lists, const std::string& notice) {
  std::vector<const TUnreadable*> untold;
  for (const TUnreadable& list : lists)
    if (toldUnreadable_.insert(users_[static_cast<size_t>(list.entry)].Dir).second) untold.push_back(&list);
  std::string text = notice;
  if (untold.empty()) {
    if (!text.empty()) MessageBoxes::Tell(this, ToQ(text), MessageBoxes::TMessageKind::Notice);
  } else {
    constexpr size_t kNamed = 10;
    if (!text.empty()) text += "\r\n";
    text += ToStd((untold.size() == 1 ? tr("%1 list could not be read:") : tr("%1 lists could not be read:"))
                      .arg(untold.size()));
    for (size_t i = 0; i < untold.size() && i < kNamed; ++i) {
      const TUser& user = users_[static_cast<size_t>(untold[i]->entry)];
      text += "\r\n" + FullName(user) + " (" + QuotedName(user.Dir) + "): " + untold[i]->reason;
    }
    if (untold.size() > kNamed) text += "\r\n" + ToStd(tr("and %1 more").arg(untold.size() - kNamed));
    MessageBoxes::Tell(this, ToQ(text));
  }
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
  // The candidates are the students shown whose list can be read and, with a task, holds it.
  // Only those not yet picked in this run are read; when none of them is one, the picked ones
  // are, and the run starts over among them.
  const std::string task = editTask_->GetAsString();
  std::string listName = mainWindow_->OtherListName();
  if (listName.empty()) listName = StudentListName();
  std::vector<std::string> folders;
  std::vector<int> entries;
  std::vector<TUnreadable> unreadable;
  const auto gather = [&](bool picked) {
    for (size_t i = 0; i < users_.size(); ++i) {
      if (fairPick_.WasPicked(users_[i].Dir) != picked) continue;
      const TStudentList list = ReadListOf(static_cast<int>(i), listName);
      if (!list.read) unreadable.push_back({static_cast<int>(i), list.failure.Text()});
      if (!list.read || (!task.empty() && !list.Holds(task))) continue;
      folders.push_back(users_[i].Dir);
      entries.push_back(static_cast<int>(i));
    }
  };
  gather(false);
  if (folders.empty()) gather(true);
  bool startedOver = false;
  const int chosen = fairPick_.Choose(folders, random_, startedOver);
  if (chosen < 0) {
    TellUnreadable(unreadable,
                   task.empty() ? ToStd(tr("No student to pick."))
                                : ToStd(tr("No student's list holds task %1.").arg(ToQ(QuotedName(task)))));
    return;
  }
  if (startedOver) {
    listBoxPicks_->clear();
    listBoxPicks_->addItem(tr("Everyone has been picked: starting over"));
  }
  const int entry = entries[static_cast<size_t>(chosen)];
  // A student whose list the teacher declined to open stays a candidate.
  const int from = SelectedIndex();
  const bool opened = SelectAndOpen(entry);
  if (!opened && KeptCurrentList()) SelectIndex(from);
  if (opened) {
    fairPick_.Picked(folders[static_cast<size_t>(chosen)]);
    listBoxPicks_->addItem(ToQ(FullName(users_[static_cast<size_t>(entry)])));
    listBoxPicks_->scrollToBottom();
  }
  TellUnreadable(unreadable);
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
      MessageBoxes::FolderName(this, tr("Make index of the folder"), ToQ(FolderPart(indexPath_)));
  if (!chosen.isEmpty()) MakeIndexOf(ToStd(chosen));
}

bool TFormUserList::MakeIndexOf(const std::string& folder) {
  const std::string out = DefaultIndexPath(folder);
  const std::string listName = StudentListName();
  TIndexResult result = MakeIndex(folder, out, listName, false);
  if (result.outcome == TIndexOutcome::NotMadeHere || result.outcome == TIndexOutcome::ChangedSinceMade) {
    const QString question =
        (result.outcome == TIndexOutcome::NotMadeHere
             ? tr("The file %1 was not made by \"Make index...\".\r\nReplace it with a new index? Each "
                  "student's link keeps its attributes.")
             : tr("The file %1 was changed since \"Make index...\" made it, in more than the attributes "
                  "of the students' links (such as their groups).\r\nReplace it with a new index? Each "
                  "student's link keeps its attributes."))
            .arg(ToQ(QuotedName(out)));
    if (MessageBoxes::AskYesNoCancel(this, question) != TAnswer::Yes) return false;
    result = MakeIndex(folder, out, listName, true);
  }
  if (result.outcome != TIndexOutcome::Written) {
    MessageBoxes::Tell(
        this, tr("Cannot make the index of %1:\r\n%2").arg(ToQ(QuotedName(folder)), ToQ(result.error)));
    return false;
  }
  editIndexFile_->SetAsString(out);
  Reload();
  // The group chosen stays where the index made still names it (its groups are carried over);
  // where it does not, everyone is shown rather than nobody.
  if (comboBoxGroup_->currentIndex() < 0 && comboBoxGroup_->count() > 1) Reload();
  if (!result.found.problems.empty()) {
    std::string text = ToStd(tr("The index %1 is written, but:").arg(ToQ(QuotedName(out))));
    for (const std::string& problem : result.found.problems) text += "\r\n" + problem;
    MessageBoxes::Tell(this, ToQ(text));
  }
  return true;
}

void TFormUserList::UpdateOverview() {
  const std::string csv = indexPath_.empty() ? std::string() : FolderPart(indexPath_) + "overview.csv";
  overview_->SetOverview(BuildOverview(users_, indexPath_, StudentListName()), csv);
  overview_->setWindowTitle(ToQ(OverviewCaption(indexPath_, shownGroup_)));
}

void TFormUserList::ShowOverview() {
  if (!overview_) overview_ = new TFormOverview(this);
  UpdateOverview();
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
