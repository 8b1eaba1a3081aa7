// A file-backed registry. Each root is a folder (HKEY_CURRENT_USER below the user's XDG config
// folder, the others below a system folder), each key the ini file "<key path>.ini" below it,
// the key's subkeys its sections and its values their entries. A key exists when its file
// does. PLOVANE_REGISTRY_DIR moves every root to "<that folder>/<root name>".
#pragma once

#include <memory>
#include <string>

#include "platform/IniFile.h"

enum class TRegRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };

// "HKEY_CURRENT_USER" and so on.
const char* RegRootName(TRegRoot root);
// The root's folder, without a final separator.
std::string RegistryRootFolder(TRegRoot root);
// The file that holds a key. The key path's parts are separated by "\" or "/" and matched
// without regard to letter case against what exists; a part that the file system would read
// as something else ("." or "..") is escaped, so a key never leaves its root.
std::string RegistryKeyFile(TRegRoot root, const std::string& keyPath);

// One open key.
class TRegistryKey {
 public:
  // Opens the key; with canCreate it may be created (its folders are made now, the file at
  // the first write), otherwise it must exist. False when that is not possible; the key then
  // still reads what this program writes to it through another key object.
  bool Open(TRegRoot root, const std::string& keyPath, bool canCreate);
  void Close() {
    file_.reset();
    open_ = false;
    openError_ = 0;
  }
  bool IsOpen() const { return open_; }
  // Why the last Open failed, as an errno value; 0 after one that worked.
  int OpenError() const { return openError_; }
  // The file that holds the key.
  std::string FileName() const { return file_ ? file_->FileName() : RegistryKeyFile(root_, keyPath_); }

  std::string ReadString(const std::string& subkey, const std::string& name, const std::string& def);
  // Throws EIniFileError when the key's file cannot be written.
  void WriteString(const std::string& subkey, const std::string& name, const std::string& value);

 private:
  void Bind();
  TIniFile* File();

  TRegRoot root_ = TRegRoot::CurrentUser;
  std::string keyPath_;
  std::unique_ptr<TIniFile> file_;
  bool open_ = false;
  int openError_ = 0;
  // The key had no file when file_ was chosen.
  bool absent_ = false;
  unsigned createdSeen_ = 0;
};
