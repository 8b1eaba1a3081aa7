// The demo list document against a recording host, in-memory options and real files in
// temporary folders: new lists, loading and normalising, the sum and the title link, the
// editing operations, the path rules for answer files, opening, saving (with real failures,
// injected with strace into a separate process) and the start-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "demolist/DemoList.h"
#include "demolist/MemoryOptions.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"
#include "tests/demolist/FakeHost.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// kSep is copied from the list class, so the expected lines below follow when the separator text
// is changed there.
const std::string kSep = TDemoList::kSeparatorLine;
const std::string kCrLf = "\r\n";

using Lines = std::vector<std::string>;

// Every line followed by CR LF, as the list file is written.
std::string Crlf(const Lines& lines) {
  // An empty list of lines gives an empty text, not a single line end, and an empty last line
  // still gets its own: {"a", ""} becomes "a", CR LF, CR LF. Tests that save an empty list rely on
  // the first of these.
  std::string text;
  for (const std::string& line : lines) text += line + kCrLf;
  return text;
}

// Options that also log when course tracking is switched, with what the list holds then.
class TLoggingOptions : public TMemoryOptions {
 public:
  // One entry per switch, in call order: "on" or "off", followed by ": " and the probe's text when
  // a probe is set.
  std::vector<std::string> tracking;
  // Left empty by default, and then the entries hold just "on" or "off". A test sets it to look
  // into the list at the moment of the switch, which shows whether tracking goes off before the
  // old lines are dropped and comes on after the new ones are in.
  std::function<std::string()> probe;
  void SetCourseTracking(bool on) override {
    // The entry is made before the base class stores the new value, so the probe sees the state in
    // which the list made the call.
    tracking.push_back(std::string(on ? "on" : "off") + (probe ? ": " + probe() : ""));
    TMemoryOptions::SetCourseTracking(on);
  }
};

// One document with its host, options and the four edit fields of the editor.
struct TDoc {
  // The order of these members matters. The list keeps hold of the host, the options and the
  // fields, so they must be constructed before it and, since members are destroyed in reverse,
  // outlive it. Keep the list last.
  TFakeHost host;
  TLoggingOptions options;
  TFakeTextField file, task, comment;
  TFakeNumberField points;
  TDemoList list{host, options, {&file, &task, &points, &comment}};

  explicit TDoc(const std::string& workPath, bool wizard = false) {
    // The list is already constructed when the options get their values here, so the tests depend
    // on it reading the work path and the wizard switch when an operation needs them, not in its
    // constructor.
    options.SetWorkPath(workPath);
    options.SetShowWizard(wizard);
  }
  // The user changes the text of the list view.
  void Edit(const Lines& lines) {
    // The text goes into the view first, as it would be there already when a user types.
    // ExpectConsistent later compares this view with the lines of the list, so leaving it out
    // would report a mismatch that the list did not cause.
    host.view = lines;
    list.ViewEdited(lines);
  }
  // The four fields as one line, to compare with the line they were loaded from.
  std::string Fields() const {
    // The row "a.txt = [T1:2] - c" gives "a.txt|1|2|c" and an empty row gives "||0|". With -1 the
    // points come out without padding, as 2 and not 2.00 as in the total.
    return file.Text() + "|" + task.Text() + "|" + FormatNumber(-1, points.Value()) + "|" + comment.Text();
  }
};

// The view mirrors the lines after every operation, and no operation leaves changes suspended.
void ExpectConsistent(const TDoc& d) {
  // Both checks are non-fatal, so a table test reports the mismatch under its trace and goes on
  // with the next case.
  EXPECT_EQ(d.host.view, d.list.Lines()) << "the list view is out of step";
  EXPECT_FALSE(d.list.ChangesSuspended());
}

// Google Test builds a new fixture object for each test, so tests share no files. The cases of a
// table inside one test do share the folder, which is why many loops write the list again or
// remove their folders at the end of a round.
class DemoListTest : public testing::Test {
 protected:
  // The number separators are global to the process. They are set before and after each test, so a
  // test that switches to a decimal comma cannot change the totals that a later test expects.
  void SetUp() override { SetNumberSeparators(".", ","); }
  void TearDown() override { SetNumberSeparators(".", ","); }

  // A folder holding a list file with these lines.
  std::string ListFolder(const std::string& name, const Lines& lines,
                         const std::string& listName = "files.txt") {
    // Writing replaces a list left by an earlier case but keeps other files in that folder. The
    // returned path has no final slash, which matters where a test compares it with the work path
    // or appends "/files.txt".
    dir.Write(name + "/" + listName, Crlf(lines));
    return dir / name;
  }

  // A copy of the save tool that another user may run: that user must pass through the
  // temporary folder and run a copy of its own.
  std::string SaveToolForAnotherUser() const {
    return ProgramForNobody(ToolsDir() + "/plovane_savetool", dir.Path());
  }

  TempDir dir;
};

// ---- Line ends

TEST_F(DemoListTest, SplitsLinesAtEveryKindOfLineEnd) {
  // The rule behind the table: CR LF is one end, any other CR or LF is an end by itself, and an
  // end closes a line instead of opening a new one. So "a" with a final break is one line, and a
  // single break alone is one empty line.
  struct Case {
    std::string name, text;
    Lines lines;
  };
  // Traced for CR, CR LF after "a": the first CR closes "a", the pair closes an empty line, then
  // "b" follows, which makes three lines. The s suffix in the NUL case keeps the bytes after the
  // NUL; a plain literal would be cut there when converted to a string.
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"lone LF", "a\nb\n", {"a", "b"}},
      {"no final break", "a\r\nb", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"empty text", "", {}},
      {"one break", "\r\n", {""}},
      {"empty last line", "a\r\n\r\n", {"a", ""}},
      {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR then CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"NUL is no line end", "a\0b\r\n"s, {"a\0b"s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitListLines(c.text), c.lines);
  }
}

// ---- New lists

TEST_F(DemoListTest, NewListHasFourLinesWithTheEmptyRowCurrent) {
  // The temporary folder is still empty here, so whatever the document shows comes from the new
  // list and not from a file.
  TDoc d(dir.Path());
  ASSERT_TRUE(d.list.NewList());
  EXPECT_EQ(d.list.Lines(), (Lines{kSep, "= Demo 1", kSep, "="}));
  // Line indexes count from 0, so the fourth line, the empty row, is 3. The host shows the same
  // line counted from 1 and with a leading blank, " 4".
  EXPECT_EQ(d.list.CurrentLine(), 3);
  EXPECT_EQ(d.host.lineNumber, " 4");
  EXPECT_TRUE(d.list.Modified());
  EXPECT_EQ(d.host.total, "0.00");
  EXPECT_EQ(d.host.caption, "Plovane - " + dir.Path() + "/files.txt");
  // The row "=" has no file name, no task, no points and no comment, which the four fields show as
  // empty texts and a 0.
  EXPECT_EQ(d.Fields(), "||0|");
  EXPECT_EQ(d.list.Encoding(), TTextEncoding::Utf8);
  EXPECT_TRUE(d.host.taskPanelVisible);
  EXPECT_FALSE(FileExists(dir / "files.txt")) << "a new list is written only when saved";
  ExpectConsistent(d);
}

TEST_F(DemoListTest, NewListWritesTheTitleOfTheMeetingType) {
  // The title is written from type and nr, then read back out of the lines into the options.
  // typeAfter and nrAfter are what the options hold after that second step, so they can differ
  // from what was set.
  struct Case {
    std::string type;
    double nr;
    std::string decimal;
    std::string title;
    std::string typeAfter;
    double nrAfter;
    bool panel;
  };
  // Traced for the unknown type: the title is written as "= no such type", reading the four lines
  // back finds no numbered title, and so the options end at "HT" and 0 with the task panel hidden.
  // "HT" with number 3 ends the same way, because its title carries no number.
  const Case cases[] = {
      {"Demo", 1, ".", "= Demo 1", "Demo", 1, true},
      {"Pääte", 12, ".", "= Pääte 12", "Pääte", 12, true},
      // The title is read back whatever the user's decimal separator is.
      {"Demo", 2.5, ",", "= Demo 2.5", "Demo", 2.5, true},
      // The text is written as set; the title then selects the type as the list spells it.
      {"demo", 1, ".", "= demo 1", "Demo", 1, true},
      // No title number in four lines: the demo number becomes 0.
      {"HT", 3, ".", "= HT", "HT", 0, false},
      {"no such type", 3, ".", "= no such type", "HT", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The thousands separator is switched along with the decimal one so that the two never
    // coincide. This has to come before NewList, which formats the total.
    SetNumberSeparators(c.decimal, c.decimal == "," ? "." : ",");
    TDoc d(dir.Path());
    d.options.SetMeetingType(c.type);
    d.options.SetDemoNr(c.nr);
    ASSERT_TRUE(d.list.NewList());
    EXPECT_EQ(d.list.Lines(), (Lines{kSep, c.title, kSep, "="}));
    EXPECT_EQ(d.options.GetMeetingType(), c.typeAfter);
    EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), c.nrAfter);
    EXPECT_EQ(d.host.taskPanelVisible, c.panel);
    // The total follows the user's separator although the title does not: with a decimal comma the
    // case writes "= Demo 2.5" and shows "0,00".
    EXPECT_EQ(d.host.total, c.decimal == "," ? "0,00" : "0.00");
    ExpectConsistent(d);
  }
}

TEST_F(DemoListTest, NewListShowsTheWizardAndOptionsAsConfigured) {
  struct Case {
    // The wizard and the options dialog are switched independently, but an existing user list
    // suppresses both, as the last case shows with 0 runs of each. The four lines are made in all
    // five cases.
    bool wizard, options, userList;
    int wizardRuns, optionsShown;
  };
  const Case cases[] = {
      {true, false, false, 1, 0},  {false, true, false, 0, 1}, {true, true, false, 1, 1},
      {false, false, false, 0, 0}, {true, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wizard " << c.wizard << ", options " << c.options << ", user list "
                                    << c.userList);
    TDoc d(dir.Path(), c.wizard);
    d.options.SetShowOptions(c.options);
    d.host.userListExists = c.userList;
    EXPECT_TRUE(d.list.NewList());
    EXPECT_EQ(d.host.wizardRuns, c.wizardRuns);
    EXPECT_EQ(d.host.optionsShown, c.optionsShown);
    EXPECT_EQ(d.list.Lines().size(), 4u);
  }
}

TEST_F(DemoListTest, CancelledWizardKeepsAListThatHasLines) {
  ListFolder("w", {"= Demo 2", "a.txt = [T1:2] -"});
  // The wizard is on from the start, yet the load below must not run it: the folder holds a
  // readable list.
  TDoc d(dir / "w", true);
  d.options.SetShowOptions(true);
  ASSERT_TRUE(d.list.LoadList());
  // Set after the load, so the refusal applies to the NewList call alone.
  d.host.wizardResult = false;
  EXPECT_FALSE(d.list.NewList());
  EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 2", "a.txt = [T1:2] -"}));
  EXPECT_FALSE(d.list.Modified());
  // The options dialog is switched on above, so 0 shows that a cancelled wizard ends the operation
  // before that step.
  EXPECT_EQ(d.host.optionsShown, 0);

  // With no lines there is nothing to keep: the new list is made anyway.
  TDoc empty(dir / "w", true);
  // The folder does hold a list file, but this document has not loaded it. What counts for keeping
  // is whether the document has lines, not whether a file exists.
  empty.host.wizardResult = false;
  EXPECT_TRUE(empty.list.NewList());
  EXPECT_EQ(empty.list.Lines().size(), 4u);
}

// ---- Loading

