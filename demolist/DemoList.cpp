// The demo list document: list operations, the title link to the options, the path rules
// for answer files, loading and saving the list file, and the start-up sequence.
#include "demolist/DemoList.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"

namespace {

const std::string kCrLf = "\r\n";

// Suspends the change handling for one rewrite and puts the old state back afterwards.
class TSuspendChanges {
 public:
  explicit TSuspendChanges(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~TSuspendChanges() { flag_ = old_; }
  TSuspendChanges(const TSuspendChanges&) = delete;
  TSuspendChanges& operator=(const TSuspendChanges&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// A name that reaches two or more folders above the working folder. Folder names decide, not
// text: "../..notes.txt" is a file one level up.
bool OutsideTree(const std::string& name) {
  return name == "../.." || name.starts_with("../../");
}

std::string LineNumberText(int currentLine) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d", currentLine + 1);
  return text;
}

}  // namespace

const std::vector<std::string>& MeetingTypeEntries() {
  static const std::vector<std::string> entries{"HT", "Demo", "Pääte"};
  return entries;
}

// The entry a type text selects is the one equal to it, letter case ignored, however the
// text got there: chosen, typed, loaded or set.
int TDemoListOptions::TypeIndex(std::string_view type) const {
  const std::vector<std::string>& types = MeetingTypes();
  const std::string upper = UpperAscii(type);
  for (size_t i = 0; i < types.size(); ++i)
    if (UpperAscii(types[i]) == upper) return static_cast<int>(i);
  return -1;
}

bool MayReplace(const std::string& path, const TFileStamp& stamp,
                const std::function<bool(const std::string&)>& ask) {
  if (!FileExists(path) || !IsFileWritable(path) || stamp.StillHolds(path)) return true;
  return ask(FillIn(
      stamp.Knows(path)
          ? Translation::translate("TDemoList", "File \"%1\" was changed by another program!\r\n Overwrite?")
          : Translation::translate("TDemoList", "File \"%1\" exists!\r\n Overwrite?"),
      {path}));
}

TDemoList::TDemoList(TDemoListHost& host, TDemoListOptions& options, TTaskFields fields)
    : host_(host),
      options_(options),
      fields_(fields),
      editor_(fields.file, fields.task, fields.points, fields.comment) {
  scanner_.SetTypeList(&options_.MeetingTypes());
  editor_.OnChange = [this](TTask&) { CurrentTaskChanged(); };
}

// ---- Derived texts

std::string TDemoList::WorkFolder() const {
  return NormalizeSlashes(options_.GetWorkPath() + "/");
}

std::string TDemoList::ListFilePath() const {
  return NormalizeSlashes(options_.GetWorkPath() + "/" + options_.GetListFileName());
}

std::string TDemoList::Caption() const {
  return "Plovane - " + ListFilePath();
}

// ---- Lines and change handling

std::string TDemoList::LineAt(int index) const {
  return index >= 0 && index < LineCount() ? lines_[static_cast<size_t>(index)] : std::string();
}

TDemoList::TLineInfo TDemoList::Scan(const std::string& line) {
  scanner_.SetLine(line);
  TLineInfo info;
  info.points = scanner_.Points();
  info.title = scanner_.TitleNumber();
  if (info.title != 0) {
    const std::vector<std::string>& types = options_.MeetingTypes();
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] == scanner_.TitleType()) info.type = static_cast<int>(i);
  }
  return info;
}

std::string TDemoList::TitleType(const TLineInfo& info) const {
  const std::vector<std::string>& types = options_.MeetingTypes();
  return info.type >= 0 && static_cast<size_t>(info.type) < types.size()
             ? types[static_cast<size_t>(info.type)]
             : std::string();
}

void TDemoList::Account(const TLineInfo& info, int sign) {
  if (sign > 0)
    sum_.Add(info.points);
  else
    sum_.Remove(info.points);
  if (info.title != 0) titleLines_ += sign;
}

void TDemoList::ScanAll() {
  info_.clear();
  info_.reserve(lines_.size());
  sum_.Clear();
  titleLines_ = 0;
  for (const std::string& line : lines_) {
    info_.push_back(Scan(line));
    Account(info_.back(), +1);
  }
}

