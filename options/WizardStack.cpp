// The wizard's page history.
#include "options/WizardStack.h"

void TWizardStack::Push(const std::string& name) {
  if (!current_.empty()) history_.push_back(current_);
  current_ = name;
}

std::string TWizardStack::Pop() {
  if (history_.empty()) return {};
  std::string name = std::move(history_.back());
  history_.pop_back();
  // Without this, the Push for the page returned to would put the page just left into the history.
  current_.clear();
  return name;
}
