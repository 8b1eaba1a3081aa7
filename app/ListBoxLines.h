// The list box as the demo list's view: it writes the document's lines into the text box one
// line at a time and reads the user's edits back as the lines they changed, so that a keystroke
// in a list of 100,000 lines touches one line. It also selects whole lines and tells the
// caret's line. The text box and the document must outlive it.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "demolist/DemoList.h"

class TListBoxLines {
 public:
  TListBoxLines(QPlainTextEdit* memo, TDemoList& list);
  ~TListBoxLines();
  TListBoxLines(const TListBoxLines&) = delete;
  TListBoxLines& operator=(const TListBoxLines&) = delete;

  // Set while the list box is rewritten from the document: its signals then report no edit.
  bool Updating() const { return updating_; }

  void SetLines(const std::vector<std::string>& lines);
  void ReplaceLine(int index, const std::string& text);
  void InsertLine(int index, const std::string& text);
  void DeleteLine(int index);
  // Selects line index (the caret's line for -1); false when there is no such line.
  bool SelectWholeLine(int index);
  int CaretLine() const;

 private:
  std::vector<std::string> ReadAll() const;
  void ReadAllBack();
  void ContentsChange(int position, int removed, int added);

  QPlainTextEdit* memo_;
  TDemoList& list_;
  QMetaObject::Connection connection_;
  bool updating_ = false;
  // The text box's block count before its latest change.
  int blocks_ = 1;
};
