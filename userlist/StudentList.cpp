/*
 * Turns a student's list file into claims and a total, with one TTask parsing line after line. A
 * failed read comes back as a list without claims and with error set, for which Holds answers
 * false.
 */
#include "userlist/StudentList.h"

#include <cerrno>
#include <cstring>

#include "demolist/DemoList.h"
#include "demolist/Task.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"
#include "settings/ExactSum.h"
#include "settings/IniReadOrder.h"

bool TStudentList::Holds(const std::string& task) const {
  TTask line;
  for (const TClaim& claim : claims) {
    line.SetTask(claim.task);
    if (line.MatchesTask(task)) return true;
  }
  return false;
}

std::string StudentListName() {
  return ReadIniString("M", "FormOptions-Params", "EditFileName", "files.txt");
}

// Code 0 means the failed read left no errno, given that the caller cleared it beforehand.
std::string ReadFailure(int code) {
  // ReadWholeFile refuses what is no regular file with EINVAL.
  return code == EINVAL || code == 0 ? "not a regular file" : std::strerror(code);
}

TStudentList ReadStudentList(const std::string& path) {
  TStudentList list;
  std::string bytes;
  errno = 0;
  if (!ReadWholeFile(path, bytes)) {
    // Saved first, because the folder check may change errno.
    const int code = errno;
    list.error = FolderExists(path) ? "it is a folder" : ReadFailure(code);
    return list;
  }
  list.read = true;
  TTextEncoding encoding;
  TTask scanner;
  // Exact, so the total is the one the list's own window shows, whatever the order of lines.
  TExactSum sum;
  for (const std::string& line : SplitListLines(DecodeText(bytes, encoding))) {
    scanner.SetLine(line);
    // Added before the task is looked at: a line without a task still counts in the total but
    // makes no claim.
    sum.Add(scanner.Points());
    if (!scanner.Task().empty()) list.claims.push_back({scanner.Task(), scanner.Points()});
  }
  list.total = sum.Total();
  return list;
}
