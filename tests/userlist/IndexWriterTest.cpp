// The index writer against the user list's own reader: folder trees in temporary folders made
// into index pages, read back as the user list reads them, also across decimal separators.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "platform/FileSystem.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"
#include "tests/support/TempDir.h"
#include "userlist/IndexWriter.h"

namespace {

// Each test builds a class folder in a temporary directory, has MakeIndex write its page, and
// checks that page through ReadUserIndex as parsed students or through ReadBytes as raw text. The
// first tests pin down what becomes a student, in which order, and how names are chosen and
// escaped. The later ones run MakeIndex over an existing page to settle when it is replaced and
// which link attributes survive. The number separators are global state that the first test
// switches while writing, so the order of setting them, writing and reading matters there.
struct Student {
  std::string dir, first, rest;
  double points;
};

// The name is a path below the case's tree; its first part, if it has more than one, is the
// student's folder. The bytes are a std::string because some cases hold NULs, such as UTF-16 text,
// where a C string would end early.
struct File {
  std::string name, bytes;
};

class IndexWriterTest : public ::testing::Test {
 protected:
  // The separators outlive a test, so a comma left set would change how the next test writes and
  // reads points.
  void TearDown() override { SetNumberSeparators(".", ","); }
  TempDir dir;
};

TEST_F(IndexWriterTest, FolderTreesReadBackAsTheirStudents) {
  // Worth 2.25 points: 2 from a.txt and 0,25 from b.txt, whose comma is read as a decimal point.
  // The first line has no brackets and adds nothing.
  const std::string list = "= Demo 1\r\na.txt = [T1:2] -\r\nb.txt = [T2-3:0,25] two\r\n";
  // Only a files.txt directly inside a subfolder makes a student. In the first case a notes.txt, a
  // files.txt.bak and a files.txt beside the subfolders give a page without students, which still
  // counts as Written.
  struct Case {
    const char* name;
    std::vector<File> files;
    // Folders given a FIFO for a list: it exists but cannot be read.
    std::vector<std::string> fifos;
    // In the order expected on the page, since entry i is compared with user i. A name splits at
    // its first blank only, so "Anna  Maria" gives "Anna" and " Maria", which keeps the second
    // blank.
    std::vector<Student> students;
    size_t problems;
  } cases[] = {
      {"no lists", {{"a/notes.txt", "x"}, {"b/files.txt.bak", list}, {"files.txt", list}}, {}, {}, 0},
      {"one list", {{"s1/files.txt", list}, {"s2/other.txt", list}}, {}, {{"s1", "s1", "", 2.25}}, 0},
      {"names with blanks and non-ASCII letters, in the names' order",
       {{"tb/files.txt", "x = [T1:1.5] -\r\n"}, {"Öl ja/files.txt", list}, {"Anna  Maria/files.txt", ""}},
       {},
       {{"Anna  Maria", "Anna", " Maria", 0}, {"tb", "tb", "", 1.5}, {"Öl ja", "Öl", "ja", 2.25}},
       0},
      {"an unreadable list counts with 0 points and is reported",
       {{"t2/files.txt", list}},
       {"t1"},
       {{"t1", "t1", "", 0}, {"t2", "t2", "", 2.25}},
       1},
      {"a folder named like the list counts with 0 points and is reported, as an unreadable list",
       {{"t1/files.txt/inside.txt", list}, {"t2/files.txt", list}},
       {},
       {{"t1", "t1", "", 0}, {"t2", "t2", "", 2.25}},
       1},
      {"a folder whose name holds a double quote is skipped and reported: it would end the link",
       {{"q\" onmouseover=\"alert(1)/files.txt", list}, {"s/files.txt", list}},
       {},
       {{"s", "s", "", 2.25}},
       1},
      {"name.txt: its first line, in UTF-8 or Windows-1252; empty gives the folder; markup as text",
       {{"a/files.txt", list},
        {"a/name.txt", "  Beda Bäck \r\nsecond line\r\n"},
        {"b/files.txt", list},
        {"b/name.txt", "C\xe9sar Cecil\n"},
        {"c/files.txt", list},
        {"c/name.txt", "\r\n"},
        {"d/files.txt", list},
        {"d/name.txt", "Dora <b>Dee</b>"}},
       {},
       {{"a", "Beda", "Bäck", 2.25},
        {"c", "c", "", 2.25},
        {"b", "César", "Cecil", 2.25},
        {"d", "Dora", "<b>Dee</b>", 2.25}},
       0},
      {"name.txt in UTF-16, as Notepad saves \"Unicode\"; control characters as blanks",
       {{"a/files.txt", list},
        {"a/name.txt", Utf16("\xC3\x84s \xC3\x96r\r\n", false)},
        {"b/files.txt", list},
        {"b/name.txt", Utf16("Bo B", true)},
        {"c/files.txt", list},
        {"c/name.txt", std::string("Cid\0\tC\x1b"
                                   "ampeador\x7f\r\n",
                                   18)}},
       {},
       {{"b", "Bo", "B", 2.25}, {"c", "Cid", " C ampeador", 2.25}, {"a", "Äs", "Ör", 2.25}},
       0},
  };
  // Gives each run a fresh tree; in a reused one the lists of earlier cases would add students.
  int n = 0;
  for (const Case& c : cases) {
    for (const char* writtenWith : {".", ","}) {
      SCOPED_TRACE(std::string(c.name) + ", written with \"" + writtenWith + "\"");
      const std::string folder = dir.MakeFolder("tree" + std::to_string(++n));
      for (const File& file : c.files) dir.Write("tree" + std::to_string(n) + "/" + file.name, file.bytes);
      for (const std::string& fifo : c.fifos) {
        // mkfifo makes no parent folders, so the student's folder has to exist first.
        dir.MakeFolder("tree" + std::to_string(n) + "/" + fifo);
        ASSERT_EQ(mkfifo((folder + "/" + fifo + "/files.txt").c_str(), 0644), 0);
      }
      // The second separator is swapped along with the decimal one, so that the two are never the
      // same character.
      SetNumberSeparators(writtenWith, std::string(writtenWith) == "," ? "." : ",");
      const std::string out = DefaultIndexPath(folder);
      const TIndexResult result = MakeIndex(folder, out, "files.txt", false);
      // The page is read back under "." even when it was written under ",", and 2.25 has to come
      // out either way.
      SetNumberSeparators(".", ",");
      // Without a page there is nothing to read back, so a failure ends the test here.
      ASSERT_EQ(result.outcome, TIndexOutcome::Written);
      EXPECT_EQ(result.found.problems.size(), c.problems);

      const TUserIndex index = ReadUserIndex(out, kAllGroups);
      EXPECT_TRUE(index.read);
      // No link on a new page has a group, so the list holds just the label for all and the empty
      // group, even when there are no students.
      EXPECT_EQ(index.groups, (std::vector<std::string>{kAllGroups, ""}));
      // The loop below indexes the users by the expected students, so unequal sizes have to stop
      // the test.
      ASSERT_EQ(index.users.size(), c.students.size());
      for (size_t i = 0; i < c.students.size(); ++i) {
        const TUser& user = index.users[i];
        const Student& want = c.students[i];
        SCOPED_TRACE(want.dir);
        EXPECT_EQ(user.Number, static_cast<int>(i + 1));
        EXPECT_EQ(user.Dir, want.dir);
        EXPECT_EQ(user.NameFirst, want.first);
        EXPECT_EQ(user.NameRest, want.rest);
        EXPECT_DOUBLE_EQ(user.Points, want.points);
        EXPECT_EQ(user.Group, "");
      }
    }
  }
}

// The numbers follow the names the page shows, in Finnish order, not the bytes of the folders'
// names, whatever the machine's locale.
TEST_F(IndexWriterTest, StudentsAreNumberedInTheFinnishOrderOfTheirNames) {
  // An empty list still makes its folder a student, and with equal points throughout only the
  // names can explain the order.
  for (const char* folder :
       {"=evil folder", "Anna", "K\xC3\xA4rkk\xC3\xA4inen", "aaltonen", "zorro", "\xC3\x96hman", "b"})
    dir.Write(std::string("class/") + folder + "/files.txt", "");
  // Folder b is placed by this name, after zorro and before Öhman, not beside aaltonen. The
  // literal is split because the first letters of "berg" are hex digits and would extend the \x85
  // escape.
  dir.Write("class/b/name.txt",
            "\xC3\x85"
            "berg Bo\r\n");
  const std::string folder = dir / "class";
  ASSERT_EQ(MakeIndex(folder, DefaultIndexPath(folder), "files.txt", false).outcome, TIndexOutcome::Written);
  std::vector<std::string> folders;
  for (const TUser& user : ReadUserIndex(DefaultIndexPath(folder), kAllGroups).users) {
    // folders.size() + 1 is the place of the user about to be added, so the numbers have to run 1,
    // 2, 3 without gaps in page order.
    EXPECT_EQ(user.Number, static_cast<int>(folders.size() + 1));
    folders.push_back(user.Dir);
  }
  // "=evil folder" stands between Anna and Kärkkäinen because its "=" is passed over and it sorts
  // under e.
  EXPECT_EQ(folders, (std::vector<std::string>{"aaltonen", "Anna", "=evil folder", "K\xC3\xA4rkk\xC3\xA4inen",
                                               "zorro", "b", "\xC3\x96hman"}));
}

// What HTML would take for markup is written as entities, in the link's address too, and the
// user list reads the folder and the name back as they are.
TEST_F(IndexWriterTest, NamesAndFoldersAreWrittenAsHtmlText) {
  // Holds &, < and > but no double quote, since a folder with one gets no link at all; quotes are
  // tried in name.txt instead.
  dir.Write("class/R&D <1>/files.txt", "x = [T1:2] -\r\n");
  dir.Write("class/R&D <1>/name.txt", "Tom & Jerry's \"Band\" <b>\r\n");
  const std::string folder = dir / "class";
  ASSERT_EQ(MakeIndex(folder, DefaultIndexPath(folder), "files.txt", false).outcome, TIndexOutcome::Written);
  const std::string page = ReadBytes(DefaultIndexPath(folder));
  // The leading line break pins the start of the line, so nothing may stand before the number. The
  // 2 points are written without decimals.
  EXPECT_NE(
      page.find("\r\n1 <a href=\"R&amp;D &lt;1&gt;/\">Tom &amp; Jerry&#39;s &quot;Band&quot; &lt;b&gt;</a> "
                "= 2<br>\r\n"),
      std::string::npos)
      << page;
  const TUserIndex index = ReadUserIndex(DefaultIndexPath(folder), kAllGroups);
  ASSERT_EQ(index.users.size(), 1u);
  // The entities are turned back on reading, so Dir names the real folder on disk again.
  EXPECT_EQ(index.users[0].Dir, "R&D <1>");
  EXPECT_EQ(index.users[0].NameFirst, "Tom");
  EXPECT_EQ(index.users[0].NameRest, "& Jerry's \"Band\" <b>");
}

// A student may make name.txt a link to a file only the teacher may read; its first line
// must not reach the page, which is often the course's public one.
TEST_F(IndexWriterTest, ANameTxtThatIsALinkIsNotRead) {
  // Lies outside the class folder, so only the link in s1 leads to it.
  const std::string secret = dir.Write("teacher/grades.txt", "Exam answers: 1b 2c\n");
  dir.Write("class/s1/files.txt", "x = [T1:1] -\r\n");
  dir.Write("class/s2/files.txt", "x = [T1:2] -\r\n");
  dir.Write("class/s2/own.txt", "Own Name\n");
  ASSERT_EQ(symlink(secret.c_str(), (dir / "class/s1/name.txt").c_str()), 0);
  // A relative target is resolved from the link's own folder, so this one stays inside s2. It is
  // refused all the same: being a link decides, not where it leads.
  ASSERT_EQ(symlink("own.txt", (dir / "class/s2/name.txt").c_str()), 0);
  const std::string folder = dir / "class";
  const TIndexResult result = MakeIndex(folder, DefaultIndexPath(folder), "files.txt", false);
  ASSERT_EQ(result.outcome, TIndexOutcome::Written);
  // A refused name is reported but does not fail the run, and both students stay on the page.
  EXPECT_EQ(result.found.problems,
            (std::vector<std::string>{
                "did not read \"" + folder + "/s1/name.txt\": it is a link (the folder's name is written)",
                "did not read \"" + folder + "/s2/name.txt\": it is a link (the folder's name is written)"}));
  const std::string page = ReadBytes(DefaultIndexPath(folder));
  // Searches the raw page, so the text would be found anywhere in it, not just in a student's
  // name.
  EXPECT_EQ(page.find("Exam"), std::string::npos) << page;
  const TUserIndex index = ReadUserIndex(DefaultIndexPath(folder), kAllGroups);
  ASSERT_EQ(index.users.size(), 2u);
  EXPECT_EQ(index.users[0].NameFirst, "s1");
  EXPECT_EQ(index.users[1].NameFirst, "s2");
}

// A later run replaces its own page; a page written by hand (or anything else) only when asked.
TEST_F(IndexWriterTest, ReplacesOnlyWhatItWroteUnlessAsked) {
  dir.Write("class/s1/files.txt", "x = [T1:1] -\r\n");
  const std::string folder = dir / "class";
  const std::string hand = dir.Write("class/hand.html", "1 <a href=\"s9/\">By Hand</a> = 9<br>\r\n");
  struct Case {
    const char* name;
    std::string out;
    bool overwrite;
    TIndexOutcome outcome;
    bool replaced;
  } cases[] = {
      {"a new file", DefaultIndexPath(folder), false, TIndexOutcome::Written, true},
      {"its own file again", DefaultIndexPath(folder), false, TIndexOutcome::Written, true},
      {"a hand-written file is kept", hand, false, TIndexOutcome::NotMadeHere, false},
      {"a hand-written file replaced when asked", hand, true, TIndexOutcome::Written, true},
      {"outside the folder: the links would miss the students", dir / "elsewhere.html", true,
       TIndexOutcome::OutsideFolder, false},
  };
  // The cases share the disk and depend on their order: the second finds the page the first wrote,
  // and the hand-written page has to be tried without overwrite before the next case replaces it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = ReadBytes(c.out);
    const TIndexResult result = MakeIndex(folder, c.out, "files.txt", c.overwrite);
    EXPECT_EQ(result.outcome, c.outcome);
    if (c.replaced) {
      // The hand-written page has one link too, so the user count alone could not tell it from a
      // made one.
      EXPECT_TRUE(IsMadeIndex(c.out));
      EXPECT_EQ(ReadUserIndex(c.out, kAllGroups).users.size(), 1u);
    } else {
      EXPECT_EQ(ReadBytes(c.out), before);
      // OutsideFolder has to come with an error text; NotMadeHere is allowed an empty one.
      EXPECT_FALSE(result.error.empty() && c.outcome != TIndexOutcome::NotMadeHere);
    }
  }
  // A class folder that does not exist is a failure, and no page may appear at the path asked for.
  const TIndexResult missing = MakeIndex(dir / "none", dir / "none/index.html", "files.txt", false);
  EXPECT_EQ(missing.outcome, TIndexOutcome::Failed);
  EXPECT_FALSE(FileExists(dir / "none/index.html"));
}

