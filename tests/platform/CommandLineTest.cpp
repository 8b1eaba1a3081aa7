// Splitting command lines, finding the program and starting it, with real programs (small
// shell scripts) in temporary folders, and the program's own folders installed and in a build.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/InstallFolders.h"
#include "platform/ProgramFile.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/TempDir.h"

namespace {

// Writes an executable script.
std::string Script(const TempDir& dir, const std::string& name, const std::string& body) {
  const std::string path = dir.Write(name, "#!/bin/sh\n" + body);
  // The mode is set after the write, so the umask has no say in it, and the x bit is what lets the
  // lookup take the file as a program.
  chmod(path.c_str(), 0755);
  return path;
}

// Points the program file at <root>/bin/plovane for one test.
class ProgramFileGuard {
 public:
  explicit ProgramFileGuard(const std::string& path) { SetProgramFile(path); }
  // The path outlives the guard unless it is cleared here. It is reset to empty, not to an earlier
  // value, so guards must not be nested.
  ~ProgramFileGuard() { SetProgramFile(""); }
  ProgramFileGuard(const ProgramFileGuard&) = delete;
  ProgramFileGuard& operator=(const ProgramFileGuard&) = delete;
};

// Runs a command line to its end. A failed start is recorded with its reason and gives null.
// ASSERT cannot be used in a function that returns a value, so callers assert the result before
// they use it.
std::unique_ptr<TStartedCommand> StartAndWait(const std::string& line, const std::string& folder) {
  std::string error;
  auto command = TStartedCommand::Start(line, folder, error);
  EXPECT_TRUE(command) << error;
  if (command) command->Wait();
  return command;
}

TEST(CommandLineTest, SplitsAtBlanksAndGroupsQuotes) {
  // Only double quotes group, and they may open and close inside a word: "a b"c" d" is one word, a
  // bc d. An empty pair still makes a word, and an open quote runs to the end of the line. Single
  // quotes and shell characters are plain text.
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"Plovane.bat ohj demo1 ", {"Plovane.bat", "ohj", "demo1"}},
      {"testaademo.bat u  1 x", {"testaademo.bat", "u", "1", "x"}},
      {"a \"b c\" d", {"a", "b c", "d"}},
      {"a \"\" d", {"a", "", "d"}},
      {"\"a b\"c\" d\"", {"a bc d"}},
      {"a \"open to the end", {"a", "open to the end"}},
      {"a;b | c $(d) 'e f'", {"a;b", "|", "c", "$(d)", "'e", "f'"}},
      {"tab\there", {"tab", "here"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandLine(c.line), c.words);
  }
}

TEST(CommandLineTest, LooksInTheWorkingFolderThenPathThenTheLibraryFolder) {
  TempDir dir;
  dir.MakeFolder("root/bin");
  dir.Write("root/bin/plovane", "");
  const ProgramFileGuard program(dir / "root/bin/plovane");
  const std::string work = dir.MakeFolder("work");
  const std::string onPath = dir.MakeFolder("path");
  // This folder has to exist before the check below: lib/plovane beside bin makes it the library
  // folder, where otherwise bin itself would be.
  const std::string library = dir.MakeFolder("root/lib/plovane");
  // The first entry names a folder that does not exist, which the search must get past. /usr/bin
  // stands before /bin, which decides the path expected for sh.
  const EnvGuard path("PATH", dir / "empty:" + onPath + ":/usr/bin:/bin");
  ASSERT_EQ(ProgramLibraryFolder(), library);

  // Each name lies in the places whose order it proves: "both" in the working folder and on PATH,
  // "onpath" on PATH and in the library folder, "inlibrary" in the last one alone.
  Script(dir, "work/both", "");
  Script(dir, "path/both", "");
  Script(dir, "path/onpath", "");
  Script(dir, "root/lib/plovane/onpath", "");
  Script(dir, "root/lib/plovane/inlibrary", "");
  dir.Write("work/plain", "not executable");
  dir.Write("root/lib/plovane/plain", "#!/bin/sh\n");
  chmod((dir / "root/lib/plovane/plain").c_str(), 0755);
  // Also makes work/sub, a folder whose bare name must not be taken for a program.
  Script(dir, "work/sub/tool", "");

  const struct {
    const char* name;
    std::string found;
  } cases[] = {
      {"both", work + "/both"},
      {"onpath", onPath + "/onpath"},
      {"inlibrary", library + "/inlibrary"},
      {"plain", library + "/plain"},  // a file without the x bit is passed over
      {"sh", "/usr/bin/sh"},
      {"sub/tool", work + "/sub/tool"},
      {"./both", work + "/both"},
      {"missing", ""},
      {"sub", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindProgram(c.name, work), c.found);
  }
}

