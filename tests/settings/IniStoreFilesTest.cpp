// The settings store's files with real programs: two programs writing the same registry key
// through the store at once, and a write that fails for real (strace) being recorded, reported
// and handed on to the next source.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "settings/IniReadOrder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A program "plovane" in <tmp>/bin whose store keeps its registry in <tmp>/reg; the tool runs
// the store for it, and the test reads back through a store of its own built the same way.
class IniStoreFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access(Tool().c_str(), X_OK), 0) << "missing " << Tool();
    tmp_.MakeFolder("bin");
  }
  void TearDown() override { RecreateGlobalReadOrder(""); }

  static std::string Tool() { return IniTool(); }
  std::string Program() const { return tmp_ / "bin/plovane"; }
  std::string Registry() const { return tmp_ / "reg"; }
  std::string UserKey() const { return Registry() + "/HKEY_CURRENT_USER/software/ruvio/plovane.ini"; }
  // argv of the tool with the registry of this test.
  std::vector<std::string> ToolCommand(std::initializer_list<std::string> args) const {
    std::vector<std::string> argv = {"env", "PLOVANE_REGISTRY_DIR=" + Registry(), Tool()};
    argv.insert(argv.end(), args);
    return argv;
  }

  TempDir tmp_;
};

TEST_F(IniStoreFilesTest, TwoProgramsWritingTheSameKeyLoseNothing) {
  constexpr int kKeys = 500;
  const std::string count = std::to_string(kKeys);
  TChildProcess first(ToolCommand({"store-keys", Program(), "U", "FormMain-Params", "a", count}));
  TChildProcess second(ToolCommand({"store-keys", Program(), "U", "FormMain-Params", "b", count}));
  std::string output;
  EXPECT_EQ(first.Wait(&output), 0) << output;
  EXPECT_EQ(output, "error: \nreported: 0\n");
  EXPECT_EQ(second.Wait(&output), 0) << output;
  EXPECT_EQ(output, "error: \nreported: 0\n");

  const EnvGuard registry("PLOVANE_REGISTRY_DIR", Registry());
  RecreateGlobalReadOrder(Program());
  DefineProgramReadOrders(*GlobalReadOrder);
  int lost = 0;
  for (const char* prefix : {"a", "b"})
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = prefix + std::to_string(i);
      if (ReadIniString("U", "FormMain-Params", key, "<missing>") != "v-" + key) ++lost;
    }
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(fs::exists(UserKey()));
  EXPECT_FALSE(fs::exists(tmp_ / "bin/plovane.ini")) << "the first source took every value";
  EXPECT_EQ(TIniFile(UserKey()).ReadSectionValues("FormMain-Params").size(), 2u * kKeys);
}

// The user's key fails with a full disk: the error is recorded with the system's message and
// reported, the key keeps its old file, and the value goes on to the ini file next to the
// program, the next source of the program's "U".
TEST_F(IniStoreFilesTest, AFailingWriteIsRecordedReportedAndHandedOn) {
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;
  const std::string before = "; the user's settings\r\n[S]\r\nk=old\r\n";
  tmp_.Write("reg/HKEY_CURRENT_USER/software/ruvio/plovane.ini", before);
  // The same write on a copy tells which write() call is the key file's first.
  const TempDir dryRun;
  dryRun.Write("reg/HKEY_CURRENT_USER/software/ruvio/plovane.ini", before);
  dryRun.MakeFolder("bin");
  const int n =
      NumberOfFirstWriteTo("/.plovane.ini.", {"env", "PLOVANE_REGISTRY_DIR=" + (dryRun / "reg"), Tool(),
                                              "store-write", dryRun / "bin/plovane", "U", "S", "k", "new"});
  ASSERT_GT(n, 0) << "the dry run wrote no temporary file";
  std::string output;
  const int status = RunWithFault("inject=write:error=ENOSPC:when=" + std::to_string(n),
                                  ToolCommand({"store-write", Program(), "U", "S", "k", "new"}), &output);
  EXPECT_EQ(status, 1) << output;
  EXPECT_EQ(output,
            "error: Unable to write to " + UserKey() + ": " + std::strerror(ENOSPC) + "\nreported: 1\n");
  EXPECT_EQ(ReadBytes(UserKey()), before);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(UserKey()).parent_path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"plovane.ini"}) << "a temporary file stayed behind";
  EXPECT_EQ(ReadBytes(tmp_ / "bin/plovane.ini"), "[S]\nk=new\n");
}

