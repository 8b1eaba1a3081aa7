#include "userlist/IndexWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "demolist/ListFile.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/QuotedName.h"
#include "platform/TextEncoding.h"
#include "platform/Translation.h"
#include "settings/Numbers.h"
#include "userlist/FinnishOrder.h"
#include "userlist/StudentList.h"

namespace {

constexpr const char* kMarker = "<meta name=\"generator\" content=\"plovane --make-index\">";
// The line after the marker holds the digest of the page as it was written; the pages of
// earlier versions have none.
constexpr std::string_view kDigest = "<meta name=\"plovane-index-digest\" content=\"";
constexpr std::string_view kLink = "<a href=\"";

// Where the attributes of a student line's link lie: from the closing quote of its address to
// the end of its tag (" ryhma=r1"). Both npos when the line has no such link.
std::pair<size_t, size_t> AttributeSpan(std::string_view line) {
  constexpr auto npos = std::string_view::npos;
  const size_t link = line.find(kLink);
  const size_t quote = link == npos ? npos : line.find('"', link + kLink.size());
  if (quote == npos) return {npos, npos};
  const size_t end = line.find('>', quote + 1);
  return {quote + 1, end == npos ? line.size() : end};
}

// The digest of a page's text as the writer made it: its lines, whatever their ends, without
// the digest line and without the attributes of the students' links, which the teacher may add
// (a group) and a later run carries over. FNV-1a: it tells an edit, it guards against nobody.
std::string PageDigest(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325u;
  const auto add = [&hash](std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  };
  for (const std::string& line : SplitListLines(text)) {
    if (line.find(kDigest) != std::string::npos) continue;
    const auto [from, to] = AttributeSpan(line);
    if (from == std::string::npos) {
      add(line);
    } else {
      add(std::string_view(line).substr(0, from));
      add(std::string_view(line).substr(to));
    }
    add("\n");
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// The name of a student: the first line of name.txt, else the folder's name. A control
// character (a tab, a NUL) has no place on the page and becomes a blank. A name.txt that is a
// link is not read: it would put the first line of any file the teacher may read onto the page.
std::string StudentName(const std::string& folder, const std::string& dir,
                        std::vector<std::string>& problems) {
  std::string name = dir;
  std::string bytes;
  const std::string path = folder + kPathSeparator + dir + kPathSeparator + "name.txt";
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec))
    problems.push_back(
        FillIn(Translation::translate("TIndexWriter",
                                      "did not read %1: it is a link (the folder's name is written)"),
               {QuotedName(path)}));
  else if (ReadWholeFile(path, bytes)) {
    const std::vector<std::string> lines = SplitListLines(DecodeAnyText(bytes));
    if (!lines.empty() && !TrimText(lines.front()).empty()) name = lines.front();
  }
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return TrimText(name);
}

std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

}  // namespace

std::string Html(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

TIndexStudents CollectStudents(const std::string& folder, const std::string& listName) {
  namespace fs = std::filesystem;
  TIndexStudents found;
  std::vector<std::string> dirs;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    found.read = false;
    found.problems.push_back(FillIn(Translation::translate("TIndexWriter", "cannot read the folder %1: %2"),
                                    {QuotedName(folder), ec.message()}));
    return found;
  }
  // Folders that may hold a list but cannot be looked into: they get a line, as an unreadable
  // list does, rather than leave a student out without a word.
  std::map<std::string, std::string> closed;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string dir = it->path().filename().string();
    const std::string sub = folder + kPathSeparator + dir;
    // The list's path runs through the entry, so it is found only in a folder (or a link to one).
    // A folder named like the list is counted in, to be told as the list that it is not.
    errno = 0;
    if (!FileExists(sub + kPathSeparator + listName) && !FolderExists(sub + kPathSeparator + listName)) {
      const int code = errno;
      if (code == 0 || code == ENOENT || code == ENOTDIR || !FolderExists(sub)) continue;
      closed.emplace(dir, std::strerror(code));
    }
    // A name the index cannot carry would read back as another folder; a double quote would
    // also end the link's address on the page and let the rest of the name act as markup.
    if (dir.find_first_of("\r\n\"") != std::string::npos || !IsValidUtf8(dir)) {
      found.problems.push_back(
          FillIn(Translation::translate(
                     "TIndexWriter",
                     "skipped a folder whose name holds a line break or a double quote, or is not UTF-8: %1"),
                 {QuotedName(dir)}));
      continue;
    }
    dirs.push_back(dir);
  }
  if (ec)
    found.problems.push_back(
        FillIn(Translation::translate("TIndexWriter", "cannot read all of the folder %1: %2"),
               {QuotedName(folder), ec.message()}));
  std::sort(dirs.begin(), dirs.end());

  for (const std::string& dir : dirs) {
    TUser user;
    user.Dir = dir;
    const std::string name = StudentName(folder, dir, found.problems);
    const size_t blank = name.find(' ');
    user.NameFirst = name.substr(0, blank);
    user.NameRest = blank == std::string::npos ? std::string() : name.substr(blank + 1);
    const std::string sub = folder + kPathSeparator + dir;
    const std::string listPath = sub + kPathSeparator + listName;
    if (const auto shut = closed.find(dir); shut != closed.end())
      found.problems.push_back(FillIn(
          Translation::translate("TIndexWriter", "cannot look into the folder %1: %2 (0 points written)"),
          {QuotedName(sub), shut->second}));
    else if (const TStudentList list = ReadStudentList(listPath); list.read)
      user.Points = list.total;
    else
      found.problems.push_back(
          FillIn(Translation::translate("TIndexWriter", "cannot read %1: %2 (0 points written)"),
                 {QuotedName(listPath), list.failure.Text()}));
    found.students.push_back(std::move(user));
  }
  // Numbered by the names the page shows; between equal names the folder decides.
  std::stable_sort(found.students.begin(), found.students.end(), [](const TUser& a, const TUser& b) {
    return CompareFinnish(FullName(a), FullName(b)) < 0;
  });
  for (size_t i = 0; i < found.students.size(); ++i) found.students[i].Number = static_cast<int32_t>(i + 1);
  return found;
}

