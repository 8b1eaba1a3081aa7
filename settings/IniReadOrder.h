// The settings store: values addressed by ini name, section and key, where the ini name names a
// read order, an ordered list of sources (registry keys and ini files) that a read asks in turn
// and a write fills (the first one, or all with WriteAll). The read orders, the source
// templates and the variables they use all live in one macro variable list, `Vars`; the
// program's folders and name and the course's subkey are whole variables there, so that
// whatever characters they hold they name one place.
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
#include "settings/Macros.h"

// A settings source: an ini file or a registry key. WriteString throws EIniFileError when
// the value cannot be written; a read-only source ignores writes.
class TSettingsSource {
 public:
  virtual ~TSettingsSource() = default;
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) = 0;
  virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
  // The source holds settings of the user's own (not the site's): a value that reaches none
  // of them is gone at the next start.
  virtual bool UserOwn() const { return false; }
  // Why the last write dropped the value without raising an error, as "<file>: <reason>";
  // "" when the value was stored, or when the source is read-only on purpose.
  virtual std::string LostWrite() const { return {}; }
};

// An ini file as a source.
class TkLocalIniFile : public TSettingsSource {
 public:
  TkLocalIniFile(const std::string& fileName, bool readOnly);
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
  bool ReadOnly() const { return readOnly_; }

 private:
  bool readOnly_;
  TIniFile file_;
};

// A registry key as a source: sections are its subkeys, keys its values. A key that the user
// has no right to create or change swallows writes; one that cannot be made for another reason
// throws, like a file that cannot be written.
class TkRegistryIniFile : public TSettingsSource {
 public:
  // location: the key with its root's name in front ("HKLM\software\x"); a root given here
  // replaces the one the location names.
  explicit TkRegistryIniFile(const std::string& location, const TRegRoot* root = nullptr);
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
  // The keys of HKEY_CURRENT_USER are the user's own.
  bool UserOwn() const override;
  std::string LostWrite() const override { return lostWrite_; }

  // The key below the root, without the root's name.
  const std::string& KeyPath() const { return keyPath_; }
  TRegRoot Root() const { return root_; }
  // The key has been opened with the right to create it.
  bool WriteOpened() const { return writeOpened_; }
  // The key could be opened at the last attempt.
  bool Opened() const { return opened_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }

 private:
  std::string keyPath_;
  TRegRoot root_;
  bool writeOpened_ = false;
  bool readOnly_ = false;
  bool opened_ = false;
  std::string lostWrite_;
  TRegistryKey key_;
};

// Where a source is (a registry location or an ini file name) and its flag ("n", "r" or
// anything else after the first "|"). Kept apart, since a folder's name may hold a "|".
struct TSourceName {
  std::string location;
  std::string flag;
  auto operator<=>(const TSourceName&) const = default;
  // As written in a template: the location, then "|" and the flag when there is one.
  std::string Text() const { return flag.empty() ? location : location + "|" + flag; }
};

// One resolved read order: source texts in read order with their sources (null when absent).
// It does not own the sources; only the store adds to it.
class TOneReadOrder {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  std::string TextAt(int index) const { return items_[static_cast<size_t>(index)].name.Text(); }
  TSettingsSource* SourceAt(int index) const;

 private:
  friend class TIniReadOrder;
  struct TItem {
    TSourceName name;
    TSettingsSource* source;
  };
  void AddIni(const TSourceName& name, TSettingsSource* source);
  int IndexOf(const TSourceName& name) const;

  std::vector<TItem> items_;
};

// The cache of opened sources; owns them, and only the store changes it. Source names compare
// exactly, as the file names in them do on Linux.
class TIniList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  std::string TextAt(int index) const { return items_[static_cast<size_t>(index)].first.Text(); }
  TSettingsSource* SourceAt(int index) const;

 private:
  friend class TIniReadOrder;
  void AddIni(const TSourceName& name, std::unique_ptr<TSettingsSource> source);
  // Index of the source, or -1.
  int IndexOf(const TSourceName& name) const;
  void Clear() { items_.clear(); }

  std::vector<std::pair<TSourceName, std::unique_ptr<TSettingsSource>>> items_;  // sorted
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
  // The read order for an ini name, resolved on first use; null for "-". Valid until the next
  // Reset, which every change of a variable runs. Names of up to five characters are
  // read-order letters and ignore letter case; longer ones name files and keep it.
  virtual const TOneReadOrder* GetReadOrder(const std::string& iniName);
  virtual void ClearReadOrders();
  virtual void VarsChanged(TkMacroVarList& list, int index);
  virtual void LoadConfig(const std::string& fileName);
  // %LOCALDIR% := the current folder.
  virtual void SetLocalDir();
  virtual std::string ReadString(const std::string& iniName, const std::string& section,
                                 const std::string& key, const std::string& def);
  virtual void WriteString(const std::string& iniName, const std::string& section, const std::string& key,
                           const std::string& value);

  void SetLastError(const std::string& text) { lastError_ = text; }
  void SetVar(const std::string& name, const std::string& value) { vars_.SetVar(name, value); }

  // A write goes to every source of its read order instead of the first.
  bool WriteAll() const { return writeAll_; }
  // The read orders, source templates and variables; changed through SetVar.
  const TkMacroVarList& Vars() const { return vars_; }
  // The opened sources.
  const TIniList& Sources() const { return sources_; }
  // Write errors are no longer shown (the user chose so); never false again in a run.
  bool NoErrorMessages() const { return noErrorMessages_; }
  // The message of the last write error.
  const std::string& LastError() const { return lastError_; }

  // Called after a write error has been recorded.
  std::function<void(TIniReadOrder&)> OnWriteError;
  // Asked for each write error until it answers true; without one, errors are only recorded.
  TErrorQuestion AskError;
  // Told, once in a run, of the first value that reached none of the user's own sources without
  // an error being raised (a read-only settings folder or file of the user's): "Settings could
  // not be saved to <file>: <reason>". Writes the site's sources drop stay silent.
  std::function<void(const std::string& text)> TellLostWrite;
  // The loss has been told in this run.
  bool LostWriteTold() const { return lostWriteTold_; }

 private:
  void ResolveReadOrder(TOneReadOrder& readOrder, const std::string& iniName);
  void AddSource(TOneReadOrder& readOrder, const TSourceName& name);
  std::unique_ptr<TSettingsSource> OpenFileSource(const std::string& file, const std::string& flag);
  std::unique_ptr<TSettingsSource> OpenRegistrySource(const std::string& location, const std::string& flag);
  // Defines a variable whose value stays whole, or changes its value.
  void SetWholeVar(const std::string& name, const std::string& value);

  bool writeAll_ = false;
  TkMacroVarList vars_;
  TIniList sources_;
  bool noErrorMessages_ = false;
  bool lostWriteTold_ = false;
  std::string lastError_;
  // Resolved read orders by ini name (letter strings in upper case), sorted.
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
