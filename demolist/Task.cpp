// Parsing, formatting, title recognition and task matching of one demo list line.
#include "demolist/Task.h"

#include "settings/Numbers.h"
#include "settings/Strings.h"

namespace {
std::string Slashed(std::string_view text) {
  return ReplaceAll(text, "\\", "/");
}

// The list writes a task as "[T1:2]", so students type the "T" of it too: a typed task that
// begins with that letter and a digit is the task without the letter ("T1" is "1"). A prefix
// of letters such as "a5" or "Tb1" is no task letter and stays.
std::string TypedTask(std::string text) {
  if (text.size() >= 2 && (text[0] == 'T' || text[0] == 't') && text[1] >= '0' && text[1] <= '9')
    text.erase(0, 1);
  return text;
}
}  // namespace

TTask::TTask(TTextField* fileEdit, TTextField* taskEdit, TNumberField* pointsEdit, TTextField* commentEdit)
    : fileEdit_(fileEdit), pointsEdit_(pointsEdit), taskEdit_(taskEdit), commentEdit_(commentEdit) {
  for (TTextField* field : {fileEdit_, taskEdit_, commentEdit_})
    if (field) field->SetOnChange([this] { Changed(); });
  if (pointsEdit_) pointsEdit_->SetOnChange([this] { Changed(); });
}

TTask::~TTask() {
  // The fields outlive us in the window; leave them no handler that points here.
  for (TTextField* field : {fileEdit_, taskEdit_, commentEdit_})
    if (field) field->SetOnChange(nullptr);
  if (pointsEdit_) pointsEdit_->SetOnChange(nullptr);
}

std::string TTask::Line() const {
  std::string line;
  line.reserve(fileName_.size() + task_.size() + comment_.size() + 32);
  if (!fileName_.empty()) line += fileName_ + " ";
  line += "=";
  // The task part also carries points claimed without a task number, and it keeps a comment
  // that begins like a task part from being read back as one.
  if (!task_.empty() || points_ != 0 || comment_.starts_with("[T"))
    line += " [T" + task_ + ":" + FormatNumber(-1, points_) + "] -";
  if (!comment_.empty() && comment_[0] != '-') line += " ";
  line += comment_;
  return line;
}

void TTask::SetLine(const std::string& text) {
  // The early stop keeps a field that is being typed in, and its caret, untouched. Without
  // fields there is nothing to keep, and a fresh parse gives this text's own values.
  const bool bound = fileEdit_ || taskEdit_ || pointsEdit_ || commentEdit_;
  if (bound && text == Line()) return;
  points_ = 0;
  task_.clear();
  updating_ = true;

  std::string rest = text;
  fileName_ = Slashed(TrimView(CutField(rest, "=", "")));
  // Two trailing blanks make sure the tests below always have a first character to look at.
  const auto trimmedWithBlanks = [](std::string& part) {
    const std::string_view trimmed = TrimView(part);
    part.erase(0, static_cast<size_t>(trimmed.data() - part.data()));
    part.resize(trimmed.size());
    part += "  ";
  };
  trimmedWithBlanks(rest);
  if (rest.compare(0, 2, "[T") == 0) {
    rest.erase(0, 2);
    std::string taskPart = RemoveChars(CutField(rest, "]", ""), " ") + " ";
    trimmedWithBlanks(rest);
    if (rest[0] == '-') rest.erase(0, 1);
    task_ = CutField(taskPart, ":", "");
    // Without a ":" the blank put behind the task part would end up in the task, and its
    // canonical line ("[T3 :0]") would read back as another one ("[T3:0]").
    if (task_.ends_with(' ')) task_.pop_back();
    points_ = CutNumberField(taskPart, " ", 0);
  }
  comment_ = TrimView(rest);

  if (fileEdit_) fileEdit_->SetText(fileName_);
  if (taskEdit_) taskEdit_->SetText(task_);
  if (pointsEdit_) pointsEdit_->SetValue(points_);
  if (commentEdit_) commentEdit_->SetText(comment_);
  updating_ = false;
}

void TTask::Changed() {
  // Our own writes into the fields during SetLine come back here; they are not edits.
  if (updating_) return;
  if (fileEdit_) fileName_ = Slashed(fileEdit_->Text());
  if (taskEdit_) task_ = TypedTask(taskEdit_->Text());
  if (pointsEdit_) points_ = pointsEdit_->Value();
  if (commentEdit_) comment_ = commentEdit_->Text();
  if (OnChange) OnChange(*this);
}

double TTask::TitleNumber() {
  double result = 0;
  if (!typeList_ || typeList_->size() < 2) return 0;
  // Every entry is tried; a later match overrides an earlier one.
  for (size_t i = 1; i < typeList_->size(); ++i) {
    const std::string& type = (*typeList_)[i];
    if (comment_.size() > type.size() && comment_[type.size()] == ' ' && StartsWithNoCase(comment_, type)) {
      titleType_ = type;
      result = ParseAnyNumber(std::string_view(comment_).substr(type.size() + 1, 100), 0);
    }
  }
  return result;
}

bool TTask::MatchesTask(const std::string& query) const {
  std::string own = task_;
  std::string q = query;
  if (UpperAscii(SplitNumberPrefix(own)) != UpperAscii(SplitNumberPrefix(q))) return false;
  return InRangeList(own, q);
}
