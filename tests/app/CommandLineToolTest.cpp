// The command line for scripts, run as real processes of the built program in temporary
// folders without a display: exact stdout, stderr and exit status for a table of lists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

// Starts with "=" like a title line, yet the expected titles come from the line between two of
// these.
const std::string kSeparator = "=----------------------------------------\r\n";

// In the first row 2 + 1.5 points give "Total: 3.50", with two decimals, while the line of a file
// prints its points in short form. A missing file's points still count: 2 + 1 gives 3.00. A task
// without its letter, as in [2:1.5], leaves 0 points, so that total stays at 2.00. A name listed
// twice, as "my answer.txt" is, comes out of --files once.
TEST(CommandLineToolTest, ReadsListsWithoutAWindow) {
  const struct {
    const char* name;
    // Contents are raw bytes. One with zero bytes needs the s suffix, as a plain literal would end
    // at the first of them, and "\0001" is a zero byte followed by the digit 1. Some files are
    // decoys: "a" beside the UTF-16 list and "a.txt" beside "a.txt\0.bak" would be found if a name
    // were cut at its zero byte.
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    // Without a list name the run reads files.txt in its folder, or the list that plovane.ini
    // there names as EditFileName.
    std::vector<std::string> args;
    // In this table 0 means that the list was read and no listed file is missing, 1 that one is
    // missing or is a folder, and 2 that the list cannot be read or the arguments are refused.
    int status;
    std::string out, err;
  } cases[] = {
      {"valid",
       {{"files.txt",
         kSeparator + "= Demo 3\r\n" + kSeparator + "t1/a.txt = [T1:2] - works\r\nb.txt = [T2:1.5] -\r\n"},
        {"t1/a.txt", "a"},
        {"b.txt", "b"}},
       {"--check"},
       0,
       "List: files.txt\nTitle: Demo 3\nt1/a.txt\t1\t2\nb.txt\t2\t1.5\nTotal: 3.50\n",
       ""},
      {"missing files",
       {{"files.txt", "= Demo 1\r\nt1/a.txt = [T1:2] -\r\ngone.txt = [T2:1] -\r\nt3/gone.txt =\r\n"},
        {"t1/a.txt", "a"}},
       {"--check"},
       1,
       "List: files.txt\nTitle: Demo 1\nt1/a.txt\t1\t2\ngone.txt\t2\t1\nt3/gone.txt\t\t0\nMissing: gone.txt\n"
       "Missing: t3/gone.txt\nTotal: 3.00\n",
       ""},
      {"a listed folder is no answer file",
       {{"files.txt", "sub = [T1:1] -\r\n"}, {"sub/x", ""}},
       {"--files"},
       1,
       "sub\n",
       ""},
      {"no list", {}, {"--check"}, 2, "", "plovane: cannot read \"files.txt\": No such file or directory\n"},
      {"list is a folder holding no list",
       {{"sub/other.txt", ""}},
       {"--check", "sub"},
       2,
       "",
       "plovane: cannot read \"sub/files.txt\": No such file or directory\n"},
      {"empty list", {{"files.txt", ""}}, {"--check"}, 0, "List: files.txt\nTitle: \nTotal: 0.00\n", ""},
      {"HT list has no demo text",
       {{"files.txt", kSeparator + "= HT\r\n" + kSeparator + "=\r\n"}},
       {"--check"},
       0,
       "List: files.txt\nTitle: HT\nTotal: 0.00\n",
       ""},
      {"Windows-1252 list",
       {{"files.txt", "= P\xe4\xe4te 12\r\nteht\xe4v\xe4.txt = [T1:2] - hyv\xe4\r\n"}, {"tehtävä.txt", "x"}},
       {"--check"},
       0,
       "List: files.txt\nTitle: Pääte 12\ntehtävä.txt\t1\t2\nTotal: 2.00\n",
       ""},
      {"Windows-1252 demo text",
       {{"files.txt", "= P\xe4\xe4te 12\r\n"}},
       {"--demo-text"},
       0,
       "paate12\n",
       ""},
      {"blanks, quotes and a leading dash, NUL-separated",
       {{"files.txt",
         "= Demo 2\r\nmy answer.txt = [T1:1] -\r\n\"quoted\".txt = [T2:1] -\r\n-rf.txt = [T3:1] -\r\nmy "
         "answer.txt =\r\n"},
        {"my answer.txt", ""},
        {"\"quoted\".txt", ""},
        {"-rf.txt", ""}},
       {"--files", "--null"},
       0,
       "my answer.txt\0\"quoted\".txt\0-rf.txt\0"s,
       ""},
      {"a UTF-16 list is read as the window reads it, its zero bytes ending no name",
       {{"files.txt", "\xff\xfe=\0 \0D\0e\0m\0o\0 \0001\0\r\0\n\0a\0.\0t\0x\0t\0\r\0\n\0"s},
        {"a", ""},
        {"t", ""}},
       {"--files", "--null"},
       1,
       "a.txt\0"s,
       ""},
      {"a NUL byte in a name would name another file",
       {{"files.txt", "= Demo 1\r\na.txt\0.bak = [T1:1] -\r\n"s}, {"a.txt", ""}},
       {"--check"},
       2,
       "",
       "plovane: cannot read \"files.txt\": not a text file\n"},
      {"a task without its letter is read as a comment, and said so",
       {{"files.txt", "= Demo 1\r\na.txt = [T1:2] -\r\nb.txt = [2:1.5] - works\r\nc.txt = [t 3 : 1] -\r\n"},
        {"a.txt", ""},
        {"b.txt", ""},
        {"c.txt", ""}},
       {"--check"},
       0,
       "List: files.txt\nTitle: Demo 1\na.txt\t1\t2\nb.txt\t\t0\nc.txt\t\t0\nTotal: 2.00\n",
       "plovane: line 3: \"[2:1.5]\" is read as a comment; a task is written [T2:1.5]\n"
       "plovane: line 4: \"[t 3 : 1]\" is read as a comment; a task is written [T3:1]\n"},
      {"line breaks of every kind",
       {{"files.txt", "= Demo 4\na.txt = [T1:1] -\rb.txt = [T2:2] -\r\nc.txt = [T3:3] -"},
        {"a.txt", ""},
        {"b.txt", ""},
        {"c.txt", ""}},
       {"--files"},
       0,
       "a.txt\nb.txt\nc.txt\n",
       ""},
      {"a list named by path, and -- before a name like an option",
       {{"--odd.txt", "= Demo 5\r\n"}},
       {"--demo-text", "--", "--odd.txt"},
       0,
       "demo5\n",
       ""},
      {"the configured list name",
       {{"plovane.ini", "[FormOptions-Params]\nEditFileName=demot.txt\n"},
        {"demot.txt", "= Demo 7\r\nx.txt = [T1:1] -\r\n"},
        {"x.txt", ""}},
       {"--files"},
       0,
       "x.txt\n",
       ""},
      {"unknown option", {}, {"--chek"}, 2, "", "plovane: unknown option --chek (see plovane --help)\n"},
      {"unknown option after a known one",
       {},
       {"--files", "--nul"},
       2,
       "",
       "plovane: unknown option --nul for --files (see plovane --help)\n"},
      {"two lists",
       {},
       {"--check", "a", "b"},
       2,
       "",
       "plovane: --check reads one list, not 2 (see plovane --help)\n"},
      {"--version", {}, {"--version"}, 0, "plovane 0.2.0\n", ""},
      {"--version with an argument",
       {},
       {"--version", "x"},
       2,
       "",
       "plovane: --version takes no arguments (see plovane --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so that a plovane.ini or a list from one row cannot serve the next,
    // such as a row that expects no list at all.
    TempDir dir;
    for (const auto& [name, content] : c.files) dir.Write(name, content);
    const TRun run = RunIn(dir.Path(), c.args);
    EXPECT_EQ(run.status, c.status);
    // Some outputs hold zero bytes or must match UTF-8 byte for byte, so both sides are compared
    // through HexBytes; the plain output is added for reading.
    EXPECT_EQ(HexBytes(run.out), HexBytes(c.out)) << run.out;
    EXPECT_EQ(run.err, c.err);
  }
}

// Status 1 with the display message shows that the arguments got past the option check, as a
// refused option ends with 2. Qt's own options, such as -style with its value, pass as well, also
// in front of /u.
TEST(CommandLineToolTest, TheWindowsOwnArgumentsStillOpenTheWindow) {
  // Without a display the window says so; none of these is taken for an option.
  TempDir dir;
  dir.MakeFolder("folder");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"folder"},
                                             {"/p"},
                                             {"/u", "index.html"},
                                             {"folder", "--check"},
                                             {"-"},
                                             {"-reverse"},
                                             {"-style", "fusion", "-widgetcount", "/u", "index.html"}}) {
    SCOPED_TRACE(args.empty() ? "none" : args[0]);
    const TRun run = RunIn(dir.Path(), args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
  }
}

