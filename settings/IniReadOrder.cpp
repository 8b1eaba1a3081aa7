#include "settings/IniReadOrder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "platform/Translation.h"
#include "settings/IniName.h"
#include "settings/Numbers.h"
#include "settings/RegistryRoot.h"
#include "settings/Strings.h"

namespace {

// Kept as a string: every read of every source passes it.
const std::string kMissing = kNotStored;

// "HK" begins a registry location at its first or second character (after a backslash, say);
// a "/" in front is a Linux folder, whatever follows it.
bool IsRegistryLocation(std::string_view location) {
  return location.starts_with("HK") ||
         (location.size() > 2 && location[0] != '/' && location.substr(1, 2) == "HK");
}

bool IsBlank(const TMacroText& text, size_t i) {
  return !text.IsWholeAt(i) && static_cast<unsigned char>(text.text[i]) <= ' ';
}

// Drops runs of the separator after the first, and turns the other separator into it where
// it may (never inside a whole value, where a backslash is part of a Linux name).
void Collapse(TMacroText& text, char separator, char other) {
  TMacroText out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text.text[i];
    const bool whole = text.IsWholeAt(i);
    if (c == other && (!whole || separator == '\\')) c = separator;
    if (c == separator && !out.empty() && out.text.back() == separator) continue;
    out.Append(std::string_view(&c, 1), whole);
  }
  text = std::move(out);
}

// A piece of an expanded ini name as a source: trimmed, cut at its first "|" into location and
// flag, and its separators made one. Backslashes are collapsed first, so that "\\HKLM\x" is
// still a registry location; registry keys keep backslashes, files take the platform's "/".
// What whole values put in (folders, names) is neither trimmed nor cut.
TSourceName SourceName(TMacroText piece) {
  size_t begin = 0, end = piece.size();
  while (begin < end && IsBlank(piece, begin)) ++begin;
  while (end > begin && IsBlank(piece, end - 1)) --end;
  size_t bar = begin;
  while (bar < end && (piece.IsWholeAt(bar) || piece.text[bar] != '|')) ++bar;
  TSourceName name;
  if (bar < end) name.flag = piece.text.substr(bar + 1, end - bar - 1);
  TMacroText location{piece.text.substr(begin, bar - begin), piece.whole.substr(begin, bar - begin)};
  TMacroText backslashes;
  for (size_t i = 0; i < location.size(); ++i) {
    const char c = location.text[i];
    if (c == '\\' && !location.IsWholeAt(i) && !backslashes.empty() && backslashes.text.back() == '\\' &&
        !backslashes.IsWholeAt(backslashes.size() - 1))
      continue;
    backslashes.Append(std::string_view(&c, 1), location.IsWholeAt(i));
  }
  location = std::move(backslashes);
  if (IsRegistryLocation(location.text)) {
    Collapse(location, '\\', '/');
  } else {
    Collapse(location, '/', '\\');
  }
  name.location = std::move(location.text);
  return name;
}

template <typename Items, typename Key>
auto LowerBound(Items& items, const Key& key) {
  return std::lower_bound(items.begin(), items.end(), key,
                          [](const auto& item, const Key& k) { return item.first < k; });
}

}  // namespace

// Sources.

TkLocalIniFile::TkLocalIniFile(const std::string& fileName, bool readOnly)
    : readOnly_(readOnly), file_(fileName) {}

std::string TkLocalIniFile::ReadString(const std::string& section, const std::string& key,
                                       const std::string& def) {
  return file_.ReadString(section, key, def);
}

void TkLocalIniFile::WriteString(const std::string& section, const std::string& key,
                                 const std::string& value) {
  if (!readOnly_) file_.WriteString(section, key, value);
}

TkRegistryIniFile::TkRegistryIniFile(const std::string& location, const TRegRoot* root) : keyPath_(location) {
  root_ = GetRegRoot(keyPath_);
  if (root) root_ = *root;
  opened_ = key_.Open(root_, keyPath_, false);
}

