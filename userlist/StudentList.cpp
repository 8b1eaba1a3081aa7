/*
 * Turns a student's list file into task claims, an overall sum and suspected letterless tasks, and
 * matches a wanted task against the claims.
 */
#include "userlist/StudentList.h"

#include <cerrno>
#include <cstring>

#include "demolist/ListFile.h"
#include "demolist/Task.h"
#include "platform/Translation.h"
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

// Code 0 shares the EINVAL wording because strerror(0) would describe no error at all.
std::string ReadFailure(int code) {
  // ReadWholeFile refuses what is no regular file with EINVAL.
  return code == EINVAL || code == 0 ? Translation::translate("TListFile", "not a regular file")
                                     : std::strerror(code);
}

TStudentList ReadStudentList(const std::string& path) {
  TStudentList list;
  TListFile file = ReadListFile(path);
  if (!file.Read()) {
    // Claims stay empty here, so Holds answers false just as for a readable list lacking the task;
    // check read to tell them apart.
    list.failure = file.Failure();
    return list;
  }
  list.read = true;
  TTask scanner;
  // Exact, so the total is the one the list's own window shows, whatever the order of lines.
  TExactSum sum;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    scanner.SetLine(file.lines[i]);
    // Added before the task test, so points on a line naming no task count in total though they
    // yield no claim.
    sum.Add(scanner.Points());
    if (!scanner.Task().empty()) list.claims.push_back({scanner.Task(), scanner.Points()});
    TUnletteredTask unlettered;
    if (BeginsLikeTask(scanner.Comment(), unlettered)) {
      unlettered.line = static_cast<int>(i) + 1;
      list.unlettered.push_back(std::move(unlettered));
    }
  }
  list.total = sum.Total();
  return list;
}
