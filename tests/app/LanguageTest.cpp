// The language the program speaks, run as the program itself: the desktop's language as the
// environment gives it, the option that overrides it, and what the command line prints for
// scripts, which is the same in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Runs the program without a display in folder, with only the given ones of the four locale
// variables set (and the other variables of environment); its stdout, and with messages its
// stderr too.
std::string RunProgram(const std::vector<std::string>& environment, const std::string& folder,
                       const std::vector<std::string>& args, int& status, bool messages = false) {
  std::vector<std::string> argv{
      "env",  "-u", "LANGUAGE", "-u", "LC_ALL",          "-u", "LC_MESSAGES",    "-u",
      "LANG", "-u", "DISPLAY",  "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  argv.insert(argv.end(), environment.begin(), environment.end());
  argv.insert(argv.end(), {"sh", "-c",
                           messages ? "cd \"$1\" || exit 99; shift; exec \"$@\" 2>&1"
                                    : "cd \"$1\" || exit 99; shift; exec \"$@\" 2>/dev/null",
                           "sh", folder, ProgramPath()});
  argv.insert(argv.end(), args.begin(), args.end());
  std::string output;
  status = RunProcess(argv, &output);
  return output;
}

TEST(LanguageTest, TheDesktopsLanguageOrTheStoredChoiceDecides) {
  const std::string english = "plovane: unknown option --bogus (see plovane --help)\n";
  const std::string finnish = "plovane: tuntematon valitsin --bogus (katso plovane --help)\n";
  struct {
    const char* name;
    std::vector<std::string> locale;
    const char* stored;  // the option, or null for none stored
    const std::string& said;
  } cases[] = {
      {"a Finnish desktop", {"LANG=fi_FI.UTF-8"}, nullptr, finnish},
      {"an English desktop", {"LANG=en_US.UTF-8"}, nullptr, english},
      {"another language", {"LANG=de_DE.UTF-8"}, nullptr, english},
      {"the C locale", {"LANG=C"}, nullptr, english},
      {"no locale at all", {}, nullptr, english},
      {"LC_ALL before LANG", {"LC_ALL=fi_FI.UTF-8", "LANG=en_US.UTF-8"}, nullptr, finnish},
      {"LC_MESSAGES before LANG", {"LC_MESSAGES=fi_FI.UTF-8", "LANG=en_US.UTF-8"}, nullptr, finnish},
      {"LANGUAGE before them all", {"LANGUAGE=fi:en", "LC_ALL=en_US.UTF-8"}, nullptr, finnish},
      {"the first of LANGUAGE that the program speaks",
       {"LANGUAGE=sv:fi:en", "LANG=sv_SE.UTF-8"},
       nullptr,
       finnish},
      {"Automatic follows the desktop", {"LANG=fi_FI.UTF-8"}, "", finnish},
      {"English chosen on a Finnish desktop", {"LANG=fi_FI.UTF-8"}, "en", english},
      {"Suomi chosen on an English desktop", {"LANG=en_US.UTF-8"}, "fi", finnish},
      {"a stored value that names no language", {"LANG=fi_FI.UTF-8"}, "sv", finnish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> env = c.locale;
    env.push_back("PLOVANE_REGISTRY_DIR=" + dir.MakeFolder("registry"));
    if (c.stored)
      dir.Write("registry/HKEY_CURRENT_USER/software/ruvio/plovane.ini",
                std::string("[FormOptions-Params]\r\nEditLanguage=") + c.stored + "\r\n");
    int status = 0;
    EXPECT_EQ(RunProgram(env, dir.MakeFolder("work"), {"--bogus"}, status, true), c.said);
    EXPECT_EQ(status, 2);
  }
}

// What a script reads (stdout and the exit status) and the index that --make-index writes are
// the same bytes in English and in Finnish; only the messages on stderr are in the user's
// language.
TEST(LanguageTest, WhatScriptsReadIsTheSameInEitherLanguage) {
  const std::vector<std::vector<std::string>> calls = {{"--check"},
                                                       {"--files"},
                                                       {"--files", "--null"},
                                                       {"--demo-text"},
                                                       {"--html"},
                                                       {"--check", "missing.txt"},
                                                       // The second run finds the index the first one wrote.
                                                       {"--make-index", "class"},
                                                       {"--make-index", "class"}};
  std::map<std::string, std::string> seen;
  // The same folder for each language: the index's digest covers its path.
  TempDir dir;
  const std::string work = dir / "work";
  for (const std::string language : {"LANG=en_US.UTF-8", "LANG=fi_FI.UTF-8"}) {
    SCOPED_TRACE(language);
    std::filesystem::remove_all(work);
    dir.Write("work/files.txt",
              "= Demo 3\r\na.txt = [T1:2] - done\r\ngone.txt = [T2:1] -\r\nb.txt = [3:1] -\r\n");
    dir.Write("work/a.txt", "");
    dir.Write("work/b.txt", "");
    dir.Write("work/class/aa/files.txt", "= Demo 3\r\nx.txt = [T1:1.5] -\r\n");
    dir.Write("work/class/aa/name.txt", "Aalto Anna\n");
    dir.MakeFolder("work/class/bb/files.txt");
    std::string all;
    for (const std::vector<std::string>& call : calls) {
      int status = 0;
      const std::string out = RunProgram({language}, work, call, status);
      all += std::to_string(status) + " " + out + "\n";
    }
    all += ReadBytes(work + "/class/index.html");
    seen[language] = all;
  }
  EXPECT_EQ(seen["LANG=fi_FI.UTF-8"], seen["LANG=en_US.UTF-8"]);
  EXPECT_NE(seen["LANG=en_US.UTF-8"].find("Missing: gone.txt"), std::string::npos)
      << seen["LANG=en_US.UTF-8"];
  EXPECT_NE(seen["LANG=en_US.UTF-8"].find("Aalto Anna</a>"), std::string::npos) << seen["LANG=en_US.UTF-8"];
}

}  // namespace
