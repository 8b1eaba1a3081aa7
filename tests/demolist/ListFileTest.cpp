// The one reader of list files on real files of every kind, and the rule that tells a task
// written without its letter from an ordinary comment in brackets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "demolist/ListFile.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Each row names a path, what to put there and what ReadListFile must report. Rows run in order
// within one folder and one depends on an earlier one: "utf8.txt/files.txt" gives "Not a
// directory" only because the first row has already written utf8.txt as a plain file.
TEST(ListFileTest, ReadsTextInEveryEncodingAndRefusesWhatIsNoList) {
  TempDir dir;
  dir.MakeFolder("folder/files.txt");
  // Asserted, since without the FIFO its row would find nothing there instead of a special file.
  // No writer ever opens it, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
  const auto read = TListFileState::Read;
  const auto utf8 = TTextEncoding::Utf8;
  struct Case {
    const char* name;
    std::string file;                  // in the folder, unless it begins with "/"
    // No value and an empty string differ: "empty" writes a file of zero bytes and expects it to
    // be read as no lines, while rows without a value leave the path as it is.
    std::optional<std::string> bytes;  // written to the file when given
    TListFileState state;
    // Compared only when the state is Read; in the other rows utf8 just fills the column.
    TTextEncoding encoding;
    Lines lines;
    std::string reason;
  } cases[] = {
      {"UTF-8", "utf8.txt", "= Pääte 2\r\nä.txt =\r\n", read, utf8, {"= Pääte 2", "ä.txt ="}, ""},
      {"Windows-1252",
       "1252.txt",
       "= P\xe4\xe4te 2\r\n",
       read,
       TTextEncoding::Windows1252,
       {"= Pääte 2"},
       ""},
      {"UTF-16 LE",
       "le.txt",
       Utf16("= Demo 3\r\nä.txt =\r\n", false),
       read,
       TTextEncoding::Utf16Le,
       {"= Demo 3", "ä.txt ="},
       ""},
      {"UTF-16 BE",
       "be.txt",
       Utf16("= Demo 3\nä.txt =", true),
       read,
       TTextEncoding::Utf16Be,
       {"= Demo 3", "ä.txt ="},
       ""},
      {"empty", "empty.txt", "", read, utf8, {}, ""},
      {"a NUL byte",
       "nul.txt",
       "= Demo 3\r\na\0.txt =\r\n"s,
       TListFileState::NotText,
       utf8,
       {},
       "not a text file"},
      {"a NUL character in UTF-16",
       "nul16.txt",
       Utf16("a\0b"s, false),
       TListFileState::NotText,
       utf8,
       {},
       "not a text file"},
      {"a folder", "folder/files.txt", {}, TListFileState::Folder, utf8, {}, "a folder, not a list file"},
      {"a FIFO", "fifo.txt", {}, TListFileState::Special, utf8, {}, "not a regular file"},
      {"a device", "/dev/null", {}, TListFileState::Special, utf8, {}, "not a regular file"},
      {"nothing there", "none/files.txt", {}, TListFileState::Missing, utf8, {}, "No such file or directory"},
      {"a path through a file",
       "utf8.txt/files.txt",
       {},
       TListFileState::Missing,
       utf8,
       {},
       "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes) dir.Write(c.file, *c.bytes);
    const std::string path = c.file.starts_with('/') ? c.file : dir / c.file;
    const TListFile file = ReadListFile(path);
    EXPECT_EQ(file.state, c.state);
    EXPECT_EQ(file.lines, c.lines);
    EXPECT_EQ(file.Reason(), c.reason);
    if (file.Read()) {
      EXPECT_EQ(file.encoding, c.encoding);
      EXPECT_TRUE(file.stamp.Knows(path));
    }
  }
}

// A task needs a digit before the colon, a number after it, a closing bracket and a place at the
// very start: "[x:1]", "[3:abc]", "[3:2" and "see [3:2]" all stay comments.
TEST(ListFileTest, ATaskWithoutItsLetterIsToldFromACommentInBrackets) {
  const struct {
    const char* comment;
    // The bracketed part exactly as typed, without what follows: "[ T3 : 1,5 ] -" gives "[ T3 :
    // 1,5 ]".
    const char* written;  // empty: an ordinary comment
    // The same part with blanks dropped and a capital T in front, the decimal comma kept:
    // "[T3:1,5]". A leading t is replaced, not doubled, so "[a5:1]" and "[ta5:1]" both give
    // "[Ta5:1]".
    const char* meant;
  } cases[] = {
      {"[3:2]", "[3:2]", "[T3:2]"},
      {"[3:2] works", "[3:2]", "[T3:2]"},
      {"[t3:2]", "[t3:2]", "[T3:2]"},
      {"[ T3 : 1,5 ] -", "[ T3 : 1,5 ]", "[T3:1,5]"},
      {"[1-3:2]", "[1-3:2]", "[T1-3:2]"},
      {"[2,4:1]", "[2,4:1]", "[T2,4:1]"},
      {"[a5:1]", "[a5:1]", "[Ta5:1]"},
      {"[ta5:1]", "[ta5:1]", "[Ta5:1]"},
      {"[see below]", "", ""},
      {"[note: 2]", "", ""},
      {"[Demo 3: 2]", "", ""},
      {"[x:1]", "", ""},
      {"[3]", "", ""},
      {"[3:]", "", ""},
      {"[3:abc]", "", ""},
      {"[3:2", "", ""},
      {"(3:2)", "", ""},
      {"see [3:2]", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    TUnletteredTask found;
    EXPECT_EQ(BeginsLikeTask(c.comment, found), *c.written != '\0');
    // For an ordinary comment only the false result counts; what is left in found is not checked.
    if (*c.written == '\0') continue;
    EXPECT_EQ(found.written, c.written);
    EXPECT_EQ(found.meant, c.meant);
  }
  TUnletteredTask task{4, "[3:2]", "[T3:2]"};
  EXPECT_EQ(UnletteredWarning(task), "line 4: \"[3:2]\" is read as a comment; a task is written [T3:2]");
}

}  // namespace
