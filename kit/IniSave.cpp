#include "kit/IniSave.h"

#include "kit/Component.h"
#include "kit/PropertyAccess.h"
#include "settings/IniReadOrder.h"

TIniSave::TIniSave(QObject* owner) : owner_(owner) {}

std::string TIniSave::DefaultGenName() const {
  if (defaultGenName_) return *defaultGenName_;
  const std::string name = ClassName(owner_);
  return name.size() > 1 ? name.substr(1, 20) : std::string();
}

std::string TIniSave::GenName() const {
  return genName_ ? *genName_ : DefaultGenName();
}

std::string TIniSave::ResolveIniName() const {
  if (!owner_ || IsDesigning(owner_) || iniName_ == "-" || iniSection_ == "-") return "-";
  return iniName_;
}

std::string TIniSave::ResolveSection() const {
  if (!iniSection_.empty()) return iniSection_;
  if (owner_ && ::Owner(owner_)) return OwnerFormName(owner_) + "-" + "Params";
  return {};
}

std::string TIniSave::ResolveKey() const {
  if (!saveName_.empty()) return saveName_;
  if (!owner_) return {};
  const std::string fullName = ComponentName(owner_);
  const std::string genName = GenName();
  if (genName.empty()) return fullName;
  std::string key = fullName;
  const size_t at = key.find(genName);
  if (at != std::string::npos) key.erase(0, at + genName.size());
  if (key.empty() || static_cast<unsigned char>(key[0]) < 64) key = fullName;
  return OwnerPath(owner_) + key;
}

std::optional<std::string> TIniSave::StoredValue() const {
  std::string value = ReadIniString(ResolveIniName(), ResolveSection(), ResolveKey(), kNotStored);
  if (value == kNotStored) return std::nullopt;
  return value;
}

void TIniSave::Load() {
  if (!owner_ || IsDesigning(owner_)) return;
  if (const std::optional<std::string> value = StoredValue()) SetAsString(*value);
}

void TIniSave::LoadOnce() {
  if (isLoaded_) return;
  struct TLoadingGuard {
    bool& flag;
    explicit TLoadingGuard(bool& f) : flag(f) { flag = true; }
    ~TLoadingGuard() { flag = false; }
  } guard(isLoading_);
  if (owner_) defaultGenName_ = DefaultGenName();
  Load();
  isLoaded_ = true;
  Remember();
}

void TIniSave::Save() {
  if (!owner_ || IsDesigning(owner_) || isLoading_) return;
  WriteIniString(ResolveIniName(), ResolveSection(), ResolveKey(), GetAsString());
  Remember();
}

void TIniSave::SaveIfIdle() {
  if (!owner_ || IsDesigning(owner_) || IsLoading(owner_)) return;
  Save();
}

void TIniSave::AutoSaveIfChanged() {
  if (autoSave_ && GetAsString() != remembered_) SaveIfIdle();
}

void TIniSave::SetAsString(const std::string& value) {
  SetStrPropByName(owner_, propName_, value);
}

std::string TIniSave::GetAsString() const {
  return GetStrPropByName(owner_, propName_, std::string());
}

bool TIniSave::IsGenNameStored() const {
  return GenName() != DefaultGenName();
}

bool TIniSave::IsPropNameStored() const {
  return propName_ != "AsString";
}

void TIniSave::Restore() {
  SetAsString(remembered_);
}

void TIniSave::Remember() {
  remembered_ = GetAsString();
}

void TIniSave::FinalSave() {
  if (finalSaveDone_) return;
  AutoSaveIfChanged();
  finalSaveDone_ = true;
}

void TIniSave::RearmFinalSave() {
  finalSaveDone_ = false;
}

std::string OwnerFormName(const QObject* c) {
  const QObject* owner = Owner(c);
  if (!c || !owner) return {};
  if (IsForm(owner)) return ComponentName(owner);
  return OwnerFormName(owner);
}

std::string OwnerPath(const QObject* c) {
  const QObject* owner = Owner(c);
  if (!c || !owner || IsForm(owner) || IsApplication(c)) return {};
  return OwnerPath(owner) + ComponentName(owner) + ".";
}

void ForEachIniSave(QObject* root, const std::function<void(TIniSave&)>& action, const std::string& filter) {
  for (QObject* c : Components(root)) {
    if (auto* ini = qobject_cast<TIniSave*>(GetObjectPropByName(c, "Ini"))) {
      if (filter.empty() || filter == ini->IniName()) action(*ini);
    } else {
      ForEachIniSave(c, action, filter);
    }
  }
}

void RememberAll(QObject* root, const std::string& filter) {
  ForEachIniSave(
      root, [](TIniSave& ini) { ini.Remember(); }, filter);
}

void RestoreAll(QObject* root, const std::string& filter) {
  ForEachIniSave(
      root, [](TIniSave& ini) { ini.Restore(); }, filter);
}

void SaveAll(QObject* root, const std::string& filter) {
  ForEachIniSave(
      root,
      [](TIniSave& ini) {
        ini.Save();
        ini.Remember();
      },
      filter);
}

void LoadAll(QObject* root, const std::string& filter) {
  ForEachIniSave(
      root,
      [](TIniSave& ini) {
        ini.Load();
        ini.Remember();
      },
      filter);
}