TEST(CommandLineTest, StartsWithSeparateWordsInTheWorkingFolderAndKeepsOutputAndStatus) {
  TempDir dir;
  const std::string work = dir.MakeFolder("work folder");
  // The script shows all that it was given: its folder, each argument in brackets, stderr, and
  // whether there is input. "no input" appears because read meets the end of its input at once.
  Script(dir, "work folder/record",
         "pwd\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\necho to stderr >&2\nread line || echo "
         "no input\nexit 3\n");
  // No shell sees this line, so $(id) and |x arrive as written. The two single quotes arrive as
  // two characters, the two double quotes as an empty argument.
  const auto command = StartAndWait("record ohj \"two words\" a;b $(id) '' \"\" |x", work);
  ASSERT_TRUE(command);
  EXPECT_TRUE(command->Finished());
  EXPECT_EQ(command->ExitStatus(), 3);
  EXPECT_FALSE(command->Succeeded());
  EXPECT_EQ(command->Output(),
            work + "\n[ohj]\n[two words]\n[a;b]\n[$(id)]\n['']\n[]\n[|x]\nto stderr\nno input\n");
  EXPECT_EQ(command->LastLines(2), "to stderr\nno input\n");
  EXPECT_EQ(command->ProgramName(), "record");
}

// The bytes the output file of a started command takes in memory; -1 when none is open.
long long OutputFileBytes() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // The link of an open descriptor names its file, with " (deleted)" added once the name is
    // gone, hence a search within the text. A link that cannot be read gives an empty path and is
    // passed over.
    if (std::filesystem::read_symlink(entry.path(), error).string().find("plovane-command-output") ==
        std::string::npos)
      continue;
    struct stat st {};
    // stat follows the /proc link to the open file itself, even without a name. st_blocks counts
    // allocated units of 512 bytes, so space given back is left out, whereas st_size would still
    // include it.
    if (stat(entry.path().c_str(), &st) == 0) return static_cast<long long>(st.st_blocks) * 512;
  }
  return -1;
}

// A program that prints without end never fills memory: the output keeps its last part, and
// what was read is given back, while the program runs and after it ended.
TEST(CommandLineTest, KeepsOnlyTheEndOfAHugeOutput) {
  TempDir dir;
  // 200,000,000 x characters come first on a line of their own, then 1, 2 and 3. With "run" the
  // script then sleeps, so the checks meet a living program; otherwise it exits.
  Script(dir, "flood",
         "head -c 200000000 /dev/zero | tr '\\0' x\necho\nseq 1 3\n[ \"$1\" = run ] && sleep 30\nexit 4\n");
  for (const char* how : {"ended", "run"}) {
    SCOPED_TRACE(how);
    std::string error;
    const auto command = TStartedCommand::Start(std::string("./flood ") + how, dir.Path(), error);
    ASSERT_TRUE(command) << error;
    while (!command->Poll() && command->Output().find("3\n") == std::string::npos) usleep(20000);
    EXPECT_LE(command->Output().size(), TStartedCommand::kKeptOutput);
    // The lower bound catches trimming that throws away too much, which the upper bound alone
    // would let pass.
    EXPECT_GE(command->Output().size(), TStartedCommand::kKeptOutput / 2);
    EXPECT_EQ(command->LastLines(3), "1\n2\n3\n");
    // Without this check, the -1 for "no file found" would satisfy the limit of 8 MiB below.
    EXPECT_GE(OutputFileBytes(), 0);
    EXPECT_LT(OutputFileBytes(), 8 << 20);
    // The negative number signals the whole process group, so the script's sleep ends too. Without
    // it, Wait would last until the 30 seconds are over.
    if (!command->Finished()) kill(-command->Pid(), SIGKILL);
    command->Wait();
  }
}

