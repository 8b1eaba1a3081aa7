#include "platform/Registry.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

std::string WithoutFinalSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string UserConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return WithoutFinalSlash(config);
  const char* home = std::getenv("HOME");
  return WithoutFinalSlash(home && *home ? home : "/") + "/.config";
}

// A key path part as a file name that means only itself.
std::string EscapePart(const std::string& part) {
  std::string out;
  for (const char c : part) {
    if (c == '%' || c == '\0') {
      out += c == '%' ? "%25" : "%00";
    } else {
      out += c;
    }
  }
  if (out == ".") return "%2E";
  if (out == "..") return "%2E%2E";
  return out;
}

// The entry of folder whose name equals name without regard to letter case; an exact match
// wins, and name itself when there is none.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  if (access((folder + "/" + name).c_str(), F_OK) == 0) return name;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return name;
  const std::string wanted = UpperAscii(name);
  std::string found = name;
  while (const dirent* entry = readdir(dir)) {
    if (UpperAscii(entry->d_name) == wanted) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

const char* RegRootName(TRegRoot root) {
  switch (root) {
    case TRegRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case TRegRoot::CurrentUser:
      return "HKEY_CURRENT_USER";
    case TRegRoot::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case TRegRoot::Users:
      return "HKEY_USERS";
    case TRegRoot::CurrentConfig:
      return "HKEY_CURRENT_CONFIG";
    case TRegRoot::DynData:
      return "HKEY_DYN_DATA";
  }
  return "HKEY_CURRENT_USER";
}

std::string RegistryRootFolder(TRegRoot root) {
  const std::string name = RegRootName(root);
  const char* relocated = std::getenv("PLOVANE_REGISTRY_DIR");
  if (relocated && *relocated) {
    // A relative folder is taken from where the program was when it first met the value, so
    // the registry stays put when the program changes folder.
    static std::map<std::string, std::string> absolute;
    auto found = absolute.find(relocated);
    if (found == absolute.end()) found = absolute.emplace(relocated, AbsolutePath(relocated)).first;
    return WithoutFinalSlash(found->second) + "/" + name;
  }
  if (root == TRegRoot::CurrentUser) return UserConfigFolder() + "/plovane/registry/" + name;
  return "/etc/plovane/registry/" + name;
}

std::string RegistryKeyFile(TRegRoot root, const std::string& keyPath) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : keyPath + "\\") {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(EscapePart(part));
      part.clear();
    } else {
      part += c;
    }
  }
  std::string path = RegistryRootFolder(root);
  if (parts.empty()) return path + "/.ini";
  for (size_t i = 0; i + 1 < parts.size(); ++i) path += "/" + MatchEntry(path, parts[i]);
  return path + "/" + MatchEntry(path, parts.back() + ".ini");
}

bool TRegistryKey::Open(TRegRoot root, const std::string& keyPath, bool canCreate) {
  Close();
  root_ = root;
  keyPath_ = keyPath;
  Bind();
  if (canCreate) {
    const std::string& file = file_->FileName();
    const std::string folder = WithoutFinalSlash(FolderPart(file));
    open_ = CreateFolders(folder) && access(folder.c_str(), W_OK) == 0 && (absent_ || IsFileWritable(file));
    openError_ = open_ ? 0 : errno;
  } else {
    open_ = !absent_;
    openError_ = open_ ? 0 : ENOENT;
  }
  return open_;
}

// Letter case is matched against what exists, so a key that had no file yet may find one
// (spelt otherwise) once a file has been created.
void TRegistryKey::Bind() {
  const std::string file = RegistryKeyFile(root_, keyPath_);
  if (!file_ || file_->FileName() != file) file_ = std::make_unique<TIniFile>(file);
  absent_ = !FileExists(file);
  createdSeen_ = TIniFile::FilesCreated();
}

TIniFile* TRegistryKey::File() {
  if (file_ && absent_ && createdSeen_ != TIniFile::FilesCreated()) Bind();
  return file_.get();
}

std::string TRegistryKey::ReadString(const std::string& subkey, const std::string& name,
                                     const std::string& def) {
  TIniFile* file = File();
  return file ? file->ReadString(subkey, name, def) : def;
}

void TRegistryKey::WriteString(const std::string& subkey, const std::string& name, const std::string& value) {
  if (open_) File()->WriteString(subkey, name, value);
}
