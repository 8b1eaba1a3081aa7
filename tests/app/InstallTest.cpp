// Installation: cmake --install into a DESTDIR in a temporary folder and the Debian package
// that cpack builds from the same rules; the installed program run from there finds its help
// page, its hand-in programs and the site settings, and the installed hand-in works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/ProgramFile.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string BuildFolder() {
  return fs::path(ProgramPath()).parent_path();
}

// Installs into <dir>/root as a /usr install, once for the tests of this file.
class InstallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    std::string output;
    installStatus_ = RunProcess(
        {"env", "DESTDIR=" + Root(), "cmake", "--install", BuildFolder(), "--prefix", "/usr"}, &output);
    installOutput_ = new std::string(output);
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete installOutput_;
  }
  void SetUp() override { ASSERT_EQ(installStatus_, 0) << *installOutput_; }
  static std::string Root() { return *dir_ / "root"; }

  static TempDir* dir_;
  static int installStatus_;
  static std::string* installOutput_;
};
TempDir* InstallTest::dir_ = nullptr;
int InstallTest::installStatus_ = -1;
std::string* InstallTest::installOutput_ = nullptr;

TEST_F(InstallTest, ThePackageHoldsEveryInstalledFileInItsPlace) {
  std::set<std::string> installed;
  for (const auto& entry : fs::recursive_directory_iterator(Root()))
    if (!entry.is_directory()) installed.insert("./" + fs::relative(entry.path(), Root()).string());
  for (const char* file :
       {"./usr/bin/plovane", "./usr/lib/plovane/Plovane.bat", "./usr/lib/plovane/testaademo.bat",
        "./usr/lib/plovane/plovane-handin.sh", "./usr/share/plovane/plovane.html",
        "./usr/share/applications/plovane.desktop", "./usr/share/icons/hicolor/scalable/apps/plovane.svg",
        "./usr/share/doc/plovane/LICENSE", "./etc/plovane/plovane.ini"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(installed.count(file), 1u);
  }

  TempDir package;
  std::string output;
  ASSERT_EQ(
      RunProcess({"cpack", "--config", BuildFolder() + "/CPackConfig.cmake", "-B", package.Path()}, &output),
      0)
      << output;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(package.Path()))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << output;
  std::string listing;
  ASSERT_EQ(RunProcess({"sh", "-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -t", "sh", deb}, &listing), 0)
      << listing;
  std::set<std::string> packaged;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (!line.ends_with("/")) packaged.insert(line);
  EXPECT_EQ(packaged, installed);

  std::string fields;
  ASSERT_EQ(RunProcess({"dpkg-deb", "-f", deb, "Depends", "Recommends"}, &fields), 0);
  for (const char* dependency : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "curl", "xdg-utils"}) {
    SCOPED_TRACE(dependency);
    EXPECT_NE(fields.find(dependency), std::string::npos) << fields;
  }
  std::string conffiles;
  ASSERT_EQ(
      RunProcess({"sh", "-c", "dpkg-deb --ctrl-tarfile \"$1\" | tar -xO ./conffiles", "sh", deb}, &conffiles),
      0);
  EXPECT_EQ(conffiles, "/etc/plovane/plovane.ini\n");
  EXPECT_TRUE(
      ReadBytes(Root() + "/usr/share/doc/plovane/LICENSE")
          .starts_with("                    GNU GENERAL PUBLIC LICENSE\n                       Version 3"));
}

// The menu's entry starts the program on the folder of the last run ("/p"), the student's course
// folder, rather than on the home folder the desktop starts it in.
TEST_F(InstallTest, TheMenuEntryStartsOnTheFolderOfTheLastRun) {
  std::istringstream entry(ReadBytes(Root() + "/usr/share/applications/plovane.desktop"));
  std::vector<std::string> exec;
  for (std::string line; std::getline(entry, line);)
    if (line.starts_with("Exec=")) exec = SplitCommandLine(line.substr(5));
  EXPECT_EQ(exec, (std::vector<std::string>{"plovane", "/p"}));
}