TEST_F(DemoListTest, LoadingNormalisesAndIsModifiedOnlyWhenItHadTo) {
  // Modified is expected when normalising changed a line's text. Line ends other than CR LF, or a
  // missing final one, do not count, although a save would write them differently.
  struct Case {
    std::string name, bytes;
    Lines lines;
    bool modified;
    std::string total = "";  // "" is not checked
  };
  // Traced for the row that is not canonical: the backslash becomes a slash, the blanks inside the
  // brackets go, the decimal comma becomes a point and the blanks around the comment shrink to
  // one, giving "a/b.html = [T2:1.5] - hyvä". An empty line becomes the empty row "=". The 3.50 is
  // 2 + 1.5, summed although neither row names a task.
  const Case cases[] = {
      {"canonical",
       Crlf({kSep, "= Demo 2", kSep, "t1/a.txt = [T1:2] - ok"}),
       {kSep, "= Demo 2", kSep, "t1/a.txt = [T1:2] - ok"},
       false},
      {"lone CR", "= Demo 2\rx.txt =\r", {"= Demo 2", "x.txt ="}, false},
      {"lone LF", "= Demo 2\nx.txt =\n", {"= Demo 2", "x.txt ="}, false},
      {"no final break", "= Demo 2\r\nx.txt =", {"= Demo 2", "x.txt ="}, false},
      {"not canonical",
       "a\\b.html=[T 2 : 1,5 ]-  hyvä\r\nkuva.gif\r\n",
       {"a/b.html = [T2:1.5] - hyvä", "kuva.gif ="},
       true},
      {"empty line", "= Demo 2\r\n\r\nx.txt =\r\n", {"= Demo 2", "=", "x.txt ="}, true},
      {"points without a task number",
       Crlf({"= Demo 2", "x = [T:2] - c", "y = [T:1.5] -"}),
       {"= Demo 2", "x = [T:2] - c", "y = [T:1.5] -"},
       false,
       "3.50"},
      {"empty file", "", {}, false},
      {"only a line break", "\r\n", {"="}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("files.txt", c.bytes);
    // The wizard is switched on so that the check for 0 runs below means something: a list that
    // can be read, even an empty one, is opened without it.
    TDoc d(dir.Path(), true);
    EXPECT_TRUE(d.list.LoadList());
    EXPECT_EQ(d.list.Lines(), c.lines);
    EXPECT_EQ(d.list.Modified(), c.modified);
    EXPECT_EQ(d.list.CurrentLine(), 0);
    // An empty file gives a list without lines and the load still succeeds. The editor then holds
    // the empty row "=", which is not a line of the list.
    EXPECT_EQ(d.list.Editor().Line(), c.lines.empty() ? "=" : c.lines[0]);
    if (!c.total.empty()) {
      EXPECT_EQ(d.host.total, c.total);
    }
    EXPECT_EQ(d.host.caption, "Plovane - " + dir.Path() + "/files.txt");
    EXPECT_EQ(d.host.wizardRuns, 0);
    ExpectConsistent(d);
  }
}

// A list saved a moment ago reads back unmodified, so closing it asks nothing.
TEST_F(DemoListTest, ASavedListReadsBackUnmodified) {
  // Both rows are off the canonical form on purpose: "b.txt=[T2 ]" gains points 0 and a dash, and
  // "[T 3 a ] x" becomes "[T3a:0] - x". The first load is therefore modified, and the second load
  // has to find nothing left to change.
  dir.Write("files.txt", Crlf({"= Demo 2", "b.txt=[T2 ]", "c.txt = [T 3 a ] x"}));
  {
    TDoc d(dir.Path());
    d.list.LoadList();
    ASSERT_TRUE(d.list.Modified());
    ASSERT_TRUE(d.list.SaveList());
  }
  TDoc d(dir.Path());
  d.list.LoadList();
  EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 2", "b.txt = [T2:0] -", "c.txt = [T3a:0] - x"}));
  EXPECT_FALSE(d.list.Modified());
  // ConfirmSave answers true straight away for an unmodified list, and the empty message log shows
  // that no question was asked on the way.
  EXPECT_TRUE(d.list.ConfirmSave());
  EXPECT_TRUE(d.host.Messages().empty());
}

TEST_F(DemoListTest, LoadingMovesToTheFirstLine) {
  ListFolder("w", {"= Demo 2", "a.txt = [T1:2] - c", "b.txt ="});
  TDoc d(dir / "w");
  // The new list leaves the current line at 3. The list loaded next has three lines, so index 3
  // would be its end position; the load has to reset the position and not carry it over.
  ASSERT_TRUE(d.list.NewList());
  ASSERT_EQ(d.list.CurrentLine(), 3);
  EXPECT_TRUE(d.list.LoadList());
  EXPECT_EQ(d.list.CurrentLine(), 0);
  EXPECT_EQ(d.host.lineNumber, " 1");
  // A title is an ordinary row without a file name, so its text appears in the comment field.
  EXPECT_EQ(d.Fields(), "||0|Demo 2");
  EXPECT_EQ(d.host.total, "2.00");
  EXPECT_FALSE(d.list.Modified());
}

TEST_F(DemoListTest, UnreadableListStartsANewOne) {
  dir.Write("plain.txt", "not a folder");
  struct Case {
    std::string name, workPath;
  };
  // In both cases there is no list at the path, and this counts as a normal start: no message, the
  // wizard runs and a new list is made. Other kinds of failure are told to the user, as the tests
  // for folders and for missing read permission show.
  const Case cases[] = {
      {"no such file", dir / "missing"},
      {"a path through a regular file", dir / "plain.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(c.workPath, true);
    EXPECT_TRUE(d.list.LoadList());
    EXPECT_EQ(d.list.Lines(), (Lines{kSep, "= Demo 1", kSep, "="}));
    EXPECT_TRUE(d.list.Modified());
    EXPECT_EQ(d.host.wizardRuns, 1);
    EXPECT_TRUE(d.host.Messages().empty());
    ExpectConsistent(d);
  }
  // Starting the new list must not touch the regular file that stands where a folder was expected.
  EXPECT_EQ(ReadBytes(dir / "plain.txt"), "not a folder");
}

// Something named like the list that is no list (a folder, a FIFO, an executable, text with NUL
// bytes) is told, and no list is made from it or in its place: nothing could be saved over it.
// A UTF-16 list, whose zero bytes belong to its characters, is a list.
TEST_F(DemoListTest, AFileThatIsNoListIsToldAndLeavesNoListOpen) {
  // The literal is split after \x7f because a hex escape takes in all hex digits that follow, and
  // the E of ELF is one. The s suffix applies to the joined literal and keeps its NUL bytes.
  const std::string elf =
      "\x7f"
      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0"s;
  // Each case makes what stands at the list's path.
  const auto write = [this](const std::string& bytes) {
    return [this, bytes](const std::string& path) { dir.Write(path.substr(dir.Path().size() + 1), bytes); };
  };
  struct Case {
    std::string name;
    // Returns nothing, because the FIFO case uses ASSERT_EQ, which works only in functions
    // returning void.
    std::function<void(const std::string& path)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { fs::create_directory(path); },
       "is a folder, not a list file"},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
       "is not a regular file"},
      {"an executable", write(elf), "is not a text file"},
      {"a NUL byte in a line", write("= Demo 3\r\na\0.txt = [T1:2] -\r\n"s), "is not a text file"},
      {"a NUL character in UTF-16", write(Utf16("= Demo 3\r\na\0.txt =\r\n"s, false)), "is not a text file"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, w1, w2 and so on, since a folder, a FIFO and a file
    // cannot replace each other by writing. The path is canonical because the start-up below names
    // the list from the current folder, and the messages are compared as text.
    const std::string folder = fs::canonical(dir.MakeFolder("w" + std::to_string(++n))).string();
    const std::string path = folder + "/files.txt";
    c.make(path);
    // What stands there, read only where reading cannot wait for a writer.
    const auto content = [&path] {
      // The file type goes in front of the bytes, so a folder or FIFO that was replaced by an
      // empty file would show as a change.
      return std::to_string(static_cast<int>(fs::status(path).type())) +
             (fs::is_regular_file(path) ? ReadBytes(path) : std::string());
    };
    const std::string before = content();
    const std::string told = "tell: " + path + " " + c.reason;

    // At the start, and with Open over a list that stays open.
    TDoc start("", true);
    {
      CurrentFolderGuard guard;
      fs::current_path(folder);
      start.list.OpenAtStart({});
    }
    EXPECT_EQ(start.host.Messages(), Lines{told});
    EXPECT_TRUE(start.list.Lines().empty());
    EXPECT_FALSE(start.list.ListOpen());
    EXPECT_FALSE(start.list.Modified());
    EXPECT_EQ(start.host.wizardRuns, 0) << "no new list in its place";
    EXPECT_EQ(start.host.caption, "Plovane - " + path + " (cannot be read)");
    EXPECT_EQ(start.host.lineNumber + start.host.total, "") << "no line, no total";
    // With no list open a save does nothing and reports failure. The check of the content at the
    // end of the loop would catch a write.
    EXPECT_FALSE(start.list.SaveList());
    ExpectConsistent(start);

    // The second half needs a document that already has a list open. Refusing the chosen path must
    // leave its lines, work path and caption as they were, so that a later save still goes to its
    // own file.
    TDoc open(ListFolder("mine" + std::to_string(n), {"= Demo 2", "mine.txt = [T1:2] -"}));
    ASSERT_TRUE(open.list.LoadList());
    const std::string caption = open.host.caption;
    open.list.OpenChosenList(path);
    EXPECT_EQ(open.host.Messages(), Lines{told});
    EXPECT_EQ(open.list.Lines(), (Lines{"= Demo 2", "mine.txt = [T1:2] -"}));
    EXPECT_EQ(open.options.GetWorkPath(), dir / ("mine" + std::to_string(n)));
    EXPECT_EQ(open.host.caption, caption);

    EXPECT_EQ(content(), before) << "nothing is written there";
    EXPECT_EQ(Listing(folder), std::set<std::string>{"files.txt"});
  }
}

// ---- Sum and title link

TEST_F(DemoListTest, SumAndFirstTitleFollowTheLines) {
  // Options and total are both worked out from the lines on each edit. The first numbered title
  // sets type and number; if three or more lines hold none, they fall back to "HT" and 0, while
  // shorter lists leave the options alone.
  struct Case {
    std::string name;
    Lines lines;
    std::string type;
    double nr;
    std::string total;
  };
  // The options start at Pääte 3, so that a case that leaves them alone shows.
  const Case cases[] = {
      {"title and points", {"= Demo 4", "a = [T1:2] -", "b = [T2:1.5] -"}, "Demo", 4, "3.50"},
      {"the first title decides", {"= Demo 2", "= Pääte 7", "x ="}, "Demo", 2, "0.00"},
      {"a title in any line", {"a =", "b =", "x.txt = Demo 6"}, "Demo", 6, "0.00"},
      {"type spelled as in the list", {"= demo 5", "a =", "b ="}, "Demo", 5, "0.00"},
      {"a negative title stops the search", {"= Demo -2", "= Demo 5", "x ="}, "Pääte", 3, "0.00"},
      {"three lines without title", {"a = [T1:1] -", "b =", "c ="}, "HT", 0, "1.00"},
      {"unnumbered title", {kSep, "= HT", kSep}, "HT", 0, "0.00"},
      {"title without a number", {"= Demo 5 b", "a =", "b ="}, "HT", 0, "0.00"},
      {"two lines without title", {"a =", "b = [T2:0.25] -"}, "Pääte", 3, "0.25"},
      {"one line", {"a = [T1:2] -"}, "Pääte", 3, "2.00"},
      {"no lines", {}, "Pääte", 3, "0.00"},
      {"negative points", {"a = [T1:-1] -", "b = [T2:0,25] -"}, "Pääte", 3, "-0.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(dir.Path());
    d.options.SetMeetingType("Pääte");
    d.options.SetDemoNr(3);
    d.Edit(c.lines);
    EXPECT_EQ(d.options.GetMeetingType(), c.type);
    EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), c.nr);
    EXPECT_EQ(d.host.taskPanelVisible, c.type != "HT");
    EXPECT_EQ(d.host.total, c.total);
    // This holds for the case without lines too: an edit marks the list as modified whatever it
    // leaves behind.
    EXPECT_TRUE(d.list.Modified());
  }
}

TEST_F(DemoListTest, TotalUsesTheUsersDecimalSeparator) {
  SetNumberSeparators(",", ".");
  TDoc d(dir.Path());
  // The points are written with a decimal point, as the list stores them, even though the user's
  // separator is a comma. The sum 2 + 1.5 is then shown in the user's form.
  d.Edit({"= Demo 1", "a = [T1:2] -", "b = [T2:1.5] -"});
  EXPECT_EQ(d.host.total, "3,50");
}

TEST_F(DemoListTest, TypingATitleSetsTheOptions) {
  TDoc d(dir.Path());
  ASSERT_TRUE(d.list.NewList());
  // Each Edit hands over all the lines, so the title is read afresh each time. Going from "Pääte
  // 2" to "HT" must also clear the number, or the old 2 would stay in the options.
  d.Edit({kSep, "= Demo 4", kSep, "="});
  EXPECT_EQ(d.options.GetMeetingType(), "Demo");
  EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), 4);
  d.Edit({kSep, "= Pääte 2", kSep, "="});
  EXPECT_EQ(d.options.GetMeetingType(), "Pääte");
  EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), 2);
  d.Edit({kSep, "= HT", kSep, "="});
  EXPECT_EQ(d.options.GetMeetingType(), "HT");
  EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), 0);
  EXPECT_FALSE(d.host.taskPanelVisible);
}

TEST_F(DemoListTest, SyncTitleLineMakesTheTitleFollowTheOptions) {
  // The direction is the reverse of the sum: here the options are given and the title line has to
  // follow. current is the index at which a title was rewritten or inserted, which also becomes
  // the current line; -1 means that nothing may change.
  struct Case {
    std::string name;
    Lines lines;
    std::string type;  // "" keeps the type the list set
    double nr;
    Lines expected;
    int current;  // -1: the list stays as loaded
  };
  const Case cases[] = {
      {"title up to date", {kSep, "= Demo 2", kSep, "a ="}, "", 2, {kSep, "= Demo 2", kSep, "a ="}, -1},
      {"other number", {kSep, "= Demo 2", kSep, "a ="}, "", 5, {kSep, "= Demo 5", kSep, "a ="}, 1},
      {"other type", {kSep, "= Demo 2", kSep, "a ="}, "Pääte", 2, {kSep, "= Pääte 2", kSep, "a ="}, 1},
      {"unnumbered type", {kSep, "= Demo 2", kSep, "a ="}, "HT", 2, {kSep, "= HT", kSep, "a ="}, 1},
      {"type in another letter case",
       {kSep, "= Demo 2", kSep, "a ="},
       "demo",
       2,
       {kSep, "= demo 2", kSep, "a ="},
       1},
      {"title further down", {"a =", "b =", "= Demo 2", "c ="}, "", 3, {"a =", "b =", "= Demo 3", "c ="}, 2},
      {"only the first title", {"= Demo 2", "= Demo 4", "x ="}, "", 3, {"= Demo 3", "= Demo 4", "x ="}, 0},
      {"no title, demo number 3", {kSep, "= HT", kSep, "="}, "Demo", 3, {kSep, "= Demo 3", kSep, "="}, 1},
      {"no title, demo number 0", {kSep, "= HT", kSep, "="}, "", 0, {kSep, "= HT", kSep, "="}, -1},
      {"negative title", {kSep, "= Demo -2", kSep}, "", 3, {kSep, "= Demo 3", kSep}, 1},
      // Line 1 is the user's row here: the title goes in before it and nothing is lost.
      {"no title, rows only",
       {"a.txt = [T1:2] -", "b.txt = [T2:1] -"},
       "Demo",
       3,
       {"a.txt = [T1:2] -", "= Demo 3", "b.txt = [T2:1] -"},
       1},
      // A row whose comment reads like a title is never deleted: the title goes in above it.
      {"a row reads like a title",
       {kSep, "a.txt = [T1:2] - Demo 3", kSep},
       "",
       5,
       {kSep, "= Demo 5", "a.txt = [T1:2] - Demo 3", kSep},
       1},
      {"a file without a task reads like a title",
       {"x.txt = Pääte 2", "y.txt ="},
       "Demo",
       2,
       {"= Demo 2", "x.txt = Pääte 2", "y.txt ="},
       0},
      {"points without a task read like a title",
       {kSep, "= [T:2] - Demo 3", kSep},
       "",
       4,
       {kSep, "= Demo 4", "= [T:2] - Demo 3", kSep},
       1},
      {"a row that matches the options",
       {kSep, "x.txt = Demo 3", kSep},
       "",
       3,
       {kSep, "x.txt = Demo 3", kSep},
       -1},
      // Line 1 is replaced only when it is a title: a type word, alone or with a number.
      {"a heading in line 1",
       {kSep, "= Demo tasks 1-3", kSep, "="},
       "Demo",
       3,
       {kSep, "= Demo 3", "= Demo tasks 1-3", kSep, "="},
       1},
      {"a heading of the unnumbered type",
       {kSep, "= HT 2b", kSep},
       "Demo",
       3,
       {kSep, "= Demo 3", "= HT 2b", kSep},
       1},
      {"points in line 1",
       {kSep, "= [T:2] - HT", kSep},
       "Demo",
       3,
       {kSep, "= Demo 3", "= [T:2] - HT", kSep},
       1},
      {"a type word alone in line 1", {kSep, "= Demo", kSep}, "Demo", 3, {kSep, "= Demo 3", kSep}, 1},
      {"a title numbered 0 in line 1", {kSep, "= pääte 0", kSep}, "Demo", 3, {kSep, "= Demo 3", kSep}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(ListFolder("w", c.lines));
    ASSERT_TRUE(d.list.LoadList());
    // The tables hold canonical lines only. If a case were normalised while loading, Modified
    // would already be set and the check after SyncTitleLine would prove nothing.
    ASSERT_FALSE(d.list.Modified());
    if (!c.type.empty()) d.options.SetMeetingType(c.type);
    // Loading has set the options from the title, so a case changes just what it names: the number
    // in all cases, the type where one is given. The order is load first, then the options, since
    // a load afterwards would overwrite them.
    d.options.SetDemoNr(c.nr);
    d.list.SyncTitleLine();
    EXPECT_EQ(d.list.Lines(), c.expected);
    EXPECT_EQ(d.list.Modified(), c.current >= 0);
    EXPECT_EQ(d.list.CurrentLine(), c.current >= 0 ? c.current : 0);
    if (c.current >= 0) {
      EXPECT_EQ(d.list.Editor().Line(), c.expected[static_cast<size_t>(c.current)]);
    }
    ExpectConsistent(d);
    // The title the sum reads first is the one the options asked for.
    const std::string type = d.options.GetMeetingType();
    // An unnumbered type reads back as 0 whatever number was set: "HT" with 2 gives the title "=
    // HT" and so 0.
    const double nr = d.options.IsNumbered() ? c.nr : 0;
    // Recalculate reads the title back into the options. This closes the circle: had SyncTitleLine
    // put the title where another one is found first, the options would now change.
    d.list.Recalculate();
    EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), nr);
    // The type is compared only when there is a numbered title to read it from. Letter case is
    // ignored because reading back replaces the spelling: the options ask for "demo" and then hold
    // "Demo".
    if (nr > 0) {
      EXPECT_EQ(UpperAscii(d.options.GetMeetingType()), UpperAscii(type));
    }
  }
}