void TDemoList::PutLine(int index, const std::string& text) {
  if (index < 0) return;
  if (index >= LineCount()) {
    InsertLineAt(LineCount(), text);
    return;
  }
  std::string& line = lines_[static_cast<size_t>(index)];
  if (line == text) return;
  line = text;
  TLineInfo& info = info_[static_cast<size_t>(index)];
  Account(info, -1);
  info = Scan(text);
  Account(info, +1);
  host_.ViewReplaceLine(index, text);
  LinesChanged();
}

void TDemoList::InsertLineAt(int index, const std::string& text) {
  if (index < 0) return;
  if (index > LineCount()) index = LineCount();
  lines_.insert(lines_.begin() + index, text);
  Account(*info_.insert(info_.begin() + index, Scan(text)), +1);
  host_.ViewInsertLine(index, text);
  LinesChanged();
}

void TDemoList::DeleteLineAt(int index) {
  if (index < 0 || index >= LineCount()) return;
  lines_.erase(lines_.begin() + index);
  Account(info_[static_cast<size_t>(index)], -1);
  info_.erase(info_.begin() + index);
  host_.ViewDeleteLine(index);
  LinesChanged();
}

void TDemoList::SetAllLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  ScanAll();
  host_.ViewSetLines(lines_);
  LinesChanged();
}

void TDemoList::ViewEdited(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  ScanAll();
  LinesChanged();
}

void TDemoList::ViewEditedLines(int first, int removed, std::vector<std::string> added) {
  first = std::clamp(first, 0, LineCount());
  removed = std::clamp(removed, 0, LineCount() - first);
  std::vector<TLineInfo> scanned;
  scanned.reserve(added.size());
  for (const std::string& line : added) Account(scanned.emplace_back(Scan(line)), +1);
  for (int i = first; i < first + removed; ++i) Account(info_[static_cast<size_t>(i)], -1);
  const auto lineAt = lines_.begin() + first;
  const auto infoAt = info_.begin() + first;
  // Lines that stay in place are overwritten; only the difference in count moves the rest.
  const size_t common = std::min(static_cast<size_t>(removed), added.size());
  std::move(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(common), lineAt);
  std::copy(scanned.begin(), scanned.begin() + static_cast<std::ptrdiff_t>(common), infoAt);
  const auto tail = static_cast<std::ptrdiff_t>(common);
  if (static_cast<size_t>(removed) > common) {
    lines_.erase(lineAt + tail, lineAt + removed);
    info_.erase(infoAt + tail, infoAt + removed);
  } else {
    lines_.insert(lineAt + tail, std::make_move_iterator(added.begin() + tail),
                  std::make_move_iterator(added.end()));
    info_.insert(infoAt + tail, scanned.begin() + tail, scanned.end());
  }
  LinesChanged();
}

void TDemoList::LinesChanged() {
  modified_ = true;
  if (changesSuspended_) return;
  ChangeHandling();
}

void TDemoList::ChangeHandling() {
  LoadCurrentLine();
  Recalculate();
}

void TDemoList::SetCurrentLine(int index) {
  currentLine_ = index;
  host_.ShowLineNumber(LineNumberText(index));
}

bool TDemoList::ShowCurrentFile() {
  return host_.FileViewShowFile(WorkFolder() + editor_.FileName());
}

bool TDemoList::LoadCurrentLine() {
  if (currentLine_ < 0) return true;
  editor_.SetLine(LineAt(currentLine_));
  return ShowCurrentFile();
}

void TDemoList::TrackCaretLine() {
  const int caret = host_.CaretLine();
  if (caret == currentLine_) return;
  const int previous = currentLine_;
  SetCurrentLine(caret);
  if (LoadCurrentLine() || previous < 0 || previous > LineCount()) return;
  // The user kept the edits of the file the file view shows: the list goes back to that
  // file's line, so that the fields, the view and a save speak of the same file.
  SetCurrentLine(previous);
  host_.SelectWholeLine(previous);
  editor_.SetLine(LineAt(previous));
}

void TDemoList::SelectLine(int index) {
  if (index == -1) index = host_.CaretLine();
  if (index < 0 || index > LineCount()) return;
  if (!host_.SelectWholeLine(index)) return;
  TrackCaretLine();
}

