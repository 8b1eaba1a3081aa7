// Installation: cmake --install into a DESTDIR in a temporary folder and the Debian package
// that cpack builds from the same rules, checked by lintian and the desktop validators; the
// installed program run from there finds its help page, its hand-in programs and the site
// settings, its manual page tells what it does, and the installed hand-in works.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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

// Builds the Debian package into folder with cpack; the .deb's path, or "" with cpack's output.
std::string BuildPackage(const TempDir& folder, std::string& output) {
  if (RunProcess({"cpack", "--config", BuildFolder() + "/CPackConfig.cmake", "-B", folder.Path()}, &output) !=
      0)
    return {};
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    if (entry.path().extension() == ".deb") return entry.path();
  return {};
}

// Why program cannot be run here ("" when it is on PATH).
std::string Missing(const std::string& program, const std::string& package) {
  if (RunProcess({"sh", "-c", "command -v \"$1\"", "sh", program}) == 0) return "";
  return program + " is not installed: scripts/test installs it (Debian package " + package + ")";
}

// The lines of text that begin, after blanks, with one of prefixes.
std::string LinesStartingWith(const std::string& text, std::initializer_list<const char*> prefixes) {
  std::string found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    for (const char* prefix : prefixes)
      if (line.substr(std::min(line.find_first_not_of(' '), line.size())).starts_with(prefix))
        found += line + "\n";
  return found;
}

// The text a manual page's roff source shows, near enough to find words in: comments dropped,
// font changes taken out, the escaped characters as they print.
std::string RoffText(const std::string& roff) {
  std::string text;
  std::istringstream lines(roff);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".\\\"")) continue;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\\' || i + 1 == line.size()) {
        text += line[i];
      } else if (line[i + 1] == 'f') {
        i += 2;  // \fB, \fI, \fR, \fP
      } else if (line.compare(i, 4, "\\(dq") == 0) {
        text += '"';
        i += 3;
      } else {
        if (line[i + 1] == 'e') text += '\\';
        if (line[i + 1] == '-') text += '-';
        ++i;  // \& and \% print nothing
      }
    }
    text += '\n';
  }
  return text;
}

// The options a text names: its words that begin with "-" and a letter or with "--" and a
// letter, "--" alone, and the switches "/p" and "/u".
std::set<std::string> OptionWords(const std::string& text) {
  std::set<std::string> options;
  std::string word;
  const auto take = [&] {
    while (!word.empty() && strchr(".,:;", word.back())) word.pop_back();
    const size_t dashes = word.starts_with("--") ? 2 : word.starts_with("-") ? 1 : 0;
    if (word == "--" || word == "/p" || word == "/u" ||
        (dashes > 0 && word.size() > dashes && std::isalpha(static_cast<unsigned char>(word[dashes]))))
      options.insert(word);
    word.clear();
  };
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) || strchr("[]|()\"", c))
      take();
    else
      word += c;
  }
  take();
  return options;
}

