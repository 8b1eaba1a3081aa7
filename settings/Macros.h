// Named text variables and the expansion of texts that use them. A text is cut into pieces
// at the separators; a short piece is read letter by letter (each letter may be a variable), a
// long one is scanned for longer names, and a piece that changed is expanded again.
//
// The list owns its variables. The settings store keeps its read orders, source templates and
// %NAME% variables in one such list. Expansion is re-entrant: a variable's value may itself be
// computed by expanding a text through the same list.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TkBaseMacroVar {
 public:
  virtual ~TkBaseMacroVar() = default;
  virtual void SetName(const std::string& name) { Name = name; }
  virtual std::string GetValue() const { return {}; }
  virtual void SetValue(const std::string&) {}
  // A whole value goes into a text as it stands: it is never cut at separators, scanned for
  // names or letters, or expanded again.
  virtual bool IsWhole() const { return false; }

  // Compared exactly, letter case included. Fixed once the variable is in a list.
  std::string Name;
};

class TkStringMacroVar : public TkBaseMacroVar {
 public:
  TkStringMacroVar(const std::string& name, const std::string& value) {
    SetName(name);
    SetValue(value);
  }
  std::string GetValue() const override { return Value; }
  void SetValue(const std::string& value) override { Value = value; }

  std::string Value;
};

// A text variable whose value stays whole: a folder or a name taken from the file system, in
// which ";", "|" and "%" are ordinary characters.
class TkWholeMacroVar : public TkStringMacroVar {
 public:
  using TkStringMacroVar::TkStringMacroVar;
  bool IsWhole() const override { return true; }
};

// Text made by an expansion, with the bytes that came from whole values marked.
struct TMacroText {
  std::string text;
  std::string whole;  // one byte per byte of text: 1 where it came from a whole value

  void Append(std::string_view part, bool isWhole) {
    text.append(part);
    whole.append(part.size(), isWhole ? '\1' : '\0');
  }
  bool IsWholeAt(size_t i) const { return whole[i] != '\0'; }
  size_t size() const { return text.size(); }
  bool empty() const { return text.empty(); }
  bool operator==(const TMacroText&) const = default;
};

class TkMacroVarList {
 public:
  TkMacroVarList() = default;
  virtual ~TkMacroVarList() = default;
  TkMacroVarList(const TkMacroVarList&) = delete;
  TkMacroVarList& operator=(const TkMacroVarList&) = delete;

  // 0-based position of the first variable of that name; -1 when there is none.
  virtual int IndexOfVar(const std::string& name) const;
  // Adds the variable or replaces the one of its name (which is freed).
  virtual void AddVar(std::unique_ptr<TkBaseMacroVar> variable);
  virtual void SetVar(const std::string& name, const std::string& value);
  // The final pieces of the expansion joined by the first separator.
  virtual std::string ExpandText(const std::string& text);
  virtual void ExpandStrings(std::vector<std::string>& lines);
  virtual void RemoveVar(const std::string& name);
  // Defines a variable for every entry of the section; a quote opening a key is dropped.
  virtual void LoadFromIni(const std::string& fileName, const std::string& section);

  // The expansion as its final pieces, with what whole values put into them marked, so that
  // a caller that cuts them further can leave those parts alone.
  std::vector<TMacroText> ExpandPieces(const std::string& text);

  // The work the last expansion did, roughly the bytes its steps read and made: a few thousand
  // and then at most about a hundred for every byte of its text, of the whole values it put
  // in and of its result.
  size_t LastWork() const { return work_; }

  std::string GetVar(const std::string& name) const;
  std::string GetValueAt(int index) const;
  void SetValueAt(int index, const std::string& value);
  int Count() const { return static_cast<int>(items_.size()); }

  std::string UndefinedValue;
  int MinNameLen = 0;
  int ShortPieceLen = 0;
  std::string Separators;
  // After a variable has been added or has changed its value; the index is its position.
  std::function<void(TkMacroVarList& list, int index)> OnChange;

 protected:
  // One expansion's result so far and the pieces it is expanding, outermost first, each
  // with its hash.
  struct TExpansion {
    std::vector<TMacroText> pieces;
    std::vector<TMacroText> active;
    std::vector<size_t> activeHashes;
  };
  void ExpandInto(TExpansion& dest, const TMacroText& text);
  void ExpandLetters(TExpansion& dest, const TMacroText& piece);
  void ExpandNames(TExpansion& dest, const TMacroText& piece);
  void AppendPiece(TExpansion& dest, TMacroText piece);

 private:
  // Appends the expansion of piece, which one step turned into changed: changed itself when
  // the step changed nothing, would close a cycle or exceed the work allowed, else ExpandInto.
  void ExpandAgain(TExpansion& dest, const TMacroText& piece, TMacroText changed);
  // The first variable in list order whose name is longer than MinNameLen and with which text
  // begins; -1 when there is none.
  int FindName(std::string_view text);
  void AppendValue(TMacroText& text, const std::string& value, bool whole);
  void Index(size_t position);
  void Reindex();
  void Charge(size_t work) { work_ += work; }
  // Whether the expansion may take another step, and whether a step that has made size bytes
  // so far may go on.
  bool MayGoOn() const { return work_ <= allowed_; }
  bool MayMake(size_t size) const { return work_ + size <= most_; }

  std::vector<std::unique_ptr<TkBaseMacroVar>> items_;
  // Name -> position, and the lengths that names have, so that neither a lookup nor a scan
  // walks the whole list.
  struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, size_t, TNameHash, std::equal_to<>> positions_;
  // The lengths of the names that begin with each byte, shortest first.
  std::array<std::vector<size_t>, 256> nameLengths_;
  // The work the outermost expansion has done, expansions started from inside a variable's
  // value included; the work it may do, which grows with what it reads and gives, and the
  // most it may ever do; and how deeply such expansions are nested.
  size_t work_ = 0;
  size_t allowed_ = 0;
  size_t most_ = 0;
  int nesting_ = 0;
};
