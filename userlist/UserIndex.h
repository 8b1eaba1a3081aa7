// The teacher's index of students, headless: one TUser per link line of an index page, the
// entry text a user list shows for it, the order "&Sort" puts the entries in, reading a whole
// index file into the students of one group and the group box's entries, and the two ways of
// walking the entries (a step up or down, a random pick) that the window runs.
//
// Everything here is plain data and free functions; the random pick keeps its own generator.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct TUser {
  int32_t Number = 0;
  std::string NameFirst;
  std::string NameRest;
  // The student's folder, beside the index file.
  std::string Dir;
  double Points = 0;
  std::string Group;
};

// The group box's first entry, which shows every student.
inline constexpr const char* kAllGroups = "All";

// Whether a line of the index describes a student: it holds a link opening ‹<a href="›.
bool IsStudentLine(std::string_view line);
// The text that HTML text on an index page stands for: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;"
// and character references ("&#228;", "&#xE4;") decoded. A "&" that begins none of them stays as
// it is, as pages written before names were escaped hold it ("AT&T").
std::string PlainText(std::string_view html);
// The student of a link line such as ‹12 <a href="tm/" ryhma=r1>Test Matti</a> = 7.5<br>›.
// Missing parts give 0 and empty texts. Points are read with "," or "." as decimal point; the
// folder, the group and the name are PlainText.
TUser ParseIndexLine(std::string_view line);
// The entry text: number right-aligned in three places with its first two blanks as "0",
// the two name parts, and the points with one decimal in the user's format.
std::string AsText(const TUser& user);
// Both parts of the name, as the link text writes it.
std::string FullName(const TUser& user);
// -1, 0 or 1: fewer points first, points less than half a point apart (or exactly half) equal,
// then NameRest byte by byte.
int ComparePoints(const TUser& a, const TUser& b);
// Sorts by ComparePoints. Stable, and safe although "equal" is not transitive (2.2 and 3.0
// both equal 2.6): the order is then some order, never a fault.
void SortByPoints(std::vector<TUser>& users);

// An index file read for one group.
struct TUserIndex {
  // The students of the group, in file order.
  std::vector<TUser> users;
  // "All", the groups in the order they first occur (letter case ignored), then "" (the
  // students without a group). Only "All" when nothing of the file could be read.
  std::vector<std::string> groups;
  // The entry of groups equal to the group asked for (letter case ignored); -1 for none.
  int selectedGroup = -1;
  // False when the file could not be read to its end; error then tells the system's reason.
  // partly: the read failed part-way, and users and groups hold what was read before.
  bool read = true;
  bool partly = false;
  std::string error;
};

// Reads the index file at path (UTF-16 with its byte-order mark, UTF-8 when valid, otherwise
// Windows-1252) and keeps the students of group: every student for "All", otherwise those
// whose group is exactly group.
// An empty path reads nothing and gives an empty index, which is no failure.
TUserIndex ReadUserIndex(const std::string& path, const std::string& group);

// The walk of "Next user" (+1) and "Previous user" (-1) from the entry selected (-1: none)
// among count entries. open(i) selects entry i (-1: none) and opens it; the walk stops at the
// first one that opens, when nothing is selected, or after the last entry. Returns the entry
// selected at the end, -1 for none.
int StepSelection(int selected, int count, int step, const std::function<bool(int)>& open);

// Picks entries at random, each of count equally likely, from a generator seeded from the clock.
class TRandomPick {
 public:
  TRandomPick();
  // 0 to count - 1; -1 when count is 0 or less.
  int Index(int count);
  // Up to kTries picks, each opened with open(i) (-1 for an empty list), until one opens.
  bool OpenRandom(int count, const std::function<bool(int)>& open);

  static constexpr int kTries = 101;

 private:
  std::mt19937 generator_;
};
