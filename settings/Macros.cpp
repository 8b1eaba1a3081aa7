#include "settings/Macros.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace {
// The work an expansion may do, counted in the bytes that its steps produce (those of
// expansions started from inside a variable's value included), the deepest chain of
// re-expansions, and the deepest nesting of such expansions; all lie far beyond any real
// template and stop texts that grow or call themselves without end.
constexpr size_t kExpansionBudget = size_t{1} << 16;
constexpr size_t kMaxDepth = 200;
constexpr int kMaxNesting = 8;

TMacroText Plain(const std::string& text) {
  TMacroText result;
  result.Append(text, false);
  return result;
}

// Cuts the text before its first separator that is not part of a whole value; the separator
// goes too.
TMacroText CutPiece(TMacroText& text, const std::string& separators) {
  size_t cut = text.size();
  if (!separators.empty())
    for (size_t i = 0; i < text.size(); ++i)
      if (!text.IsWholeAt(i) && separators.find(text.text[i]) != std::string::npos) {
        cut = i;
        break;
      }
  TMacroText piece{text.text.substr(0, cut), text.whole.substr(0, cut)};
  const size_t rest = std::min(text.size(), cut + 1);
  text.text.erase(0, rest);
  text.whole.erase(0, rest);
  return piece;
}
}  // namespace