// The user's key cannot be made for a reason other than a lack of rights: its root is a link
// to a folder that is not there (a configuration folder on a disk that is not mounted), or a
// plain file stands where one of its folders must be. The value must not vanish without a
// word: the failure is recorded and reported, and the value goes on to the next source.
TEST_F(IniStoreFilesTest, AUserKeyThatCannotBeMadeIsReportedAndHandedOn) {
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::string keyFile;
    int error;
  } cases[] = {
      {"the root is a link to nowhere",
       [&] { fs::create_directory_symlink(tmp_ / "unmounted", fs::path(Registry()) / "HKEY_CURRENT_USER"); },
       UserKey(), ENOENT},
      {"a file where a folder must be", [&] { tmp_.Write("reg/HKEY_CURRENT_USER/software", "x"); },
       Registry() + "/HKEY_CURRENT_USER/software/ruvio/plovane.ini", EEXIST},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Registry());
    fs::remove(tmp_ / "bin/plovane.ini");
    tmp_.MakeFolder("reg");
    c.arrange();
    const EnvGuard registry("PLOVANE_REGISTRY_DIR", Registry());
    RecreateGlobalReadOrder(Program());
    DefineProgramReadOrders(*GlobalReadOrder);
    int reported = 0;
    GlobalReadOrder->OnWriteError = [&](TIniReadOrder&) { ++reported; };
    WriteIniString("U", "S", "k", "new");
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(GlobalReadOrder->LastError(),
              "Unable to write to " + c.keyFile + ": " + std::strerror(c.error));
    EXPECT_EQ(ReadBytes(tmp_ / "bin/plovane.ini"), "[S]\nk=new\n");
    EXPECT_EQ(ReadIniString("U", "S", "k", "<missing>"), "new");
    EXPECT_FALSE(fs::exists(tmp_ / "unmounted"));
  }
}

// A file the user may write in a folder the user may not write cannot be replaced, which is
// how every write is made: the store takes it as read-only and loses writes to it quietly,
// rather than showing an error for every value.
TEST_F(IniStoreFilesTest, AWritableFileInAFolderTheUserCannotWriteIsReadOnly) {
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  const std::string tool = IniToolForNobody(tmp_.Path());
  ASSERT_EQ(chmod((tmp_ / "bin").c_str(), 0755), 0);
  const std::string folder = tmp_.MakeFolder("shared");
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const std::string before = "[S]\nk=old\n";
  const std::string file = tmp_.Write("shared/options.ini", before);
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  auto argv = AsNobody();
  argv.insert(argv.end(), {"env", "PLOVANE_REGISTRY_DIR=" + Registry(), tool, "store-write", Program(), file,
                           "S", "k", "new"});
  std::string output;
  EXPECT_EQ(RunProcess(argv, &output), 0) << output;
  EXPECT_EQ(output, "error: \nreported: 0\n");
  EXPECT_EQ(ReadBytes(file), before);
}

// The user's settings folder cannot be written (a user may not change it): the first value it
// loses is told, once, and the site's file next to the program is not written instead.
TEST_F(IniStoreFilesTest, AUserSettingsFolderThatCannotBeWrittenIsToldOnce) {
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  const std::string tool = IniToolForNobody(tmp_.Path());
  ASSERT_EQ(chmod((tmp_ / "bin").c_str(), 0755), 0);
  const std::string folder = tmp_.MakeFolder("reg/HKEY_CURRENT_USER/software/ruvio");
  for (const std::string& f :
       {Registry(), Registry() + "/HKEY_CURRENT_USER", folder.substr(0, folder.rfind('/')), folder})
    ASSERT_EQ(chmod(f.c_str(), 0755), 0);
  auto argv = AsNobody();
  argv.insert(argv.end(), {"env", "PLOVANE_REGISTRY_DIR=" + Registry(), tool, "store-keys", Program(), "U",
                           "FormOptions-Params", "k", "3"});
  std::string output;
  EXPECT_EQ(RunProcess(argv, &output), 0) << output;
  EXPECT_EQ(output, "error: \nreported: 0\ntold: Settings could not be saved to " + UserKey() +
                        ": Permission denied\n");
  EXPECT_FALSE(fs::exists(UserKey()));
  EXPECT_FALSE(fs::exists(tmp_ / "bin/plovane.ini"));
}

}  // namespace