void TDemoList::CurrentTaskChanged() {
  if (currentLine_ < 0) return;
  const std::string text = editor_.Line();
  const bool appends = currentLine_ >= LineCount();
  {
    TSuspendChanges suspend(changesSuspended_);
    PutLine(currentLine_, text);
    Recalculate();
  }
  // Typing at the empty position after the last line appends that line. The view's caret
  // was at the insertion point and moves on behind the new line; left there, the caret line
  // would become current, empty the fields and make every further keystroke append again.
  if (appends) host_.SelectWholeLine(currentLine_);
  SelectLine(-1);
  ShowCurrentFile();
}

// ---- Sum and title

void TDemoList::Recalculate() {
  // The first line with a title number other than 0 decides; a negative one (= Demo -2)
  // ends the search without changing the options.
  double title = 0;
  if (titleLines_ > 0) {
    for (const TLineInfo& info : info_) {
      if (info.title == 0) continue;
      title = info.title;
      if (title > 0) {
        ApplyMeetingType(TitleType(info));
        ApplyDemoNr(title);
      }
      break;
    }
  }
  total_ = sum_.Total();
  host_.ShowTotal(FormatLocalFixed(2, total_));
  if (LineCount() > 2 && title == 0) ApplyDemoNr(0);
}

void TDemoList::ApplyMeetingType(const std::string& type) {
  options_.SetMeetingType(type);
  UpdateTaskPanel();
}

void TDemoList::ApplyDemoNr(double nr) {
  options_.SetDemoNr(nr);
  if (nr == 0) options_.SetNumbered(false);
  UpdateTaskPanel();
}

void TDemoList::UpdateTaskPanel() {
  host_.SetTaskPanelVisible(options_.IsNumbered());
}

void TDemoList::SyncTitleLine() {
  // The titles are known from the scan that every change of a line made.
  for (int i = 0; i < LineCount(); ++i) {
    const TLineInfo& info = info_[static_cast<size_t>(i)];
    if (info.title <= 0) continue;
    if (info.title == options_.GetDemoNr() && TitleType(info) == options_.GetMeetingType()) return;
    // A row whose comment reads like a title keeps its file, task and points: the title goes
    // in above it, so that it is the first title the sum and the options read.
    const bool replaces = IsTitleLine(lines_[static_cast<size_t>(i)]);
    {
      TSuspendChanges suspend(changesSuspended_);
      if (replaces) DeleteLineAt(i);
      SelectLine(i);
      InsertTitle();
      SelectLine(i);
    }
    SetCurrentLine(i);
    LoadCurrentLine();
    return;
  }
  if (options_.GetDemoNr() > 0) {
    // In a new list line 1 is the title ("= HT" while it had no number) and gives way to the
    // new one. Any other line there is the user's: it stays, and the title goes in before it.
    const bool replaces = IsTitleLine(LineAt(1));
    {
      TSuspendChanges suspend(changesSuspended_);
      SetCurrentLine(1);
      if (replaces) DeleteLineAt(1);
      InsertTitle();
    }
    SelectLine(1);
    LoadCurrentLine();
  }
}

bool TDemoList::IsTitleLine(const std::string& line) {
  scanner_.SetLine(line);
  // A line that names a file or claims points is a row, whatever its comment reads like.
  if (!scanner_.FileName().empty() || !scanner_.Task().empty() || scanner_.Points() != 0) return false;
  const std::string& comment = scanner_.Comment();
  const std::string upper = UpperAscii(comment);
  for (const std::string& type : options_.MeetingTypes()) {
    const std::string word = UpperAscii(type);
    if (upper == word) return true;
    if (!upper.starts_with(word + " ")) continue;
    // Nothing but a number may follow the type word: "= Demo tasks 1-3" is a heading. A text
    // that is no number gives each caller's default back.
    const std::string_view number = std::string_view(comment).substr(word.size() + 1);
    if (ParseAnyNumber(number, 0) == ParseAnyNumber(number, 1)) return true;
  }
  return false;
}

// ---- Editing operations

void TDemoList::InsertSeparator() {
  InsertLineAt(currentLine_, kSeparatorLine);
}

void TDemoList::InsertTitle() {
  const std::string title =
      options_.IsNumbered() ? "= " + options_.GetMeetingType() + " " + FormatNumber(-1, options_.GetDemoNr())
                            : "= " + options_.GetMeetingType();
  InsertLineAt(currentLine_, title);
  UpdateTaskPanel();
}

