// The overview of who claimed what: one row per student of an index, one column per task that
// some list writes singly ("3", "a5"), each cell the points claimed for that task (a line
// written as a range counts under each task it covers), the list's own sum, and how many
// students claimed each task; and the same table as CSV.
#pragma once

#include <string>
#include <vector>

#include "userlist/StudentList.h"
#include "userlist/UserIndex.h"

struct TOverviewCell {
  bool claimed = false;
  double points = 0;
};

struct TOverviewRow {
  TUser user;
  // False when the student's list cannot be read; failure tells why, and the row has no cells
  // claimed and no total.
  bool read = false;
  TReadFailure failure;
  // One per column of TClassOverview::tasks.
  std::vector<TOverviewCell> cells;
  double total = 0;
  // The lines of the list that hold a task written without its letter, read as comments.
  std::vector<TUnletteredTask> unlettered;
};

struct TClassOverview {
  // The tasks written singly, by prefix, then number, then text.
  std::vector<std::string> tasks;
  std::vector<TOverviewRow> rows;
  // Per task: the students whose list holds a line answering it.
  std::vector<int> claimers;
};

// Reads the list named listName in each student's folder beside the index file at indexPath.
TClassOverview BuildOverview(const std::vector<TUser>& users, const std::string& indexPath,
                             const std::string& listName);

// A cell's text with "." as decimal point; empty when the task was not claimed.
std::string CellText(const TOverviewCell& cell);
// The note for a row: empty, why its list cannot be read, or which of its lines hold a task
// written without its letter.
std::string RowNote(const TOverviewRow& row);

// RFC 4180, the same in every language of the program: a header row ("Number", "Name", "Folder", the tasks,
// "Total", "Note"), one row per student, a last row "Claimed by" with the counts; CR LF line ends, UTF-8, "."
// as decimal point. A name, folder or task that begins with "=", "+", "-" or "@" gets a "'" in front, so that
// a spreadsheet does not run it as a formula.
std::string OverviewCsv(const TClassOverview& overview);
