/*
 * Creates one temporary folder per process, points the environment variables at its subfolders and
 * deletes it at normal exit; a process killed by a signal leaves it behind.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string g_root;
void RemoveRoot() {
  std::error_code ec;
  if (!g_root.empty()) fs::remove_all(g_root, ec);
}
}  // namespace

void RelocateTestEnvironment() {
  std::string pattern = (fs::temp_directory_path() / "plovane-env-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure every variable, LANGUAGE included, stays
  // unchanged.
  if (!mkdtemp(pattern.data())) return;
  g_root = pattern;
  // Registered after g_root is constructed, so it runs before that string is destroyed.
  std::atexit(RemoveRoot);
  const auto sub = [](const char* name) {
    const std::string path = g_root + "/" + name;
    fs::create_directories(path);
    // Sets exactly 0700 whatever the umask, as XDG_RUNTIME_DIR requires.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    return path;
  };
  setenv("PLOVANE_REGISTRY_DIR", sub("registry").c_str(), 1);
  setenv("XDG_CONFIG_HOME", sub("config").c_str(), 1);
  setenv("XDG_CACHE_HOME", sub("cache").c_str(), 1);
  setenv("XDG_DATA_HOME", sub("data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", sub("runtime").c_str(), 1);
  // The program speaks the user's language; the tests, and the program they start, English,
  // whatever the machine's locale.
  setenv("LANGUAGE", "en", 1);
}
