// The demo list document: the lines of the list file, the current line, the modified mark,
// the sum of points, the link between the title line and the options (meeting type and
// number), adding answer files under the path rules, loading, saving, creating a list, and
// the start-up that decides which folder and list to open.
//
// Headless: it reaches the window only through TDemoListHost and the options only through
// TDemoListOptions; both, and the editor's fields, belong to the caller and must outlive it.
// Runs on one thread; the host's calls come back synchronously.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "demolist/ListFile.h"
#include "demolist/Task.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"
#include "settings/Answer.h"
#include "settings/ExactSum.h"

// What the main window does for the document.
class TDemoListHost {
 public:
  virtual ~TDemoListHost() = default;
  // A confirmation box with Yes, No and Cancel; closing it counts as Cancel.
  virtual TAnswer AskYesNoCancel(const std::string& text) = 0;
  // A question with Yes and No; true for Yes, closing the box counts as No. A host that cannot
  // ask keeps to what a save did before it was asked: the file is replaced.
  virtual bool AskYesNo(const std::string& /*text*/) { return true; }
  virtual void Tell(const std::string& text) = 0;
  virtual void BringToFront() = 0;
  // Selects the whole line index of the list view; false if the view has no such line.
  // The view has a line for every list line and one empty position after the last.
  virtual bool SelectWholeLine(int index) = 0;
  virtual int CaretLine() = 0;
  virtual void ShowLineNumber(const std::string& text) = 0;
  virtual void ShowTotal(const std::string& text) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetTaskPanelVisible(bool visible) = 0;
  virtual bool FileViewConfirmSave() = 0;
  // False when the file view keeps showing the file it showed: the user kept its edits.
  virtual bool FileViewShowFile(const std::string& path) = 0;
  // True when the wizard was completed with OK.
  virtual bool RunWizard() = 0;
  virtual void ShowOptionsDialog() = 0;
  virtual bool UserListExists() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // The list view shows the document's lines; these keep it in step with every change the
  // document makes. Edits the user types come back through TDemoList::ViewEdited. Setting
  // all lines puts the caret on the first line.
  virtual void ViewSetLines(const std::vector<std::string>& lines) = 0;
  virtual void ViewReplaceLine(int index, const std::string& text) = 0;
  virtual void ViewInsertLine(int index, const std::string& text) = 0;
  virtual void ViewDeleteLine(int index) = 0;
};

// The meeting types in entry order: "HT", "Demo", "Pääte"; the first has no number.
const std::vector<std::string>& MeetingTypeEntries();

// The option values the document reads and writes; held by the options dialog.
class TDemoListOptions {
 public:
  virtual ~TDemoListOptions() = default;
  // The working folder setting, placeholders expanded; empty by default.
  virtual std::string GetWorkPath() const = 0;
  // Stores the working folder as given; it persists for the next run.
  virtual void SetWorkPath(const std::string& path) = 0;
  virtual std::string GetListFileName() const = 0;
  // "HT", "Demo", "Pääte": the first is the type without a number.
  virtual const std::vector<std::string>& MeetingTypes() const = 0;
  // The index of the entry of MeetingTypes() equal to type, only A-Z folded; -1 for none.
  int TypeIndex(std::string_view type) const;
  virtual std::string GetMeetingType() const = 0;
  // Selects the entry equal to type, letter case ignored.
  virtual void SetMeetingType(const std::string& type) = 0;
  // The selected type is a numbered one (the second entry or later).
  virtual bool IsNumbered() const = 0;
  // false selects the first entry; true changes nothing.
  virtual void SetNumbered(bool numbered) = 0;
  virtual double GetDemoNr() const = 0;
  virtual void SetDemoNr(double nr) = 0;
  // Off while another user's list is browsed; switching it on re-derives the course settings.
  virtual void SetCourseTracking(bool on) = 0;
  virtual bool CBShowWizard() const = 0;
  virtual bool CBShowOptions() const = 0;
};

// Whether a save may replace the file at path. A file that is gone, still holds what stamp saw
// there, or cannot be written (the write then gives its own message) may; one that another
// program changed, or made where stamp knows none, only when ask, given the question, says Yes.
bool MayReplace(const std::string& path, const TFileStamp& stamp,
                const std::function<bool(const std::string&)>& ask);

// The fields the editor line is bound to; any may be null.
struct TTaskFields {
  TTextField* file = nullptr;
  TTextField* task = nullptr;
  TNumberField* points = nullptr;
  TTextField* comment = nullptr;
};

