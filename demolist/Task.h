// One line of the demo list: answer file name, task, points and comment. Parses a line into
// the four values and formats them back into the canonical line, recognises title lines and
// answers whether the line covers a task. Optionally bound to four edit fields through the two
// small field interfaces below, so the window's widgets stay out of this headless unit.
//
// The fields and the type list belong to the caller and must outlive the TTask (or be
// unbound by destroying it first); a TTask installs itself as each bound field's change handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A text field with one change handler; setting a new handler replaces the old one.
// SetText raises the handler synchronously when the text changes.
class TTextField {
 public:
  virtual ~TTextField() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetOnChange(std::function<void()> handler) = 0;
};

// A number field: its Value follows its text; otherwise as TTextField.
class TNumberField {
 public:
  virtual ~TNumberField() = default;
  virtual double Value() const = 0;
  virtual void SetValue(double value) = 0;
  virtual void SetOnChange(std::function<void()> handler) = 0;
};

class TTask {
 public:
  explicit TTask(TTextField* fileEdit = nullptr, TTextField* taskEdit = nullptr,
                 TNumberField* pointsEdit = nullptr, TTextField* commentEdit = nullptr);
  ~TTask();
  TTask(const TTask&) = delete;
  TTask& operator=(const TTask&) = delete;

  // The canonical line built from the four values.
  std::string Line() const;
  // Parses text into the four values and writes them into the bound fields. With fields
  // bound, text equal to the current Line() changes nothing, so a field being typed in keeps
  // its caret.
  void SetLine(const std::string& text);

  const std::string& FileName() const { return fileName_; }
  const std::string& Task() const { return task_; }
  double Points() const { return points_; }
  const std::string& Comment() const { return comment_; }
  void SetFileName(const std::string& value) { fileName_ = value; }
  void SetTask(const std::string& value) { task_ = value; }
  void SetPoints(double value) { points_ = value; }
  void SetComment(const std::string& value) { comment_ = value; }

  // Change handler of the bound fields: takes all four values over from them, then OnChange.
  void Changed();

  // The number of a title line ("= Demo 5" gives 5), 0 for any other line; sets TitleType
  // on a match.
  double TitleNumber();
  const std::string& TitleType() const { return titleType_; }
  void SetTitleType(const std::string& value) { titleType_ = value; }
  // The meeting types ("HT", "Demo", "Pääte"); entry 0 is never a title. Not owned.
  void SetTypeList(const std::vector<std::string>* types) { typeList_ = types; }

  // Whether this line's task (such as "1-3" or "a5") covers the task named by query.
  bool MatchesTask(const std::string& query) const;

  std::function<void(TTask&)> OnChange;

 private:
  std::string fileName_;
  double points_ = 0;
  std::string task_;
  std::string comment_;
  TTextField* fileEdit_;
  TNumberField* pointsEdit_;
  TTextField* taskEdit_;
  TTextField* commentEdit_;
  bool updating_ = false;
  std::string titleType_;
  const std::vector<std::string>* typeList_ = nullptr;
};