TEST(CommandLineTest, DoesNotWaitForTheProgram) {
  TempDir dir;
  const std::string fifo = dir / "go";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Script(dir, "waiter", "echo started\nread word < go\necho \"got $word\"\n");
  std::string error;
  const auto command = TStartedCommand::Start("./waiter", dir.Path(), error);
  ASSERT_TRUE(command) << error;
  // The program blocks until the fifo is written, so it is still running here.
  EXPECT_FALSE(command->Poll());
  EXPECT_FALSE(command->Finished());
  {
    // Opening a fifo for writing blocks until a reader opens it, so this line meets the script at
    // its read. It must come before Wait, which would otherwise never return.
    FILE* go = std::fopen(fifo.c_str(), "w");
    ASSERT_TRUE(go);
    std::fputs("yes\n", go);
    std::fclose(go);
  }
  command->Wait();
  EXPECT_TRUE(command->Succeeded());
  EXPECT_EQ(command->Output(), "started\ngot yes\n");
}

TEST(CommandLineTest, RunsInASessionOfItsOwnSoTheTerminalsSignalsMissIt) {
  TempDir dir;
  // The sixth field of the stat line is the session id. Cutting at blanks works because the
  // script's name, which stands in the second field, has none.
  Script(dir, "session", "cut -d' ' -f6 /proc/$$/stat\n");
  const auto command = StartAndWait("./session", dir.Path());
  ASSERT_TRUE(command);
  // A session has the process id of its leader, so equal numbers show that the program leads its
  // own session.
  EXPECT_EQ(command->Output(), std::to_string(command->Pid()) + "\n");
  EXPECT_NE(command->Pid(), getsid(0));
}

// Variables given to the start are in the program's environment, each once and in place of
// one of that name; the rest of the environment stays.
TEST(CommandLineTest, PutsTheGivenVariablesIntoTheProgramsEnvironment) {
  TempDir dir;
  const EnvGuard kept("PLOVANE_TEST_KEPT", "kept");
  const EnvGuard replaced("PLOVANE_TEST_REPLACED", "old");
  // Sorting makes the result independent of the order in the environment. A variable passed twice
  // would show as an extra line.
  Script(dir, "environment", "env | grep '^PLOVANE_TEST_' | sort\n");
  std::string error;
  // This start takes the words already split. In PLOVANE_TEST_NEW=a=b only the first "=" ends the
  // name, so the value is a=b.
  const auto command = TStartedCommand::Start({"./environment"}, dir.Path(), error,
                                              {"PLOVANE_TEST_NEW=a=b", "PLOVANE_TEST_REPLACED=new"});
  ASSERT_TRUE(command) << error;
  command->Wait();
  EXPECT_EQ(command->Output(), "PLOVANE_TEST_KEPT=kept\nPLOVANE_TEST_NEW=a=b\nPLOVANE_TEST_REPLACED=new\n");
}

TEST(CommandLineTest, KeepsTheSignalThatEndedTheProgramAndRunsScriptsWithoutAHashBangLine) {
  TempDir dir;
  Script(dir, "killed", "kill -9 $$\n");
  // The kernel refuses to execute a text file without a "#!" line, so this one runs only if it is
  // handed to a shell, with its argument kept.
  const std::string plain = dir.Write("plain", "echo plain shell script \"$1\"\n");
  chmod(plain.c_str(), 0755);
  const auto killed = StartAndWait("./killed", dir.Path());
  ASSERT_TRUE(killed);
  // A death by signal is reported as shells do it, 128 plus the signal's number: 137 for SIGKILL.
  EXPECT_EQ(killed->ExitStatus(), 128 + 9);
  const auto script = StartAndWait("./plain arg", dir.Path());
  ASSERT_TRUE(script);
  EXPECT_EQ(script->Output(), "plain shell script arg\n");
  EXPECT_TRUE(script->Succeeded());
}