// The short options of every program: -h, -v and -V answer without a window, and any other
// option of one dash is refused as an unknown long one is, also after Qt's own options.
TEST(CommandLineToolTest, OptionsOfOneDash) {
  TempDir dir;
  const std::string help = RunIn(dir.Path(), {"--help"}).out;
  const std::string unknown = "plovane: unknown option -x (see plovane --help)\n";
  const struct {
    // The message names the option at fault, not the first argument: after Qt's -reverse it is -x.
    // For -h with an argument it names the long form, --help.
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"-h"}, 0, help, ""},
      {{"-v"}, 0, "plovane 0.2.0\n", ""},
      {{"-V"}, 0, "plovane 0.2.0\n", ""},
      {{"-x"}, 2, "", unknown},
      {{"-reverse", "-x"}, 2, "", unknown},
      {{"-check"}, 2, "", "plovane: unknown option -check (see plovane --help)\n"},
      {{"-h", "x"}, 2, "", "plovane: --help takes no arguments (see plovane --help)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const TRun run = RunIn(dir.Path(), c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // A platform named to Qt is Qt's to open, even with no display in the environment.
  const TRun run = RunIn(dir.Path(), {"-platform", "nosuch"});
  // Status 1, like a missing display, not the 2 of a refused option. Between its start and the
  // platform's name the message is left open.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("plovane: cannot open the display ")) << run.err;
  EXPECT_NE(run.err.find("nosuch"), std::string::npos) << run.err;
}