// A teacher adds groups (or any other attribute) to the students' links of the page made; the
// next run, for fresh points, keeps them, each with its student's folder, in any editor's line
// ends. Any other change of the page is kept unless a replacement is asked for, which still
// carries the links' attributes over.
TEST_F(IndexWriterTest, ARunAgainKeepsWhatWasAddedToTheLinks) {
  dir.Write("class/s1/files.txt", "x = [T1:1] -\r\n");
  dir.Write("class/s2/files.txt", "x = [T1:2] -\r\n");
  const std::string folder = dir / "class";
  const std::string out = DefaultIndexPath(folder);
  // The exact link lines for lists worth 1 and 2 points. edited() searches for them and puts the
  // text below in their place, so they have to match what MakeIndex writes, CRLF included.
  const std::string made = "1 <a href=\"s1/\">s1</a> = 1<br>\r\n2 <a href=\"s2/\">s2</a> = 2<br>\r\n";
  const std::string grouped =
      "1 <a href=\"s1/\" ryhma=ti>s1</a> = 1<br>\r\n"
      "2 <a href=\"s2/\" title=\"Sara S.\">s2</a> = 2<br>\r\n";
  // The page made, as the teacher's edit leaves it.
  const auto edited = [&](const std::string& from, const std::string& to, bool lf) {
    // A page left by the case before would hand its attributes to the new one, and the plain links
    // searched for below would not be found.
    std::filesystem::remove(out);
    ASSERT_EQ(MakeIndex(folder, out, "files.txt", false).outcome, TIndexOutcome::Written);
    std::string page = ReadBytes(out);
    ASSERT_NE(page.find(made), std::string::npos) << page;
    page.replace(page.find(made), made.size(), grouped);
    // An empty from means no edit beyond the added attributes. Otherwise the first match is
    // changed, so "= 1<br>" hits the line of s1.
    if (!from.empty()) page.replace(page.find(from), from.size(), to);
    // A page with all its CRLFs turned into LFs must still count as unchanged; the run after it
    // writes CRLF again.
    if (lf) page = ReplaceAll(page, "\r\n", "\n");
    dir.Write("class/index.html", page);
  };
  struct Case {
    const char* name;
    std::string from, to;
    bool lf;
  } cases[] = {
      {"groups added", "", "", false},
      {"groups added in an editor that writes LF", "", "", true},
      {"a note added", "</h1>", "</h1>\r\n<p>Exam on Friday</p>", false},
      {"a name changed", ">s2<", ">Sara Soini<", false},
      {"points changed", "= 1<br>", "= 5<br>", false},
      {"an address changed", "href=\"s1/\"", "href=\"s1/x.html\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edited(c.from, c.to, c.lf);
    const std::string before = ReadBytes(out);
    // Half a point more tells the pages apart: a rewritten one shows 1.5 for s1, a kept one does
    // not.
    dir.Write("class/s1/files.txt", "x = [T1:1.5] -\r\n");
    const TIndexOutcome outcome = MakeIndex(folder, out, "files.txt", false).outcome;
    if (c.from.empty()) {
      EXPECT_EQ(outcome, TIndexOutcome::Written);
    } else {
      EXPECT_EQ(outcome, TIndexOutcome::ChangedSinceMade);
      EXPECT_EQ(ReadBytes(out), before);
      EXPECT_EQ(MakeIndex(folder, out, "files.txt", true).outcome, TIndexOutcome::Written);
    }
    const std::string page = ReadBytes(out);
    // The same lines are expected whether or not overwrite was needed. Where the address was
    // changed to s1/x.html, ryhma=ti still goes to s1, since the folder is the part before the
    // slash.
    EXPECT_NE(page.find("1 <a href=\"s1/\" ryhma=ti>s1</a> = 1.5<br>\r\n"
                        "2 <a href=\"s2/\" title=\"Sara S.\">s2</a> = 2<br>\r\n"),
              std::string::npos)
        << page;
    // The quoted title gives s2 no group, so ti is the only named one and s2 falls under the empty
    // one.
    EXPECT_EQ(ReadUserIndex(out, kAllGroups).groups, (std::vector<std::string>{kAllGroups, "ti", ""}));
    // The next case's page has to show 1 point again, or edited() would not find its link lines.
    dir.Write("class/s1/files.txt", "x = [T1:1] -\r\n");
  }
}

// A page made before pages held their digest, and a page written by hand, once replaced, give
// each student's link the attributes it had; a student not on the page has none.
TEST_F(IndexWriterTest, APageWithoutADigestGivesItsAttributesToo) {
  dir.Write("class/s1/files.txt", "x = [T1:1] -\r\n");
  dir.Write("class/s2/files.txt", "x = [T1:2] -\r\n");
  const std::string folder = dir / "class";
  const std::string out = DefaultIndexPath(folder);
  // Carries the generator line but no digest, and is replaced without overwrite. Its 0 points and
  // the missing s2 show that only the attributes are taken from it; the rest comes from the
  // folders.
  const std::string earlier =
      "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
      "<meta name=\"generator\" content=\"plovane --make-index\">\r\n<title>Students of " +
      folder + "</title>\r\n</head>\r\n<body>\r\n<h1>Students of " + folder +
      "</h1>\r\n1 <a href=\"s1/\" ryhma=ti>s1</a> = 0<br>\r\n</body>\r\n</html>\r\n";
  // The last link is cut short.
  const std::string hand =
      "<ul><li>1 <a href=\"s2/\" ryhma=tu>Sara</a> = 9<br>\r\n<li><a href=\"\r\n</ul>\r\n";
  // The hand-written page needs overwrite. It gives ryhma=tu to s2, while its name Sara and its 9
  // points give way to s2 and 2. There s1 has no group: the ti of the first round went with the
  // page that held it.
  for (const auto& [page, overwrite, line] : std::vector<std::tuple<std::string, bool, std::string>>{
           {earlier, false, "1 <a href=\"s1/\" ryhma=ti>s1</a> = 1<br>\r\n2 <a href=\"s2/\">s2</a> = 2<br>"},
           {hand, true, "1 <a href=\"s1/\">s1</a> = 1<br>\r\n2 <a href=\"s2/\" ryhma=tu>s2</a> = 2<br>"}}) {
    SCOPED_TRACE(page);
    dir.Write("class/index.html", page);
    EXPECT_EQ(MakeIndex(folder, out, "files.txt", overwrite).outcome, TIndexOutcome::Written);
    EXPECT_NE(ReadBytes(out).find(line), std::string::npos) << ReadBytes(out);
  }
}

}  // namespace
