// Named text variables and the expansion of texts that use them. A text is cut into pieces
// at the separators; a short piece is read letter by letter (each letter may be a variable), a
// long one is scanned for longer names, and a piece that changed is expanded again.
//
// The list owns its variables. The settings store keeps its read orders, source templates and
// %NAME% variables in one such list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TkBaseMacroVar {
 public:
  virtual ~TkBaseMacroVar() = default;
  virtual void SetName(const std::string& name) { Name = name; }
  virtual std::string GetValue() const { return {}; }
  virtual void SetValue(const std::string&) {}

  // Compared exactly, letter case included.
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
  virtual std::string ExpandText(const std::string& text);
  virtual void ExpandStrings(std::vector<std::string>& lines);
  virtual void RemoveVar(const std::string& name);
  // Defines a variable for every entry of the section; a quote opening a key is dropped.
  virtual void LoadFromIni(const std::string& fileName, const std::string& section);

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
  void ExpandInto(std::string& dest, std::string text);
  void ExpandLetters(std::string& dest, const std::string& piece);
  void ExpandNames(std::string& dest, std::string piece);
  void AppendPiece(std::string& dest, const std::string& piece) const;

 private:
  // Appends the expansion of piece, which one step turned into changed: changed itself when
  // the step changed nothing, would close a cycle or exceed the work budget, else ExpandInto.
  void ExpandAgain(std::string& dest, const std::string& piece, const std::string& changed);

  std::vector<std::unique_ptr<TkBaseMacroVar>> items_;
  // The pieces being expanded, outermost first, and what is left of the work budget, for
  // the current ExpandText.
  std::vector<std::string> active_;
  size_t budget_ = 0;
};