void TDemoList::AddRow() {
  InsertLineAt(LineCount(), kEmptyRow);
  SelectLine(LineCount() - 1);
  TrackCaretLine();
}

void TDemoList::DeleteLine() {
  // At the empty position after the last line nothing is deleted, and the clipboard keeps what
  // the user copied.
  if (currentLine_ < 0 || currentLine_ >= LineCount()) return;
  host_.SetClipboardText(LineAt(currentLine_) + kCrLf);
  DeleteLineAt(currentLine_);
}

// ---- Loading, saving, new lists

bool TDemoList::LoadList() {
  TListFile file = ReadListFile(ListFilePath());
  if (IsNoList(file))
    ShowUnreadList(file);
  else
    TakeOrMakeList(std::move(file));
  return true;
}

bool TDemoList::IsNoList(const TListFile& file) {
  return file.state == TListFileState::Folder || file.state == TListFileState::Special ||
         file.state == TListFileState::NotText;
}

std::string TDemoList::CannotReadText(const TListFile& file) const {
  if (file.state == TListFileState::Missing || file.state == TListFileState::Failed)
    return FillIn(Translation::translate("TDemoList", "Can not read the file: %1\r\n%2"),
                  {ListFilePath(), file.Reason()});
  return FillIn(Translation::translate("TDemoList", "%1 is %2"), {ListFilePath(), file.Reason()});
}

void TDemoList::ShowUnreadList(const TListFile& file) {
  host_.Tell(CannotReadText(file));
  // No lines stand in for the file: nothing could be saved over it, and nothing would show as
  // the list it is not.
  {
    TSuspendChanges suspend(changesSuspended_);
    SetAllLines({});
  }
  listOpen_ = false;
  modified_ = false;
  diskStamp_ = TFileStamp();
  encoding_ = TTextEncoding::Utf8;
  SetCurrentLine(0);
  LoadCurrentLine();
  Recalculate();
  // Nor has it a line or a total to show.
  host_.ShowLineNumber("");
  host_.ShowTotal("");
  host_.SetCaption(FillIn(Translation::translate("TDemoList", "%1 (cannot be read)"), {Caption()}));
}

bool TDemoList::TakeOrMakeList(TListFile file) {
  host_.SetCaption(Caption());
  if (!file.Read()) {
    // A list that is there but cannot be read is told, so that the new list started in its
    // place is not taken for the user's list lost; a missing list starts a new one in silence.
    if (file.state == TListFileState::Failed) host_.Tell(CannotReadText(file));
    return NewList();
  }
  TakeListFile(std::move(file));
  SelectLine(-1);
  return true;
}

void TDemoList::TakeListFile(TListFile file) {
  listOpen_ = true;
  diskStamp_ = std::move(file.stamp);
  encoding_ = file.encoding;
  keptOver_ = TFileStamp();
  // The lines are put in canonical form before the view gets them, all at once: a list that
  // needs rewriting costs one pass, not one view update per line.
  lines_ = std::move(file.lines);
  modified_ = NormaliseInPlace();
  host_.ViewSetLines(lines_);
  if (!changesSuspended_) ChangeHandling();
}

bool TDemoList::ReadAgainIfChanged() {
  const std::string path = ListFilePath();
  if (!listOpen_ || !diskStamp_.Knows(path) || diskStamp_.StillHolds(path)) return false;
  if (keptOver_.Knows(path) && keptOver_.StillHolds(path)) return false;
  // What is there now is read as any list is; a file that became no list changes nothing here.
  TListFile file = ReadListFile(path);
  if (!file.Read()) return false;
  if (modified_ &&
      !host_.AskYesNo(FillIn(Translation::translate("TDemoList",
                                                    "File \"%1\" was changed by another program!\r\n"
                                                    " Read it again and drop the changes made here?"),
                             {path}))) {
    keptOver_ = std::move(file.stamp);
    return false;
  }
  const int line = currentLine_;
  TakeListFile(std::move(file));
  SelectLine(std::min(line, LineCount()));
  return true;
}

