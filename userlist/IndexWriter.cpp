#include "userlist/IndexWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "demolist/DemoList.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"
#include "userlist/StudentList.h"

namespace {

constexpr const char* kMarker = "<meta name=\"generator\" content=\"plovane --make-index\">";

// The name of a student: the first line of name.txt, else the folder's name. The user list
// ends a name at "<", so a "<" of the name is written as "("; a control character (a tab, a
// NUL) has no place on the page and becomes a blank. A name.txt that is a link is not read:
// it would put the first line of any file the teacher may read onto the page.
std::string StudentName(const std::string& folder, const std::string& dir,
                        std::vector<std::string>& problems) {
  std::string name = dir;
  std::string bytes;
  const std::string path = folder + kPathSeparator + dir + kPathSeparator + "name.txt";
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec))
    problems.push_back("did not read " + path + ": it is a link (the folder's name is written)");
  else if (ReadWholeFile(path, bytes)) {
    const std::vector<std::string> lines = SplitListLines(DecodeAnyText(bytes));
    if (!lines.empty() && !TrimText(lines.front()).empty()) name = lines.front();
  }
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return ReplaceAll(TrimText(name), "<", "(");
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
    found.problems.push_back("cannot read the folder " + folder + ": " + ec.message());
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
          "skipped a folder whose name holds a line break or a double quote, or is not UTF-8: " + dir);
      continue;
    }
    dirs.push_back(dir);
  }
  if (ec) found.problems.push_back("cannot read all of the folder " + folder + ": " + ec.message());
  std::sort(dirs.begin(), dirs.end());

  int number = 0;
  for (const std::string& dir : dirs) {
    TUser user;
    user.Number = ++number;
    user.Dir = dir;
    const std::string name = StudentName(folder, dir, found.problems);
    const size_t blank = name.find(' ');
    user.NameFirst = name.substr(0, blank);
    user.NameRest = blank == std::string::npos ? std::string() : name.substr(blank + 1);
    const std::string sub = folder + kPathSeparator + dir;
    const std::string listPath = sub + kPathSeparator + listName;
    if (const auto shut = closed.find(dir); shut != closed.end())
      found.problems.push_back("cannot look into the folder " + sub + ": " + shut->second +
                               " (0 points written)");
    else if (const TStudentList list = ReadStudentList(listPath); list.read)
      user.Points = list.total;
    else
      found.problems.push_back("cannot read " + listPath + ": " + list.error + " (0 points written)");
    found.students.push_back(std::move(user));
  }
  return found;
}

std::string IndexPage(const std::string& folder, const std::vector<TUser>& students) {
  const std::string title = "Students of " + Html(AbsolutePath(folder));
  std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n" +
                     std::string(kMarker) + "\r\n<title>" + title + "</title>\r\n</head>\r\n<body>\r\n<h1>" +
                     title + "</h1>\r\n";
  for (const TUser& user : students) {
    // "." whatever the locale: the user list reads either separator.
    page += std::to_string(user.Number) + " <a href=\"" + user.Dir + "/\">" + FullName(user) +
            "</a> = " + FormatNumber(-1, user.Points) + "<br>\r\n";
  }
  page += "</body>\r\n</html>\r\n";
  return page;
}

bool IsMadeIndex(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(path, bytes) && bytes.find(kMarker) != std::string::npos;
}

std::string DefaultIndexPath(const std::string& folder) {
  return WithSeparator(folder) + "index.html";
}

TIndexResult MakeIndex(const std::string& folder, const std::string& out, const std::string& listName,
                       bool overwrite) {
  TIndexResult result;
  if (FolderPart(RealPath(out)) != WithSeparator(RealPath(folder))) {
    result.outcome = TIndexOutcome::OutsideFolder;
    result.error =
        "the index must lie in " + folder + ", where the user list looks for the students' folders";
    return result;
  }
  result.found = CollectStudents(folder, listName);
  if (!result.found.read) {
    result.error = result.found.problems.front();
    return result;
  }
  if (!overwrite && (FileExists(out) || FolderExists(out)) && !IsMadeIndex(out)) {
    result.outcome = TIndexOutcome::NotMadeHere;
    return result;
  }
  errno = 0;
  if (!WriteFileAtomic(out, IndexPage(folder, result.found.students))) {
    result.error = "cannot write " + out + ": " + std::strerror(errno);
    return result;
  }
  result.outcome = TIndexOutcome::Written;
  return result;
}
