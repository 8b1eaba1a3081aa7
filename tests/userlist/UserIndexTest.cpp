// The index of students without a window: link lines into students, the entry text, the
// order of "&Sort", whole index files in temporary folders, and the two walks over entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "settings/Numbers.h"
#include "tests/support/TempDir.h"
#include "userlist/UserIndex.h"

namespace {

using namespace std::string_literals;

// The tests climb from single link lines to whole files: ParseIndexLine first, then AsText,
// ComparePoints and SortByPoints on students made by User(), then ReadUserIndex on files in a
// TempDir. StepSelection and TRandomPick are driven through a callback that gets an index and
// answers whether that entry opened. The separators are global and shape the entry texts, so they
// are set before and after each test. The last test leaves the process and runs plovane_indextool
// under strace, so that a real read can fail.
class UserIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { SetNumberSeparators(".", ","); }
  void TearDown() override { SetNumberSeparators(".", ","); }
};

// The rest of the name comes before the first name because the tests vary only the rest. Number,
// folder and group keep TUser's defaults.
TUser User(double points, const std::string& rest, const std::string& first = "Test") {
  TUser user;
  user.NameFirst = first;
  user.NameRest = rest;
  user.Points = points;
  return user;
}

TEST_F(UserIndexTest, LinkLinesGiveTheirStudents) {
  const std::string longName(100000, 'x');
  // A line that breaks the form still gives a student with whatever could be read. Without a slash
  // in the address the folder runs on to the next slash, the one in "</a>", and becomes "tn\">Test
  // N<". The name is then taken after the ">" of that closing tag, where " = 3" splits into "="
  // and "3" and leaves no points.
  struct Case {
    const char* name;
    // Lines that hold a NUL are written with the s suffix, since a plain literal would be cut
    // there.
    std::string line;
    // 0 stands for a number that is missing, malformed or out of range; 99999999999 is neither
    // clamped nor wrapped.
    int number;
    // Entities become characters in the folder, the group and the names alike. One that is
    // unknown, unterminated or no valid character stays as typed: &#xD800; is a surrogate, and
    // &#x110000; lies beyond the last code point, 10FFFF.
    std::string dir, group, first, rest;
    double points;
  } cases[] = {
      {"the worked example", "12 <a href=\"tm/\" ryhma=r1>Test Matti</a> = 7.5<br>", 12, "tm", "r1", "Test",
       "Matti", 7.5},
      {"Anna", "1 <a href=\"ta/\" g=A>Test Anna</a> = 3<br>", 1, "ta", "A", "Test", "Anna", 3},
      {"Beda", "2 <a href=\"tb/\" g=B>Test Beda</a> = 2.8<br>", 2, "tb", "B", "Test", "Beda", 2.8},
      {"no group", "3 <a href=\"tc/\">Test Cecil</a> = 9<br>", 3, "tc", "", "Test", "Cecil", 9},
      {"a quoted group is lost", "4 <a href=\"td/\" ryhma=\"r1\">Test Dora</a> = 1<br>", 4, "td", "", "Test",
       "Dora", 1},
      {"a comma as decimal point", "5 <a href=\"te/\">Test Eero</a> = 7,5<br>", 5, "te", "", "Test", "Eero",
       7.5},
      {"blanks and a CR around the parts", " \t 6 <a href=\"tf/\" g= B2 >  Anna Maria Kivi  </a> =  4.25 \r",
       6, "tf", "B2", "Anna", "Maria Kivi", 4.25},
      {"one name only", "7 <a href=\"tg/\">Mononym</a> = 1<br>", 7, "tg", "", "Mononym", "", 1},
      {"no number in front", "<a href=\"th/\">Test H</a> = 2", 0, "th", "", "Test", "H", 2},
      {"a number that is no integer", "x1 <a href=\"ti/\">Test I</a> = 2", 0, "ti", "", "Test", "I", 2},
      {"a number beyond 32 bits", "99999999999 <a href=\"tj/\">Test J</a> = 2", 0, "tj", "", "Test", "J", 2},
      {"a negative number", "-5 <a href=\"tk/\">Test K</a> = 2", -5, "tk", "", "Test", "K", 2},
      {"no points", "8 <a href=\"tl/\">Test L</a><br>", 8, "tl", "", "Test", "L", 0},
      {"points that are no number", "9 <a href=\"tm/\">Test M</a> = lots<br>", 9, "tm", "", "Test", "M", 0},
      {"both separators are no number", "9 <a href=\"tm/\">Test M</a> = 1,000.5<br>", 9, "tm", "", "Test",
       "M", 0},
      {"no slash: the rest of the line is the folder", "10 <a href=\"tn\">Test N</a> = 3", 10, "tn\">Test N<",
       "", "=", "3", 0},
      {"no closing of the tag", "11 <a href=\"to/\" g=C", 11, "to", "C", "", "", 0},
      {"nothing after the quote", "<a href=\"", 0, "", "", "", "", 0},
      {"a very long name", "12 <a href=\"tp/\">Test " + longName + "</a> = 1.5", 12, "tp", "", "Test",
       longName, 1.5},
      {"NUL bytes are ordinary bytes", "13 <a href=\"t\0q/\">Te\0st Q</a> = 2"s, 13, "t\0q"s, "", "Te\0st"s,
       "Q", 2},
      {"bytes that are no UTF-8", "14 <a href=\"t\xE4/\">T\xFF\xFE R\xE4</a> = 2", 14, "t\xE4", "",
       "T\xFF\xFE", "R\xE4", 2},
      {"entities in the folder, the group and the name",
       "15 <a href=\"R&amp;D/\" g=a&amp;b>Tom &amp; Jerry &lt;b&gt; &quot;Q&quot; &#39;s&apos; "
       "&#228;&#xF6;</a> = 1",
       15, "R&D", "a&b", "Tom", "& Jerry <b> \"Q\" 's' \xC3\xA4\xC3\xB6", 1},
      {"a page written before names were escaped: a \"&\" of no entity stays",
       "16 <a href=\"t&u/\">AT&T (b>x &nosuch; &#xD800; &#0; &#x110000; &amp &;</a> = 1", 16, "t&u", "",
       "AT&T", "(b>x &nosuch; &#xD800; &#0; &#x110000; &amp &;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both functions have to agree on what a student line is: even the shortest one, nothing but
    // the opening of a link, passes here and parses to an empty student.
    EXPECT_TRUE(IsStudentLine(c.line));
    const TUser user = ParseIndexLine(c.line);
    EXPECT_EQ(user.Number, c.number);
    EXPECT_EQ(user.Dir, c.dir);
    EXPECT_EQ(user.Group, c.group);
    EXPECT_EQ(user.NameFirst, c.first);
    EXPECT_EQ(user.NameRest, c.rest);
    EXPECT_DOUBLE_EQ(user.Points, c.points);
  }
}

TEST_F(UserIndexTest, OnlyLinksWithTheQuoteDescribeStudents) {
  // The match is literal: letter case, the single blank and the double quote all count, so HTML
  // that means the same link may still be no student.
  for (const char* line :
       {"<html>", "1 <a href=tm/>Test</a> = 2", "1 <A HREF=\"tm/\">Test</A>", "<a  href=\"x/\">", ""}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(IsStudentLine(line));
  }
}

TEST_F(UserIndexTest, PointsReadTheSameUnderACommaLocale) {
  // Points have to read alike with either sign, though only the comma is the current decimal
  // separator.
  SetNumberSeparators(",", " ");
  for (const char* line : {"1 <a href=\"a/\">A B</a> = 7.5<br>", "1 <a href=\"a/\">A B</a> = 7,5<br>"}) {
    SCOPED_TRACE(line);
    EXPECT_DOUBLE_EQ(ParseIndexLine(line).Points, 7.5);
  }
}

TEST_F(UserIndexTest, EntryTexts) {
  // The number is padded with zeros as text to three characters: -5 gives "0-5", not "-05", and
  // 1234 keeps its four. Points get one decimal, and the exact half in 1.25 goes up to 1.3, where
  // printf's usual rounding to even would give 1.2.
  struct Case {
    int number;
    double points;
    const char* rest;
    const char* text;
  } cases[] = {
      {7, 3, "Anna", "007 Test Anna = 3.0"},
      {12, 2.8, "Beda", "012 Test Beda = 2.8"},
      {1234, 9, "Cecil", "1234 Test Cecil = 9.0"},
      {-5, 1.25, "Dora", "0-5 Test Dora = 1.3"},
      {0, 0, "", "000 Test  = 0.0"},
      {100, 123456789012.0, "Eero", "100 Test Eero = 123456789012.0"},
      {-123, -2.5, "Frans", "-123 Test Frans = -2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TUser user = User(c.points, c.rest);
    user.Number = c.number;
    EXPECT_EQ(AsText(user), c.text);
  }
  // Set only after the table, whose texts are written with decimal points.
  SetNumberSeparators(",", " ");
  TUser user = User(2.8, "Beda");
  user.Number = 2;
  EXPECT_EQ(AsText(user), "002 Test Beda = 2,8") << "the user's decimal separator";
}

TEST_F(UserIndexTest, ComparePointsRoundsTheDifference) {
  // Up to half a point apart, the names decide; beyond that, the points do. 3 and 2.6 differ by
  // 0.4, so Anna before Beda gives -1 although Anna has more points, while 3.1 and 2.5 differ by
  // 0.6 and give 1.
  struct Case {
    const char* name;
    double a, b;
    const char* restA;
    const char* restB;
    // Only the direction is returned: 1.5 apart counts as 2 and still gives -1. For the huge
    // points the difference, 2e300, fits a double but no built-in integer type.
    int result;
  } cases[] = {
      {"0.4 apart counts as equal: names decide", 3, 2.6, "Anna", "Beda", -1},
      {"0.5 apart counts as equal", 3, 2.5, "Beda", "Anna", 1},
      {"1.5 apart counts as 2", 1, 2.5, "Zeta", "Anna", -1},
      {"1.5 apart the other way", 2.5, 1, "Anna", "Zeta", 1},
      {"0.6 apart is a point", 3.1, 2.5, "Anna", "Beda", 1},
      // The doubles of these points lie a hair more than half a point apart.
      {"8.3 and 7.8 are half a point apart", 8.3, 7.8, "Anna", "Beda", -1},
      {"1.1 and 0.6 are half a point apart", 1.1, 0.6, "Anna", "Beda", -1},
      {"0.51 apart is a point", 8.31, 7.8, "Anna", "Beda", 1},
      {"equal points, equal names", 4, 4, "Same", "Same", 0},
      {"names compare by bytes, case counts", 4, 4, "anna", "Beda", 1},
      {"bytes above 127 come after ASCII", 4, 4, "\xC3\xA4", "z", 1},
      {"huge points", 1e300, -1e300, "a", "b", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComparePoints(User(c.a, c.restA), User(c.b, c.restB)), c.result);
    // Swapping the arguments has to flip the sign, or the order would depend on which entry is
    // asked about first.
    EXPECT_EQ(ComparePoints(User(c.b, c.restB), User(c.a, c.restA)), -c.result);
  }
}

TEST_F(UserIndexTest, SortingPutsFewerPointsFirst) {
  // Nearness does not carry over. In the chain, C at 3.0 counts as equal to B at 2.6, and B to A
  // at 2.2, but C and A are 0.8 apart. Such a comparison is no strict weak ordering, which
  // std::sort requires, so ComparePoints cannot simply be handed to it.
  struct Case {
    const char* name;
    std::vector<std::pair<double, std::string>> users;
    std::vector<std::string> order;
  } cases[] = {
      {"Anna and Beda count as equal", {{3, "Anna"}, {2.8, "Beda"}, {9, "Cecil"}}, {"Anna", "Beda", "Cecil"}},
      {"Beda with 2.4 comes first", {{3, "Anna"}, {2.4, "Beda"}, {9, "Cecil"}}, {"Beda", "Anna", "Cecil"}},
      {"an empty list", {}, {}},
      {"a chain of near points", {{3.0, "C"}, {2.6, "B"}, {2.2, "A"}, {2.6, "A"}}, {"A", "A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TUser> users;
    for (const auto& [points, rest] : c.users) users.push_back(User(points, rest));
    SortByPoints(users);
    std::vector<std::string> order;
    // Only names are compared, so the two A of the chain, with 2.2 and 2.6 points, may stand in
    // either order.
    for (const TUser& user : users) order.push_back(user.NameRest);
    EXPECT_EQ(order, c.order);
  }
}

// Points that chain into "equal" across the whole range: every entry is kept, once.
TEST_F(UserIndexTest, SortingNearPointsKeepsEveryEntry) {
  std::vector<TUser> users;
  // 7919 shares no factor with 2000, so the product modulo 2000 takes each value from 0 to 1999
  // once, in scrambled order. The points are 2000 different multiples of 0.3: neighbours count as
  // equal, entries two steps apart (0.6) do not.
  for (int i = 0; i < 2000; ++i) users.push_back(User((i * 7919 % 2000) * 0.3, std::to_string(i % 13)));
  SortByPoints(users);
  ASSERT_EQ(users.size(), 2000u);
  std::map<double, int> seen;
  for (const TUser& user : users) ++seen[user.Points];
  // 2000 entries with 2000 different points leave no room for a lost or doubled one.
  EXPECT_EQ(seen.size(), 2000u);
  // Near entries may stand in name order, so points may drop by up to 0.5 from one entry to the
  // next; the 1e-9 takes up the rounding of the doubles.
  for (size_t i = 1; i < users.size(); ++i)
    EXPECT_GE(users[i].Points - users[i - 1].Points, -0.5 - 1e-9) << "no entry far below the one before it";
}

// Dora's group a differs from Anna's A only in letter case, and Cecil has none; the group cases
// rest on both. Line ends are mixed: LF around the students, CRLF on their lines.
const char* kClass =
    "<html><body>\n"
    "<h1>Students</h1>\n"
    "1 <a href=\"ta/\" g=A>Test Anna</a> = 3<br>\r\n"
    "2 <a href=\"tb/\" g=B>Test Beda</a> = 2.8<br>\r\n"
    "3 <a href=\"tc/\">Test Cecil</a> = 9<br>\r\n"
    "4 <a href=\"td/\" g=a>Test Dora</a> = 1<br>\r\n"
    "</body></html>\n";

std::vector<std::string> Rests(const TUserIndex& index) {
  std::vector<std::string> rests;
  for (const TUser& user : index.users) rests.push_back(user.NameRest);
  return rests;
}

TEST_F(UserIndexTest, AFileGivesTheStudentsOfAGroup) {
  TempDir dir;
  const std::string path = dir.Write("index.html", kClass);
  // The list is the same whichever group is asked for: the label for all, the groups in page
  // order, then the empty one.
  const std::vector<std::string> groups = {"All", "A", "B", ""};
  struct Case {
    const char* group;
    std::vector<std::string> rests;
    // Selecting ignores letter case but filtering does not: "a" selects entry 1, "A", yet yields
    // Dora alone, and "all" selects entry 0 but matches no student. -1 means that the list has no
    // such group.
    int selected;
  } cases[] = {
      {"All", {"Anna", "Beda", "Cecil", "Dora"}, 0},
      {"B", {"Beda"}, 2},
      {"", {"Cecil"}, 3},
      {"A", {"Anna"}, 1},
      {"a", {"Dora"}, 1},
      {"all", {}, 0},
      {"Gone", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("group ") + c.group);
    const TUserIndex index = ReadUserIndex(path, c.group);
    EXPECT_TRUE(index.read);
    EXPECT_EQ(index.groups, groups) << "a group in another letter case has no entry of its own";
    EXPECT_EQ(Rests(index), c.rests);
    EXPECT_EQ(index.selectedGroup, c.selected);
  }
}

TEST_F(UserIndexTest, EncodingsAndLineBreaks) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    // UTF-8 whatever the file's encoding. A byte E4 followed by an r cannot be UTF-8, so the
    // Windows-1252 line can be told apart.
    std::string first;
  } cases[] = {
      {"UTF-8", "1 <a href=\"a/\">J\xC3\xA4rvi Anna</a> = 1\n", "J\xC3\xA4rvi"},
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF"
       "1 <a href=\"a/\">J\xC3\xA4rvi Anna</a> = 1\n",
       "J\xC3\xA4rvi"},
      {"Windows-1252", "1 <a href=\"a/\">J\xE4rvi Anna</a> = 1\r\n", "J\xC3\xA4rvi"},
      {"lone CRs", "<p>\r1 <a href=\"a/\">Solo Anna</a> = 1\r", "Solo"},
      {"no final line break", "1 <a href=\"a/\">Last Anna</a> = 1", "Last"},
      // As Windows Notepad saves "Unicode" and "Unicode big endian".
      {"UTF-16 little endian", Utf16("1 <a href=\"a/\">J\xC3\xA4rvi Anna</a>\r\n", false), "J\xC3\xA4rvi"},
      {"UTF-16 big endian", Utf16("1 <a href=\"a/\">J\xC3\xA4rvi Anna</a>\r\n", true), "J\xC3\xA4rvi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TUserIndex index = ReadUserIndex(dir.Write("index.html", c.bytes), "All");
    ASSERT_EQ(index.users.size(), 1u);
    EXPECT_EQ(index.users[0].NameFirst, c.first);
    EXPECT_EQ(index.users[0].NameRest, "Anna");
  }
}

TEST_F(UserIndexTest, FilesThatCannotBeRead) {
  TempDir dir;
  dir.MakeFolder("folder");
  const std::string fifo = dir / "fifo.html";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    const char* name;
    std::string path;
    bool read;
    std::string error;
    // A file that cannot be read at all leaves just the label for all. The empty path counts as a
    // successful read of nothing, so the empty group is listed too.
    std::vector<std::string> groups;
  } cases[] = {
      {"a missing file", dir / "missing.html", false, "No such file or directory", {"All"}},
      {"a folder", dir / "folder", false, "Is a directory", {"All"}},
      // A FIFO would keep the window waiting for a writer; a device may never end.
      {"a FIFO", fifo, false, "not a regular file", {"All"}},
      {"a device", "/dev/zero", false, "not a regular file", {"All"}},
      {"an empty path reads nothing", "", true, "", {"All", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TUserIndex index = ReadUserIndex(c.path, "All");
    EXPECT_EQ(index.read, c.read);
    EXPECT_EQ(index.error, c.error);
    EXPECT_EQ(index.groups, c.groups);
    EXPECT_TRUE(index.users.empty());
  }
}

TEST_F(UserIndexTest, StepsPassOverEntriesThatDoNotOpen) {
  struct Case {
    const char* name;
    int selected, count, step;
    std::vector<bool> opens;
    std::vector<int> tried;
    // Down and up end differently. Going down from 1 of 3, entry 2 does not open but stays
    // selected as the last; going up from 2, entries 1 and 0 fail and -1 follows, with nothing
    // selected. A step down from the last entry itself also gives -1.
    int end;
  } cases[] = {
      {"no selection starts with the first", -1, 3, 1, {true, true, true}, {0}, 0},
      {"passes over two to the third", 0, 4, 1, {false, false, false, true}, {1, 2, 3}, 3},
      {"stops after the last", 1, 3, 1, {false, false, false}, {2}, 2},
      {"off the end leaves nothing selected", 2, 3, 1, {true, true, true}, {-1}, -1},
      {"upwards until the first has been tried", 2, 3, -1, {false, false, false}, {1, 0, -1}, -1},
      {"upwards to one that opens", 3, 4, -1, {true, false, false, false}, {2, 1, 0}, 0},
      {"upwards without selection", -1, 3, -1, {true, true, true}, {-1}, -1},
      {"an empty list", -1, 0, 1, {}, {-1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> tried;
    const int end = StepSelection(c.selected, c.count, c.step, [&](int i) {
      tried.push_back(i);
      // -1 reaches the callback too, so the range check has to come before the indexing.
      return i >= 0 && c.opens[static_cast<size_t>(i)];
    });
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(end, c.end);
  }
}

TEST_F(UserIndexTest, RandomPicksReachEveryEntry) {
  TRandomPick pick;
  std::map<int, int> hits;
  // Counting by index also exposes picks out of range, as extra keys in the map.
  for (int i = 0; i < 3000; ++i) ++hits[pick.Index(3)];
  ASSERT_EQ(hits.size(), 3u) << "only 0, 1 and 2";
  for (const auto& [index, count] : hits) {
    SCOPED_TRACE(index);
    EXPECT_GE(index, 0);
    EXPECT_LE(index, 2);
    // About 1000 hits are expected with a standard deviation of about 26, so an even generator
    // practically never falls to 800.
    EXPECT_GT(count, 800) << "each about a third of 3000";
  }
  // Two generators seeded from the clock do not repeat each other's picks.
  TRandomPick other;
  std::vector<int> a, b;
  for (int i = 0; i < 64; ++i) {
    a.push_back(pick.Index(1000000));
    b.push_back(other.Index(1000000));
  }
  // 64 picks out of a million would agree by chance once in 10^384 runs, so equal lists mean the
  // same sequence.
  EXPECT_NE(a, b);
}

TEST_F(UserIndexTest, ARandomOpeningTriesUntilOneOpens) {
  TRandomPick pick;
  int tries = 0;
  // With no entries the callback still runs, given -1 each time, until the tries are used up.
  EXPECT_FALSE(pick.OpenRandom(0, [&](int i) {
    ++tries;
    EXPECT_EQ(i, -1);
    return false;
  }));
  EXPECT_EQ(tries, TRandomPick::kTries) << "an empty list tries and opens nothing";
  tries = 0;
  int opened = -1;
  // Picks may repeat, so success is a matter of chance: missing entry 3 in 101 picks of five has a
  // probability of 0.8^101, about 2 in ten billion.
  EXPECT_TRUE(pick.OpenRandom(5, [&](int i) {
    ++tries;
    if (i != 3) return false;
    opened = i;
    return true;
  }));
  EXPECT_EQ(opened, 3) << "only entry 3 opens; 101 picks of five find it";
  EXPECT_LE(tries, TRandomPick::kTries);
}

// A read that fails part-way (the disk gives an I/O error after two pieces of the file) keeps
// the students read before it, drops the line it cut, and says why; one that fails at once
// keeps nothing. The failure is real: strace fails a read of the index in a process of its own.
TEST_F(UserIndexTest, AReadThatFailsPartWayKeepsWhatWasReadAndSaysSo) {
  // Without a working way to fail a read, the test is skipped with the reason instead of failing.
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  std::string text;
  // The lines take 43 to 49 bytes, 291786 in all, so the file spans five pieces of 64 KiB and
  // there is a third read to fail.
  for (int i = 1; i <= 6000; ++i)
    text += std::to_string(i) + " <a href=\"s" + std::to_string(i) + "/\">Student Number</a> = 2<br>\n";
  const std::string index = dir.Write("index.html", text);
  // The first two pieces of 64 KiB end inside this line; the complete ones before it stay.
  const std::string read = text.substr(0, 2 * 65536);
  // Each line ends in one LF, so the LFs in the first 131072 bytes count the whole lines: 2720,
  // followed by six bytes of the next.
  const int complete = static_cast<int>(std::count(read.begin(), read.end(), '\n'));
  struct Case {
    const char* name;
    // Counted from 1. 99 is more reads than the file takes, so that case runs through undisturbed.
    int failingRead;
    // After a partial read both the label for all and the empty group are listed; when the first
    // read fails, one group remains. "read" is 0 in both, and "partly" tells them apart.
    std::string expected;
  };
  const Case cases[] = {
      {"the third read fails", 3,
       "read 0 partly 1 users " + std::to_string(complete) + " groups 2\nfirst 1 last " +
           std::to_string(complete) + "\nerror Input/output error\n"},
      {"the first read fails", 1, "read 0 partly 0 users 0 groups 1\nerror Input/output error\n"},
      {"no read fails", 99, "read 1 partly 0 users 6000 groups 2\nfirst 1 last 6000\nerror \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string output;
    // -P limits the injection to the index's path, so reads made while loading the program and its
    // libraries neither fail nor count. Leak detection is off because LeakSanitizer does not work
    // under ptrace, which strace uses.
    const int status =
        RunProcess({"strace", "-f", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-P", index, "-e",
                    "inject=read:error=EIO:when=" + std::to_string(c.failingRead),
                    ToolsDir() + "/plovane_indextool", index},
                   &output);
    // A failed read shows in the printed text, not in the exit status, which has to be 0 in each
    // case.
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, c.expected);
  }
}

}  // namespace