bool TDemoList::NormaliseInPlace() {
  bool changed = false;
  info_.clear();
  info_.reserve(lines_.size());
  sum_.Clear();
  titleLines_ = 0;
  for (std::string& line : lines_) {
    TLineInfo info = Scan(line);
    std::string canonical = scanner_.Line();
    if (canonical != line) {
      line = std::move(canonical);
      changed = true;
      // The sum counts the line as it now reads. The canonical line reads back with the same
      // comment, so the same title, and with the same points when they are written and their
      // 15 digits give them back (as any whole number below 10^15 does); only otherwise is it
      // read again.
      const bool hasTask = !scanner_.Task().empty();
      const bool whole = info.points == std::trunc(info.points) && std::fabs(info.points) < 1e15;
      const bool same = hasTask ? whole || ParseAnyNumber(FormatNumber(-1, info.points), 0) == info.points
                                : info.points == 0 && !scanner_.Comment().starts_with("[T");
      if (!same) info = Scan(line);
    }
    Account(info_.emplace_back(info), +1);
  }
  return changed;
}

void TDemoList::NormaliseLines() {
  if (!NormaliseInPlace()) return;
  host_.ViewSetLines(lines_);
  LinesChanged();
}

bool TDemoList::SaveList() {
  if (!listOpen_) return false;
  std::string text;
  size_t size = 0;
  for (const std::string& line : lines_) size += line.size() + kCrLf.size();
  text.reserve(size);
  for (const std::string& line : lines_) text.append(line).append(kCrLf);

  // Bytes that are no UTF-8 would make the next load read the whole list as Windows-1252;
  // no line gets them (see CheckAddPath), and a list that held them is not written.
  if (!IsValidUtf8(text)) {
    host_.Tell(
        FillIn(Translation::translate(
                   "TDemoList", "Can not save the file: %1\r\nThe list holds text that is not valid UTF-8"),
               {ListFilePath()}));
    return false;
  }
  // A list read as Windows-1252 goes back as Windows-1252, unless it now holds a character
  // that has no byte there: then it becomes UTF-8 rather than losing that character.
  TTextEncoding encoding = encoding_;
  std::string bytes;
  if (!EncodeText(text, encoding, bytes)) {
    encoding = TTextEncoding::Utf8;
    EncodeText(text, encoding, bytes);
  }
  // A file that another program changed, or that was there before this list was started in
  // its place, is replaced only when the user says so.
  const std::string path = ListFilePath();
  if (!MayReplace(path, diskStamp_, [this](const std::string& question) { return host_.AskYesNo(question); }))
    return false;
  // What saves killed on the way left beside the list goes; a save that is still running in
  // another program keeps its file locked, and it stays.
  RemoveStaleTempFiles(path);
  if (!WriteFileAtomic(path, bytes)) {
    host_.Tell(FillIn(Translation::translate("TDemoList", "Can not save the file: %1\r\n%2"),
                      {path, std::strerror(errno)}));
    return false;
  }
  diskStamp_ = TFileStamp(path, bytes);
  keptOver_ = TFileStamp();
  encoding_ = encoding;
  modified_ = false;
  return true;
}

bool TDemoList::ConfirmSave() {
  if (!host_.FileViewConfirmSave()) return false;
  if (!modified_ || !listOpen_) return true;
  switch (host_.AskYesNoCancel(
      FillIn(Translation::translate("TDemoList", "File \"%1\" modified!\r\n Save?"), {ListFilePath()}))) {
    case TAnswer::Yes:
      return SaveList();
    case TAnswer::No:
      return true;
    case TAnswer::Cancel:
      break;
  }
  return false;
}

bool TDemoList::WizardAllowsNewList() {
  if (!options_.CBShowWizard() || host_.UserListExists()) return true;
  return host_.RunWizard() || LineCount() == 0;
}

bool TDemoList::NewList() {
  if (!WizardAllowsNewList()) return false;
  MakeNewList();
  return true;
}

void TDemoList::MakeNewList() {
  if (options_.CBShowOptions() && !host_.UserListExists()) host_.ShowOptionsDialog();
  {
    TSuspendChanges suspend(changesSuspended_);
    SetAllLines({});
    SelectLine(0);
    // Each insert goes in at line 0, before the one inserted just before it.
    InsertSeparator();
    InsertTitle();
    InsertSeparator();
    AddRow();
    encoding_ = TTextEncoding::Utf8;
    diskStamp_ = TFileStamp();
    keptOver_ = TFileStamp();
    modified_ = true;
    listOpen_ = true;
  }
  host_.SetCaption(Caption());
  TrackCaretLine();
  Recalculate();
}

