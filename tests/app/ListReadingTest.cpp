// Every tool reads a student's list alike: the window (as the student opens it and as the
// teacher's user list opens it), --check, --files, --make-index and the overview agree, for a
// table of lists in every encoding and of kinds that are no list, on whether the list can be
// read, why not, its total, and the tasks written without their letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Numbers.h"
#include "tests/app/PlovaneWindowTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "userlist/ClassOverview.h"

namespace {

using namespace std::string_literals;

class ListReadingTest : public PlovaneWindowTest {};

TEST_F(ListReadingTest, EveryToolReadsAListAlike) {
  const std::string rows = "a.txt = [T1:2] - ok\r\nb.txt = [T2:1.5] -\r\n";
  const struct {
    const char* name;
    std::string bytes;
    bool read;
    std::string total;               // with "." and as few decimals as it needs
    std::vector<std::string> tasks;  // the overview's columns
    std::string warning;             // for a task written without its letter
  } cases[] = {
      {"UTF-8", "= Demo 3\r\n" + rows, true, "3.5", {"1", "2"}, ""},
      {"UTF-16 little-endian", Utf16("= Pääte 3\r\n" + rows, false), true, "3.5", {"1", "2"}, ""},
      {"UTF-16 big-endian", Utf16("= Demo 3\n" + rows, true), true, "3.5", {"1", "2"}, ""},
      {"Windows-1252",
       "= P\xe4\xe4te 3\r\na.txt = [T1:2] - hyv\xe4\r\nb.txt = [T2:1.5] -\r\n",
       true,
       "3.5",
       {"1", "2"},
       ""},
      {"NUL bytes",
       "\x7f"
       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0= Demo 3\r\n"s +
           rows,
       false,
       "0",
       {},
       ""},
      {"a task without its letter",
       "= Demo 3\r\na.txt = [T1:2] - ok\r\nb.txt = [2:1.5] -\r\n",
       true,
       "2",
       {"1"},
       "line 3: \"[2:1.5]\" is read as a comment; a task is written [T2:1.5]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string list = dir.Write("class/s1/files.txt", c.bytes);
    dir.Write("class/s1/a.txt", "a");
    dir.Write("class/s1/b.txt", "b");
    const std::string refused = "plovane: cannot read \"class/s1/files.txt\": not a text file\n";

    const TRun check = RunIn(dir.Path(), {"--check", "class/s1"});
    EXPECT_EQ(check.status, c.read ? 0 : 2);
    EXPECT_EQ(check.out.empty() ? "" : check.out.substr(check.out.rfind("Total: ")),
              c.read ? "Total: " + FormatNumber(2, ParseAnyNumber(c.total, -1)) + "\n" : "");
    EXPECT_EQ(check.err, !c.read ? refused : c.warning.empty() ? "" : "plovane: " + c.warning + "\n");

    const TRun files = RunIn(dir.Path(), {"--files", "class/s1"});
    EXPECT_EQ(files.status, c.read ? 0 : 2);
    EXPECT_EQ(files.out, c.read ? "a.txt\nb.txt\n" : "");
    EXPECT_EQ(files.err, c.read ? "" : refused);

    // The index counts the list in with its points, or with 0 and a word, and says so in its status.
    const TRun index = RunIn(dir.Path(), {"--make-index", "class"});
    EXPECT_EQ(index.status, c.read ? 0 : 1);
    EXPECT_EQ(
        index.err,
        c.read ? "" : "plovane: cannot read \"class/s1/files.txt\": not a text file (0 points written)\n");
    const std::vector<TUser> users = ReadUserIndex(dir / "class/index.html", kAllGroups).users;
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(FormatNumber(-1, users[0].Points), c.total);

    const TClassOverview overview = BuildOverview(users, dir / "class/index.html", "files.txt");
    ASSERT_EQ(overview.rows.size(), 1u);
    EXPECT_EQ(overview.rows[0].read, c.read);
    EXPECT_EQ(c.read ? FormatNumber(-1, overview.rows[0].total) : "0", c.total);
    EXPECT_EQ(RowNote(overview.rows[0]), c.read ? c.warning : "list cannot be read: not a text file");
    EXPECT_EQ(overview.tasks, c.tasks);

    // The student's window, and the teacher's, which opens the list from the user list.
    MessageBoxes::TakeShown();
    auto form = Open(dir / "class/s1");
    EXPECT_EQ(form->DemoList().ListOpen(), c.read);
    EXPECT_EQ(FormatNumber(-1, form->DemoList().Total()), c.total);
    const QStringList told = c.read ? QStringList{} : QStringList{ToQ(list + " is not a text file")};
    EXPECT_EQ(MessageBoxes::TakeShown(), told);
    EXPECT_EQ(form->OpenOtherList(list, "1"), c.read);
    EXPECT_EQ(form->DemoList().ListOpen(), c.read);
    EXPECT_EQ(MessageBoxes::TakeShown(), told);
  }
}

}  // namespace
