#include "settings/IniReadOrder.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "settings/GetRegRoot.h"
#include "settings/IniName.h"
#include "settings/kdouble.h"
#include "settings/kstring.h"

namespace {

// Kept as a string: every read of every source passes it.
const std::string kMissing = kNotStored;

// "HK" begins a registry location at its first or second character (after a backslash, say);
// a "/" in front is a Linux folder, whatever follows it.
bool IsRegistryLocation(const std::string& location) {
  return location.starts_with("HK") ||
         (location.size() > 2 && location[0] != '/' && location.compare(1, 2, "HK") == 0);
}

}  // namespace

// Sources.

TkLocalIniFile::TkLocalIniFile(const std::string& fileName, bool readOnly)
    : ReadOnly(readOnly), file_(fileName) {}

std::string TkLocalIniFile::ReadString(const std::string& section, const std::string& key,
                                       const std::string& def) {
  return file_.ReadString(section, key, def);
}

void TkLocalIniFile::WriteString(const std::string& section, const std::string& key,
                                 const std::string& value) {
  if (!ReadOnly) file_.WriteString(section, key, value);
}

TkRegistryIniFile::TkRegistryIniFile(const std::string& location, const TRegRoot* root) : KeyPath(location) {
  Root = GetRegRoot(KeyPath);
  if (root) Root = *root;
  Opened = key_.Open(Root, KeyPath, false);
}

std::string TkRegistryIniFile::ReadString(const std::string& section, const std::string& key,
                                          const std::string& def) {
  return key_.ReadString(section, key, def);
}

void TkRegistryIniFile::WriteString(const std::string& section, const std::string& key,
                                    const std::string& value) {
  if (ReadOnly) return;
  if (!WriteOpened) {
    key_.Close();
    if (!key_.Open(Root, KeyPath, true)) {
      // A key that cannot be created swallows the value, as a machine-wide key does for a
      // user without the right to it.
      Opened = key_.Open(Root, KeyPath, false);
      return;
    }
    Opened = true;
    WriteOpened = true;
  }
  key_.WriteString(section, key, value);
}

// Read orders and the source cache.

void TOneReadOrder::AddIni(const std::string& sourceText, TSettingsSource* source) {
  items_.emplace_back(sourceText, source);
}

int TOneReadOrder::IndexOf(const std::string& sourceText) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].first == sourceText) return static_cast<int>(i);
  return -1;
}

TSettingsSource* TOneReadOrder::SourceAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].second : nullptr;
}

namespace {
template <typename Items>
auto LowerBound(Items& items, const std::string& text) {
  return std::lower_bound(items.begin(), items.end(), text,
                          [](const auto& item, const std::string& t) { return item.first < t; });
}
}  // namespace

void TIniList::AddIni(const std::string& sourceText, std::unique_ptr<TSettingsSource> source) {
  const auto at = LowerBound(items_, sourceText);
  if (at != items_.end() && at->first == sourceText) return;
  items_.emplace(at, sourceText, std::move(source));
}

int TIniList::IndexOf(const std::string& sourceText) const {
  const auto at = LowerBound(items_, sourceText);
  return at != items_.end() && at->first == sourceText ? static_cast<int>(at - items_.begin()) : -1;
}

TSettingsSource* TIniList::SourceAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].second.get() : nullptr;
}

// The store.