// The text of one section of a manual page's text, up to the next section.
std::string ManSection(const std::string& roff, const std::string& name) {
  const size_t start = roff.find("\n.SH " + name + "\n");
  if (start == std::string::npos) return {};
  const size_t end = roff.find("\n.SH ", start + 1);
  return roff.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The PLOVANE_* names in bytes (a script or a program), each as long as it goes on in [A-Z_].
std::set<std::string> PlovaneVariables(const std::string& bytes) {
  std::set<std::string> names;
  for (size_t at = bytes.find("PLOVANE_"); at != std::string::npos; at = bytes.find("PLOVANE_", at + 1)) {
    size_t end = at + 8;
    while (end < bytes.size() && (std::isupper(static_cast<unsigned char>(bytes[end])) || bytes[end] == '_'))
      ++end;
    if (end > at + 8) names.insert(bytes.substr(at, end - at));
  }
  return names;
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
        "./usr/share/plovane/plovane.fi.html", "./usr/share/plovane/translations/plovane_fi.qm",
        "./usr/share/plovane/translations/plovane_en.qm", "./usr/share/applications/plovane.desktop",
        "./usr/share/icons/hicolor/scalable/apps/plovane.svg",
        "./usr/share/metainfo/fi.ruvio.plovane.metainfo.xml", "./usr/share/man/man1/plovane.1.gz",
        "./usr/share/doc/plovane/LICENSE", "./usr/share/doc/plovane/copyright",
        "./usr/share/doc/plovane/changelog.gz", "./etc/plovane/plovane.ini", "./etc/plovane/kini.ini"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(installed.count(file), 1u);
  }

  TempDir package;
  std::string output;
  const std::string deb = BuildPackage(package, output);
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
  ASSERT_EQ(RunProcess({"dpkg-deb", "-f", deb, "Depends"}, &fields), 0);
  for (const char* dependency :
       {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libqt6svg6", "curl", "xdg-utils"}) {
    SCOPED_TRACE(dependency);
    EXPECT_NE(fields.find(dependency), std::string::npos) << fields;
  }
  // The package's version is the one the program says it is.
  std::string version, says;
  ASSERT_EQ(RunProcess({"dpkg-deb", "-f", deb, "Version"}, &version), 0);
  ASSERT_EQ(RunProcess({Root() + "/usr/bin/plovane", "--version"}, &says), 0);
  EXPECT_EQ("plovane " + version, says);
  std::string conffiles;
  ASSERT_EQ(
      RunProcess({"sh", "-c", "dpkg-deb --ctrl-tarfile \"$1\" | tar -xO ./conffiles", "sh", deb}, &conffiles),
      0);
  EXPECT_EQ(conffiles, "/etc/plovane/kini.ini\n/etc/plovane/plovane.ini\n");
  EXPECT_TRUE(
      ReadBytes(Root() + "/usr/share/doc/plovane/LICENSE")
          .starts_with("                    GNU GENERAL PUBLIC LICENSE\n                       Version 3"));
}

// lintian --pedantic fails on its E: and W: tags (I: and P: are shown with a failure only);
// the desktop entry and the AppStream data are checked as the package holds them.
TEST_F(InstallTest, ThePackagePassesLintianAndTheDesktopValidators) {
  for (const auto& [program, package] : {std::pair{"lintian", "lintian"},
                                         {"desktop-file-validate", "desktop-file-utils"},
                                         {"appstreamcli", "appstream"}})
    ASSERT_EQ(Missing(program, package), "");
  TempDir package;
  std::string output;
  const std::string deb = BuildPackage(package, output);
  ASSERT_FALSE(deb.empty()) << output;

  // lintian says on stderr that it runs as root; what it says of the package is on stdout.
  std::string tags;
  const int lintian = RunProcess(
      {"sh", "-c", "lintian --pedantic --display-info \"$1\" 2>\"$2\"", "sh", deb, package / "lintian.err"},
      &tags);
  EXPECT_EQ(LinesStartingWith(tags, {"E:", "W:"}), "") << tags;
  EXPECT_EQ(lintian, 0) << tags << ReadBytes(package / "lintian.err");

  const std::string root = package / "root";
  ASSERT_EQ(RunProcess({"dpkg-deb", "-x", deb, root}, &output), 0) << output;
  EXPECT_EQ(RunProcess({"desktop-file-validate", root + "/usr/share/applications/plovane.desktop"}, &output),
            0)
      << output;
  EXPECT_EQ(output, "");
  // The tree, so that the AppStream data is also checked against the desktop entry it names.
  EXPECT_EQ(RunProcess({"appstreamcli", "validate-tree", "--pedantic", "--no-net", root}, &output), 0)
      << output;
  EXPECT_EQ(LinesStartingWith(output, {"E:", "W:"}), "") << output;
}

// The manual page is installed gzipped; it names every option that --help names and no other,
// and every PLOVANE_ variable that the program or a hand-in program reads.
TEST_F(InstallTest, TheManualPageListsTheOptionsOfHelpAndTheVariablesRead) {
  std::string roff;
  ASSERT_EQ(RunProcess({"gzip", "-dc", Root() + "/usr/share/man/man1/plovane.1.gz"}, &roff), 0) << roff;
  ASSERT_TRUE(roff.starts_with(".\\\"")) << roff.substr(0, 200);
  std::string help;
  ASSERT_EQ(RunProcess({Root() + "/usr/bin/plovane", "--help"}, &help), 0) << help;
  const std::set<std::string> options = OptionWords(help);
  EXPECT_TRUE(options.contains("--check") && options.contains("/u")) << help;
  EXPECT_EQ(OptionWords(RoffText(roff)), options);

  std::set<std::string> read;
  for (const char* program : {"bin/plovane", "lib/plovane/Plovane.bat", "lib/plovane/testaademo.bat",
                              "lib/plovane/plovane-handin.sh"})
    read.merge(PlovaneVariables(ReadBytes(Root() + "/usr/" + program)));
  // The compiler may build a short text such as "PLOVANE_SKIP_MISSING=1" from pieces, so the
  // program shows only its start: a name that begins another one found is that one.
  std::erase_if(read, [&read](const std::string& name) {
    auto next = read.upper_bound(name);
    return next != read.end() && next->starts_with(name);
  });
  EXPECT_TRUE(read.contains("PLOVANE_REGISTRY_DIR") && read.contains("PLOVANE_WWW_DIR"));
  const std::set<std::string> documented = PlovaneVariables(ManSection(roff, "ENVIRONMENT"));
  for (const std::string& name : read) EXPECT_TRUE(documented.contains(name)) << name;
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
  // In Finnish, with its translations and its Finnish page from the installed data folder.
  ASSERT_EQ(
      RunProcess({"env", "QT_QPA_PLATFORM=offscreen", "LANGUAGE=fi", Root() + "/usr/bin/plovane", "--help"},
                 &output),
      0);
  EXPECT_TRUE(output.starts_with("Käyttö: plovane")) << output;
  EXPECT_TRUE(output.ends_with("\nOhjesivu: " + Root() + "/usr/share/plovane/plovane.fi.html\n" +
                               "Palautusohjelmat (Plovane.bat, testaademo.bat): " + Root() +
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

  // The site's kini.ini sets up the store before anything is read: here it moves the site's
  // plovane.ini, so the list's name comes from the one it names.
  work.Write("moved.txt", "= Demo 4\r\na.txt = [T1:1] -\r\n");
  const std::string moved = work.Write("moved.ini", "[FormOptions-Params]\nEditFileName=moved.txt\n");
  const std::string kini = Root() + "/etc/plovane/kini.ini";
  const std::string shippedKini = ReadBytes(kini);
  ASSERT_NE(shippedKini.find("\n[IniReadOrderVars]\n"), std::string::npos) << shippedKini;
  {
    TempDir scratch;
    ASSERT_TRUE(fs::copy_file(scratch.Write("ini", shippedKini + "I=" + moved + ";\n"), kini,
                              fs::copy_options::overwrite_existing));
  }
  ASSERT_EQ(
      RunProcess({"sh", "-c", "cd \"$1\" && \"$2\" --check", "sh", work.Path(), Root() + "/usr/bin/plovane"},
                 &output),
      0)
      << output;
  EXPECT_TRUE(output.starts_with("List: moved.txt\nTitle: Demo 4\n")) << output;
  ASSERT_TRUE(
      fs::copy_file(work.Write("shipped-kini.ini", shippedKini), kini, fs::copy_options::overwrite_existing));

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
