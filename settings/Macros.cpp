#include "settings/Macros.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace {
// The work an expansion may do, counted roughly in the bytes that its steps read and make
// (those of expansions started from inside a variable's value included): some to begin with,
// more for every byte of the text, of the whole values put in and of the result made so far,
// and never beyond a total that leaves a long text room for a few passes. A real template
// needs a small part of it; a text that grows, shrinks or calls itself without reaching an end
// takes no further step once it has used its part, so its cost stays in proportion to what it
// reads and gives. Also the deepest chain of re-expansions and the deepest nesting of
// expansions started from values.
constexpr size_t kBaseWork = size_t{1} << 12;
constexpr size_t kWorkPerByte = 64;
constexpr size_t kMaxWork = size_t{1} << 20;
constexpr size_t kMaxWorkPerByte = 8;
// What a step, a name looked up and a cycle check cost beyond the bytes they touch.
constexpr size_t kStepWork = 16;
constexpr size_t kLookupWork = 2;
constexpr size_t kMaxDepth = 200;
constexpr int kMaxNesting = 8;

TMacroText Plain(const std::string& text) {
  TMacroText result;
  result.Append(text, false);
  return result;
}

size_t Hash(const TMacroText& text) {
  const std::hash<std::string_view> hash;
  return hash(text.text) * 31 + hash(text.whole);
}

// The piece of text from from up to its next separator that is not part of a whole value;
// from moves past that separator.
TMacroText NextPiece(const TMacroText& text, size_t& from, const std::string& separators) {
  size_t cut = text.size();
  if (!separators.empty())
    for (size_t i = from; i < text.size(); ++i)
      if (!text.IsWholeAt(i) && separators.find(text.text[i]) != std::string::npos) {
        cut = i;
        break;
      }
  TMacroText piece{text.text.substr(from, cut - from), text.whole.substr(from, cut - from)};
  from = std::min(text.size(), cut + 1);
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
  if (name.empty()) return;
  std::vector<size_t>& lengths = nameLengths_[static_cast<unsigned char>(name.front())];
  const auto at = std::lower_bound(lengths.begin(), lengths.end(), name.size());
  if (at == lengths.end() || *at != name.size()) lengths.insert(at, name.size());
}

void TkMacroVarList::Reindex() {
  positions_.clear();
  for (std::vector<size_t>& lengths : nameLengths_) lengths.clear();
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
    work_ = 0;
    most_ = kMaxWork + kMaxWorkPerByte * text.size();
    allowed_ = std::min(most_, kBaseWork + kWorkPerByte * text.size());
  } else if (nesting_ >= kMaxNesting || !MayGoOn()) {
    // A value that keeps expanding texts from inside itself stops here.
    return {Plain(text)};
  }
  Charge(text.size());
  ++nesting_;
  TExpansion expansion;
  ExpandInto(expansion, Plain(text));
  --nesting_;
  return std::move(expansion.pieces);
}

void TkMacroVarList::ExpandStrings(std::vector<std::string>& lines) {
  for (std::string& line : lines) line = ExpandText(line);
}

void TkMacroVarList::ExpandInto(TExpansion& dest, const TMacroText& text) {
  size_t from = 0;
  while (from < text.size()) {
    const TMacroText piece = NextPiece(text, from, Separators);
    if (static_cast<int>(piece.size()) < ShortPieceLen) {
      ExpandLetters(dest, piece);
    } else {
      ExpandNames(dest, piece);
    }
  }
}

// A step that would make more than the expansion may ever do is not taken: the piece stays as
// it is.
void TkMacroVarList::ExpandLetters(TExpansion& dest, const TMacroText& piece) {
  if (piece.empty()) return;
  Charge(kStepWork + piece.size());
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
    AppendValue(t, GetValueAt(index), whole);
    if (!MayMake(t.size())) {
      AppendPiece(dest, piece);
      return;
    }
  }
  ExpandAgain(dest, piece, std::move(t));
}

// A whole value comes from outside, as the text does, and stays to the end: it may cost as
// much as the text.
void TkMacroVarList::AppendValue(TMacroText& text, const std::string& value, bool whole) {
  text.Append(value, whole);
  if (whole) allowed_ = std::min(most_, allowed_ + kWorkPerByte * value.size());
}

int TkMacroVarList::FindName(std::string_view text) {
  if (text.empty()) return -1;
  int first = -1;
  for (const size_t length : nameLengths_[static_cast<unsigned char>(text.front())]) {
    if (length > text.size()) break;
    if (static_cast<long>(length) <= MinNameLen) continue;
    Charge(kLookupWork + length);
    const auto found = positions_.find(text.substr(0, length));
    if (found != positions_.end() && (first < 0 || static_cast<int>(found->second) < first))
      first = static_cast<int>(found->second);
  }
  return first;
}

void TkMacroVarList::ExpandNames(TExpansion& dest, const TMacroText& piece) {
  Charge(kStepWork + piece.size());
  TMacroText t;
  size_t at = 0;
  // The end of the run of bytes around whole values that at lies in; a name lies within it.
  size_t runEnd = 0;
  while (at < piece.size()) {
    if (piece.IsWholeAt(at)) {
      t.Append(std::string_view(piece.text).substr(at++, 1), true);
      continue;
    }
    if (runEnd <= at) {
      runEnd = at;
      while (runEnd < piece.size() && !piece.IsWholeAt(runEnd)) ++runEnd;
    }
    const int index = FindName(std::string_view(piece.text).substr(at, runEnd - at));
    if (index < 0) {
      t.Append(std::string_view(piece.text).substr(at++, 1), false);
      continue;
    }
    // Taken before the value: computing it may change the list.
    const TkBaseMacroVar& variable = *items_[static_cast<size_t>(index)];
    const size_t length = variable.Name.size();
    const bool whole = variable.IsWhole();
    AppendValue(t, GetValueAt(index), whole);
    at += length;
    if (!MayMake(t.size())) {
      AppendPiece(dest, piece);
      return;
    }
  }
  ExpandAgain(dest, piece, std::move(t));
}

void TkMacroVarList::ExpandAgain(TExpansion& dest, const TMacroText& piece, TMacroText changed) {
  Charge(changed.size());
  if (changed == piece) {
    AppendPiece(dest, std::move(changed));
    return;
  }
  // A piece that leads back to one still being expanded is a cycle: it stays as it is at
  // the point where it closes.
  Charge(dest.active.size() + changed.size());
  const size_t hash = Hash(changed);
  bool cycle = false;
  for (size_t i = 0; i < dest.active.size() && !cycle; ++i)
    cycle = dest.activeHashes[i] == hash && dest.active[i] == changed;
  if (cycle || dest.active.size() >= kMaxDepth || !MayGoOn()) {
    AppendPiece(dest, std::move(changed));
    return;
  }
  dest.active.push_back(piece);
  dest.activeHashes.push_back(Hash(piece));
  ExpandInto(dest, changed);
  dest.active.pop_back();
  dest.activeHashes.pop_back();
}

void TkMacroVarList::AppendPiece(TExpansion& dest, TMacroText piece) {
  // What the outermost expansion gives may have cost in proportion.
  if (nesting_ == 1) allowed_ = std::min(most_, allowed_ + kWorkPerByte * piece.size());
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
