// A host for the demo list that records what the document asks of the window, keeps a list
// view of its own in step with the document (so tests can check that the mirror agrees),
// and answers questions from a queue. Also plain text and number fields for the editor.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "demolist/DemoList.h"

class TFakeHost : public TDemoListHost {
 public:
  // Recorded calls, in order, as short texts: "tell: ...", "ask: ...", "front", "show: ...".
  std::vector<std::string> calls;
  std::vector<std::string> view;  // the list view's lines
  std::deque<TAnswer> answers;    // answers to questions; Cancel when empty
  int caret = 0;
  std::string lineNumber, total, caption = "Plovane", clipboard, shownFile;
  bool taskPanelVisible = true;
  bool fileViewConfirms = true;
  bool fileViewKeeps = false;
  bool wizardResult = true;
  bool userListExists = false;
  int wizardRuns = 0, optionsShown = 0;

  // Messages told or asked, without the other calls.
  std::vector<std::string> Messages() const {
    std::vector<std::string> result;
    for (const auto& c : calls)
      if (c.rfind("tell: ", 0) == 0 || c.rfind("ask: ", 0) == 0) result.push_back(c);
    return result;
  }

  TAnswer AskYesNoCancel(const std::string& text) override {
    calls.push_back("ask: " + text);
    if (answers.empty()) return TAnswer::Cancel;
    const TAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Only a queued Yes answers Yes.
  bool AskYesNo(const std::string& text) override { return AskYesNoCancel(text) == TAnswer::Yes; }
  void Tell(const std::string& text) override { calls.push_back("tell: " + text); }
  void BringToFront() override { calls.push_back("front"); }
  bool SelectWholeLine(int index) override {
    if (index < 0 || index > static_cast<int>(view.size())) return false;
    caret = index;
    return true;
  }
  int CaretLine() override { return caret; }
  void ShowLineNumber(const std::string& text) override { lineNumber = text; }
  void ShowTotal(const std::string& text) override { total = text; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetTaskPanelVisible(bool visible) override { taskPanelVisible = visible; }
  bool FileViewConfirmSave() override { return fileViewConfirms; }
  // With fileViewKeeps set, the file view keeps the file it shows, as after Cancel.
  bool FileViewShowFile(const std::string& path) override {
    if (fileViewKeeps) return false;
    shownFile = path;
    return true;
  }
  bool RunWizard() override {
    ++wizardRuns;
    return wizardResult;
  }
  void ShowOptionsDialog() override { ++optionsShown; }
  bool UserListExists() override { return userListExists; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void ViewSetLines(const std::vector<std::string>& lines) override {
    view = lines;
    caret = 0;
  }
  void ViewReplaceLine(int index, const std::string& text) override {
    view.at(static_cast<size_t>(index)) = text;
  }
  void ViewInsertLine(int index, const std::string& text) override {
    view.insert(view.begin() + index, text);
    if (caret >= index) ++caret;  // the caret's line moves down, as in a text box
  }
  void ViewDeleteLine(int index) override {
    view.erase(view.begin() + index);
    if (caret > index) --caret;
  }
};

class TFakeTextField : public TTextField {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    if (text == text_) return;
    text_ = text;
    ++writes;
    if (handler_) handler_();
  }
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }
  // The user types: the text changes and the handler runs.
  void Type(const std::string& text) {
    text_ = text;
    if (handler_) handler_();
  }
  bool HasHandler() const { return static_cast<bool>(handler_); }
  int writes = 0;

 private:
  std::string text_;
  std::function<void()> handler_;
};

class TFakeNumberField : public TNumberField {
 public:
  double Value() const override { return value_; }
  void SetValue(double value) override {
    value_ = value;
    ++writes;
    if (handler_) handler_();
  }
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }
  void Type(double value) {
    value_ = value;
    if (handler_) handler_();
  }
  int writes = 0;

 private:
  double value_ = 0;
  std::function<void()> handler_;
};