int TkMacroVarList::IndexOfVar(const std::string& name) const {
  const auto found = positions_.find(std::string_view(name));
  return found == positions_.end() ? -1 : static_cast<int>(found->second);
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

void TkMacroVarList::Index(size_t position) {
  const std::string& name = items_[position]->Name;
  positions_.emplace(name, position);
  nameLengths_.insert(name.size());
}

void TkMacroVarList::Reindex() {
  positions_.clear();
  nameLengths_.clear();
  for (size_t i = 0; i < items_.size(); ++i) Index(i);
}

void TkMacroVarList::SetVar(const std::string& name, const std::string& value) {
  const int i = IndexOfVar(name);
  if (i < 0) {
    items_.push_back(std::make_unique<TkStringMacroVar>(name, value));
    Index(items_.size() - 1);
    if (OnChange) OnChange(*this, Count() - 1);
    return;
  }
  if (GetValueAt(i) == value) return;
  SetValueAt(i, value);
  if (OnChange) OnChange(*this, i);
}

void TkMacroVarList::AddVar(std::unique_ptr<TkBaseMacroVar> variable) {
  if (!variable) return;
  int i = IndexOfVar(variable->Name);
  std::string old;
  if (i < 0) {
    old = UndefinedValue;
    items_.push_back(std::move(variable));
    i = Count() - 1;
    Index(items_.size() - 1);
  } else {
    old = GetValueAt(i);
    items_[static_cast<size_t>(i)] = std::move(variable);
  }
  if (GetValueAt(i) != old && OnChange) OnChange(*this, i);
}

void TkMacroVarList::RemoveVar(const std::string& name) {
  const int i = IndexOfVar(name);
  if (i < 0) return;
  items_.erase(items_.begin() + i);
  Reindex();
}

std::string TkMacroVarList::ExpandText(const std::string& text) {
  std::string result;
  for (const TMacroText& piece : ExpandPieces(text)) {
    if (!result.empty() && !Separators.empty()) result += Separators.front();
    result += piece.text;
  }
  return result;
}

std::vector<TMacroText> TkMacroVarList::ExpandPieces(const std::string& text) {
  if (nesting_ == 0) {
    budget_ = kExpansionBudget;
  } else if (nesting_ >= kMaxNesting || budget_ == 0) {
    // A value that keeps expanding texts from inside itself stops here.
    return {Plain(text)};
  }
  budget_ -= std::min(budget_, text.size());
  ++nesting_;
  TExpansion expansion;
  ExpandInto(expansion, Plain(text));
  --nesting_;
  return std::move(expansion.pieces);
}

void TkMacroVarList::ExpandStrings(std::vector<std::string>& lines) {
  for (std::string& line : lines) line = ExpandText(line);
}

void TkMacroVarList::ExpandInto(TExpansion& dest, TMacroText text) {
  while (!text.empty()) {
    const TMacroText piece = CutPiece(text, Separators);
    if (static_cast<int>(piece.size()) < ShortPieceLen) {
      ExpandLetters(dest, piece);
    } else {
      ExpandNames(dest, piece);
    }
  }
}

void TkMacroVarList::ExpandLetters(TExpansion& dest, const TMacroText& piece) {
  if (piece.empty()) return;
  TMacroText t;
  for (size_t i = 0; i < piece.size(); ++i) {
    const std::string_view letter = std::string_view(piece.text).substr(i, 1);
    const int index = piece.IsWholeAt(i) ? -1 : IndexOfVar(std::string(letter));
    if (index < 0) {
      t.Append(letter, piece.IsWholeAt(i));
      continue;
    }
    // Asked before the value: computing it may change the list.
    const bool whole = items_[static_cast<size_t>(index)]->IsWhole();
    t.Append(GetValueAt(index), whole);
  }
  ExpandAgain(dest, piece, std::move(t));
}

int TkMacroVarList::FindName(std::string_view text) const {
  int first = -1;
  for (const size_t length : nameLengths_) {
    if (length > text.size()) break;
    if (static_cast<long>(length) <= MinNameLen || length == 0) continue;
    const auto found = positions_.find(text.substr(0, length));
    if (found != positions_.end() && (first < 0 || static_cast<int>(found->second) < first))
      first = static_cast<int>(found->second);
  }
  return first;
}

void TkMacroVarList::ExpandNames(TExpansion& dest, const TMacroText& piece) {
  TMacroText t;
  size_t at = 0;
  while (at < piece.size()) {
    if (piece.IsWholeAt(at)) {
      t.Append(std::string_view(piece.text).substr(at++, 1), true);
      continue;
    }
    // A name lies within the text around whole values.
    size_t end = at;
    while (end < piece.size() && !piece.IsWholeAt(end)) ++end;
    const int index = FindName(std::string_view(piece.text).substr(at, end - at));
    if (index < 0) {
      t.Append(std::string_view(piece.text).substr(at++, 1), false);
      continue;
    }
    // Taken before the value: computing it may change the list.
    const TkBaseMacroVar& variable = *items_[static_cast<size_t>(index)];
    const size_t length = variable.Name.size();
    const bool whole = variable.IsWhole();
    t.Append(GetValueAt(index), whole);
    at += length;
  }
  ExpandAgain(dest, piece, std::move(t));
}

void TkMacroVarList::ExpandAgain(TExpansion& dest, const TMacroText& piece, TMacroText changed) {
  // Every step counts against the budget, so that values computed by expanding other texts
  // cannot multiply the work without end.
  const bool withinBudget = changed.size() <= budget_;
  budget_ -= std::min(budget_, changed.size());
  if (changed == piece) {
    AppendPiece(dest, std::move(changed));
    return;
  }
  // A piece that leads back to one still being expanded is a cycle: it stays as it is at
  // the point where it closes.
  const bool cycle = std::find(dest.active.begin(), dest.active.end(), changed) != dest.active.end();
  if (cycle || dest.active.size() >= kMaxDepth || !withinBudget) {
    AppendPiece(dest, std::move(changed));
    return;
  }
  dest.active.push_back(piece);
  ExpandInto(dest, std::move(changed));
  dest.active.pop_back();
}

void TkMacroVarList::AppendPiece(TExpansion& dest, TMacroText piece) const {
  // Empty pieces before the first text are dropped, so at most one empty piece ever leads.
  if (!dest.pieces.empty() && dest.pieces.front().empty()) dest.pieces.clear();
  dest.pieces.push_back(std::move(piece));
}

void TkMacroVarList::LoadFromIni(const std::string& fileName, const std::string& section) {
  TIniFile file(fileName);
  for (auto& [key, value] : file.ReadSectionValues(section)) {
    std::string name = key;
    if (!name.empty() && (name.front() == '"' || name.front() == '\'')) name.erase(0, 1);
    SetVar(name, value);
  }
}