// ---- Editing

TEST_F(DemoListTest, EditingOperationsChangeTheLinesAtTheCurrentLine) {
  const Lines start = {"= Demo 1", "a = [T1:2] - x", "b = [T2:1] - y"};
  struct Case {
    std::string name;
    // Filled with pointers to member functions; calling it with the list runs that operation on
    // it.
    std::function<void(TDemoList&)> op;
    Lines lines;
    int current;
    std::string editor;  // the line the editor holds afterwards
    std::string total, clipboard;
  };
  const Case cases[] = {
      {"InsertSeparator",
       &TDemoList::InsertSeparator,
       {"= Demo 1", kSep, "a = [T1:2] - x", "b = [T2:1] - y"},
       1,
       kSep,
       "3.00",
       ""},
      {"InsertTitle",
       &TDemoList::InsertTitle,
       {"= Demo 1", "= Demo 1", "a = [T1:2] - x", "b = [T2:1] - y"},
       1,
       "= Demo 1",
       "3.00",
       ""},
      {"AddRow",
       &TDemoList::AddRow,
       {"= Demo 1", "a = [T1:2] - x", "b = [T2:1] - y", "="},
       3,
       "=",
       "3.00",
       ""},
      {"DeleteLine",
       &TDemoList::DeleteLine,
       {"= Demo 1", "b = [T2:1] - y"},
       1,
       "b = [T2:1] - y",
       "1.00",
       "a = [T1:2] - x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(ListFolder("w", start));
    ASSERT_TRUE(d.list.LoadList());
    d.list.SelectLine(1);
    c.op(d.list);
    EXPECT_EQ(d.list.Lines(), c.lines);
    EXPECT_EQ(d.list.CurrentLine(), c.current);
    EXPECT_EQ(d.list.Editor().Line(), c.editor);
    EXPECT_EQ(d.host.total, c.total);
    EXPECT_EQ(d.host.clipboard, c.clipboard);
    EXPECT_TRUE(d.list.Modified());
    ExpectConsistent(d);
  }
}

// At the empty position after the last line there is no line to delete: what the user had
// copied stays on the clipboard.
TEST_F(DemoListTest, DeleteLineAfterTheLastLineDeletesNothingAndKeepsTheClipboard) {
  const Lines start = {"= Demo 1", "a = [T1:2] - x"};
  TDoc d(ListFolder("w", start));
  ASSERT_TRUE(d.list.LoadList());
  // With two lines, index 2 is the position after the last one. It can be selected although no
  // line exists there.
  d.list.SelectLine(2);
  ASSERT_EQ(d.list.CurrentLine(), 2);
  d.host.clipboard = "copied by the user";
  d.list.DeleteLine();
  EXPECT_EQ(d.host.clipboard, "copied by the user");
  EXPECT_EQ(d.list.Lines(), start);
  EXPECT_FALSE(d.list.Modified());
  ExpectConsistent(d);
}

TEST_F(DemoListTest, TypingInTheFieldsRewritesTheCurrentLine) {
  TDoc d(ListFolder("w", {kSep, "= Demo 1", kSep, "a.txt ="}));
  ASSERT_TRUE(d.list.LoadList());
  d.list.SelectLine(3);
  // Typing text that gives the same line must not mark the list as modified, or a visit to a field
  // would lead to a question when closing.
  d.file.Type("a.txt");  // the same line again: nothing to rewrite
  EXPECT_FALSE(d.list.Modified());
  // Taken after the line was loaded into the fields, so any later increase means that typing
  // caused a field to be written. That would disturb the field in which the user is typing.
  const int fieldWrites = d.file.writes + d.task.writes + d.points.writes + d.comment.writes;
  // The steps build on each other: each one starts from the line that the step before it left, so
  // they cannot be reordered or run alone.
  struct Step {
    std::string name;
    std::function<void()> type;
    std::string line, total;
  };
  // The row follows from the four fields together. A task without points gives [T1:0], points
  // without a task give [T:2], and with neither the brackets and the dash go, leaving "sub/b.txt =
  // toimii". The total drops to 0 only in that last step.
  const Step steps[] = {
      {"task", [&] { d.task.Type("1"); }, "a.txt = [T1:0] -", "0.00"},
      {"points", [&] { d.points.Type(2); }, "a.txt = [T1:2] -", "2.00"},
      {"comment", [&] { d.comment.Type("toimii"); }, "a.txt = [T1:2] - toimii", "2.00"},
      {"file with a backslash", [&] { d.file.Type("sub\\b.txt"); }, "sub/b.txt = [T1:2] - toimii", "2.00"},
      // The points stay claimed without a task number, in the line and in the sum.
      {"task cleared", [&] { d.task.Type(""); }, "sub/b.txt = [T:2] - toimii", "2.00"},
      {"points cleared", [&] { d.points.Type(0); }, "sub/b.txt = toimii", "0.00"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.type();
    EXPECT_EQ(d.list.Lines()[3], s.line);
    EXPECT_EQ(d.list.Lines().size(), 4u);
    EXPECT_EQ(d.list.CurrentLine(), 3);
    EXPECT_EQ(d.host.total, s.total);
    EXPECT_TRUE(d.list.Modified());
    ExpectConsistent(d);
  }
  // The file view follows the name typed last. The backslash typed by the user has become a slash
  // here as well as in the line.
  EXPECT_EQ(d.host.shownFile, dir.Path() + "/w/sub/b.txt");
  EXPECT_EQ(d.file.writes + d.task.writes + d.points.writes + d.comment.writes, fieldWrites)
      << "the field being typed in is never written back";
}

TEST_F(DemoListTest, SelectLineStaysWithinTheLinesAndTheEndPosition) {
  TDoc d(ListFolder("w", {"= Demo 1", "a.txt = [T1:2] - c", "b.txt ="}));
  ASSERT_TRUE(d.list.LoadList());
  struct Case {
    std::string name;
    int index, caret;
    int current;
    std::string fields;
  };
  // The list has three lines, so 3 is the end position and still allowed, while 4 falls back to
  // the first line. -1 is a special value meaning the line of the caret; other negative numbers,
  // such as -2, also go to the first line.
  const Case cases[] = {
      {"a line", 1, 0, 1, "a.txt|1|2|c"},
      {"the last line", 2, 0, 2, "b.txt||0|"},
      // The empty position after the last line, where Ctrl+End puts the caret.
      {"the end position", 3, 0, 3, "||0|"},
      {"beyond the end", 4, 0, 0, "||0|Demo 1"},
      {"negative", -2, 0, 0, "||0|Demo 1"},
      {"the caret line", -1, 2, 2, "b.txt||0|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.list.SelectLine(0);
    ASSERT_EQ(d.list.CurrentLine(), 0);
    d.host.caret = c.caret;
    d.list.SelectLine(c.index);
    EXPECT_EQ(d.list.CurrentLine(), c.current);
    EXPECT_EQ(d.host.lineNumber, c.current == 0 ? " 1" : " " + std::to_string(c.current + 1));
    EXPECT_EQ(d.Fields(), c.fields);
    EXPECT_FALSE(d.list.Modified()) << "moving changes no line";
  }
}

TEST_F(DemoListTest, TypingAtTheEndPositionAppendsOneLineAndStaysOnIt) {
  TDoc d(ListFolder("w", {"= Demo 1", "a.txt ="}));
  ASSERT_TRUE(d.list.LoadList());
  d.list.SelectLine(2);
  ASSERT_EQ(d.Fields(), "||0|");
  // The first letter appends the row "n =", and this row becomes the current line. The second
  // change must therefore rewrite that row; appending again would leave both "n =" and "ne =".
  d.file.Type("n");
  d.file.Type("ne");
  d.points.Type(2);
  // Points typed before the task are claimed at once, without a task number.
  EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 1", "a.txt =", "ne = [T:2] -"}));
  EXPECT_EQ(d.list.CurrentLine(), 2);
  EXPECT_EQ(d.Fields(), "ne||2|") << "the fields being typed in keep their text";
  EXPECT_EQ(d.host.total, "2.00");
  // Adding the task turns [T:2] into [T1:2]. The total stays at 2.00 because the points counted
  // before the task was known.
  d.task.Type("1");
  EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 1", "a.txt =", "ne = [T1:2] -"}));
  EXPECT_EQ(d.host.total, "2.00");
  EXPECT_TRUE(d.list.Modified());
  ExpectConsistent(d);
}

TEST_F(DemoListTest, TrackCaretLineFollowsTheCaretOnlyWhenItMoved) {
  TDoc d(ListFolder("w", {"= Demo 1", "a.txt =", "b.txt ="}));
  ASSERT_TRUE(d.list.LoadList());
  // Moves just the caret, as a click or an arrow key would. The list learns of it when
  // TrackCaretLine is called.
  d.host.caret = 2;
  d.list.TrackCaretLine();
  EXPECT_EQ(d.list.CurrentLine(), 2);
  EXPECT_EQ(d.file.Text(), "b.txt");
  EXPECT_EQ(d.host.shownFile, dir.Path() + "/w/b.txt");

  // The second call finds the caret on the current line and must not load the fields again, which
  // would replace what is in them.
  const int writes = d.file.writes;
  d.list.TrackCaretLine();
  EXPECT_EQ(d.file.writes, writes);
}

// When the file view keeps the file it shows (the user kept its edits), the list stays on
// that file's line: fields, view and caret all speak of the same file.
TEST_F(DemoListTest, TheListStaysOnTheLineWhoseFileTheViewKeeps) {
  TDoc d(ListFolder("w", {"= Demo 1", "a.txt = [T1:1] -", "b.txt = [T2:2] -"}));
  ASSERT_TRUE(d.list.LoadList());
  d.list.SelectLine(1);
  ASSERT_EQ(d.host.shownFile, dir.Path() + "/w/a.txt");
  // From here on the fake file view holds on to a.txt when asked to show something else.
  d.host.fileViewKeeps = true;
  for (const int to : {2, 0, 3}) {
    SCOPED_TRACE(to);
    d.list.SelectLine(to);
    EXPECT_EQ(d.list.CurrentLine(), 1);
    EXPECT_EQ(d.host.caret, 1);
    EXPECT_EQ(d.host.lineNumber, " 2");
    EXPECT_EQ(d.Fields(), "a.txt|1|1|");
  }
  d.host.fileViewKeeps = false;
  d.list.SelectLine(2);
  EXPECT_EQ(d.list.CurrentLine(), 2);
  EXPECT_EQ(d.Fields(), "b.txt|2|2|");
  EXPECT_EQ(d.host.shownFile, dir.Path() + "/w/b.txt");
  EXPECT_FALSE(d.list.Modified());
  ExpectConsistent(d);
}

// ---- Answer files and the path rules

class DemoListPathTest : public DemoListTest {
 protected:
  void SetUp() override {
    // This SetUp hides the one of the base fixture, so it has to call it for the number separators
    // to be set.
    DemoListTest::SetUp();
    // sub/b.txt and Sub/B.txt are two files with different names, which needs a file system that
    // tells letter case apart. The working folder is course/demo, so course is one level up and
    // top.txt two.
    for (const char* name :
         {"course/demo/a.txt", "course/demo/sub/b.txt", "course/demo/Sub/B.txt", "course/demo/c:d.txt",
          "course/one.txt", "course/..notes.txt", "top.txt", "other/x.txt"})
      dir.Write(name, "answer\r\n");
    dir.MakeFolder("course/demo/folder");
  }
  std::string Work() const { return dir / "course/demo"; }
  std::string W(const std::string& name) const { return Work() + "/" + name; }
  // The refusal message names the list file in full, so tests build the expected text from this
  // path.
  std::string ListPath() const { return W("files.txt"); }
};

TEST_F(DemoListPathTest, AcceptedFilesAreStoredRelativeWithSlashes) {
  struct Case {
    std::string path, rel;
  };
  // A name may go up one level at most. course/..notes.txt is inside the parent folder and becomes
  // "../..notes.txt"; the dots at the start of its own name are not another step up. The file need
  // not exist, as not-yet.txt shows, and repeated slashes and "sub/.." are resolved in the stored
  // name.
  const Case cases[] = {
      {W("a.txt"), "a.txt"},
      {W("sub/b.txt"), "sub/b.txt"},
      {W("Sub/B.txt"), "Sub/B.txt"},
      {W("c:d.txt"), "c:d.txt"},  // a ":" is part of a Linux file name
      {dir / "course/one.txt", "../one.txt"},
      {dir / "course/..notes.txt", "../..notes.txt"},  // one level up, however it is named
      {W("not-yet.txt"), "not-yet.txt"},
      {Work() + "//sub///b.txt", "sub/b.txt"},
      {W("sub/../a.txt"), "a.txt"},
  };
  // One document serves all cases, so each case replaces the file name that the previous one left
  // in row 1. The task, points and comment must survive all of the replacements.
  TDoc d(Work());
  d.Edit({"= Demo 1", "x.txt = [T1:2] - ok"});
  d.list.SelectLine(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    d.host.calls.clear();
    EXPECT_TRUE(d.list.CheckAddPath(c.path));
    d.list.SetFileFromPath(c.path);
    // An accepted path causes no call on the host at all: no message, and the window is not
    // brought to the front.
    EXPECT_TRUE(d.host.calls.empty());
    EXPECT_EQ(d.file.Text(), c.rel);
    // Task, points and comment of the line stay.
    EXPECT_EQ(d.list.Lines()[1], c.rel + " = [T1:2] - ok");
    EXPECT_EQ(d.list.CurrentLine(), 1);
    EXPECT_EQ(d.host.total, "2.00");
    ExpectConsistent(d);
  }
}

TEST_F(DemoListPathTest, RefusedPathsAreToldAfterBringingTheWindowToFront) {
  const std::string tree = "File must be in same tree with " + ListPath();
  const std::string folder = "Directory names not allowed ";
  struct Case {
    std::string path, reason;
  };
  // The tree rule is checked before the folder rule. Seen from course/demo, the folder course is
  // "../../course", two levels up, so it gets the tree message although it is a folder too. The
  // message repeats the path as it was given, including the final slash of "folder/".
  const Case cases[] = {
      {dir / "top.txt", tree}, {dir / "other/x.txt", tree},
      {dir / "course", tree},  // the parent folder, as a name two levels up
      {W("folder"), folder},   {W("folder/"), folder},
      {Work(), folder},
  };
  TDoc d(Work());
  d.Edit({"= Demo 1", "x.txt = [T1:2] - ok"});
  d.list.SelectLine(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    d.host.calls.clear();
    EXPECT_FALSE(d.list.CheckAddPath(c.path));
    // The window has to come to the front before the message, so that the user, who may have
    // dropped the file from another program, sees it. The comparison of the whole call log fixes
    // that order.
    EXPECT_EQ(d.host.calls, (Lines{"front", "tell: " + c.path + kCrLf + c.reason}));

    d.host.calls.clear();
    // SetFileFromPath makes the same check by itself, so a caller that skips CheckAddPath still
    // cannot put a refused path into the row.
    d.list.SetFileFromPath(c.path);
    EXPECT_EQ(d.host.calls, (Lines{"front", "tell: " + c.path + kCrLf + c.reason}));
    EXPECT_EQ(d.list.Lines()[1], "x.txt = [T1:2] - ok");
    EXPECT_EQ(d.file.Text(), "x.txt");
  }
}

TEST_F(DemoListPathTest, IsListedComparesTheRelativeNames) {
  struct Case {
    std::string path;
    bool listed;
  };
  // Names are compared whole and with their letter case: "sub" is not a match for "sub/b.txt", nor
  // is "sub/b.txt.bak". A doubled slash in the path does not matter, as the path is first turned
  // into its relative name.
  const Case cases[] = {
      {W("sub/b.txt"), true}, {W("Sub/B.txt"), false},     {dir / "course/one.txt", true},
      {W("a.txt"), false},    {W("c:d.txt"), true},        {Work() + "//sub/b.txt", true},
      {W("sub"), false},      {W("sub/b.txt.bak"), false},
  };
  TDoc d(Work());
  // Typed by the user, so not normalised: the backslash still names the same row.
  d.Edit({"= Demo 1", "sub\\b.txt = [T1:2] -", "../one.txt =", "c:d.txt ="});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(d.list.IsListed(c.path), c.listed);
  }
}

TEST_F(DemoListPathTest, DroppedFilesAreAddedUntilOneIsRefused) {
  const Lines base = {kSep, "= Demo 1", kSep};
  struct Case {
    std::string name;
    Lines rows;
    Lines drop;
    Lines added;
    Lines messages;
  };
  // A refused file ends the drop: in the second case a.txt is added, the folder is told, and
  // sub/b.txt is not tried. A file already listed is skipped without a message. The same file
  // given twice is caught too, because the first copy is in the list when the second one is
  // checked.
  const Case cases[] = {
      {"two files", {}, {W("a.txt"), W("sub/b.txt")}, {"a.txt =", "sub/b.txt ="}, {}},
      {"the second a folder",
       {},
       {W("a.txt"), W("folder"), W("sub/b.txt")},
       {"a.txt ="},
       {"tell: " + W("folder") + kCrLf + "Directory names not allowed "}},
      {"the first two levels up",
       {},
       {dir / "top.txt", W("a.txt")},
       {},
       {"tell: " + dir / "top.txt" + kCrLf + "File must be in same tree with " + ListPath()}},
      {"already listed", {"sub/b.txt = [T1:2] - ok"}, {W("sub/b.txt")}, {}, {}},
      {"another letter case is another file", {"sub/b.txt ="}, {W("Sub/B.txt")}, {"Sub/B.txt ="}, {}},
      {"one level up", {}, {dir / "course/one.txt"}, {"../one.txt ="}, {}},
      {"the same file twice", {}, {W("a.txt"), W("a.txt")}, {"a.txt ="}, {}},
      {"nothing", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Used twice: first as the content of the list file, then, with the added rows appended, as
    // the expected lines. Dropped files therefore have to go after the rows that exist.
    Lines lines = base;
    lines.insert(lines.end(), c.rows.begin(), c.rows.end());
    dir.Write("course/demo/files.txt", Crlf(lines));
    TDoc d(Work());
    ASSERT_TRUE(d.list.LoadList());
    d.list.AddDroppedFiles(c.drop);
    lines.insert(lines.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(d.list.Lines(), lines);
    EXPECT_EQ(d.host.Messages(), c.messages);
    EXPECT_EQ(d.list.Modified(), !c.added.empty());
    // The row added last becomes the current line. If nothing was added, the position stays at 0,
    // where the load had put it.
    EXPECT_EQ(d.list.CurrentLine(), c.added.empty() ? 0 : static_cast<int>(lines.size()) - 1);
    if (!c.added.empty()) {
      // The file field must show the last added name: "sub/b.txt" with " =" appended is the whole
      // new row.
      EXPECT_EQ(d.file.Text() + " =", c.added.back());
    }
    ExpectConsistent(d);
  }
}

TEST_F(DemoListPathTest, WithoutBoundFieldsTheNameStillReachesTheLine) {
  TFakeHost host;
  TMemoryOptions options;
  options.SetWorkPath(Work());
  // The list is built without edit fields, so a name cannot pass through the file field on its way
  // to the line. It must reach the line either way.
  TDemoList list(host, options);
  host.view = {"= Demo 1", "x = [T1:2] - ok"};
  list.ViewEdited(host.view);
  list.SelectLine(1);
  list.AddDroppedFiles({W("a.txt")});
  // Adding the dropped file made its new row, index 2, the current one. Row 1 has to be selected
  // again, or SetFileFromPath would rename the added row.
  list.SelectLine(1);
  list.SetFileFromPath(W("sub/b.txt"));
  EXPECT_EQ(list.Lines(), (Lines{"= Demo 1", "sub/b.txt = [T1:2] - ok", "a.txt ="}));
  EXPECT_EQ(host.view, list.Lines());
}

// A home or course folder that is a link: the working folder and the dropped files are
// spelled through it, or not, in every combination.
class DemoListLinkTest : public DemoListTest {
 protected:
  void SetUp() override {
    DemoListTest::SetUp();
    for (const char* name : {"real/course/demo/a.txt", "real/course/demo/sub/b.txt", "real/course/one.txt",
                             "real/top.txt", "top.txt", "shared/t1/c.txt"})
      dir.Write(name, "answer\r\n");
    // Three kinds of link are set up: home stands for a whole folder above the course, and
    // demo-link for the working folder itself.
    fs::create_symlink(dir / "real", dir / "home");
    fs::create_symlink(dir / "real/course/demo", dir / "demo-link");
    // The target is relative to the folder that holds the link, so from real/course/demo three
    // steps up reach the temporary folder, and t1 leads to its shared/t1, outside the course.
    fs::create_symlink("../../../shared/t1", dir / "real/course/demo/t1");
  }
};

TEST_F(DemoListLinkTest, FilesAreComparedByTheirRealLocations) {
  // work and path are both relative to the temporary folder. They spell the working folder and the
  // file independently, so that either one, both or neither goes through a link.
  struct Case {
    std::string work, path;
    std::string rel;  // "" when refused as outside the tree
  };
  const Case cases[] = {
      {"home/course/demo", "real/course/demo/a.txt", "a.txt"},
      {"real/course/demo", "home/course/demo/sub/b.txt", "sub/b.txt"},
      {"home/course/demo", "real/course/one.txt", "../one.txt"},
      {"demo-link", "real/course/demo/sub/b.txt", "sub/b.txt"},
      // Spelled one level up from the link, the file lies in the tree only by its real
      // location, and its name must work from the working folder as the kernel resolves it.
      {"demo-link", "real/course/one.txt", "../one.txt"},
      // Spelled one level up from the link, but really far away: "../top.txt" would name
      // real/course/top.txt.
      {"demo-link", "top.txt", ""},
      {"home/course/demo", "top.txt", ""},
      {"home/course/demo", "real/top.txt", ""},
      // A link inside the tree keeps the name it is spelled with.
      {"real/course/demo", "real/course/demo/t1/c.txt", "t1/c.txt"},
      {"demo-link", "home/course/demo/t1/c.txt", "t1/c.txt"},
      {"home/course/demo", "real/course/demo/not-yet.txt", "not-yet.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " from " + c.work);
    TDoc d(dir / c.work);
    d.Edit({"= Demo 1", "x.txt = [T1:2] - ok"});
    d.list.SelectLine(1);
    const std::string path = dir / c.path;
    EXPECT_EQ(d.list.CheckAddPath(path), !c.rel.empty());
    d.list.SetFileFromPath(path);
    if (c.rel.empty()) {
      EXPECT_EQ(d.host.Messages().back(),
                "tell: " + path + kCrLf + "File must be in same tree with " + dir / c.work + "/files.txt");
      EXPECT_EQ(d.list.Lines()[1], "x.txt = [T1:2] - ok");
      continue;
    }
    EXPECT_TRUE(d.host.Messages().empty());
    EXPECT_EQ(d.list.Lines()[1], c.rel + " = [T1:2] - ok");
    // A file that does not exist cannot be compared, so not-yet.txt is left out. For the others
    // the stored name is appended to the working folder and resolved by the system:
    // demo-link/../one.txt follows the link before going up and ends at real/course/one.txt.
    if (fs::exists(path)) {
      EXPECT_TRUE(fs::equivalent(d.list.WorkFolder() + c.rel, path)) << "the name leads elsewhere";
    }
  }
}

TEST_F(DemoListLinkTest, AFileListedUnderAnotherSpellingIsRecognised) {
  struct Case {
    std::string path;
    bool listed;
  };
  // The last true case goes the other way round: t1 in the working folder is a link to shared/t1,
  // so the file given by its real location is the one listed as t1/c.txt.
  const Case cases[] = {
      {"real/course/demo/a.txt", true}, {"demo-link/a.txt", true},
      {"home/course/one.txt", true},    {"real/course/demo/t1/c.txt", true},
      {"shared/t1/c.txt", true},        {"real/course/demo/sub/b.txt", false},
      {"real/top.txt", false},
  };
  TDoc d(dir / "home/course/demo");
  d.Edit({"= Demo 1", "a.txt =", "../one.txt =", "t1/c.txt ="});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(d.list.IsListed(dir / c.path), c.listed);
  }
  // Dropped again under another spelling, a listed file is not added twice.
  d.list.AddDroppedFiles({dir / "real/course/demo/a.txt", dir / "demo-link/sub/b.txt"});
  // a.txt was listed already and is skipped without a message, and the drop goes on to the next
  // file, which is stored as sub/b.txt although it was spelled through demo-link.
  EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 1", "a.txt =", "../one.txt =", "t1/c.txt =", "sub/b.txt ="}));
  EXPECT_TRUE(d.host.Messages().empty());
}

// ---- Opening and creating by path

TEST_F(DemoListTest, OpenChosenListLoadsAListOfTheConfiguredName) {
  // The folder holds two lists under different names. Which of them may be opened depends on the
  // configured list name alone, so both cases choose in the same folder.
  const std::string other = ListFolder("other", {"= Demo 7", "o.txt ="});
  dir.Write("other/list.txt", Crlf({"= Demo 8", "l.txt ="}));
  struct Case {
    std::string listName, chosen;
    Lines lines;
  };
  const Case cases[] = {
      {"files.txt", other + "/files.txt", {"= Demo 7", "o.txt ="}},
      {"list.txt", other + "/list.txt", {"= Demo 8", "l.txt ="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " for " + c.listName);
    TDoc d(ListFolder("w", {"= Demo 1", "x ="}, c.listName));
    d.options.SetListFileName(c.listName);
    ASSERT_TRUE(d.list.LoadList());
    d.list.OpenChosenList(c.chosen);
    EXPECT_TRUE(d.host.calls.empty());
    // A folder taken from a chosen path is stored with its final slash, unlike the work path that
    // the test itself sets.
    EXPECT_EQ(d.options.GetWorkPath(), other + "/");
    EXPECT_EQ(d.list.Lines(), c.lines);
    EXPECT_EQ(d.host.caption, "Plovane - " + other + "/" + c.listName);
    EXPECT_FALSE(d.list.Modified());
  }
}

TEST_F(DemoListTest, OpenChosenListRefusesOtherNames) {
  const std::string other = ListFolder("other", {"= Demo 7", "o.txt ="});
  dir.Write("other/list.txt", Crlf({"= Demo 8", "l.txt ="}));
  struct Case {
    std::string listName, chosen;
  };
  // The name must match exactly and in full. list.txt exists and is a proper list, yet it is
  // refused while files.txt is configured, and the other way round. A path ending in a slash has
  // no file name and is refused too.
  const Case cases[] = {
      {"files.txt", other + "/Files.TXT"},  // file names are exact on Linux
      {"files.txt", other + "/list.txt"},  {"files.txt", other + "/files.txt.bak"},
      {"files.txt", other + "/"},          {"list.txt", other + "/files.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " for " + c.listName);
    TDoc d(ListFolder("w", {"= Demo 1", "x ="}, c.listName));
    d.options.SetListFileName(c.listName);
    ASSERT_TRUE(d.list.LoadList());
    d.list.OpenChosenList(c.chosen);
    EXPECT_EQ(d.host.calls, (Lines{"tell: Only \"" + c.listName + "\" is allowed to open!"}));
    // The refusal must come before anything is changed. The work path still has the form the test
    // gave it, without a final slash.
    EXPECT_EQ(d.options.GetWorkPath(), dir / "w");
    EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 1", "x ="}));
    EXPECT_FALSE(d.list.Modified());
  }
}

TEST_F(DemoListTest, NewListInStartsANewListInTheChosenFolder) {
  CurrentFolderGuard guard;
  const std::string other = dir.MakeFolder("other");
  TDoc d(ListFolder("w", {"= Demo 1", "x ="}));
  ASSERT_TRUE(d.list.LoadList());
  // Only the folder of the chosen path is used: choosing whatever.txt gives a list at files.txt,
  // the configured name.
  EXPECT_TRUE(d.list.NewListIn(other + "/whatever.txt"));
  EXPECT_EQ(d.options.GetWorkPath(), other + "/");
  EXPECT_EQ(d.list.ListFilePath(), other + "/files.txt");
  EXPECT_EQ(fs::current_path(), fs::canonical(other));
  EXPECT_EQ(d.list.Lines(), (Lines{kSep, "= Demo 1", kSep, "="}));
  EXPECT_TRUE(d.list.Modified());
  // Nothing is written until the first save, so the folder is still empty here.
  EXPECT_TRUE(Listing(other).empty());
}

TEST_F(DemoListTest, NewListInMovesNothingUntilTheNewListIsMade) {
  CurrentFolderGuard guard;
  const Lines old = {"= Demo 2", "mine.txt = [T1:2] -"};
  // made says whether the new list takes the place of the old one. Work path, caption, current
  // folder, lines and the target of the next save must all agree with it; a mixture would save one
  // list over another.
  struct Case {
    std::string name;
    bool wizard, completed, hasLines;
    bool made;
  };
  // The only refusal is a cancelled wizard over a list that has lines. Over an empty list there is
  // nothing to keep, so the cancel does not stop it, and with the wizard switched off nobody is
  // asked.
  const Case cases[] = {
      {"wizard cancelled over a list with lines", true, false, true, false},
      {"wizard completed", true, true, true, true},
      {"wizard cancelled over an empty list", true, false, false, true},
      {"no wizard", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string start = fs::canonical(dir.MakeFolder("start")).string();
    const std::string work = ListFolder("w", c.hasLines ? old : Lines{});
    const std::string other = dir.MakeFolder("other");
    fs::current_path(start);
    TDoc d(work, c.wizard);
    ASSERT_TRUE(d.list.LoadList());
    // The edit changes the points from 2 to 3. The file on disk keeps 2, so the checks after the
    // save can tell which of the two was written and where.
    d.Edit(c.hasLines ? Lines{"= Demo 2", "mine.txt = [T1:3] -"} : Lines{});
    d.host.wizardResult = c.completed;
    const std::string caption = d.host.caption;

    EXPECT_EQ(d.list.NewListIn(other + "/files.txt"), c.made);
    const std::string folder = c.made ? other + "/" : work;
    EXPECT_EQ(d.options.GetWorkPath(), folder);
    EXPECT_EQ(d.host.caption, c.made ? "Plovane - " + other + "/files.txt" : caption);
    EXPECT_EQ(fs::current_path(), c.made ? fs::canonical(other) : fs::path(start));
    EXPECT_EQ(d.list.Lines().size(), c.made ? 4u : 2u);
    // The next save goes to the list that is open.
    EXPECT_TRUE(d.list.SaveList());
    // If the new list was made, the save creates its file in the other folder and the old list
    // keeps its points of 2. If it was refused, the other folder stays empty and the old list
    // receives the 3.
    EXPECT_EQ(Listing(other), c.made ? std::set<std::string>{"files.txt"} : std::set<std::string>{});
    EXPECT_EQ(ReadBytes(work + "/files.txt"),
              c.made ? Crlf(c.hasLines ? old : Lines{}) : Crlf({"= Demo 2", "mine.txt = [T1:3] -"}));
    // By now the current folder may be start or other, so the test steps out of them before they
    // are removed and made again for the next case.
    fs::current_path(dir.Path());
    fs::remove_all(dir / "start");
    fs::remove_all(work);
    fs::remove_all(other);
  }
}

TEST_F(DemoListTest, OpeningAnUnreadableListThatTheWizardRefusesMovesNothing) {
  const Lines old = {"= Demo 2", "mine.txt = [T1:2] -"};
  const std::string work = ListFolder("w", old);
  dir.MakeFolder("other/files.txt");  // chosen, but no file that can be read
  TDoc d(work, true);
  ASSERT_TRUE(d.list.LoadList());
  // The unsaved change shows at the end that the save still reaches the old list with the user's
  // lines.
  d.Edit({"= Demo 2", "mine.txt = [T1:3] -"});
  const std::string caption = d.host.caption;
  d.host.wizardResult = false;
  d.list.OpenChosenList(dir / "other/files.txt");
  EXPECT_EQ(d.options.GetWorkPath(), work);
  EXPECT_EQ(d.host.caption, caption);
  EXPECT_EQ(d.list.Lines(), (Lines{"= Demo 2", "mine.txt = [T1:3] -"}));
  EXPECT_TRUE(d.list.SaveList());
  EXPECT_EQ(ReadBytes(work + "/files.txt"), Crlf({"= Demo 2", "mine.txt = [T1:3] -"}));
}

TEST_F(DemoListTest, SelectTaskLineFindsTheFirstRowThatAnswersTheTask) {
  // The rows cover the three ways of naming tasks: a range, a letter with a number, and a list.
  // [T1-3:2] answers tasks 1, 2 and 3, and [T2,4:1] answers 2 and 4.
  TDoc d(ListFolder("w", {kSep, "= Demo 1", "a = [T1-3:2] -", "b = [Ta5:1] -", "c = [T2,4:1] -"}));
  ASSERT_TRUE(d.list.LoadList());
  struct Case {
    std::string task;
    bool found;
    int current;
  };
  const Case cases[] = {
      {"", true, 4},  // nothing moves
      {"2", true, 2},  {"3", true, 2},  {"4", true, 4},   {"A5", true, 3},
      {"a5", true, 3}, {"9", false, 0}, {"b5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("task \"" + c.task + "\"");
    // Starts each case from the last row, so that a result of 4, 2 or 0 shows what the call itself
    // did.
    d.list.SelectLine(4);
    EXPECT_EQ(d.list.SelectTaskLine(c.task), c.found);
    EXPECT_EQ(d.list.CurrentLine(), c.current);
  }
}

TEST_F(DemoListTest, OpenOtherListBrowsesAnotherUsersListUnmodified) {
  // Another user's list, not in canonical form; and a second name that a configured list
  // name would read instead.
  dir.Write("user2/files.txt", "= Demo 3\r\nt1.txt=[T1:2]\r\nt2.txt=[T2:1]\r\n");
  dir.Write("user2/list.txt", Crlf({"= Demo 4", "l1.txt = [T1:1] -", "l2.txt = [T2:1] -"}));
  dir.MakeFolder("user3");
  // The lines as they read after normalising, which the file itself does not hold. The list must
  // still count as unmodified, or leaving someone else's list would ask to save it.
  const Lines user2 = {"= Demo 3", "t1.txt = [T1:2] -", "t2.txt = [T2:1] -"};
  struct Case {
    std::string name;
    std::string listName, path, task;
    bool ok;
    Lines lines;
    int current;
  };
  const Case cases[] = {
      {"task found", "files.txt", dir / "user2/files.txt", "2", true, user2, 2},
      {"no task asked", "files.txt", dir / "user2/files.txt", "", true, user2, 0},
      {"task not found", "files.txt", dir / "user2/files.txt", "7", false, user2, 0},
      {"the configured name is read",
       "list.txt",
       dir / "user2/files.txt",
       "2",
       true,
       {"= Demo 4", "l1.txt = [T1:1] -", "l2.txt = [T2:1] -"},
       2},
      {"no list there", "files.txt", dir / "user3/files.txt", "1", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(ListFolder("w", {"= Demo 1", "mine.txt ="}, c.listName));
    d.options.SetListFileName(c.listName);
    // Reports the first line of the list at the time of the switch, or an empty text for a list
    // without lines.
    d.options.probe = [&d] { return d.list.Lines().empty() ? std::string() : d.list.Lines()[0]; };
    ASSERT_TRUE(d.list.LoadList());
    EXPECT_EQ(d.list.OpenOtherList(c.path, c.task), c.ok);
    EXPECT_EQ(d.list.Lines(), c.lines);
    EXPECT_EQ(d.list.CurrentLine(), c.current);
    EXPECT_FALSE(d.list.Modified());
    EXPECT_EQ(d.options.GetWorkPath(), FolderPart(c.path));
    // Tracking goes off while the user's own list is still in place and comes on again when the
    // other one is loaded: "off: = Demo 1", then "on: = Demo 3". It must come back on even when no
    // list could be read, hence the entry "on: " in that case.
    EXPECT_EQ(d.options.tracking, (Lines{"off: = Demo 1", "on: " + (c.lines.empty() ? "" : c.lines[0])}));
    // A student without a list is told as such, under the caption of the list that is not there.
    const std::string list = FolderPart(c.path) + c.listName;
    EXPECT_EQ(d.host.Messages(), c.lines.empty() ? Lines{"tell: Can not read the file: " + list +
                                                         "\r\nNo such file or directory"}
                                                 : Lines{});
    EXPECT_EQ(d.host.caption, "Plovane - " + list + (c.lines.empty() ? " (cannot be read)" : ""));
    EXPECT_EQ(d.list.ListOpen(), !c.lines.empty());
    ExpectConsistent(d);
  }
}

TEST_F(DemoListTest, OpenOtherListAsksToSaveAModifiedListFirst) {
  dir.Write("user2/files.txt", Crlf({"= Demo 3", "t1.txt = [T1:2] -"}));
  struct Case {
    std::string name;
    TAnswer answer;
    bool opened;
  };
  const Case cases[] = {
      {"Cancel", TAnswer::Cancel, false}, {"No", TAnswer::No, true}, {"Yes", TAnswer::Yes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(ListFolder("w", {"= Demo 1", "mine.txt ="}));
    ASSERT_TRUE(d.list.LoadList());
    d.Edit({"= Demo 1", "mine.txt = [T1:1] -"});
    d.host.answers = {c.answer};
    // Starts as the opposite of the expected value, so a call that does not write to it fails the
    // check below.
    bool kept = !c.opened;
    EXPECT_EQ(d.list.OpenOtherList(dir / "user2/files.txt", "1", &kept), c.opened);
    EXPECT_EQ(kept, !c.opened) << "kept the current list";
    EXPECT_EQ(d.host.Messages().size(), 1u);
    EXPECT_EQ(d.list.Lines()[0], c.opened ? "= Demo 3" : "= Demo 1");
    // Cancel has to stop before the first switch of the course tracking, so nothing is logged
    // then. The other answers give the pair of off and on.
    EXPECT_EQ(d.options.tracking.size(), c.opened ? 2u : 0u);
    EXPECT_EQ(d.list.Modified(), !c.opened);
    // Only Yes writes the edited row. After No the file keeps its old row although the list was
    // left, and after Cancel the edit remains in the open document.
    EXPECT_EQ(ReadBytes(dir / "w/files.txt"),
              Crlf({"= Demo 1", c.answer == TAnswer::Yes ? "mine.txt = [T1:1] -" : "mine.txt ="}));
  }
}

// ---- Saving

TEST_F(DemoListTest, ConfirmSaveAsksAboutAModifiedList) {
  // This file serves as the work folder of the last case. No list can be written below it, so the
  // save that follows the answer Yes fails.
  dir.Write("plain.txt", "a file, not a folder");
  struct Case {
    std::string name;
    bool modified, fileViewConfirms;
    TAnswer answer;
    bool savable;
    bool result, asked, saved;
  };
  // The file view is asked first: if it refuses, the result is false without a question about the
  // list. A failed save after Yes also gives false, so that the caller does not go on and lose the
  // changes, while No gives true and leaves the file as it is.
  const Case cases[] = {
      {"file view refuses", true, false, TAnswer::Yes, true, false, false, false},
      {"not modified", false, true, TAnswer::Yes, true, true, false, false},
      {"Yes saves", true, true, TAnswer::Yes, true, true, true, true},
      {"No drops the changes", true, true, TAnswer::No, true, true, true, false},
      {"Cancel stops", true, true, TAnswer::Cancel, true, false, true, false},
      {"Yes but the save fails", true, true, TAnswer::Yes, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = c.savable ? ListFolder("w", {"= Demo 1", "x ="}) : dir / "plain.txt";
    TDoc d(folder);
    // For the path through a regular file this starts a new list in place of a loaded one.
    d.list.LoadList();
    if (c.modified) d.Edit({"= Demo 1", "x = [T1:1] -"});
    ASSERT_EQ(d.list.Modified(), c.modified);
    d.host.fileViewConfirms = c.fileViewConfirms;
    d.host.answers = {c.answer};
    EXPECT_EQ(d.list.ConfirmSave(), c.result);

    // The expected log is built in the order in which the user sees it: the question first, then
    // the failure of the save that Yes led to.
    Lines messages;
    const std::string path = folder + "/files.txt";
    if (c.asked) messages.push_back("ask: File \"" + path + "\" modified!\r\n Save?");
    if (c.asked && c.answer == TAnswer::Yes && !c.savable)
      messages.push_back("tell: Can not save the file: " + path + kCrLf + "Not a directory");
    EXPECT_EQ(d.host.Messages(), messages);
    EXPECT_EQ(d.list.Modified(), c.modified && !c.saved);
    if (c.savable) {
      EXPECT_EQ(ReadBytes(path), Crlf({"= Demo 1", c.saved ? "x = [T1:1] -" : "x ="}));
    }
  }
}

TEST_F(DemoListTest, SaveListEndsEveryLineWithCrLf) {
  TDoc d(dir.Path());
  ASSERT_TRUE(d.list.NewList());
  EXPECT_TRUE(d.list.SaveList());
  EXPECT_EQ(ReadBytes(dir / "files.txt"), kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n=\r\n");
  EXPECT_FALSE(d.list.Modified());
  EXPECT_TRUE(d.host.Messages().empty());
  EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"files.txt"}) << "no temporary file stays";

  // The file has bare LF and no final break. Loading does not mark it as modified, but an explicit
  // save still writes it, now with CR LF after both lines.
  dir.Write("w/files.txt", "a =\nb =");
  TDoc lf(dir / "w");
  ASSERT_TRUE(lf.list.LoadList());
  EXPECT_TRUE(lf.list.SaveList());
  EXPECT_EQ(ReadBytes(dir / "w/files.txt"), "a =\r\nb =\r\n");

  // A list without lines saves as an empty file. It must not gain a line end or the empty row that
  // the editor shows, and the file must not vanish.
  dir.Write("empty/files.txt", "");
  TDoc empty(dir / "empty");
  ASSERT_TRUE(empty.list.LoadList());
  EXPECT_TRUE(empty.list.SaveList());
  EXPECT_EQ(ReadBytes(dir / "empty/files.txt"), "");
  EXPECT_TRUE(FileExists(dir / "empty/files.txt"));
}

TEST_F(DemoListTest, FailedSaveIsToldAndLeavesTheListModified) {
  dir.Write("plain.txt", "a file, not a folder");
  dir.MakeFolder("asfolder/files.txt");
  // No write bit is the read-only mark, which holds for root too.
  const std::string readOnly = ListFolder("readonly", {"= Demo 1", "kept.txt ="});
  ASSERT_EQ(chmod((readOnly + "/files.txt").c_str(), 0444), 0);
  struct Case {
    std::string name, folder, reason;
  };
  // The reason in the message is the system's own text for the error. The list without a write bit
  // is refused outright with "Permission denied", before any question about replacing an existing
  // file.
  const Case cases[] = {
      {"path through a regular file", dir / "plain.txt", "Not a directory"},
      {"missing folder", dir / "missing/deeper", "No such file or directory"},
      {"a folder named like the list", dir / "asfolder", "Is a directory"},
      {"a list without a write bit", readOnly, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDoc d(c.folder);
    ASSERT_TRUE(d.list.NewList());
    EXPECT_FALSE(d.list.SaveList());
    EXPECT_EQ(d.host.Messages(),
              (Lines{"tell: Can not save the file: " + c.folder + "/files.txt" + kCrLf + c.reason}));
    // After a failure the list has to stay modified, or closing would ask nothing and the lines
    // would be lost.
    EXPECT_TRUE(d.list.Modified());
  }
  EXPECT_EQ(ReadBytes(readOnly + "/files.txt"), Crlf({"= Demo 1", "kept.txt ="}));
  // Each failure must clean up after itself: no temporary file next to the list, no missing folder
  // created, and nothing put into the folder that has the list's name.
  EXPECT_EQ(Listing(readOnly), std::set<std::string>{"files.txt"});
  EXPECT_EQ(ReadBytes(dir / "plain.txt"), "a file, not a folder");
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(FolderExists(dir / "asfolder/files.txt"));
  EXPECT_TRUE(Listing(dir / "asfolder/files.txt").empty());
  EXPECT_EQ(Listing(dir / "asfolder"), std::set<std::string>{"files.txt"});
}

// A save replaces only the file the list was read from or last wrote: what another program
// changed or made there meanwhile goes only when the user says so.
TEST_F(DemoListTest, ASaveAsksBeforeReplacingAListThatAnotherProgramChangedOrMade) {
  const Lines mine = {"= Demo 1", "mine.txt = [T1:2] -"};
  const Lines theirs = {"= Demo 2", "theirs.txt = [T1:3] -"};
  struct Case {
    std::string name;
    // open brings the document to the state before the outside change and meanwhile plays the
    // other program. The edit and the save come after both of them.
    std::function<void(TDoc&, const std::string&folder)> open, meanwhile;
    std::string question;  // empty when none is asked
  };
  const auto load = [](TDoc& d, const std::string&) { ASSERT_TRUE(d.list.LoadList()); };
  const auto writeTheirs = [&](TDoc&, const std::string&) { dir.Write("w/files.txt", Crlf(theirs)); };
  const auto nothing = [](TDoc&, const std::string&) {};
  const std::string changed = "\" was changed by another program!\r\n Overwrite?";
  const std::string exists = "\" exists!\r\n Overwrite?";
  // The question depends on what the document knows of the file. Having read or written it, it
  // asks about a change; having started a new list there, it asks because the file exists.
  // Choosing the list's own name counts as the answer already given in the dialog, and a file that
  // is gone needs no question.
  const Case cases[] = {
      {"changed by another program", load, writeTheirs, changed},
      {"deleted by another program", load, [](TDoc&, const std::string& f) { fs::remove(f + "/files.txt"); },
       ""},
      {"unchanged since it was read", load, nothing, ""},
      {"unchanged since this list saved it",
       [&](TDoc& d, const std::string&) {
         ASSERT_TRUE(d.list.LoadList());
         d.Edit({"= Demo 1", "mine.txt = [T1:1] -"});
         ASSERT_TRUE(d.list.SaveList());
       },
       nothing, ""},
      {"a new list started where one exists, chosen by another name",
       [](TDoc& d, const std::string& f) { ASSERT_TRUE(d.list.NewListIn(f + "/demo4.txt")); }, nothing,
       exists},
      {"a new list chosen by the list's own name, which the dialog offered for replacing",
       [](TDoc& d, const std::string& f) { ASSERT_TRUE(d.list.NewListIn(f + "/files.txt")); }, nothing, ""},
      {"made by another program after a new list was started",
       [](TDoc& d, const std::string& f) {
         fs::remove(f + "/files.txt");
         ASSERT_TRUE(d.list.NewListIn(f + "/files.txt"));
       },
       writeTheirs, exists},
  };
  for (const Case& c : cases) {
    // Both answers are run in all cases. Where no question is expected the answer makes no
    // difference, and the save must succeed with either.
    for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
      SCOPED_TRACE(c.name + (answer == TAnswer::Yes ? ", Yes" : ", No"));
      // For the questions about an existing file the folder starts with the other program's list,
      // as that is what the new list would replace. The remaining cases start with the user's own.
      const std::string folder = ListFolder("w", c.question == exists ? theirs : mine);
      TDoc d(folder);
      c.open(d, folder);
      c.meanwhile(d, folder);
      d.host.calls.clear();
      d.Edit({"= Demo 1", "mine.txt = [T1:5] -"});
      // The file is missing in the case where it was deleted. The empty text stands in for it
      // there and is not compared, since that save goes through.
      const std::string before = fs::exists(folder + "/files.txt") ? ReadBytes(folder + "/files.txt") : "";
      d.host.answers = {answer};
      const bool replaced = c.question.empty() || answer == TAnswer::Yes;
      EXPECT_EQ(d.list.SaveList(), replaced);
      const std::string path = folder + "/files.txt";
      EXPECT_EQ(d.host.Messages(), c.question.empty() ? Lines{} : Lines{"ask: File \"" + path + c.question});
      EXPECT_EQ(ReadBytes(path), replaced ? Crlf({"= Demo 1", "mine.txt = [T1:5] -"}) : before);
      EXPECT_EQ(d.list.Modified(), !replaced);
      // Once written, the file is the list's own again.
      d.host.calls.clear();
      d.Edit({"= Demo 1", "mine.txt = [T1:6] -"});
      // The answer is put ready for the cases that said No: their file is still another program's,
      // so the second save asks again. Where the first save went through, the check below wants no
      // question at all.
      d.host.answers = {TAnswer::Yes};
      EXPECT_TRUE(d.list.SaveList());
      if (replaced) {
        EXPECT_TRUE(d.host.Messages().empty());
      }
      fs::remove_all(folder);
    }
  }
}

// Another program writes the list while it is open: it is read again when nothing was changed
// here, with the current line kept where it can be; the program's own save, a file that is
// gone and a new list not saved yet change nothing.
TEST_F(DemoListTest, AListChangedByAnotherProgramIsReadAgainUnlessNothingChanged) {
  const Lines mine = {"= Demo 1", "a.txt = [T1:1] -", "b.txt = [T2:2] -", "c.txt = [T3:3] -"};
  struct Case {
    std::string name;
    // Receives the document as well as the folder, because one case has the open list itself do
    // the saving.
    std::function<void(TDoc&, const std::string& folder)> meanwhile;
    bool readAgain;
    Lines lines;
    int current;
  };
  const Case cases[] = {
      {"rewritten",
       [&](TDoc&, const std::string&) {
         dir.Write("w/files.txt", Crlf({"= Demo 2", "x.txt =", "y.txt =", "z.txt ="}));
       },
       true,
       {"= Demo 2", "x.txt =", "y.txt =", "z.txt ="},
       2},
      {"made shorter than the current line",
       [&](TDoc&, const std::string&) { dir.Write("w/files.txt", Crlf({"= Demo 1"})); },
       true,
       {"= Demo 1"},
       1},
      {"saved by this list", [](TDoc& d, const std::string&) { ASSERT_TRUE(d.list.SaveList()); }, false, mine,
       2},
      {"touched but holding the same",
       [&](TDoc&, const std::string&) { dir.Write("w/files.txt", Crlf(mine)); }, false, mine, 2},
      {"deleted", [](TDoc&, const std::string& f) { fs::remove(f + "/files.txt"); }, false, mine, 2},
      {"replaced by a folder",
       [](TDoc&, const std::string& f) {
         fs::remove(f + "/files.txt");
         fs::create_directory(f + "/files.txt");
       },
       false, mine, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = ListFolder("w", mine);
    TDoc d(folder);
    ASSERT_TRUE(d.list.LoadList());
    d.list.SelectLine(2);
    c.meanwhile(d, folder);
    d.host.calls.clear();
    EXPECT_EQ(d.list.ReadAgainIfChanged(), c.readAgain);
    EXPECT_TRUE(d.host.Messages().empty()) << "an unmodified list is read again without a question";
    EXPECT_EQ(d.list.Lines(), c.lines);
    EXPECT_EQ(d.list.CurrentLine(), c.current);
    // At the end position there is no line to compare with, so the editor must hold the empty row
    // there.
    EXPECT_EQ(d.list.Editor().Line(),
              c.current < static_cast<int>(c.lines.size()) ? c.lines[c.current] : "=");
    EXPECT_FALSE(d.list.Modified());
    // Reading the file again also has to update what the list knows of it; otherwise the same
    // change would be found on each check.
    EXPECT_FALSE(d.list.ReadAgainIfChanged()) << "what was read is the list's own";
    ExpectConsistent(d);
    fs::remove_all(folder);
  }
  // A new list knows no file yet: one that another program makes there is the save's question.
  const std::string folder = dir.MakeFolder("new");
  TDoc d(folder);
  ASSERT_TRUE(d.list.NewList());
  dir.Write("new/files.txt", Crlf({"= Demo 3"}));
  // The document has neither read nor written a list here, so it has nothing to compare the found
  // file with and leaves its four lines alone. Saving is where the user is asked.
  EXPECT_FALSE(d.list.ReadAgainIfChanged());
  EXPECT_EQ(d.list.Lines().size(), 4u);
}

// With changes made here too, the list is read again only when the user says so; No keeps the
// changes, is not asked again for the same file, and the save then asks before replacing it.
TEST_F(DemoListTest, AListChangedHereAndByAnotherProgramIsReadAgainOnlyWhenTheUserSaysSo) {
  const Lines mine = {"= Demo 1", "a.txt = [T1:1] -"};
  const Lines edited = {"= Demo 1", "a.txt = [T1:5] -"};
  const Lines theirs = {"= Demo 2", "b.txt = [T2:2] -"};
  const std::string folder = ListFolder("w", mine);
  const std::string path = folder + "/files.txt";
  const std::string question =
      "ask: File \"" + path +
      "\" was changed by another program!\r\n Read it again and drop the changes made here?";
  // Each answer gets a new document and the original file, since the Yes round leaves the other
  // program's list behind.
  for (const TAnswer answer : {TAnswer::Yes, TAnswer::No}) {
    SCOPED_TRACE(answer == TAnswer::Yes ? "Yes" : "No");
    dir.Write("w/files.txt", Crlf(mine));
    TDoc d(folder);
    ASSERT_TRUE(d.list.LoadList());
    d.Edit(edited);
    dir.Write("w/files.txt", Crlf(theirs));
    d.host.calls.clear();
    d.host.answers = {answer};
    EXPECT_EQ(d.list.ReadAgainIfChanged(), answer == TAnswer::Yes);
    EXPECT_EQ(d.host.Messages(), Lines{question});
    EXPECT_EQ(d.list.Lines(), answer == TAnswer::Yes ? theirs : edited);
    EXPECT_EQ(d.list.Modified(), answer == TAnswer::No);
    ExpectConsistent(d);
    // After Yes the list and the file agree again and nothing is left to test. The rest follows
    // what No leaves behind.
    if (answer == TAnswer::Yes) continue;
    d.host.calls.clear();
    EXPECT_FALSE(d.list.ReadAgainIfChanged());
    EXPECT_TRUE(d.host.Messages().empty()) << "the same file is not asked about twice";
    // A third content, different from both the lines read and the version refused above.
    // Remembering merely that the user once said No would miss it.
    dir.Write("w/files.txt", Crlf({"= Demo 4"}));
    d.host.answers = {TAnswer::No};
    EXPECT_FALSE(d.list.ReadAgainIfChanged());
    EXPECT_EQ(d.host.Messages(), Lines{question}) << "a later change is asked about again";
    d.host.calls.clear();
    // Saying No to reading again is no consent to overwrite: the save asks its own question, and
    // Yes then replaces the newer file with the edited lines.
    d.host.answers = {TAnswer::Yes};
    EXPECT_TRUE(d.list.SaveList());
    EXPECT_EQ(d.host.Messages(),
              Lines{"ask: File \"" + path + "\" was changed by another program!\r\n Overwrite?"});
    EXPECT_EQ(ReadBytes(path), Crlf(edited));
  }
}

TEST_F(DemoListTest, ListsAreWrittenBackInTheEncodingTheyWereReadIn) {
  // Every byte from 0x80 up, the five that Windows-1252 leaves unassigned included.
  std::string high;
  // The counter is an int because 0xFF must be passed to end the loop, which an unsigned char
  // could not do. The 128 bytes in a row are not valid UTF-8, so the list has to be read as
  // Windows-1252.
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  const std::string latin = "= P\xe4\xe4te 2\r\nk\xe4\xe4nn\xf6s.txt = [T1:2] - hyv\xe4\r\n";
  // read is the encoding found on loading and written the one after the save. They differ only in
  // the case where a typed character has no byte in the first. An empty line0 leaves the first
  // line unchecked.
  struct Case {
    std::string name, bytes;
    std::string typedComment;  // typed into line 1 before saving; "" types nothing
    TTextEncoding read, written;
    std::string saved;
    std::string line0;
  };
  // The euro sign shows that characters are converted and not copied: typed as UTF-8, it is saved
  // as the single byte 0x80. A byte-order mark is kept in the file but does not show in the first
  // line, which reads "= Demo 2". The big-endian case has a bare LF and no final break, and is
  // saved with CR LF in its own encoding.
  const Case cases[] = {
      {"Windows-1252", latin, "", TTextEncoding::Windows1252, TTextEncoding::Windows1252, latin, "= Pääte 2"},
      {"invalid UTF-8, every high byte", "= " + high + "\r\nx =\r\n", "", TTextEncoding::Windows1252,
       TTextEncoding::Windows1252, "= " + high + "\r\nx =\r\n", ""},
      {"UTF-8", "= Pääte 2\r\nä.txt =\r\n", "", TTextEncoding::Utf8, TTextEncoding::Utf8,
       "= Pääte 2\r\nä.txt =\r\n", "= Pääte 2"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF= Demo 2\r\nä.txt =\r\n", "", TTextEncoding::Utf8Bom,
       TTextEncoding::Utf8Bom, "\xEF\xBB\xBF= Demo 2\r\nä.txt =\r\n", "= Demo 2"},
      {"Windows-1252 and a typed euro sign", latin, "€ ok", TTextEncoding::Windows1252,
       TTextEncoding::Windows1252, "= P\xe4\xe4te 2\r\nk\xe4\xe4nn\xf6s.txt = [T1:2] - \x80 ok\r\n",
       "= Pääte 2"},
      // "ő" has no byte in Windows-1252: the whole list becomes UTF-8 rather than lose it.
      {"Windows-1252 and a typed character it lacks", latin, "hyvä ő", TTextEncoding::Windows1252,
       TTextEncoding::Utf8, "= Pääte 2\r\nkäännös.txt = [T1:2] - hyvä ő\r\n", "= Pääte 2"},
      // As Notepad's "Unicode" or a Windows shell's redirection writes a list.
      {"UTF-16 little-endian", Utf16("= Pääte 2\r\nä.txt = [T1:2] -\r\n", false), "ő", TTextEncoding::Utf16Le,
       TTextEncoding::Utf16Le, Utf16("= Pääte 2\r\nä.txt = [T1:2] - ő\r\n", false), "= Pääte 2"},
      {"UTF-16 big-endian", Utf16("= Demo 3\nä.txt = [T1:2] -", true), "", TTextEncoding::Utf16Be,
       TTextEncoding::Utf16Be, Utf16("= Demo 3\r\nä.txt = [T1:2] -\r\n", true), "= Demo 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("files.txt", c.bytes);
    TDoc d(dir.Path());
    ASSERT_TRUE(d.list.LoadList());
    EXPECT_EQ(d.list.Encoding(), c.read);
    if (!c.line0.empty()) {
      EXPECT_EQ(d.list.Lines()[0], c.line0);
    }
    if (!c.typedComment.empty()) {
      d.list.SelectLine(1);
      d.comment.Type(c.typedComment);
    }
    EXPECT_TRUE(d.list.SaveList());
    EXPECT_EQ(ReadBytes(dir / "files.txt"), c.saved);
    // The document takes over the encoding it wrote, so the next save does not start from the old
    // one.
    EXPECT_EQ(d.list.Encoding(), c.written);
  }
}

// A file name that is no UTF-8 never reaches a line, so a UTF-8 list keeps reading back as
// UTF-8, the meeting type "Pääte" with it.
TEST_F(DemoListTest, FileNamesThatAreNoUtf8AreRefusedAndTheListReadsBackExactly) {
  const std::string latin1 = "k\xe4\xe4nn\xf6s.txt";  // "käännös.txt" from an 8-bit system
  const Lines lines = {kSep, "= Pääte 2", kSep, "ä.txt = [T1:2] - hyvä"};
  // The working folder's own name is not written into the list and may hold any bytes.
  const std::string work = ListFolder("w\xff", lines);
  // All four files exist on disk, the two with invalid names included, so a refusal is about the
  // name and not about a missing file.
  for (const char* name : {"k\xe4\xe4nn\xf6s.txt", "sub\xe4/a.txt", "ok.txt", "sub\xc3\xa4/b.txt"})
    dir.Write("w\xff/"s + name, "answer\r\n");
  const std::string reason = "File name is not valid UTF-8";
  struct Case {
    std::string name;
    std::function<void(TDoc&)> add;
    Lines added;
    Lines messages;
  };
  // The first case drops three files: ok.txt is added, the Latin-1 name is told, and the valid one
  // after it is not reached. An invalid folder name counts as much as an invalid file name,
  // because the whole relative path is written into the row.
  const Case cases[] = {
      {"dropped on the list",
       [&](TDoc& d) {
         d.list.AddDroppedFiles({work + "/ok.txt", work + "/" + latin1, work + "/sub\xc3\xa4/b.txt"});
       },
       {"ok.txt ="},
       {"tell: " + work + "/" + latin1 + kCrLf + reason}},
      {"a folder that is no UTF-8",
       [&](TDoc& d) { d.list.AddDroppedFiles({work + "/sub\xe4/a.txt"}); },
       {},
       {"tell: " + work + "/sub\xe4/a.txt" + kCrLf + reason}},
      {"chosen for the current line",
       [&](TDoc& d) {
         d.list.SelectLine(3);
         d.list.SetFileFromPath(work + "/" + latin1);
       },
       {},
       {"tell: " + work + "/" + latin1 + kCrLf + reason}},
      {"valid UTF-8 in a folder",
       [&](TDoc& d) { d.list.AddDroppedFiles({work + "/sub\xc3\xa4/b.txt"}); },
       {"subä/b.txt ="},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("w\xff/files.txt", Crlf(lines));
    TDoc d(work);
    ASSERT_TRUE(d.list.LoadList());
    c.add(d);
    EXPECT_EQ(d.host.Messages(), c.messages);
    Lines expected = lines;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(d.list.Lines(), expected);
    ASSERT_TRUE(d.list.SaveList());

    // A second document reads the file from scratch. One invalid byte in a row would make it take
    // the list for Windows-1252, and the title would no longer read as "Pääte".
    TDoc again(work);
    ASSERT_TRUE(again.list.LoadList());
    EXPECT_EQ(again.list.Encoding(), TTextEncoding::Utf8);
    EXPECT_EQ(again.list.Lines(), expected);
    EXPECT_FALSE(again.list.Modified());
    EXPECT_EQ(again.options.GetMeetingType(), "Pääte");
  }

  // Bytes that came in some other way are not written where they would mangle the list.
  dir.Write("w\xff/files.txt", Crlf(lines));
  TDoc d(work);
  ASSERT_TRUE(d.list.LoadList());
  // Changing the lines through the view goes around the path check, so the save is the last place
  // to stop the bytes. It refuses as a whole, stays modified and leaves the old file as it was.
  Lines edited = lines;
  edited.push_back(latin1 + " =");
  d.Edit(edited);
  EXPECT_FALSE(d.list.SaveList());
  EXPECT_EQ(d.host.Messages(), (Lines{"tell: Can not save the file: " + work + "/files.txt" + kCrLf +
                                      "The list holds text that is not valid UTF-8"}));
  EXPECT_TRUE(d.list.Modified());
  EXPECT_EQ(ReadBytes(work + "/files.txt"), Crlf(lines));
}

TEST_F(DemoListTest, FileNamesTheLineCannotHoldAreRefused) {
  const Lines lines = {kSep, "= Demo 2", kSep};
  const std::string work = ListFolder("w", lines);
  const std::string reason =
      "File name cannot be written in the list (a line break or another control character, \"=\", or blanks "
      "at "
      "its ends)";
  struct Case {
    std::string name;
    bool refused;
  };
  // The refused names would not survive reading the row back: a line break splits it, "=" ends the
  // name, and blanks at the ends are trimmed. An "=" in a folder name counts too. Blanks inside a
  // name and letters such as ä are fine.
  const Case cases[] = {
      {"two\nlines.txt", true}, {"cr\r.txt", true},     {"tab\t.txt", true},
      {"a=b.txt", true},        {" lead.txt", true},    {"trail.txt ", true},
      {"sub/x=y/a.txt", true},  {"in side.txt", false}, {"ä-ö_1.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("w/" + c.name, "x");
    TDoc d(work);
    ASSERT_TRUE(d.list.LoadList());
    d.list.AddDroppedFiles({path});
    EXPECT_EQ(d.host.Messages(), c.refused ? Lines{"tell: " + path + kCrLf + reason} : Lines{});
    EXPECT_EQ(d.list.Lines().size(), c.refused ? 3u : 4u);
    ASSERT_TRUE(d.list.SaveList());
    // Reading the saved list again shows that the accepted names come back as the same row and
    // need no normalising.
    TDoc again(work);
    ASSERT_TRUE(again.list.LoadList());
    EXPECT_EQ(again.list.Lines(), d.list.Lines());
    EXPECT_FALSE(again.list.Modified());
    // The dropped file and the saved list are both reset, so that the next case again starts from
    // three lines.
    std::filesystem::remove(path);
    dir.Write("w/files.txt", Crlf(lines));
  }
}

TEST_F(DemoListTest, PaatteTitleOfAWindows1252ListSetsTheOptions) {
  // The bytes e4 are "ä" in Windows-1252. They must be converted before the title is looked up, as
  // the type name it is compared with is UTF-8.
  dir.Write("files.txt", "= P\xe4\xe4te 4\r\na = [T1:2] -\r\nb =\r\n");
  TDoc d(dir.Path());
  ASSERT_TRUE(d.list.LoadList());
  EXPECT_EQ(d.options.GetMeetingType(), "Pääte");
  EXPECT_DOUBLE_EQ(d.options.GetDemoNr(), 4);
}

TEST_F(DemoListTest, TenMegabyteLineLoadsAndSavesUnchanged) {
  // The name has 10 * 1024 * 1024 = 10,485,760 characters. A line length limit or a fixed buffer
  // anywhere between loading, the fields and saving would cut it, and the comparison of the saved
  // bytes would fail.
  const std::string name(10 * 1024 * 1024, 'x');
  const std::string bytes = Crlf({"= Demo 1", name + ".txt = [T1:2] - big"});
  dir.Write("files.txt", bytes);
  TDoc d(dir.Path());
  ASSERT_TRUE(d.list.LoadList());
  EXPECT_FALSE(d.list.Modified());
  ASSERT_EQ(d.list.Lines().size(), 2u);
  EXPECT_EQ(d.host.total, "2.00");
  d.list.SelectLine(1);
  EXPECT_EQ(d.file.Text(), name + ".txt");
  EXPECT_TRUE(d.list.SaveList());
  EXPECT_EQ(ReadBytes(dir / "files.txt"), bytes);
}

TEST_F(DemoListTest, SaveFailingInTheSystemIsToldAndKeepsTheOldFile) {
  // The save runs in a separate program because strace injects its faults into the system calls of
  // a whole process.
  const std::string tool = ToolsDir() + "/plovane_savetool";
  ASSERT_EQ(access(tool.c_str(), X_OK), 0) << "missing " << tool;
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;

  const Lines lines = {kSep, "= Demo 2", kSep, "a.txt = [T1:2] - ok"};
  const std::string old = Crlf(lines);
  // Only the write into the list: the tool's own message goes out through a later one.
  const int listWrite = NumberOfFirstWriteTo("/.files.txt.", {tool, ListFolder("count", lines)});
  // The position found in this trial run decides which write call fails below. Without one, the
  // faults would hit some other write or none.
  ASSERT_GT(listWrite, 0) << "no write into the temporary file was seen";
  struct Case {
    std::string name, inject, reason;
  };
  // The disk errors are bound to one write call by "when", so the later write that carries the
  // message still works. The rename case names the three related system calls, as it is up to the
  // C library which of them is used.
  const Case cases[] = {
      {"the rename fails", "inject=rename,renameat,renameat2:error=EIO", "Input/output error"},
      {"the disk is full", "inject=write:error=ENOSPC:when=" + std::to_string(listWrite),
       "No space left on device"},
      {"flushing fails", "inject=fsync:error=EIO", "Input/output error"},
      {"the disk quota is used up", "inject=write:error=EDQUOT:when=" + std::to_string(listWrite),
       "Disk quota exceeded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = ListFolder("w", lines);
    std::string output;
    const int status = RunWithFault(c.inject, {tool, folder}, &output);
    // The tool reports a failed save by status 1 and prints what the host would show. The old list
    // has to be whole, and the temporary file gone, whichever step failed.
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(output, "tell: Can not save the file: " + folder + "/files.txt\r\n" + c.reason + "\n");
    EXPECT_EQ(ReadBytes(folder + "/files.txt"), old);
    EXPECT_EQ(Listing(folder), std::set<std::string>{"files.txt"});
  }

  // The same run without a fault saves the added row.
  const std::string folder = ListFolder("w", lines);
  std::string output;
  EXPECT_EQ(RunProcess({tool, folder}, &output), 0) << output;
  EXPECT_EQ(output, "");
  // The tool adds one empty row and saves. This run shows that the failures above came from the
  // injected faults and not from the tool or the folder.
  EXPECT_EQ(ReadBytes(folder + "/files.txt"), old + "=\r\n");
}

// A list the user may not read is told as such; the new list that starts in its place never
// replaces it unasked, even where the user may write it.
TEST_F(DemoListTest, AListTheUserMayNotReadIsToldAndNotReplacedUnasked) {
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  const std::string tool = SaveToolForAnotherUser();
  const Lines lines = {"= Demo 2", "a.txt = [T1:2] - ok"};
  struct Case {
    std::string name;
    mode_t fileMode;
    std::string saveMessage;  // after the read message
  };
  // The last octal digit decides for the other user: 0600 gives nothing, 0622 gives writing
  // without reading. In the second case the save could go through, so it must ask first. The "%s"
  // in the message is replaced by the path of the list.
  const Case cases[] = {
      {"a list the user may neither read nor write", 0600,
       "tell: Can not save the file: %s\r\nPermission denied\n"},
      {"a list the user may write but not read", 0622, "ask: File \"%s\" exists!\r\n Overwrite?\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = ListFolder("w", lines);
    const std::string path = folder + "/files.txt";
    // The folder is open to all, so that what is denied can only come from the mode of the list
    // file.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    // AsNobody gives the front part of the command line, and the tool with its folder is appended
    // as the command to run.
    std::vector<std::string> argv = AsNobody();
    argv.insert(argv.end(), {tool, folder});
    std::string output;
    EXPECT_EQ(RunProcess(argv, &output), 1) << output;
    EXPECT_EQ(output, "tell: Can not read the file: " + path + "\r\nPermission denied\n" +
                          ReplaceAll(c.saveMessage, "%s", path));
    EXPECT_EQ(ReadBytes(path), Crlf(lines));
    EXPECT_EQ(Listing(folder), std::set<std::string>{"files.txt"});
    fs::remove_all(folder);
  }
}

TEST_F(DemoListTest, SaveRefusedToAnUnprivilegedUserIsToldWithTheReason) {
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  const std::string tool = SaveToolForAnotherUser();
  const Lines lines = {"= Demo 2", "a.txt = [T1:2] - ok"};
  struct Case {
    std::string name;
    mode_t folderMode, fileMode;
  };
  // The first case fails although the list itself is writable, since a save needs to create its
  // temporary file in the folder. The second fails although the folder would allow the list to be
  // replaced by renaming: a list without write permission for the user is respected.
  const Case cases[] = {
      {"a folder the user may not write", 0755, 0666},
      {"a list the user may not write", 0777, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = ListFolder("w", lines);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    ASSERT_EQ(chmod((folder + "/files.txt").c_str(), c.fileMode), 0);
    std::vector<std::string> argv = AsNobody();
    argv.insert(argv.end(), {tool, folder});
    std::string output;
    EXPECT_EQ(RunProcess(argv, &output), 1) << output;
    EXPECT_EQ(output, "tell: Can not save the file: " + folder + "/files.txt\r\nPermission denied\n");
    EXPECT_EQ(ReadBytes(folder + "/files.txt"), Crlf(lines));
    // A refused save must not leave a temporary file, least of all in the second case, where the
    // user could create one.
    EXPECT_EQ(Listing(folder), std::set<std::string>{"files.txt"});
    fs::remove_all(folder);
  }
}

// Saves killed at random leave the list as before or after a save, and what a killed save
// left is removed by the next one, so at most the last kill's file is ever there.
TEST_F(DemoListTest, KilledSavesLeaveNoTemporaryFilesBehindForLong) {
  const std::string tool = ToolsDir() + "/plovane_savetool";
  ASSERT_EQ(access(tool.c_str(), X_OK), 0) << "missing " << tool;
  Lines base = {kSep, "= Demo 2", kSep};
  // A thousand rows make the file large enough for a kill to land in the middle of writing it.
  for (int i = 0; i < 1000; ++i) base.push_back("t" + std::to_string(i) + "/answer.txt = [T1:1] - a comment");
  const std::string folder = ListFolder("w", base);
  // The exact bytes after a given number of finished saves, as each run of the tool appends one
  // row "=". A file that equals neither the state before nor the state after a save is torn.
  const auto state = [&base](size_t rows) {
    Lines lines = base;
    lines.insert(lines.end(), rows, "=");
    return Crlf(lines);
  };
  // About the time of one whole save, so that the kills land all over it.
  const auto begin = std::chrono::steady_clock::now();
  // This run adds the first row, which is why rows starts at 1 below.
  ASSERT_EQ(RunProcess({tool, folder}), 0);
  const long saveTime =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count();

  const unsigned seed = std::random_device()();
  // The kill times are random, so the seed is put into the trace of a failure and the same
  // sequence of delays can be used again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Microseconds from the start of the process to a little beyond one whole save, so that some
  // kills come too late and the save counts as finished.
  std::uniform_int_distribution<long> anywhere(0, saveTime + 1000);
  std::uniform_int_distribution<long> soon(0, 500);
  const std::regex temporary(R"(\.files\.txt\.plovane-[A-Za-z0-9]{6})");
  size_t rows = 1;
  int leftovers = 0;
  for (int round = 0; round < 60; ++round) {
    {
      // May hold the file of an earlier killed save, so the wait below looks for more entries than
      // there were and not for any file beside the list.
      const std::set<std::string> before = Listing(folder);
      TChildProcess saver({tool, folder});
      if (round % 2 == 0) {
        usleep(static_cast<useconds_t>(anywhere(random)));
      } else {
        // Every other save is killed just after its temporary file appeared, while it writes.
        for (long waited = 0; waited < 2 * saveTime + 100000 && Listing(folder).size() <= before.size();
             waited += 100)
          usleep(100);
        usleep(static_cast<useconds_t>(soon(random)));
      }
      saver.Kill(SIGKILL);
      // The process has to be gone before the folder is read, or a rename could still slip in
      // between the two looks.
      saver.Wait();
    }
    const std::string text = ReadBytes(folder + "/files.txt");
    // The list changes in one step, by the rename. A kill before it leaves the old rows, a kill
    // after it leaves one more, and rows follows what is found.
    const bool saved = text == state(rows + 1);
    ASSERT_TRUE(saved || text == state(rows))
        << "round " << round << ": torn list of " << text.size() << " bytes";
    if (saved) ++rows;
    size_t stale = 0;
    for (const std::string& name : Listing(folder)) {
      if (name == "files.txt") continue;
      // Anything else in the folder has to look like a temporary file of the list: its name with a
      // leading dot, the program's mark and six letters or digits.
      ASSERT_TRUE(std::regex_match(name, temporary)) << "round " << round << ": unexpected file " << name;
      ++stale;
    }
    ASSERT_LE(stale, 1u) << "round " << round << ": leftovers pile up";
    if (stale) ++leftovers;
  }
  RecordProperty("rounds_with_a_leftover", leftovers);
  // Guards the test itself: if no kill had hit a save while it was writing, the checks for
  // leftovers would have passed without testing anything.
  EXPECT_GT(leftovers, 0) << "no save was killed while it wrote";
  // A last save left to finish must also remove the file of the last kill, so that the list is
  // alone in the folder again.
  EXPECT_EQ(RunProcess({tool, folder}), 0);
  EXPECT_EQ(Listing(folder), std::set<std::string>{"files.txt"});
  EXPECT_EQ(ReadBytes(folder + "/files.txt"), state(rows + 1));
}

// A save that another program is still writing keeps its temporary file: a second save
// beside it leaves that file alone, and both saves succeed.
TEST_F(DemoListTest, ASaveStillBeingWrittenKeepsItsTemporaryFile) {
  const std::string tool = ToolsDir() + "/plovane_savetool";
  ASSERT_EQ(access(tool.c_str(), X_OK), 0) << "missing " << tool;
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;
  const Lines lines = {kSep, "= Demo 2", kSep, "a.txt = [T1:2] - ok"};
  const std::string folder = ListFolder("w", lines);
  // The tool adds one empty row, so this is what either save is expected to write.
  Lines saved = lines;
  saved.push_back("=");
  const std::string bytes = Crlf(saved);

  // The first save waits in flushing its temporary file, written in full.
  TChildProcess slow({"strace", "-f", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
                      "inject=fsync:delay_enter=3000000:when=1", tool, folder});
  std::string temp;
  // Waits up to about ten seconds in steps of 10 ms. A file counts once it has the full size, as
  // then the first save has finished writing and is on its way to the flush in which it is held
  // for three seconds.
  for (int waited = 0; waited < 10000 && temp.empty(); waited += 10) {
    for (const std::string& name : Listing(folder))
      if (name != "files.txt" && ReadBytes(folder + "/" + name).size() == bytes.size()) temp = name;
    if (temp.empty()) usleep(10 * 1000);
  }
  ASSERT_FALSE(temp.empty()) << "the first save never wrote its temporary file";

  std::string output;
  // Runs from start to end while the first save is still held, so its clean-up meets a temporary
  // file that is in use and not a leftover.
  EXPECT_EQ(RunProcess({tool, folder}, &output), 0) << output;
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"files.txt", temp})) << "the running save lost its file";
  EXPECT_EQ(slow.Wait(&output), 0) << output;
  EXPECT_EQ(Listing(folder), std::set<std::string>{"files.txt"});
  // The second save read the list before the first one renamed its file, so both started from the
  // same lines. The result has one added row, not two.
  EXPECT_EQ(ReadBytes(folder + "/files.txt"), bytes);
}

// ---- Folders and start-up

TEST_F(DemoListTest, ChangeToFolderMakesTheFolderCurrent) {
  CurrentFolderGuard guard;
  const std::string other = fs::canonical(dir.MakeFolder("other")).string();
  const std::string start = fs::canonical(dir.Path()).string();
  dir.Write("plain.txt", "x");
  struct Case {
    std::string name, folder;
    bool ok;
    std::string current;
  };
  // Slashes and backslashes at the end are both accepted. A missing folder, a regular file or an
  // empty name gives false and leaves the current folder where it was.
  const Case cases[] = {
      {"with a final slash", other + "/", true, other},
      {"without", other, true, other},
      {"with a final backslash", other + "\\", true, other},
      {"the current folder", start, true, start},
      {"the root", "/", true, "/"},
      {"missing", start + "/missing", false, start},
      {"a regular file", start + "/plain.txt", false, start},
      {"empty", "", false, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::current_path(start);
    TDoc d(start);
    EXPECT_EQ(d.list.ChangeToFolder(c.folder), c.ok);
    EXPECT_EQ(fs::current_path().string(), c.current);
    // A failure is reported through the result alone; telling the user is left to the caller.
    EXPECT_TRUE(d.host.calls.empty());
  }
}

TEST_F(DemoListTest, StartUpChoosesTheFolderAndTheList) {
  CurrentFolderGuard guard;
  const std::string start = fs::canonical(dir.MakeFolder("start")).string();
  const std::string stored = fs::canonical(dir.MakeFolder("stored")).string();
  const std::string arg = fs::canonical(dir.MakeFolder("arg")).string();
  const Lines newList = {kSep, "= Demo 1", kSep, "="};
  // Separate bits, so that a case can put lists into several folders at once: kStart | kStored is
  // 3.
  enum Where { kStart = 1, kStored = 2, kArg = 4 };
  struct Case {
    std::string name;
    Lines args;
    std::string storedPath;
    int lists;  // the folders that hold a list
    std::string workPath;
    Lines lines;  // the list that is open afterwards
  };
  // A list in the start folder wins over a folder argument and over /p. Otherwise the argument, or
  // with /p the stored path, decides, and an empty, blank or "." stored path means the start
  // folder. /u differs: it takes the stored path but opens no list, even where one exists. The
  // number in each title tells which list was opened: 11 start, 22 stored, 33 arg.
  const Case cases[] = {
      {"no arguments, list in the start folder", {}, stored, kStart | kStored, start, {"= Demo 11"}},
      {"no arguments, no list", {}, stored, kStored, start, newList},
      {"a folder", {arg}, stored, kArg, arg, {"= Demo 33"}},
      {"a folder and more arguments", {arg, "more"}, stored, kArg, arg, {"= Demo 33"}},
      // A relative folder is kept absolute, so changing the current folder later cannot move the list.
      {"a relative folder", {"../arg/."}, stored, kArg, arg, {"= Demo 33"}},
      {"/p with a relative stored path", {"/p"}, "../stored", kStored, stored, {"= Demo 22"}},
      {"a folder without a list", {arg}, stored, kStored, arg, newList},
      {"the start folder's list wins over a folder", {arg}, stored, kStart | kArg, start, {"= Demo 11"}},
      {"/p", {"/p"}, stored, kStored, stored, {"= Demo 22"}},
      {"/p, the start folder's list wins", {"/p"}, stored, kStart | kStored, start, {"= Demo 11"}},
      {"/p with an empty stored path", {"/p"}, "", kStored, start, newList},
      {"/p with a blank stored path", {"/p"}, "  ", kStart, start, {"= Demo 11"}},
      {"/p with \".\"", {"/p"}, ".", kStored, start, newList},
      {"/p with \"./\"", {"/p"}, "./", kStart, start, {"= Demo 11"}},
      {"/p with \".\" and a backslash", {"/p"}, ".\\", kStart, start, {"= Demo 11"}},
      {"/u", {"/u"}, stored, kStart | kStored, stored, {}},
      {"/u with an index file", {"/u", "index.html"}, stored, kStart | kStored, stored, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lists of the case before are removed first; one left in the start folder would win in nearly
    // all that follow.
    for (const std::string& folder : {start, stored, arg}) fs::remove(folder + "/files.txt");
    if (c.lists & kStart) dir.Write("start/files.txt", Crlf({"= Demo 11"}));
    if (c.lists & kStored) dir.Write("stored/files.txt", Crlf({"= Demo 22"}));
    if (c.lists & kArg) dir.Write("arg/files.txt", Crlf({"= Demo 33"}));
    fs::current_path(start);
    TDoc d(c.storedPath, true);
    d.list.OpenAtStart(c.args);
    EXPECT_EQ(d.options.GetWorkPath(), c.workPath);
    EXPECT_EQ(d.list.Lines(), c.lines);
    // A new list is the only outcome that is modified and runs the wizard. With /u there are no
    // lines at all, so it is not taken for new, and the caption names no file.
    const bool isNew = c.lines == newList;
    EXPECT_EQ(d.list.Modified(), isNew);
    EXPECT_EQ(d.host.wizardRuns, isNew ? 1 : 0);
    EXPECT_EQ(d.host.caption, c.lines.empty() ? "Plovane" : "Plovane - " + c.workPath + "/files.txt");
    EXPECT_EQ(fs::current_path().string(), start) << "start-up leaves the current folder alone";
    EXPECT_TRUE(d.host.Messages().empty());
    ExpectConsistent(d);
  }
}

}  // namespace