class TDemoList {
 public:
  static constexpr const char* kSeparatorLine = "=----------------------------------------";
  static constexpr const char* kEmptyRow = "=";

  TDemoList(TDemoListHost& host, TDemoListOptions& options, TTaskFields fields = {});
  TDemoList(const TDemoList&) = delete;
  TDemoList& operator=(const TDemoList&) = delete;

  // Start-up: args are the command-line arguments after the program name.
  void OpenAtStart(const std::vector<std::string>& args);

  // Reads the list at ListFilePath and puts it in canonical form; where there is none, or one
  // the system will not let be read, a new list starts. A file there that is no list (a folder,
  // a FIFO, no text) is told and leaves no list open. Always true.
  bool LoadList();
  // Writes the list to ListFilePath: true when it is saved. False, with the reason told, when it
  // cannot be written; false without a word when no list is open (nothing is written then).
  bool SaveList();
  // The list file after another program may have written it. When it holds something else
  // than this list last read or wrote there, it is read again, the current line kept where it
  // can be; with changes made here too, only after the user said Yes to dropping them (No is
  // remembered: that same file is not asked about again, and a save asks before replacing it).
  // A file that is gone or cannot be read, or a new list not saved yet, changes nothing. True
  // when the list was read again.
  bool ReadAgainIfChanged();
  // True when the caller may drop or replace the list: nothing is modified, the user saved it
  // (and the save worked) or chose to drop the changes. False when the file view or the user
  // said Cancel, or the save failed.
  bool ConfirmSave();
  // Starts a new list (wizard and options first, as configured). True when it was made; false
  // when the wizard was cancelled over a list with lines, which then stays as it was.
  bool NewList();
  // A new list in the folder of path, which becomes the working folder. True when it was made;
  // false when the wizard refused, and then nothing has moved.
  bool NewListIn(const std::string& path);
  // Opens the list at path if its name is the configured one and it is a list; tells why not
  // otherwise, and the list open stays.
  void OpenChosenList(const std::string& path);
  // Another user's list, in the folder of path, for the user list: true when it was read and a
  // line answers task (always, for an empty task); false when the user kept the current list
  // (ConfirmSave false; kept, when given, is then set), no line answers the task, or the list
  // cannot be read (told; no list is open then). Leaves the list unmodified either way.
  bool OpenOtherList(const std::string& path, const std::string& task, bool* kept = nullptr);
  // Selects the first line that answers task: true when one does or task is empty (nothing
  // moves then); false, with line 0 selected, when none does.
  bool SelectTaskLine(const std::string& task);

  void NormaliseLines();
  void Recalculate();
  void SyncTitleLine();
  void InsertSeparator();
  void InsertTitle();
  void AddRow();
  void DeleteLine();

  // True when the file at path may be added to the list: in the tree below the working folder
  // (or one level up), no folder, a name that is valid UTF-8. False after telling why.
  bool CheckAddPath(const std::string& path);
  // True when a line already names the file at path.
  bool IsListed(const std::string& path);
  void SetFileFromPath(const std::string& path);
  void AddDroppedFiles(const std::vector<std::string>& paths);

  // index -1 means the caret line.
  void SelectLine(int index);
  void TrackCaretLine();
  void SetCurrentLine(int index);
  // Fills the fields from the current line and shows its file: false when the file view kept
  // the file it showed.
  bool LoadCurrentLine();
  void CurrentTaskChanged();

  void SetWorkFolder(const std::string& folder);
  // Makes folder the process's current folder: true when it is (or already was), false when it
  // cannot be changed to (no message; callers go on).
  bool ChangeToFolder(const std::string& folder);

  void ApplyMeetingType(const std::string& type);
  void ApplyDemoNr(double nr);
  void UpdateTaskPanel();

  // The user changed the text of the list view; lines are its lines now.
  void ViewEdited(std::vector<std::string> lines);
  // The user changed removed lines of the list view from first on; added are their lines now.
  // What the view shows elsewhere is unchanged, so only these lines are read again.
  void ViewEditedLines(int first, int removed, std::vector<std::string> added);

