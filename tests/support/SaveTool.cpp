// Test program: opens the demo list in a folder, adds a row and saves it, so that tests can
// run a real save in a process of its own (under strace, as another user, or killed on the way).
// Usage: plovane_savetool <folder>. Prints every message the document shows; exits 0 when
// the save succeeded, 1 when it failed.
#include <cstdio>
#include <string>

#include "demolist/DemoList.h"
#include "demolist/MemoryOptions.h"

namespace {
class TPrintingHost : public TDemoListHost {
 public:
  TAnswer AskYesNoCancel(const std::string& text) override {
    std::printf("ask: %s\n", text.c_str());
    return TAnswer::Cancel;
  }
  bool AskYesNo(const std::string& text) override {
    std::printf("ask: %s\n", text.c_str());
    return false;
  }
  void Tell(const std::string& text) override { std::printf("tell: %s\n", text.c_str()); }
  void BringToFront() override {}
  bool SelectWholeLine(int index) override {
    if (index < 0 || index > lines_) return false;
    caret_ = index;
    return true;
  }
  int CaretLine() override { return caret_; }
  void ShowLineNumber(const std::string&) override {}
  void ShowTotal(const std::string&) override {}
  void SetCaption(const std::string&) override {}
  void SetTaskPanelVisible(bool) override {}
  bool FileViewConfirmSave() override { return true; }
  bool FileViewShowFile(const std::string&) override { return true; }
  bool RunWizard() override { return true; }
  void ShowOptionsDialog() override {}
  bool UserListExists() override { return false; }
  void SetClipboardText(const std::string&) override {}
  void ViewSetLines(const std::vector<std::string>& lines) override {
    lines_ = static_cast<int>(lines.size());
    caret_ = 0;
  }
  void ViewReplaceLine(int, const std::string&) override {}
  void ViewInsertLine(int, const std::string&) override { ++lines_; }
  void ViewDeleteLine(int) override { --lines_; }

 private:
  int lines_ = 0;
  int caret_ = 0;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plovane_savetool <folder>\n");
    return 2;
  }
  TPrintingHost host;
  TMemoryOptions options;
  options.SetShowWizard(false);
  TDemoList list(host, options);
  list.SetWorkFolder(argv[1]);
  list.LoadList();
  list.AddRow();
  return list.SaveList() ? 0 : 1;
}