std::string TkRegistryIniFile::ReadString(const std::string& section, const std::string& key,
                                          const std::string& def) {
  return key_.ReadString(section, key, def);
}

void TkRegistryIniFile::WriteString(const std::string& section, const std::string& key,
                                    const std::string& value) {
  lostWrite_.clear();
  if (readOnly_) return;
  if (!writeOpened_) {
    key_.Close();
    if (!key_.Open(root_, keyPath_, true)) {
      // A key that the user has no right to create or change swallows the value, as a
      // machine-wide key does on Windows. Any other reason (a link to a folder that is not
      // there, a full disk, a file where a folder must be) is a failure that is reported, and
      // the value goes on to the next source.
      const int error = key_.OpenError();
      const std::string file = key_.FileName();
      opened_ = key_.Open(root_, keyPath_, false);
      if (error == 0 || error == EACCES || error == EPERM || error == EROFS) {
        lostWrite_ = file + ": " + std::strerror(error == 0 ? EACCES : error);
        return;
      }
      throw EIniFileError(UnwritableText(file, std::strerror(error)));
    }
    opened_ = true;
    writeOpened_ = true;
  }
  key_.WriteString(section, key, value);
}

bool TkRegistryIniFile::UserOwn() const {
  return root_ == TRegRoot::CurrentUser;
}

// Read orders and the source cache.

void TOneReadOrder::AddIni(const TSourceName& name, TSettingsSource* source) {
  items_.push_back({name, source});
}

int TOneReadOrder::IndexOf(const TSourceName& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].name == name) return static_cast<int>(i);
  return -1;
}

TSettingsSource* TOneReadOrder::SourceAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].source : nullptr;
}

void TIniList::AddIni(const TSourceName& name, std::unique_ptr<TSettingsSource> source) {
  const auto at = LowerBound(items_, name);
  if (at != items_.end() && at->first == name) return;
  items_.emplace(at, name, std::move(source));
}

int TIniList::IndexOf(const TSourceName& name) const {
  const auto at = LowerBound(items_, name);
  return at != items_.end() && at->first == name ? static_cast<int>(at - items_.begin()) : -1;
}

TSettingsSource* TIniList::SourceAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].second.get() : nullptr;
}

// The store.

TIniReadOrder::TIniReadOrder() {
  vars_.ShortPieceLen = 6;
  vars_.MinNameLen = 1;
  vars_.Separators = std::string(1, ';');
  const std::pair<const char*, const char*> builtIn[] = {
      {"U", "uimI"},
      {"P", "pimI"},
      {"L", "imI"},
      {"M", "mI"},
      {"G", "I"},
      {"u", "%HKCU%;"},
      {"p", "%HKCU%\\%SUBKEY%;"},
      {"i", "%LOCALDIR%\\%PROGNAME%.ini|n;"},
      {"m", "%HKLM%;"},
      {"I", "%PROGDIR%\\%PROGNAME%.ini;"},
  };
  for (const auto& [name, value] : builtIn) vars_.SetVar(name, value);
  vars_.SetVar("%COMPANY%", GlobalReadOrder ? GlobalReadOrder->Vars().GetVar("%COMPANY%") : "Zuli");

  // The program's name and folders, and the course's subkey, come from outside: whatever they
  // hold stays whole in the templates.
  const std::string program = ProgramFile();
  SetWholeVar("%PROGNAME%", WithoutExtension(FileNamePart(program)));
  SetWholeVar("%SUBKEY%", "");
  vars_.SetVar("%HKCU%", "HKEY_CURRENT_USER\\software\\%COMPANY%\\%PROGNAME%");
  vars_.SetVar("%HKLM%", "HKEY_LOCAL_MACHINE\\software\\%COMPANY%\\%PROGNAME%");
  // Installed, the ini file next to the executable is the site's, in etc/plovane.
  SetWholeVar("%PROGDIR%", ProgramIniFolder());
  SetLocalDir();
  vars_.OnChange = [this](TkMacroVarList& list, int index) { VarsChanged(list, index); };
  Reset();
}