bool TDemoList::NewListIn(const std::string& path) {
  // Nothing moves before the wizard has agreed: cancelled over a list with lines, it keeps
  // that list together with its folder, so the caption and the next save stay with it.
  if (!WizardAllowsNewList()) return false;
  SetWorkFolder(FolderPart(path));
  ChangeToFolder(WorkFolder());
  MakeNewList();
  // Chosen by its own name, the list file there was offered for replacing in the dialog; any
  // other name leaves it to the question before the first save.
  std::string bytes;
  if (SameFileName(FileNamePart(path), options_.GetListFileName()) && ReadWholeFile(ListFilePath(), bytes))
    diskStamp_ = TFileStamp(ListFilePath(), bytes);
  return true;
}

void TDemoList::OpenChosenList(const std::string& path) {
  if (!SameFileName(FileNamePart(path), options_.GetListFileName())) {
    host_.Tell(FillIn(Translation::translate("TDemoList", "Only \"%1\" is allowed to open!"),
                      {options_.GetListFileName()}));
    return;
  }
  // A list that cannot be read becomes a new one; when the wizard refuses that over a list
  // with lines, the list stays where it was, with its folder and caption. So does the list
  // open when the file chosen is no list at all.
  const std::string previous = options_.GetWorkPath();
  SetWorkFolder(FolderPart(path));
  TListFile file = ReadListFile(ListFilePath());
  if (IsNoList(file)) {
    host_.Tell(CannotReadText(file));
    SetWorkFolder(previous);
    return;
  }
  if (!TakeOrMakeList(std::move(file))) {
    SetWorkFolder(previous);
    host_.SetCaption(Caption());
  }
}

bool TDemoList::SelectTaskLine(const std::string& task) {
  if (task.empty()) return true;
  for (int i = 0; i < LineCount(); ++i) {
    scanner_.SetLine(lines_[static_cast<size_t>(i)]);
    if (scanner_.MatchesTask(task)) {
      SelectLine(i);
      return true;
    }
  }
  SelectLine(0);
  return false;
}

bool TDemoList::OpenOtherList(const std::string& path, const std::string& task, bool* kept) {
  const bool leave = ConfirmSave();
  if (kept) *kept = !leave;
  if (!leave) return false;
  options_.SetCourseTracking(false);
  SetWorkFolder(FolderPart(path));
  // Another user's list that cannot be read is shown as such, never as a new list of its own.
  TListFile file = ReadListFile(ListFilePath());
  bool ok = false;
  if (file.Read()) {
    TakeOrMakeList(std::move(file));
    ok = SelectTaskLine(task);
  } else {
    ShowUnreadList(file);
  }
  options_.SetCourseTracking(true);
  modified_ = false;
  SetWorkFolder(FolderPart(path));
  return ok;
}

// ---- Answer files

std::string TDemoList::RelativeName(const std::string& path, bool* sameDisk) const {
  // The name is used from the working folder as the kernel resolves it, links included, so
  // the folders are compared by their real locations. The file's folders are tried from the
  // nearest outwards: the first that really is the working folder, or the folder above it,
  // gives the name as the file is spelled below it, links inside the tree kept.
  const std::string folder = RealPath(WorkFolder());
  const std::string parent = RealPath(folder + "/..");
  const std::string file = AbsolutePath(path);
  std::string name;
  for (size_t slash = file.rfind('/'); slash != std::string::npos && name.empty();
       slash = slash == 0 ? std::string::npos : file.rfind('/', slash - 1)) {
    const std::string real = RealPath(slash == 0 ? "/" : file.substr(0, slash));
    const std::string rest = file.substr(slash + 1);
    if (real == folder)
      name = rest;
    else if (real == parent && parent != folder)
      name = "../" + rest;
  }
  // Elsewhere: the relation of the real locations, which the tree rule then judges.
  bool same = true;
  if (name.empty()) name = RelativePath(folder, RealPath(path), same);
  if (sameDisk) *sameDisk = same;
  return ReplaceAll(name, "\\", "/");
}

void TDemoList::PathMessage(const std::string& path, const std::string& reason) {
  host_.BringToFront();
  host_.Tell(path + kCrLf + reason);
}

