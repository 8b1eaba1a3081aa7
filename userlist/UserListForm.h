// The user list window ("User list"): the teacher's view over the students of an index file,
// filtered by group and sorted by points; selecting a student makes the main window open that
// student's demo list and jump to the task of "&Task". It also makes the index of a folder of
// students' folders ("Make index..."), opens the overview of their claims ("Overview...") and
// picks at random either plainly or each student once ("Each once"). It reaches the main
// window only through TUserListHost.
//
// There is at most one window per run: the unit operations below create it on first use and
// keep it until FreeUserList (which the application's end runs); closing it only hides it.
// While it exists the main window is in teacher mode. The window holds its host by reference
// until the host is destroyed, which detaches it.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "kit/Component.h"
#include "kit/IniControls.h"
#include "kit/LabelledPanels.h"
#include "userlist/FairPick.h"
#include "userlist/StudentList.h"
#include "userlist/UserIndex.h"

class QAction;
class QBoxLayout;
class TFormOverview;

// What the main window does for the user list.
class TUserListHost {
 public:
  // A host that goes away is forgotten by the window, which then opens nothing.
  virtual ~TUserListHost();
  // Opens the demo list in the folder of path and makes the first line of task current;
  // false when the user declined to leave the current list or no line answers task.
  virtual bool OpenOtherList(const std::string& path, const std::string& task) = 0;
  // Whether the last OpenOtherList kept the current list because the user chose to stay with
  // it (Cancel when asked to save it).
  virtual bool KeptCurrentList() const { return false; }
  // The name of the list file that OpenOtherList reads in the folder of the path it is given.
  // The walks read each student's list under this name, headless, and open only the student
  // they stop on; a host that names none (empty) has every list a walk passes opened instead.
  virtual std::string OtherListName() const { return {}; }
};

class TFormUserList : public TForm {
  Q_OBJECT

 public:
  // readStored: read the stored index file once the stored values are in.
  explicit TFormUserList(bool readStored = true);
  ~TFormUserList() override;

  void SetMainWindow(TUserListHost* host) { mainWindow_ = host; }
  TUserListHost* MainWindow() const { return mainWindow_; }

  void LoadIndex(const std::string& path);
  void Reload();
  void ChooseIndexFile();
  bool OpenSelected();
  void OpenRandom();
  void StepUser(int step);
  void Sort();
  void FreeUsers();
  // "Make index...": asks for the students' folder and writes its index there.
  void ChooseIndexFolder();
  // Writes the index of folder as "index.html" in it, asking before it replaces a file it
  // did not make, and reads it; false when nothing was written.
  bool MakeIndexOf(const std::string& folder);
  // "Overview...": the overview window over the students shown. While it is open it follows
  // the list, and its caption names the index and the group.
  void ShowOverview();

  TEditPanel* EditIndexFile() const { return editIndexFile_; }
  TComboBox* ComboBoxGroup() const { return comboBoxGroup_; }
  TButton* ButtonSort() const { return buttonSort_; }
  TEditPanel* EditTask() const { return editTask_; }
  QListWidget* ListBoxIndex() const { return listBoxIndex_; }
  QAction* ActionRandom() const { return actionRandom_; }
  TButton* ButtonMakeIndex() const { return buttonMakeIndex_; }
  TButton* ButtonOverview() const { return buttonOverview_; }
  TCheckBoxIni* CBEachOnce() const { return cbEachOnce_; }
  // The picks of this run of "Each once", in order.
  QListWidget* ListBoxPicks() const { return listBoxPicks_; }
  // Null until "Overview..." first runs.
  TFormOverview* Overview() const { return overview_; }
  // The students of the entries, in the list's order.
  const std::vector<TUser>& Users() const { return users_; }
  // The selected entry; -1 for none.
  int SelectedIndex() const;
  void SelectIndex(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  TButton* AddButton(QBoxLayout* row, const char* name, const char* text, const char* hint,
                     void (TFormUserList::*handler)());
  // The students in the list and in the overview, if it is open.
  void ShowEntries();
  void UpdateOverview();
  bool SelectAndOpen(int index);
  // Whether the last open kept the main window's list because the teacher chose to stay with it.
  bool KeptCurrentList() const;
  // A walk of "Next user", "Previous user" or a random pick, through walk(open), where open(i)
  // comes to entry i (-1: none) and selects and opens it when its list may stop the walk: one
  // that can be read and holds the task (any, for an empty task), as the headless read finds
  // (each list read once). Lists that cannot be read are passed over and named at the end. The
  // selection moves to the entry the walk ends on, and the main window shows that entry. The
  // walk ends where the teacher chose to stay with the list shown, and the selection goes back
  // to where it was: asking again for every student would not let them go on, and the
  // selection would name a list that is not shown.
  void Walk(const std::function<void(const std::function<bool(int)>&)>& walk);
  // The list of entry under listName, read headless.
  TStudentList ReadListOf(int entry, const std::string& listName) const;
  // A list that could not be read, met on a walk or a pick.
  struct TUnreadable {
    int entry;
    std::string reason;
  };
  // Names the lists that could not be read, but for those named before since the index was
  // read, in one message after notice (a notice of its own when no list is named).
  void TellUnreadable(const std::vector<TUnreadable>& lists, const std::string& notice = {});
  // "Each once": a random student not yet picked in this run.
  void OpenFairRandom();
  void StartRun();

  TEditPanel* editIndexFile_ = nullptr;
  TComboBox* comboBoxGroup_ = nullptr;
  TButton* buttonSort_ = nullptr;
  TEditPanel* editTask_ = nullptr;
  QListWidget* listBoxIndex_ = nullptr;
  QAction* actionRandom_ = nullptr;
  TButton* buttonMakeIndex_ = nullptr;
  TButton* buttonOverview_ = nullptr;
  TCheckBoxIni* cbEachOnce_ = nullptr;
  QListWidget* listBoxPicks_ = nullptr;
  TFormOverview* overview_ = nullptr;
  TFairPick fairPick_;
  TUserListHost* mainWindow_ = nullptr;
  // The file the entries come from, made absolute when it was read: the students' folders lie
  // beside it, whatever the current folder has become since.
  std::string indexPath_;
  std::vector<TUser> users_;
  // The group whose students the entries are: the group chosen when the file was read.
  std::string shownGroup_ = kAllGroups;
  TRandomPick random_;
  // The entry selected when the mouse was last pressed in the list.
  int selectedBeforeClick_ = -1;
  // The folders whose list a walk or pick has named as unreadable since the index was read.
  std::unordered_set<std::string> toldUnreadable_;
};

// True once the user list window has been created.
bool UserListExists();
// Creates the window if need be, sets its main window and shows it; a path that is not empty
// is written (made absolute) into "File" and read. A window created for a path does not read
// the stored index file first.
void ShowUserList(TUserListHost& mainWindow, const std::string& indexPath);
// +1 next, -1 previous, 0 a random student; nothing when the window does not exist.
void StepUser(int step);
// The window, or null before its first use.
TFormUserList* UserList();
// Destroys the window (its stored values and placement are written); the next use creates it anew.
void FreeUserList();
