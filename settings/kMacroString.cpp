/*
 * Keeps named variables in list order and rewrites texts with their values. ExpandText resets the
 * shared work state and hands the text to ExpandInto, which cuts it into pieces; a piece goes
 * through one replacement step, by letters or by names, and then to ExpandAgain. That either
 * appends the piece or sends the changed one back through ExpandInto, so values may use other
 * variables. The work state sits in the list, so one expansion must end before the next begins on
 * it.
 */
#include "settings/kMacroString.h"

#include <algorithm>

#include "platform/IniFile.h"
#include "settings/kstring.h"

namespace {
// Bytes an expansion may produce in all before it stops expanding, and the deepest chain of
// re-expansions; both lie far beyond any real template and stop texts that grow without end.
constexpr size_t kExpansionBudget = size_t{1} << 20;
constexpr size_t kMaxDepth = 200;
}  // namespace

int TkMacroVarList::IndexOfVar(const std::string& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Name == name) return static_cast<int>(i);
  return -1;
}

std::string TkMacroVarList::GetVar(const std::string& name) const {
  const int i = IndexOfVar(name);
  return i < 0 ? UndefinedValue : items_[static_cast<size_t>(i)]->GetValue();
}

std::string TkMacroVarList::GetValueAt(int index) const {
  if (index < 0 || index >= Count()) return UndefinedValue;
  return items_[static_cast<size_t>(index)]->GetValue();
}

void TkMacroVarList::SetValueAt(int index, const std::string& value) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<size_t>(index)]->SetValue(value);
}

void TkMacroVarList::SetVar(const std::string& name, const std::string& value) {
  const int i = IndexOfVar(name);
  if (i < 0) {
    items_.push_back(std::make_unique<TkStringMacroVar>(name, value));
    if (OnChange) OnChange(*this, Count() - 1);
    return;
  }
  // An equal value ends here, so a handler in OnChange that sets the same value again does not
  // call itself without end.
  if (GetValueAt(i) == value) return;
  SetValueAt(i, value);
  if (OnChange) OnChange(*this, i);
}

void TkMacroVarList::AddVar(std::unique_ptr<TkBaseMacroVar> variable) {
  if (!variable) return;
  int i = IndexOfVar(variable->Name);
  std::string old;
  if (i < 0) {
    // A new variable counts as having held UndefinedValue, so one that brings just that value is
    // added without a call to OnChange.
    old = UndefinedValue;
    items_.push_back(std::move(variable));
    i = Count() - 1;
  } else {
    old = GetValueAt(i);
    items_[static_cast<size_t>(i)] = std::move(variable);
  }
  if (GetValueAt(i) != old && OnChange) OnChange(*this, i);
}

void TkMacroVarList::RemoveVar(const std::string& name) {
  const int i = IndexOfVar(name);
  if (i >= 0) items_.erase(items_.begin() + i);
}

std::string TkMacroVarList::ExpandText(const std::string& text) {
  std::string result;
  active_.clear();
  budget_ = kExpansionBudget;
  ExpandInto(result, text);
  active_.clear();
  return result;
}

void TkMacroVarList::ExpandStrings(std::vector<std::string>& lines) {
  for (std::string& line : lines) line = ExpandText(line);
}

void TkMacroVarList::ExpandInto(std::string& dest, std::string text) {
  while (!text.empty()) {
    // The separator that ended a piece is lost here and AppendPiece writes the first one instead:
    // with ",;" the text "a;b" comes out as "a,b".
    const std::string piece = Separators.empty() ? std::exchange(text, {}) : CutAtAny(text, Separators);
    if (static_cast<int>(piece.size()) < ShortPieceLen) {
      ExpandLetters(dest, piece);
    } else {
      ExpandNames(dest, piece);
    }
  }
}

void TkMacroVarList::ExpandLetters(std::string& dest, const std::string& piece) {
  if (piece.empty()) return;
  std::string t;
  for (const char c : piece) {
    const int i = IndexOfVar(std::string(1, c));
    if (i >= 0) {
      t += GetValueAt(i);
    } else {
      t += c;
    }
  }
  ExpandAgain(dest, piece, t);
}

void TkMacroVarList::ExpandNames(std::string& dest, std::string piece) {
  const std::string original = piece;
  std::string t;
  size_t at = 0;
  while (at < piece.size()) {
    const std::string_view rest = std::string_view(piece).substr(at);
    const TkBaseMacroVar* match = nullptr;
    for (const auto& variable : items_) {
      // The first match in list order wins, not the longest: with "AB" listed before "ABC", the
      // text "ABC" gives the value of "AB" and then "C". An empty name fails the length test at
      // the default MinNameLen of 0; a match on it would not move at forward.
      if (static_cast<int>(variable->Name.size()) > MinNameLen && rest.starts_with(variable->Name)) {
        match = variable.get();
        break;
      }
    }
    if (match) {
      t += match->GetValue();
      at += match->Name.size();
    } else {
      t += piece[at++];
    }
  }
  ExpandAgain(dest, original, t);
}

void TkMacroVarList::ExpandAgain(std::string& dest, const std::string& piece, const std::string& changed) {
  if (changed == piece) {
    AppendPiece(dest, changed);
    return;
  }
  // A piece that leads back to one still being expanded is a cycle: it stays as it is at
  // the point where it closes.
  const bool cycle = std::find(active_.begin(), active_.end(), changed) != active_.end();
  // With A = "B" and B = "A" read by letter, "A" becomes "B", which becomes "A" again; "A" is
  // still in active_, so it is appended as it is.
  if (cycle || active_.size() >= kMaxDepth || changed.size() > budget_) {
    // Capped, as budget_ is unsigned and would wrap round to a huge allowance.
    budget_ -= std::min(budget_, changed.size());
    AppendPiece(dest, changed);
    return;
  }
  budget_ -= changed.size();
  active_.push_back(piece);
  ExpandInto(dest, changed);
  active_.pop_back();
}

void TkMacroVarList::AppendPiece(std::string& dest, const std::string& piece) const {
  if (dest.empty()) {
    dest = piece;
    return;
  }
  if (!Separators.empty()) dest += Separators.front();
  dest += piece;
}

void TkMacroVarList::LoadFromIni(const std::string& fileName, const std::string& section) {
  TIniFile file(fileName);
  for (auto& [key, value] : file.ReadSectionValues(section)) {
    std::string name = key;
    if (!name.empty() && (name.front() == '"' || name.front() == '\'')) name.erase(0, 1);
    SetVar(name, value);
  }
}