TEST(CommandLineTest, AProgramThatCannotStartIsNamedWithTheReason) {
  TempDir dir;
  // There is no lib/plovane beside bin here, so the last place searched, and named in the message,
  // is bin itself.
  dir.Write("bin/plovane", "");
  const ProgramFileGuard program(dir / "bin/plovane");
  const EnvGuard path("PATH", dir / "nothing");
  dir.Write("readonly", "#!/bin/sh\n");
  Script(dir, "badinterpreter", "");
  // The file is there, but its interpreter is not. The system reports that as ENOENT, the same
  // text as for a missing file.
  dir.Write("badinterpreter", "#!/no/such/interpreter\n");
  dir.MakeFolder("folder");
  // A bare name that is nowhere lists the places searched, while a name with a slash is reported
  // as that one file. The last case shows that a missing working folder is reported ahead of a
  // missing program.
  const struct {
    const char* line;
    std::string folder;
    std::string error;
  } cases[] = {
      {"Plovane.bat ohj demo1", dir.Path(),
       "Can not start \"Plovane.bat\": no such program in the working folder, on PATH or in " + dir / "bin"},
      {"readonly", dir.Path(), "Can not start \"readonly\": " + dir / "readonly" + " is not executable"},
      {"./badinterpreter", dir.Path(), "Can not start \"./badinterpreter\": No such file or directory"},
      {"./folder", dir.Path(), "Can not start \"./folder\": " + dir / "folder" + " is a folder"},
      {"./gone x", dir.Path(), "Can not start \"./gone\": no such file"},
      {"  ", dir.Path(), "Nothing to start: the command line is empty"},
      {"x", dir / "gone", "Can not start \"x\": the working folder " + dir / "gone" + " does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    EXPECT_FALSE(TStartedCommand::Start(c.line, c.folder, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLineTest, TheProgramsFoldersInstalledAndInABuild) {
  TempDir dir;
  // Only folders are made, not the program files: the answers follow from the program's path and
  // from whether lib/plovane exists beside its bin folder.
  dir.MakeFolder("usr/lib/plovane");
  dir.MakeFolder("opt/bin");
  dir.MakeFolder("opt/lib/plovane");
  dir.MakeFolder("build/bin");
  // Under usr the site folder is etc beside usr, not inside it; under another prefix such as opt
  // it is the prefix's own etc. In a build all three are the program's folder.
  const struct {
    std::string program;
    bool installed;
    std::string library, data, site;
  } cases[] = {
      {dir / "usr/bin/plovane", true, dir / "usr/lib/plovane", dir / "usr/share/plovane",
       dir / "etc/plovane"},
      {dir / "opt/bin/plovane", true, dir / "opt/lib/plovane", dir / "opt/share/plovane",
       dir / "opt/etc/plovane"},
      // A bin folder without lib/plovane beside it is a build folder.
      {dir / "build/bin/plovane", false, dir / "build/bin", dir / "build/bin", dir / "build/bin"},
      {dir / "build/plovane", false, dir / "build", dir / "build", dir / "build"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    // Made inside the loop, so each case clears its path before the next one sets its own.
    const ProgramFileGuard program(c.program);
    EXPECT_EQ(RunsInstalled(), c.installed);
    EXPECT_EQ(ProgramLibraryFolder(), c.library);
    EXPECT_EQ(ProgramDataFolder(), c.data);
    EXPECT_EQ(ProgramSiteFolder(), c.site);
  }
}

}  // namespace