TIniReadOrder::TIniReadOrder() {
  Vars.ShortPieceLen = 6;
  Vars.MinNameLen = 1;
  Vars.Separators = std::string(1, ';');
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
  for (const auto& [name, value] : builtIn) Vars.SetVar(name, value);
  Vars.SetVar("%COMPANY%", GlobalReadOrder ? GlobalReadOrder->Vars.GetVar("%COMPANY%") : "Zuli");

  const std::string program = ProgramFile();
  const std::string name = FileNamePart(program);
  const size_t dot = name.rfind('.');
  Vars.SetVar("%PROGNAME%", dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
  Vars.SetVar("%SUBKEY%", "");
  Vars.SetVar("%HKCU%", "HKEY_CURRENT_USER\\software\\%COMPANY%\\%PROGNAME%");
  Vars.SetVar("%HKLM%", "HKEY_LOCAL_MACHINE\\software\\%COMPANY%\\%PROGNAME%");
  Vars.SetVar("%PROGDIR%", FolderPart(program));
  SetLocalDir();
  Vars.OnChange = [this](TkMacroVarList& list, int index) { VarsChanged(list, index); };
  Reset();
}

TIniReadOrder::~TIniReadOrder() {
  Vars.OnChange = nullptr;
  ClearReadOrders();
  Sources.Clear();
}

void TIniReadOrder::SetWriteAll(bool on) {
  WriteAll = on;
}

void TIniReadOrder::Reset() {
  ClearReadOrders();
  Sources.Clear();
  ++generation_;
}

void TIniReadOrder::ClearReadOrders() {
  readOrders_.clear();
}

void TIniReadOrder::VarsChanged(TkMacroVarList&, int) {
  Reset();
}

void TIniReadOrder::SetLocalDir() {
  Vars.SetVar("%LOCALDIR%", CurrentFolder());
}

void TIniReadOrder::LoadConfig(const std::string& fileName) {
  const std::string file = ExpandIniFileName(fileName, ".ini");
  {
    TIniFile config(file);
    WriteAll = config.ReadInteger("IniReadOrder", "WriteAll", WriteAll ? 1 : 0) != 0;
  }
  Vars.LoadFromIni(file, "IniReadOrderVars");
  Reset();
}

TOneReadOrder* TIniReadOrder::GetReadOrder(const std::string& iniName) {
  if (iniName == "-") return nullptr;
  std::string_view name = TrimView(iniName);
  if (name.empty()) name = "U";
  // Every read passes here, so the lookup key is the only text it makes.
  std::string folded(name);
  UpperAsciiInPlace(folded);
  const auto at = LowerBound(readOrders_, folded);
  if (at != readOrders_.end() && at->first == folded) return at->second.get();
  auto readOrder = std::make_unique<TOneReadOrder>();
  TOneReadOrder* result = readOrder.get();
  readOrders_.emplace(at, folded, std::move(readOrder));
  ResolveReadOrder(*result, std::string(name));
  return result;
}

void TIniReadOrder::ResolveReadOrder(TOneReadOrder& readOrder, const std::string& iniName) {
  std::string t = Vars.ExpandText(iniName);
  while (!t.empty()) {
    std::string piece = TrimText(CutField(t, ";", ""));
    // Registry keys are spelt with backslashes, files with the platform's separator; either way
    // the two separators and runs of them name the same source.
    if (IsRegistryLocation(piece)) {
      piece = ReplaceAll(ReplaceAll(piece, "/", "\\"), "\\\\", "\\");
    } else {
      piece = NormalizeSlashes(piece);
    }
    if (!piece.empty()) AddSource(readOrder, piece);
  }
}

void TIniReadOrder::AddSource(TOneReadOrder& readOrder, const std::string& sourceText) {
  if (readOrder.IndexOf(sourceText) >= 0) return;
  const int cached = Sources.IndexOf(sourceText);
  if (cached >= 0) {
    readOrder.AddIni(sourceText, Sources.SourceAt(cached));
    return;
  }
  std::string flag = sourceText;
  const std::string location = CutAtChar(flag, '|');
  std::unique_ptr<TSettingsSource> source = IsRegistryLocation(location)
                                                ? OpenRegistrySource(location, flag)
                                                : OpenFileSource(ExpandIniFileName(location, ".ini"), flag);
  readOrder.AddIni(sourceText, source.get());
  Sources.AddIni(sourceText, std::move(source));
}

std::unique_ptr<TSettingsSource> TIniReadOrder::OpenFileSource(const std::string& fileName,
                                                               const std::string& flag) {
  // A name from ExpandIniFileName may still spell folders with backslashes.
  const std::string file = NormalizeSlashes(fileName);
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
  if (!source->Opened && flag == "n") return nullptr;
  source->ReadOnly = flag == "r";
  return source;
}

std::string TIniReadOrder::ReadString(const std::string& iniName, const std::string& section,
                                      const std::string& key, const std::string& def) {
  if (InDesignEnvironment) return {};
  if (section.empty() || key.empty()) return def;
  TOneReadOrder* readOrder = GetReadOrder(iniName);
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
  TOneReadOrder* readOrder = GetReadOrder(iniName);
  if (!readOrder) return;
  const unsigned generation = generation_;
  for (int i = 0; i < readOrder->Count(); ++i) {
    TSettingsSource* source = readOrder->SourceAt(i);
    if (!source) continue;
    try {
      source->WriteString(section, key, value);
      if (!WriteAll) return;
    } catch (const EIniFileError& error) {
      const std::string message = error.what();
      if (!NoErrorMessages && AskError && AskError(message + "\n" + "Stop showing errors?"))
        NoErrorMessages = true;
      SetLastError(message);
      if (OnWriteError) OnWriteError(*this);
      // A handler that changed a variable has dropped this read order with its sources.
      if (generation != generation_) return;
    }
  }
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