std::string IndexPage(const std::string& folder, const std::vector<TUser>& students,
                      const std::map<std::string, std::string>& attributes) {
  const std::string title = "Students of " + Html(AbsolutePath(folder));
  const std::string head =
      "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n" + std::string(kMarker) + "\r\n";
  std::string page = "<title>" + title + "</title>\r\n</head>\r\n<body>\r\n<h1>" + title + "</h1>\r\n";
  for (const TUser& user : students) {
    const auto carried = attributes.find(user.Dir);
    // "." whatever the locale: the user list reads either separator.
    page += std::to_string(user.Number) + " <a href=\"" + Html(user.Dir) + "/\"" +
            (carried == attributes.end() ? std::string() : carried->second) + ">" + Html(FullName(user)) +
            "</a> = " + FormatNumber(-1, user.Points) + "<br>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return head + std::string(kDigest) + PageDigest(head + page) + "\">\r\n" + page;
}

TPreviousIndex ReadPreviousIndex(const std::string& path) {
  TPreviousIndex previous;
  previous.exists = FileExists(path) || FolderExists(path);
  std::string bytes;
  if (!previous.exists || !ReadWholeFile(path, bytes)) return previous;
  const std::string text = DecodeAnyText(bytes);
  previous.made = text.find(kMarker) != std::string::npos;
  if (const size_t at = text.find(kDigest); at != std::string::npos) {
    const size_t from = at + kDigest.size();
    previous.changed = text.substr(from, text.find('"', from) - from) != PageDigest(text);
  }
  for (const std::string& line : SplitListLines(text)) {
    if (!IsStudentLine(line)) continue;
    const auto [from, to] = AttributeSpan(line);
    if (from != std::string::npos)
      previous.attributes.emplace(ParseIndexLine(line).Dir, line.substr(from, to - from));
  }
  return previous;
}

bool IsMadeIndex(const std::string& path) {
  return ReadPreviousIndex(path).made;
}

std::string DefaultIndexPath(const std::string& folder) {
  return WithSeparator(folder) + "index.html";
}

TIndexResult MakeIndex(const std::string& folder, const std::string& out, const std::string& listName,
                       bool overwrite) {
  TIndexResult result;
  if (FolderPart(RealPath(out)) != WithSeparator(RealPath(folder))) {
    result.outcome = TIndexOutcome::OutsideFolder;
    result.error = FillIn(
        Translation::translate(
            "TIndexWriter", "the index must lie in %1, where the user list looks for the students' folders"),
        {QuotedName(folder)});
    return result;
  }
  result.found = CollectStudents(folder, listName);
  if (!result.found.read) {
    result.error = result.found.problems.front();
    return result;
  }
  const TPreviousIndex previous = ReadPreviousIndex(out);
  if (!overwrite && previous.exists && (!previous.made || previous.changed)) {
    result.outcome = previous.made ? TIndexOutcome::ChangedSinceMade : TIndexOutcome::NotMadeHere;
    return result;
  }
  errno = 0;
  if (!WriteFileAtomic(out, IndexPage(folder, result.found.students, previous.attributes))) {
    result.error = FillIn(Translation::translate("TIndexWriter", "cannot write %1: %2"),
                          {QuotedName(out), std::strerror(errno)});
    return result;
  }
  result.outcome = TIndexOutcome::Written;
  return result;
}