TIniReadOrder::~TIniReadOrder() {
  vars_.OnChange = nullptr;
  ClearReadOrders();
  sources_.Clear();
}

void TIniReadOrder::SetWholeVar(const std::string& name, const std::string& value) {
  if (vars_.IndexOfVar(name) < 0) {
    vars_.AddVar(std::make_unique<TkWholeMacroVar>(name, value));
  } else {
    vars_.SetVar(name, value);
  }
}

void TIniReadOrder::SetWriteAll(bool on) {
  writeAll_ = on;
}

void TIniReadOrder::Reset() {
  ClearReadOrders();
  sources_.Clear();
  ++generation_;
}

void TIniReadOrder::ClearReadOrders() {
  readOrders_.clear();
}

void TIniReadOrder::VarsChanged(TkMacroVarList&, int) {
  Reset();
}

void TIniReadOrder::SetLocalDir() {
  SetWholeVar("%LOCALDIR%", CurrentFolder());
}

void TIniReadOrder::LoadConfig(const std::string& fileName) {
  const std::string file = ExpandIniFileName(fileName, ".ini");
  {
    TIniFile config(file);
    writeAll_ = config.ReadInteger("IniReadOrder", "WriteAll", writeAll_ ? 1 : 0) != 0;
  }
  vars_.LoadFromIni(file, "IniReadOrderVars");
  Reset();
}

const TOneReadOrder* TIniReadOrder::GetReadOrder(const std::string& iniName) {
  if (iniName == "-") return nullptr;
  std::string_view name = TrimView(iniName);
  if (name.empty()) name = "U";
  // Every read passes here, so the lookup key is the only text it makes.
  std::string key(name);
  if (static_cast<int>(key.size()) < vars_.ShortPieceLen) UpperAsciiInPlace(key);
  const auto found = LowerBound(readOrders_, key);
  if (found != readOrders_.end() && found->first == key) return found->second.get();
  auto readOrder = std::make_unique<TOneReadOrder>();
  // Resolving may run a variable's own code, which may reset the store: the read order is
  // filed only once it is complete.
  ResolveReadOrder(*readOrder, std::string(name));
  const auto at = LowerBound(readOrders_, key);
  if (at != readOrders_.end() && at->first == key) return at->second.get();
  return readOrders_.emplace(at, key, std::move(readOrder))->second.get();
}

void TIniReadOrder::ResolveReadOrder(TOneReadOrder& readOrder, const std::string& iniName) {
  for (TMacroText& piece : vars_.ExpandPieces(iniName)) {
    const TSourceName name = SourceName(std::move(piece));
    if (!name.location.empty() || !name.flag.empty()) AddSource(readOrder, name);
  }
}

void TIniReadOrder::AddSource(TOneReadOrder& readOrder, const TSourceName& name) {
  if (readOrder.IndexOf(name) >= 0) return;
  const int cached = sources_.IndexOf(name);
  if (cached >= 0) {
    readOrder.AddIni(name, sources_.SourceAt(cached));
    return;
  }
  std::unique_ptr<TSettingsSource> source =
      IsRegistryLocation(name.location) ? OpenRegistrySource(name.location, name.flag)
                                        : OpenFileSource(ExpandIniFileName(name.location, ".ini"), name.flag);
  readOrder.AddIni(name, source.get());
  sources_.AddIni(name, std::move(source));
}

std::unique_ptr<TSettingsSource> TIniReadOrder::OpenFileSource(const std::string& file,
                                                               const std::string& flag) {
  if (file.empty()) return nullptr;
  const bool exists = FileExists(file);
  if (!exists && flag == "n") return nullptr;
  bool writable = true;
  if (exists) {
    writable = IsFileWritable(file);
  } else {
    CreateFolders(FolderPart(file));
  }
  return std::make_unique<TkLocalIniFile>(file, flag == "r" || !writable);
}

std::unique_ptr<TSettingsSource> TIniReadOrder::OpenRegistrySource(const std::string& location,
                                                                   const std::string& flag) {
  auto source = std::make_unique<TkRegistryIniFile>(location);
  if (!source->Opened() && flag == "n") return nullptr;
  source->SetReadOnly(flag == "r");
  return source;
}

