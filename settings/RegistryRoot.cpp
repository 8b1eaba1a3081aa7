/*
 * Finds the root a registry path starts with by comparing its first part with a fixed table of
 * names, and cuts that part off the caller's string.
 */
#include "settings/RegistryRoot.h"

#include <array>
#include <string_view>
#include <utility>

namespace {
constexpr std::array<std::pair<std::string_view, TRegRoot>, 15> kRoots = {{
    {"HKEY_LOCAL_MACHINE", TRegRoot::LocalMachine},
    {"HKEY_CLASSES_ROOT", TRegRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", TRegRoot::CurrentUser},
    {"HKEY_USERS", TRegRoot::Users},
    {"HKEY_CURRENT_CONFIG", TRegRoot::CurrentConfig},
    {"HKEY_DYN_DATA", TRegRoot::DynData},
    {"HKLM", TRegRoot::LocalMachine},
    {"HKCR", TRegRoot::ClassesRoot},
    {"HKCU", TRegRoot::CurrentUser},
    {"HKU", TRegRoot::Users},
    {"HKCC", TRegRoot::CurrentConfig},
    {"HKDD", TRegRoot::DynData},
    {"Machine", TRegRoot::LocalMachine},
    {"User", TRegRoot::CurrentUser},
    {"Users", TRegRoot::Users},
}};
}  // namespace

TRegRoot GetRegRoot(std::string& path) {
  if (path.starts_with('\\')) path.erase(0, 1);
  const size_t slash = path.find('\\');
  // Without a backslash there is no first part: a bare "HKLM" stays in path as a key name.
  if (slash == std::string::npos) return TRegRoot::CurrentUser;
  const std::string_view first = std::string_view(path).substr(0, slash);
  for (const auto& [name, root] : kRoots) {
    if (first == name) {
      // first points into path, so it must not be read after this erase.
      path.erase(0, slash + 1);
      return root;
    }
  }
  return TRegRoot::CurrentUser;
}
