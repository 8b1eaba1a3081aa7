// The page history of the set-up wizard, so that "Edellinen" goes back along the path the
// user actually took: the names of the pages visited before the current one, oldest first,
// and the current page's name beside them. Headless.
#pragma once

#include <string>
#include <vector>

class TWizardStack {
 public:
  // The current page becomes history (when there is one) and name the current page.
  void Push(const std::string& name);
  // The last page of the history, taken out of it, and no current page; "" and no change
  // when the history is empty.
  std::string Pop();

  const std::string& Current() const { return current_; }
  const std::vector<std::string>& History() const { return history_; }

 private:
  std::vector<std::string> history_;
  std::string current_;
};
