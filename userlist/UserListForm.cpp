#include "userlist/UserListForm.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFileDialog>
#include <QKeyEvent>

#include "kit/MessageBoxes.h"
#include "kit/savepos.h"
#include "platform/Paths.h"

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
  buttonSort_ = new TButton(this, this);
  buttonSort_->setObjectName("ButtonSort");
  buttonSort_->setText("&Sort");
  buttonSort_->setToolTip("Sort by points");
  buttonSort_->setAutoDefault(false);
  connect(buttonSort_, &TButton::Clicked, this, &TFormUserList::Sort);
  row->addWidget(buttonSort_);
  editTask_ = new TEditPanel(this, this);
  SetName(editTask_, "EditTask");
  editTask_->SetCaption("&Task");
  editTask_->SetLabelWidth(kLabelWidth);
  editTask_->Ini()->SetAutoSave(false);
  row->addWidget(editTask_);
  column->addLayout(row);

  listBoxIndex_ = new QListWidget(this);
  listBoxIndex_->setObjectName("ListBoxIndex");
  listBoxIndex_->setSelectionMode(QAbstractItemView::SingleSelection);
  listBoxIndex_->setUniformItemSizes(true);
  connect(listBoxIndex_, &QListWidget::itemClicked, this, [this] { OpenSelected(); });
  // Enter (or a double click) on an entry opens it too, for the keyboard.
  connect(listBoxIndex_, &QListWidget::itemActivated, this, [this] { OpenSelected(); });
  column->addWidget(listBoxIndex_, 1);

  openDialog1_ = new QFileDialog(this);
  openDialog1_->setObjectName("OpenDialog1");
  openDialog1_->setFileMode(QFileDialog::ExistingFile);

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
  indexPath_ = path.empty() ? path : AbsolutePath(path);
  TUserIndex index = ReadUserIndex(path, group);
  users_ = std::move(index.users);
  comboBoxGroup_->clear();
  QStringList groups;
  for (const std::string& name : index.groups) groups << ToQ(name);
  comboBoxGroup_->addItems(groups);
  comboBoxGroup_->setCurrentIndex(index.selectedGroup);
  ShowEntries();
  if (!index.read)
    MessageBoxes::Tell(this, ToQ("Cannot read the index file \"" + path + "\":\r\n" + index.error));
}

void TFormUserList::Reload() {
  LoadIndex(editIndexFile_->GetAsString());
}

void TFormUserList::ChooseIndexFile() {
  const QString current = ToQ(editIndexFile_->GetAsString());
  if (!current.isEmpty()) openDialog1_->selectFile(current);
  if (openDialog1_->exec() != QDialog::Accepted) return;
  const QStringList chosen = openDialog1_->selectedFiles();
  if (chosen.isEmpty()) return;
  editIndexFile_->SetAsString(ToStd(chosen.front()));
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

bool TFormUserList::SelectAndOpen(int index) {
  SelectIndex(index);
  return OpenSelected();
}

void TFormUserList::OpenRandom() {
  random_.OpenRandom(listBoxIndex_->count(), [this](int i) { return SelectAndOpen(i); });
}

void TFormUserList::StepUser(int step) {
  if (step == 0) {
    OpenRandom();
    return;
  }
  StepSelection(SelectedIndex(), listBoxIndex_->count(), step, [this](int i) { return SelectAndOpen(i); });
}

// Enter in "File" reads the file and goes no further: no beep, no default button.
bool TFormUserList::eventFilter(QObject* watched, QEvent* event) {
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