bool TDemoList::CheckAddPath(const std::string& path) {
  std::string name;
  return CheckedName(path, name);
}

bool TDemoList::CheckedName(const std::string& path, std::string& rel) {
  bool sameDisk = true;
  rel = RelativeName(path, &sameDisk);
  if (!sameDisk) {
    PathMessage(path, FillIn(Translation::translate("TDemoList", "File must be in same disk with %1"),
                             {ListFilePath()}));
    return false;
  }
  if (OutsideTree(rel)) {
    PathMessage(path, FillIn(Translation::translate("TDemoList", "File must be in same tree with %1"),
                             {ListFilePath()}));
    return false;
  }
  if (FolderExists(path)) {
    PathMessage(path, Translation::translate("TDemoList", "Directory names not allowed "));
    return false;
  }
  // The list is UTF-8 text: such a name could neither be written nor read back as it is.
  if (!IsValidUtf8(rel)) {
    PathMessage(path, Translation::translate("TDemoList", "File name is not valid UTF-8"));
    return false;
  }
  // A line break would split the row in two, "=" would end the name early and blanks at its
  // ends are trimmed away: the line would read back as another file.
  const bool control = std::any_of(rel.begin(), rel.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
  if (control || rel.find('=') != std::string::npos || TrimView(rel) != rel) {
    PathMessage(path,
                Translation::translate("TDemoList",
                                       "File name cannot be written in the list (a line break or another "
                                       "control character, \"=\", or blanks at its ends)"));
    return false;
  }
  return true;
}

void TDemoList::SetFileFromPath(const std::string& path) {
  std::string name;
  if (CheckedName(path, name)) SetFileName(name);
}

void TDemoList::SetFileName(const std::string& name) {
  if (fields_.file) {
    // The field's change makes the editor rewrite the current line.
    fields_.file->SetText(name);
  } else {
    editor_.SetFileName(name);
    CurrentTaskChanged();
  }
}

bool TDemoList::IsListed(const std::string& path) {
  return IsListedAs(path, RelativeName(path));
}

bool TDemoList::IsListedAs(const std::string& path, const std::string& key) {
  std::string real;
  for (const std::string& line : lines_) {
    scanner_.SetLine(line);
    const std::string& name = scanner_.FileName();
    if (SameFileName(name, key)) return true;
    if (name.empty()) continue;
    // Spelled otherwise, a listed name may still reach the same file through a link.
    if (real.empty()) real = RealPath(path);
    if (RealPath(WorkFolder() + name) == real) return true;
  }
  return false;
}

void TDemoList::AddDroppedFiles(const std::vector<std::string>& paths) {
  // Each path is resolved once: its name serves the check, the listed test and the new row.
  for (const std::string& path : paths) {
    std::string name;
    if (!CheckedName(path, name)) return;
    if (IsListedAs(path, name)) continue;
    AddRow();
    SetFileName(name);
  }
}

// ---- Folders and start-up

void TDemoList::SetWorkFolder(const std::string& folder) {
  options_.SetWorkPath(folder);
}

bool TDemoList::ChangeToFolder(const std::string& folder) {
  std::string path = folder;
  if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  if (SameFileName(path, CurrentFolder())) return true;
  return SetCurrentFolder(path);
}

void TDemoList::OpenAtStart(const std::vector<std::string>& args) {
  if (args.empty()) {
    SetWorkFolder(".");
  } else if (args[0] == "/u") {
    return;  // the user list opens instead, once the window is shown
  } else if (args[0] != "/p") {
    SetWorkFolder(args[0]);
  }
  const std::string current = CurrentFolder();
  if (TrimText(options_.GetWorkPath()).empty() || WorkFolder() == "./") SetWorkFolder(current);
  // A relative folder would name another folder as soon as the current folder changes (New,
  // choosing a file, running a command), so the list is kept by its absolute folder.
  if (!options_.GetWorkPath().starts_with(kPathSeparator))
    SetWorkFolder(AbsolutePath(options_.GetWorkPath()));
  // A list in the folder the program was started in wins over the argument and the stored path.
  if (FileExists(NormalizeSlashes(current + "/" + options_.GetListFileName()))) SetWorkFolder(current);
  LoadList();
}