TEST_F(InstallTest, TheInstalledProgramFindsItsHelpPageHandInProgramsAndSiteSettings) {
  std::string output;
  ASSERT_EQ(RunProcess({"env", "QT_QPA_PLATFORM=offscreen", Root() + "/usr/bin/plovane", "--help"}, &output),
            0);
  EXPECT_TRUE(output.ends_with("\nThe help page: " + Root() + "/usr/share/plovane/plovane.html\n" +
                               "The hand-in programs (Plovane.bat, testaademo.bat): " + Root() +
                               "/usr/lib/plovane\n"))
      << output;

  // The site's plovane.ini names the list for every user.
  TempDir work;
  work.Write("site.txt", "= Demo 2\r\na.txt = [T1:1] -\r\n");
  work.Write("a.txt", "a");
  const std::string site = Root() + "/etc/plovane/plovane.ini";
  const std::string shipped = ReadBytes(site);
  {
    TempDir scratch;
    std::string text = shipped;
    text.replace(text.find(";EditFileName=files.txt"), 23, "EditFileName=site.txt");
    ASSERT_TRUE(fs::copy_file(scratch.Write("ini", text), site, fs::copy_options::overwrite_existing));
  }
  ASSERT_EQ(
      RunProcess({"sh", "-c", "cd \"$1\" && \"$2\" --check", "sh", work.Path(), Root() + "/usr/bin/plovane"},
                 &output),
      0)
      << output;
  EXPECT_TRUE(output.starts_with("List: site.txt\nTitle: Demo 2\n")) << output;
  ASSERT_TRUE(fs::copy_file(work.Write("shipped.ini", shipped), site, fs::copy_options::overwrite_existing));

  // The installed Plovane.bat, found through the installed program's lookup, uses the
  // installed program to read the list; no plovane is on PATH.
  work.Write("files.txt", "= Demo 2\r\na.txt = [T1:1] -\r\n");
  SetProgramFile(Root() + "/usr/bin/plovane");
  const EnvGuard path("PATH", "/usr/bin:/bin");
  const EnvGuard www("PLOVANE_WWW_DIR", work / "www");
  std::string error;
  const auto command = TStartedCommand::Start("Plovane.bat ohj demo2 secret", work.Path(), error);
  SetProgramFile("");
  ASSERT_TRUE(command) << error;
  command->Wait();
  EXPECT_EQ(command->ExitStatus(), 0) << command->Output();
  EXPECT_EQ(ReadBytes(work / "www/ohj/secret/demo2/a.txt"), "a");
}

// Whether the process has loaded the offscreen platform and waits in its event loop (the main
// thread sleeps in poll), read from /proc.
bool WaitsInItsEventLoop(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  return ReadBytes(proc + "/maps").find("libqoffscreen.so") != std::string::npos &&
         ReadBytes(proc + "/wchan").find("poll") != std::string::npos;
}

TEST_F(InstallTest, TheInstalledProgramOpensItsWindowOffscreen) {
  TempDir work;
  work.Write("files.txt", "= Demo 1\r\na.txt = [T1:1] -\r\n");
  const EnvGuard platform("QT_QPA_PLATFORM", "offscreen");
  std::string error;
  const auto window = TStartedCommand::Start(Root() + "/usr/bin/plovane", work.Path(), error);
  ASSERT_TRUE(window) << error;
  // Bounded only so that a program that never gets there fails instead of hanging the run.
  for (int i = 0; i < 3000 && !window->Poll() && !WaitsInItsEventLoop(window->Pid()); ++i) usleep(20000);
  ASSERT_FALSE(window->Finished()) << "status " << window->ExitStatus() << ": " << window->Output();
  EXPECT_TRUE(WaitsInItsEventLoop(window->Pid())) << window->Output();
  kill(window->Pid(), SIGTERM);
  window->Wait();
  EXPECT_EQ(window->ExitStatus(), 128 + SIGTERM) << window->Output();
}

}  // namespace