TEST(CommandLineToolTest, HelpNamesTheHelpPageAndTheHandInPrograms) {
  TempDir dir;
  const TRun run = RunIn(dir.Path(), {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: plovane [FOLDER | /p | /u [INDEX]]\n")) << run.out;
  // The help prints full paths, so the expected text has to be built from where the program lies:
  // its path up to the last slash.
  const std::string build = ProgramPath().substr(0, ProgramPath().rfind('/'));
  // Only the first line and the last two are fixed, so options can be added to the help in between
  // without a change here.
  EXPECT_TRUE(run.out.ends_with("\nThe help page: " + build +
                                "/plovane.html\nThe hand-in programs (Plovane.bat, "
                                "testaademo.bat): " +
                                build + "\n"))
      << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(CommandLineToolTest, TheHtmlPageLinksEveryFileAndEscapesText) {
  TempDir dir;
  // One name that needs both escapes: in the link "&", blank, "<" and ">" become %26, %20, %3C and
  // %3E, while the visible text uses HTML entities. gone.txt is listed but not written, to get the
  // "(missing)" mark.
  dir.Write("files.txt", "= Demo 1\r\na&b <1>.txt = [T1:2] - \"fine\" & done\r\ngone.txt = [T2:1] -\r\n");
  dir.Write("a&b <1>.txt", "");
  const TRun run = RunIn(dir.Path(), {"--html"});
  EXPECT_EQ(run.status, 0);
  // dir.Path() goes into the expected link as it is, so the temporary path itself must hold no
  // character that would be percent-encoded.
  EXPECT_NE(
      run.out.find(
          "<tr><td><a href=\"file://" + dir.Path() +
          "/a%26b%20%3C1%3E.txt\">a&amp;b &lt;1&gt;.txt</a></td><td>1</td><td>2</td><td>&quot;fine&quot; "
          "&amp; done</td></tr>\n"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("gone.txt</a> (missing)</td>"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("<th colspan=\"2\">Total</th><th>3.00</th>"), std::string::npos) << run.out;
}

// In one folder, in turn: each run sees what the runs before it wrote.
TEST(CommandLineToolTest, MakeIndexWritesOnlyWhatItMayReplace) {
  TempDir dir;
  // The comma in 1,5 is a decimal point here: 1.5 + 2 gives the 3.5 expected for tb. tb is created
  // before ta, yet the index must list ta first.
  dir.Write("class/tb/files.txt", "= Demo 1\r\nb.txt = [T1:1,5] -\r\nc.txt = [T2:2] -\r\n");
  dir.Write("class/ta/files.txt", "a.txt = [T1:3] -\r\n");
  dir.Write("class/ta/name.txt", "Anna Aalto\r\n");
  // Holds no files.txt, so it must not be counted: the runs report 2 students.
  dir.MakeFolder("class/nolist");
  // Built like a line of the index itself, so a link to a student's folder must not be enough to
  // take the page for the program's own work.
  const std::string hand = "1 <a href=\"ta/\">By Hand</a> = 9<br>\r\n";
  dir.Write("class/hand.html", hand);
  const std::string lines =
      "1 <a href=\"ta/\">Anna Aalto</a> = 3<br>\r\n2 <a href=\"tb/\">tb</a> = 3.5<br>\r\n";
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string out, err;
    std::string file, lines;  // a file that then holds these lines
  } cases[] = {
      {"a new index",
       {"--make-index", "class"},
       0,
       "Index: \"class/index.html\" (2 students)\n",
       "",
       "class/index.html",
       lines},
      {"its own index again",
       {"--make-index", "class"},
       0,
       "Index: \"class/index.html\" (2 students)\n",
       "",
       "class/index.html",
       lines},
      {"a hand-written index is kept",
       {"--make-index", "class", "class/hand.html"},
       2,
       "",
       "plovane: \"class/hand.html\" was not written by --make-index; kept (--force replaces it)\n",
       "class/hand.html",
       hand},
      {"--force replaces it",
       {"--make-index", "--force", "class", "class/hand.html"},
       0,
       "Index: \"class/hand.html\" (2 students)\n",
       "",
       "class/hand.html",
       lines},
      {"an index outside the folder",
       {"--make-index", "class", "index.html"},
       2,
       "",
       "plovane: the index must lie in \"class\", where the user list looks for the students' folders\n",
       "",
       ""},
      {"no folder",
       {"--make-index", "none"},
       2,
       "",
       "plovane: cannot read the folder \"none\": No such file or directory\n",
       "",
       ""},
      {"no FOLDER",
       {"--make-index"},
       2,
       "",
       "plovane: --make-index takes FOLDER and at most OUT (see plovane --help)\n",
       "",
       ""},
  };
  // The order of the rows matters: the second run meets the index the first one wrote, and --force
  // needs the hand-written page that the run before it kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRun run = RunIn(dir.Path(), c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    if (!c.file.empty()) {
      EXPECT_NE(ReadBytes(dir / c.file).find(c.lines), std::string::npos) << ReadBytes(dir / c.file);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "index.html"));

  // A list that cannot be read: the index is written, with 0 points, and the status says so.
  dir.MakeFolder("class/tc");
  // A FIFO exists but opening it for reading waits for a writer, so the run would hang if the
  // program did not look at the file type first. Unlike a file without read permission, it also
  // serves when the tests run as root.
  ASSERT_EQ(mkfifo((dir / "class/tc/files.txt").c_str(), 0644), 0);
  const TRun run = RunIn(dir.Path(), {"--make-index", "class"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Index: \"class/index.html\" (3 students)\n");
  EXPECT_EQ(run.err, "plovane: cannot read \"class/tc/files.txt\": not a regular file (0 points written)\n");
  EXPECT_NE(ReadBytes(dir / "class/index.html").find("3 <a href=\"tc/\">tc</a> = 0<br>"), std::string::npos);
}

// The weekly run for fresh points keeps the groups the teacher added to the page; a page
// changed in more than that is kept until --force, which keeps the groups all the same.
TEST(CommandLineToolTest, MakeIndexRunAgainKeepsTheGroupsAddedByHand) {
  TempDir dir;
  dir.Write("class/ta/files.txt", "a.txt = [T1:3] -\r\n");
  dir.Write("class/tb/files.txt", "b.txt = [T1:2] -\r\n");
  ASSERT_EQ(RunIn(dir.Path(), {"--make-index", "class"}).status, 0);
  const std::string index = dir / "class/index.html";
  std::string page = ReadBytes(index);
  for (const auto& [link, group] :
       {std::pair{"<a href=\"ta/\"", " ryhma=ti"}, {"<a href=\"tb/\"", " ryhma=tu"}}) {
    ASSERT_NE(page.find(link), std::string::npos) << page;
    page.insert(page.find(link) + std::string(link).size(), group);
  }
  dir.Write("class/index.html", page);
  // ta rises from 3 to 4 points, so the next run has to rewrite the page; with the same points a
  // program that left the page alone would pass as well.
  dir.Write("class/ta/files.txt", "a.txt = [T1:3] -\r\nb.txt = [T2:1] -\r\n");
  const std::string grouped =
      "1 <a href=\"ta/\" ryhma=ti>ta</a> = 4<br>\r\n2 <a href=\"tb/\" ryhma=tu>tb</a> = 2<br>";

  TRun run = RunIn(dir.Path(), {"--make-index", "class"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadBytes(index).find(grouped), std::string::npos) << ReadBytes(index);

  std::string noted = ReadBytes(index);
  noted.insert(noted.find("</h1>") + 5, "\r\n<p>Exam on Friday</p>");
  dir.Write("class/index.html", noted);
  run = RunIn(dir.Path(), {"--make-index", "class"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(
      run.err,
      "plovane: \"class/index.html\" was changed since --make-index wrote it, in more than the attributes of "
      "the students' links; kept (--force replaces it)\n");
  EXPECT_EQ(ReadBytes(index), noted);
  run = RunIn(dir.Path(), {"--make-index", "--force", "class"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadBytes(index).find(grouped), std::string::npos) << ReadBytes(index);
  EXPECT_EQ(ReadBytes(index).find("Exam"), std::string::npos);
}

// A folder's name may hold any byte but "/" and NUL: every message about it stays on one line,
// where a script reading stderr line by line finds it whole, and tells the name byte for byte.
TEST(CommandLineToolTest, MakeIndexNamesEachFolderOnALineOfItsOwn) {
  TempDir dir;
  dir.Write("class/ok/files.txt", "a.txt = [T1:1] -\r\n");
  // A raw line break and, below, a lone \xe4 byte, which is not valid UTF-8; the file system must
  // accept such bytes in a name, as the usual ones of Linux do.
  dir.Write("class/two\nlines/files.txt", "");
  dir.Write("class/K\xe4rkk\xe4inen/files.txt", "");
  const TRun run = RunIn(dir.Path(), {"--make-index", "class"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Index: \"class/index.html\" (1 students)\n");
  std::vector<std::string> lines;
  // Keeps only text that ends in a line break. A break printed raw out of the folder's name would
  // cut its message in two and make three entries instead of two.
  for (size_t at = 0, end; (end = run.err.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(run.err.substr(at, end - at));
  // Sorted because the folders may be met in either order; "K" sorts before "t", as expected
  // below.
  std::sort(lines.begin(), lines.end());
  const std::string skipped =
      "plovane: skipped a folder whose name holds a line break or a double quote, or is not UTF-8: ";
  // Raw strings: the message must show the characters \xE4 and \n, not the byte and the line break
  // they stand for.
  EXPECT_EQ(lines, (std::vector<std::string>{skipped + R"("K\xE4rkk\xE4inen")", skipped + R"("two\nlines")"}))
      << run.err;
}

// A teacher's tools run as the teacher, who may not look into every student's folder: such a
// folder is a student all the same, written with 0 points and named, never left out unsaid.
TEST(CommandLineToolTest, MakeIndexCountsInAFolderItCannotLookInto) {
  // Needs another user for the run, since root can look into a folder of any mode.
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  // The other user has to pass through the temporary folder to reach class, and 0777 below lets
  // the run create index.html there.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  dir.Write("class/ta/files.txt", "a.txt = [T1:3] -\r\n");
  dir.Write("class/tb/files.txt", "b.txt = [T1:2] -\r\n");
  dir.Write("class/tc/files.txt", "c.txt = [T1:1] -\r\n");
  // Can be looked into and holds no list, so it is left out, while tb, which cannot, counts: ta,
  // tb and tc make 3.
  dir.MakeFolder("class/nolist");
  ASSERT_EQ(chmod((dir / "class").c_str(), 0777), 0);
  ASSERT_EQ(chmod((dir / "class/tb").c_str(), 0), 0);
  const TRun run = RunIn(dir.Path(), {"--make-index", "class"}, AsNobody());
  // Given back before the checks, since mode 0 would keep an ordinary user from emptying the
  // folder when it is to be deleted.
  chmod((dir / "class/tb").c_str(), 0755);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Index: \"class/index.html\" (3 students)\n");
  EXPECT_EQ(run.err,
            "plovane: cannot look into the folder \"class/tb\": Permission denied (0 points written)\n");
  EXPECT_NE(ReadBytes(dir / "class/index.html")
                .find("1 <a href=\"ta/\">ta</a> = 3<br>\r\n2 <a href=\"tb/\">tb</a> = 0<br>\r\n"
                      "3 <a href=\"tc/\">tc</a> = 1<br>"),
            std::string::npos)
      << ReadBytes(dir / "class/index.html");
}

}  // namespace
