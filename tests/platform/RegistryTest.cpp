// The file-backed registry on real folders: where the roots live, which file a key path names
// (letter case matched against what exists, "." and ".." kept inside the root), opening and
// creating keys, and a machine-wide key that an ordinary user cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

TEST(RegistryTest, RootsLiveInTheRelocatedFolderOrTheUsersAndTheSystemsOwn) {
  TempDir tmp;
  struct Case {
    const char* name;
    std::optional<std::string> registry;
    std::optional<std::string> config;
    std::optional<std::string> home;
    TRegRoot root;
    std::string expected;
  };
  const Case cases[] = {
      {"relocated, final slashes dropped", tmp / "reg//", std::nullopt, std::nullopt, TRegRoot::CurrentUser,
       tmp / "reg/HKEY_CURRENT_USER"},
      {"relocated machine root", tmp / "reg", std::nullopt, std::nullopt, TRegRoot::LocalMachine,
       tmp / "reg/HKEY_LOCAL_MACHINE"},
      {"an empty relocation counts as none", "", tmp / "config", std::nullopt, TRegRoot::CurrentUser,
       tmp / "config/plovane/registry/HKEY_CURRENT_USER"},
      {"the user's XDG config folder", std::nullopt, tmp / "config/", std::nullopt, TRegRoot::CurrentUser,
       tmp / "config/plovane/registry/HKEY_CURRENT_USER"},
      {"a relative XDG folder is ignored", std::nullopt, "relative", tmp / "home", TRegRoot::CurrentUser,
       tmp / "home/.config/plovane/registry/HKEY_CURRENT_USER"},
      {"the other roots in the system's folder", std::nullopt, tmp / "config", std::nullopt, TRegRoot::Users,
       "/etc/plovane/registry/HKEY_USERS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EnvGuard registry("PLOVANE_REGISTRY_DIR", c.registry);
    const EnvGuard config("XDG_CONFIG_HOME", c.config);
    std::optional<EnvGuard> home;
    if (c.home) home.emplace("HOME", c.home);
    EXPECT_EQ(RegistryRootFolder(c.root), c.expected);
  }
}

// A relative relocation (a portable set-up) stays where it was first found when the program
// changes folder, as it does for every list it opens.
TEST(RegistryTest, ARelativeRelocationStaysPut) {
  TempDir tmp;
  CurrentFolderGuard back;
  const std::string name = "portable-" + std::to_string(getpid());
  fs::current_path(tmp.Path());
  const EnvGuard registry("PLOVANE_REGISTRY_DIR", name);
  EXPECT_EQ(RegistryRootFolder(TRegRoot::CurrentUser), tmp / (name + "/HKEY_CURRENT_USER"));
  fs::current_path(tmp.MakeFolder("elsewhere"));
  EXPECT_EQ(RegistryRootFolder(TRegRoot::CurrentUser), tmp / (name + "/HKEY_CURRENT_USER"));
}

TEST(RegistryTest, KeyPathsNameFilesInsideTheirRoot) {
  TempDir tmp;
  const EnvGuard registry("PLOVANE_REGISTRY_DIR", tmp / "reg");
  const std::string root = tmp / "reg/HKEY_CURRENT_USER";
  tmp.Write("reg/HKEY_CURRENT_USER/Software/Ruvio/Plovane.ini", "");
  tmp.Write("reg/HKEY_CURRENT_USER/Both/Key.ini", "");
  tmp.Write("reg/HKEY_CURRENT_USER/Both/key.ini", "");
  struct Case {
    const char* name;
    std::string keyPath;
    std::string expected;  // below the root
  };
  const Case cases[] = {
      {"backslashes", "program\\ruvio\\new", "program/ruvio/new.ini"},
      {"slashes", "a/b/c", "a/b/c.ini"},
      {"empty and outer parts dropped", "\\a\\\\b\\", "a/b.ini"},
      {"the root key itself", "", ".ini"},
      {"letter case follows what exists", "SOFTWARE\\ruvio\\PLOVANE", "Software/Ruvio/Plovane.ini"},
      {"an exact match wins", "both\\Key", "Both/Key.ini"},
      {"and the other exact match", "BOTH\\key", "Both/key.ini"},
      {"new parts below an existing folder", "software\\RUVIO\\new\\key", "Software/Ruvio/new/key.ini"},
      {"a dot part", "a\\.\\b", "a/%2E/b.ini"},
      {"dot-dot parts", "..\\..\\..\\etc\\passwd", "%2E%2E/%2E%2E/%2E%2E/etc/passwd.ini"},
      {"a final dot-dot part", "a\\..", "a/%2E%2E.ini"},
      {"an escape lookalike", "%2E%2E\\x", "%252E%252E/x.ini"},
      {"a percent sign", "50%", "50%25.ini"},
      {"NUL in a part", "a\0b"s, "a%00b.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = RegistryKeyFile(TRegRoot::CurrentUser, c.keyPath);
    EXPECT_EQ(file, root + "/" + c.expected);
    const std::string normal = fs::path(file).lexically_normal().string();
    EXPECT_TRUE(normal.starts_with(root + "/")) << normal << " is outside the root";
  }
}

TEST(RegistryTest, AKeyExistsWhenItsFileDoesAndIsCreatedByItsFirstWrite) {
  TempDir tmp;
  const EnvGuard registry("PLOVANE_REGISTRY_DIR", tmp / "reg");
  const std::string file = tmp / "reg/HKEY_CURRENT_USER/software/ruvio/plovane.ini";
  TRegistryKey key;
  EXPECT_FALSE(key.Open(TRegRoot::CurrentUser, "software\\ruvio\\plovane", false));
  EXPECT_FALSE(key.IsOpen());
  EXPECT_EQ(key.ReadString("Pos", "FormMain", "def"), "def");
  key.WriteString("Pos", "FormMain", "lost");  // a key that is not open takes nothing
  EXPECT_FALSE(fs::exists(tmp / "reg"));

  ASSERT_TRUE(key.Open(TRegRoot::CurrentUser, "software\\ruvio\\plovane", true));
  EXPECT_TRUE(fs::is_directory(tmp / "reg/HKEY_CURRENT_USER/software/ruvio"));
  EXPECT_FALSE(fs::exists(file)) << "the file comes with the first value";
  key.WriteString("Pos", "FormMain", "10 20 300 400");
  EXPECT_EQ(ReadBytes(file), "[Pos]\nFormMain=10 20 300 400\n");

  TRegistryKey again;
  ASSERT_TRUE(again.Open(TRegRoot::CurrentUser, "SOFTWARE/Ruvio/Plovane", false));
  EXPECT_EQ(again.ReadString("pos", "formmain", "def"), "10 20 300 400");
  again.Close();
  EXPECT_FALSE(again.IsOpen());

  // A name too long for the file system: never there, and its first write fails with the
  // reason, which the store shows.
  const std::string huge = "software\\" + std::string(10000, 'k');
  EXPECT_FALSE(key.Open(TRegRoot::CurrentUser, huge, false));
  ASSERT_TRUE(key.Open(TRegRoot::CurrentUser, huge, true));
  EXPECT_EQ(key.ReadString("S", "k", "def"), "def");
  std::string error;
  try {
    key.WriteString("S", "k", "v");
  } catch (const EIniFileError& e) {
    error = e.what();
  }
  EXPECT_TRUE(error.starts_with("Unable to write to ") && error.ends_with(": File name too long"))
      << error.substr(0, 80);

  // Dot-dot parts create files inside the root and nowhere else.
  ASSERT_TRUE(key.Open(TRegRoot::CurrentUser, "..\\..\\escape", true));
  key.WriteString("S", "k", "v");
  EXPECT_EQ(ReadBytes(tmp / "reg/HKEY_CURRENT_USER/%2E%2E/%2E%2E/escape.ini"), "[S]\nk=v\n");
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(tmp.Path()))
    top.push_back(entry.path().filename().string());
  EXPECT_EQ(top, std::vector<std::string>{"reg"});
}

// As on Windows, a user's write to a machine-wide key that the user may not change is lost
// without a message, and does not go on to the next source either.
TEST(RegistryTest, AMachineKeyThatTheUserCannotWriteSwallowsWrites) {
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  const std::string tool = IniToolForNobody(tmp.Path());
  const std::string before = "[S]\nk=old\n";
  const std::string machineKey = tmp.Write("reg/HKEY_LOCAL_MACHINE/software/ruvio/plovane.ini", before);
  ASSERT_EQ(chmod(machineKey.c_str(), 0644), 0);
  const std::string open = tmp.MakeFolder("open");  // the user's own folder, with the program
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  const std::string next = open + "/next.ini";

  for (const char* key : {"HKLM\\software\\ruvio\\plovane", "HKLM\\software\\ruvio\\new"}) {
    SCOPED_TRACE(key);
    auto argv = AsNobody();
    argv.insert(argv.end(), {"env", "PLOVANE_REGISTRY_DIR=" + (tmp / "reg"), tool, "store-write",
                             open + "/plovane", std::string(key) + ";" + next, "S", "k", "new"});
    std::string output;
    EXPECT_EQ(RunProcess(argv, &output), 0) << output;
    EXPECT_EQ(output, "error: \nreported: 0\n");
    EXPECT_EQ(ReadBytes(machineKey), before);
    EXPECT_FALSE(fs::exists(tmp / "reg/HKEY_LOCAL_MACHINE/software/ruvio/new.ini"));
    EXPECT_FALSE(fs::exists(next)) << "the value went on to the next source";
  }
}

}  // namespace
