// The settings store: values addressed by ini name, section and key, where the ini name names a
// read order, an ordered list of sources (registry keys and ini files) that a read asks in turn
// and a write fills (the first one, or all with WriteAll). The read orders, the source
// templates and the variables they use all live in one macro variable list, `Vars`.
//
// The store owns its read orders, its opened sources and `Vars`. Read orders are resolved and
// sources opened on first use and dropped again by Reset, which every change of a variable runs.
// Everything runs on the GUI thread; other programs writing the same files are safe because
// every single write locks, re-reads and atomically replaces its file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "settings/kMacroString.h"

// A settings source: an ini file or a registry key. WriteString throws EIniFileError when
// the value cannot be written; a read-only source ignores writes.
class TSettingsSource {
 public:
  virtual ~TSettingsSource() = default;
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) = 0;
  virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// An ini file as a source.
class TkLocalIniFile : public TSettingsSource {
 public:
  TkLocalIniFile(const std::string& fileName, bool readOnly);
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

  bool ReadOnly;

 private:
  TIniFile file_;
};

// A registry key as a source: sections are its subkeys, keys its values.
class TkRegistryIniFile : public TSettingsSource {
 public:
  // location: the key with its root's name in front ("HKLM\software\x"); a root given here
  // replaces the one the location names.
  explicit TkRegistryIniFile(const std::string& location, const TRegRoot* root = nullptr);
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

  std::string KeyPath;
  TRegRoot Root;
  bool WriteOpened = false;
  bool ReadOnly = false;
  bool Opened = false;

 private:
  TRegistryKey key_;
};

// One resolved read order: source texts in read order with their sources (null when absent).
// It does not own the sources.
class TOneReadOrder {
 public:
  void AddIni(const std::string& sourceText, TSettingsSource* source);
  int Count() const { return static_cast<int>(items_.size()); }
  int IndexOf(const std::string& sourceText) const;
  const std::string& TextAt(int index) const { return items_[index].first; }
  TSettingsSource* SourceAt(int index) const;

 private:
  std::vector<std::pair<std::string, TSettingsSource*>> items_;
};

// The cache of opened sources by source text; owns the sources. Source texts compare exactly,
// as the file names in them do on Linux.
class TIniList {
 public:
  void AddIni(const std::string& sourceText, std::unique_ptr<TSettingsSource> source);
  // Index of the source text, or -1.
  int IndexOf(const std::string& sourceText) const;
  int Count() const { return static_cast<int>(items_.size()); }
  TSettingsSource* SourceAt(int index) const;
  void Clear() { items_.clear(); }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TSettingsSource>>> items_;  // sorted
};

class TIniReadOrder {
 public:
  // The question shown for a write error; it gets the error text, a line break and
  // "Stop showing errors?" and answers true unless the user chose Cancel.
  using TErrorQuestion = std::function<bool(const std::string& text)>;

  TIniReadOrder();
  virtual ~TIniReadOrder();
  TIniReadOrder(const TIniReadOrder&) = delete;
  TIniReadOrder& operator=(const TIniReadOrder&) = delete;

  virtual void SetWriteAll(bool on);
  virtual void Reset();
  // The read order for an ini name, resolved on first use; null for "-".
  virtual TOneReadOrder* GetReadOrder(const std::string& iniName);
  virtual void ClearReadOrders();
  virtual void VarsChanged(TkMacroVarList& list, int index);
  virtual void LoadConfig(const std::string& fileName);
  // %LOCALDIR% := the current folder.
  virtual void SetLocalDir();
  virtual std::string ReadString(const std::string& iniName, const std::string& section,
                                 const std::string& key, const std::string& def);
  virtual void WriteString(const std::string& iniName, const std::string& section, const std::string& key,
                           const std::string& value);

  void ResolveReadOrder(TOneReadOrder& readOrder, const std::string& iniName);
  void AddSource(TOneReadOrder& readOrder, const std::string& sourceText);
  void SetLastError(const std::string& text) { LastError = text; }
  void SetVar(const std::string& name, const std::string& value) { Vars.SetVar(name, value); }

  bool WriteAll = false;
  TkMacroVarList Vars;
  TIniList Sources;
  bool NoErrorMessages = false;
  std::function<void(TIniReadOrder&)> OnWriteError;
  std::string LastError;
  // Asked for each write error until it answers true; without one, errors are only recorded.
  TErrorQuestion AskError;

 private:
  std::unique_ptr<TSettingsSource> OpenFileSource(const std::string& fileName, const std::string& flag);
  std::unique_ptr<TSettingsSource> OpenRegistrySource(const std::string& location, const std::string& flag);

  // Resolved read orders by ini name in upper case, sorted.
  std::vector<std::pair<std::string, std::unique_ptr<TOneReadOrder>>> readOrders_;
  // Counts resets, so that a write notices when a handler has dropped its read order.
  unsigned generation_ = 0;
};

// What a read gives for a value that is not stored (the section sign, in UTF-8); a stored
// value that is exactly this reads as missing.
inline constexpr const char* kNotStored = "\xC2\xA7";

// The program's one store, created when the program starts (with kini.ini applied).
extern TIniReadOrder* GlobalReadOrder;
// While set, reads give "" and writes do nothing. Never set in this program.
extern bool InDesignEnvironment;

// Replaces the program's store by a new one built for the program file at programPath (its
// folder and name give %PROGDIR% and %PROGNAME%) and applies kini.ini again. For tests.
void RecreateGlobalReadOrder(const std::string& programPath);

// The program's company and read orders U, P and M, which the main block defines before
// anything reads a setting, so that they win over kini.ini.
void DefineProgramReadOrders(TIniReadOrder& store);

std::string ReadIniString(const std::string& iniName, const std::string& section, const std::string& key,
                          const std::string& def);
void WriteIniString(const std::string& iniName, const std::string& section, const std::string& key,
                    const std::string& value);