  const std::vector<std::string>& Lines() const { return lines_; }
  int CurrentLine() const { return currentLine_; }
  bool Modified() const { return modified_; }
  // The sum of points as the last Recalculate found it: the double nearest to the exact sum, so
  // it does not depend on the order in which lines were edited.
  double Total() const { return total_; }
  // A list has been loaded or made; before that (start-up with the user list) there is no list
  // file to save and no folder the user chose.
  bool ListOpen() const { return listOpen_; }
  bool ChangesSuspended() const { return changesSuspended_; }
  // The encoding the list was read in; it is written back in it.
  TTextEncoding Encoding() const { return encoding_; }

  // The working folder, always with a final separator.
  std::string WorkFolder() const;
  std::string ListFilePath() const;
  std::string Caption() const;

  TTask& Scanner() { return scanner_; }
  TTask& Editor() { return editor_; }

 private:
  std::string LineAt(int index) const;
  void PutLine(int index, const std::string& text);
  void InsertLineAt(int index, const std::string& text);
  void DeleteLineAt(int index);
  void SetAllLines(std::vector<std::string> lines);
  void LinesChanged();
  void ChangeHandling();
  // False when the file view kept the file it showed.
  bool ShowCurrentFile();
  // Runs the wizard where it is due; false when it was cancelled while the list has lines,
  // which then stays as it is.
  bool WizardAllowsNewList();
  // The rest of a new list once the wizard agreed: the options dialog where due, the four lines.
  void MakeNewList();
  void PathMessage(const std::string& path, const std::string& reason);
  // CheckAddPath, giving the name the list writes for path in rel.
  bool CheckedName(const std::string& path, std::string& rel);
  // Puts name into the current line's file, as the editor's file field would.
  void SetFileName(const std::string& name);
  // IsListed for path, whose name as the list writes it is key.
  bool IsListedAs(const std::string& path, const std::string& key);
  // The name of the file at path as the list writes it: relative to the working folder, with
  // "/", such that it reaches the file from there through whatever links lie on either path.
  std::string RelativeName(const std::string& path, bool* sameDisk = nullptr) const;
  // A line of a type word alone or with a number and nothing else after it, such as "= HT"
  // or "= Demo 3"; a line with a file name, a task or points is never one.
  bool IsTitleLine(const std::string& line);
  int LineCount() const { return static_cast<int>(lines_.size()); }

  // What the sum and the title search need of one line, kept beside it so that a change of
  // one line costs one parse, whatever the length of the list.
  struct TLineInfo {
    double points = 0;
    double title = 0;  // the title number; 0 when the line is no title
    int type = -1;     // the title's meeting type, an index of MeetingTypes()
  };
  TLineInfo Scan(const std::string& line);
  // The meeting type of a title line's info, as spelled in MeetingTypes().
  std::string TitleType(const TLineInfo& info) const;
  // Takes the lines of file, read from ListFilePath, or makes a new list when there was none to
  // read; false when the new list was refused (the lines stay as they were).
  bool TakeOrMakeList(TListFile file);
  // Something is there that is no list (a folder, a FIFO, no text): no list is made from it,
  // nor in its place.
  static bool IsNoList(const TListFile& file);
  // Why ListFilePath, read into file, could not be read, as the window tells it.
  std::string CannotReadText(const TListFile& file) const;
  // Tells why the list could not be read and leaves no list open: no lines, nothing to save,
  // the caption naming the file "(cannot be read)".
  void ShowUnreadList(const TListFile& file);
  // Takes a list file that was read as the list, in canonical form.
  void TakeListFile(TListFile file);
  // Counts a line's info into the kept sum and title count (sign +1), or out of them (-1).
  void Account(const TLineInfo& info, int sign);
  // Scans every line afresh.
  void ScanAll();
  // Rewrites every line of lines_ in canonical form and scans it; true when any line changed.
  bool NormaliseInPlace();

  TDemoListHost& host_;
  TDemoListOptions& options_;
  TTaskFields fields_;
  std::vector<std::string> lines_;
  std::vector<TLineInfo> info_;  // one for each line
  TExactSum sum_;                // of the points of info_
  int titleLines_ = 0;           // lines of info_ with a title number
  double total_ = 0;
  int currentLine_ = 0;
  bool modified_ = false;
  bool listOpen_ = false;
  bool changesSuspended_ = false;
  TTextEncoding encoding_ = TTextEncoding::Utf8;
  // The list file as last read or written; empty for a new list, which knows no file.
  TFileStamp diskStamp_;
  // The list file as it was when the user chose to keep the changes made here over it.
  TFileStamp keptOver_;
  TTask scanner_;
  TTask editor_;
};
