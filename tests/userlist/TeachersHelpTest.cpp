// The teachers' part of the help pages (English and Finnish) against the program: the example index it shows
// is read into the entries it shows, and sorted into the order it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "settings/Numbers.h"
#include "tests/support/TempDir.h"
#include "userlist/UserIndex.h"

namespace {

// The lines of the page's <pre class="name"> block, as text.
std::vector<std::string> Block(const std::string& page, const std::string& name) {
  const std::string open = "<pre class=\"" + name + "\">\n";
  const size_t from = page.find(open);
  const size_t to = page.find("</pre>", from);
  if (from == std::string::npos || to == std::string::npos) {
    ADD_FAILURE() << "no block " << name;
    return {};
  }
  std::vector<std::string> lines;
  const std::string text = PlainText(page.substr(from + open.size(), to - from - open.size()));
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

std::vector<std::string> Entries(const std::vector<TUser>& users) {
  std::vector<std::string> entries;
  for (const TUser& user : users) entries.push_back(AsText(user));
  return entries;
}

TEST(TeachersHelpTest, TheExampleIndexReadsAndSortsAsThePageSays) {
  SetNumberSeparators(".", ",");
  // The English page and the Finnish one.
  for (const char* name : {"plovane.html", "plovane.fi.html"}) {
    SCOPED_TRACE(name);
    const std::string page = ReadBytes(FolderPart(ProgramPath()) + name);
    TempDir dir;
    std::string lines;
    for (const std::string& line : Block(page, "index")) lines += line + "\r\n";
    TUserIndex index = ReadUserIndex(dir.Write("index.html", lines), kAllGroups);
    EXPECT_EQ(index.groups, (std::vector<std::string>{kAllGroups, "ti", "tu", ""}));
    EXPECT_EQ(Entries(index.users), Block(page, "entries"));
    SortByPoints(index.users);
    EXPECT_EQ(Entries(index.users), Block(page, "sorted"));
  }
}

}  // namespace