std::string TIniReadOrder::ReadString(const std::string& iniName, const std::string& section,
                                      const std::string& key, const std::string& def) {
  if (InDesignEnvironment) return {};
  if (section.empty() || key.empty()) return def;
  const TOneReadOrder* readOrder = GetReadOrder(iniName);
  if (!readOrder) return def;
  for (int i = 0; i < readOrder->Count(); ++i) {
    TSettingsSource* source = readOrder->SourceAt(i);
    if (!source) continue;
    std::string value = source->ReadString(section, key, kMissing);
    if (value != kMissing) return value;
  }
  return def;
}

void TIniReadOrder::WriteString(const std::string& iniName, const std::string& section,
                                const std::string& key, const std::string& value) {
  if (InDesignEnvironment || iniName == "-" || section.empty() || key.empty()) return;
  const TOneReadOrder* readOrder = GetReadOrder(iniName);
  if (!readOrder) return;
  const unsigned generation = generation_;
  // A value the user's own sources dropped quietly is lost for the next start, unless another
  // of them took it; a raised error has had its own box.
  bool raised = false;
  bool reachedOwn = false;
  std::string lost;
  for (int i = 0; i < readOrder->Count(); ++i) {
    TSettingsSource* source = readOrder->SourceAt(i);
    if (!source) continue;
    try {
      source->WriteString(section, key, value);
      if (source->UserOwn()) {
        const std::string why = source->LostWrite();
        if (why.empty())
          reachedOwn = true;
        else if (lost.empty())
          lost = why;
      }
      if (!writeAll_) break;
    } catch (const EIniFileError& error) {
      raised = true;
      const std::string message = error.what();
      if (!noErrorMessages_ && AskError &&
          AskError(FillIn(Translation::translate("TIniReadOrder", "%1\nStop showing errors?"), {message})))
        noErrorMessages_ = true;
      SetLastError(message);
      if (OnWriteError) OnWriteError(*this);
      // A handler that changed a variable has dropped this read order with its sources.
      if (generation != generation_) return;
    }
  }
  if (raised || reachedOwn || lost.empty() || lostWriteTold_) return;
  lostWriteTold_ = true;
  if (TellLostWrite)
    TellLostWrite(
        FillIn(Translation::translate("TIniReadOrder", "Settings could not be saved to %1"), {lost}));
}

// The program's store.

TIniReadOrder* GlobalReadOrder = nullptr;
bool InDesignEnvironment = false;

namespace {
struct TGlobalStore {
  std::unique_ptr<TIniReadOrder> store;
  TGlobalStore() { Recreate(); }
  ~TGlobalStore() {
    GlobalReadOrder = nullptr;
    store.reset();
  }
  void Recreate() {
    // The new store is built while the old one still exists, so it keeps its company.
    auto created = std::make_unique<TIniReadOrder>();
    created->LoadConfig("kini.ini");
    store = std::move(created);
    GlobalReadOrder = store.get();
  }
};
TGlobalStore& GlobalStore() {
  static TGlobalStore global;
  return global;
}
// Created when the program starts, before main.
const bool g_started = (GlobalStore(), true);
}  // namespace

void RecreateGlobalReadOrder(const std::string& programPath) {
  SetProgramFile(programPath);
  GlobalStore().Recreate();
}

void DefineProgramReadOrders(TIniReadOrder& store) {
  store.SetVar("%COMPANY%", "ruvio");
  store.SetVar("U", "uI");
  store.SetVar("P", "pI");
  store.SetVar("M", "iI");
}

std::string ReadIniString(const std::string& iniName, const std::string& section, const std::string& key,
                          const std::string& def) {
  return GlobalReadOrder ? GlobalReadOrder->ReadString(iniName, section, key, def) : def;
}

void WriteIniString(const std::string& iniName, const std::string& section, const std::string& key,
                    const std::string& value) {
  if (GlobalReadOrder) GlobalReadOrder->WriteString(iniName, section, key, value);
}
