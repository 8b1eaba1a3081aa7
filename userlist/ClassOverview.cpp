/*
 * Gathers the demo lists of a class into one table and writes that table as CSV. BuildOverview
 * makes two passes: the first reads each student's list and collects the task columns, the second
 * matches the claims against those columns, which must all be known by then. A row's cells and the
 * claimer counts run parallel to the tasks, by index, and OverviewCsv relies on this to line up
 * its fields.
 */
#include "userlist/ClassOverview.h"

#include <map>
#include <optional>
#include <tuple>

#include "demolist/Task.h"
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"

namespace {

// The sort key of a column. The number is compared as a number, so 9 comes before 10, and the text
// keeps apart two tasks whose prefix and number are equal.
struct TTaskKey {
  std::string prefix;
  double number = 0;
  std::string text;
  bool operator<(const TTaskKey& other) const {
    return std::tie(prefix, number, text) < std::tie(other.prefix, other.number, other.text);
  }
};

// The column a task is written under; none for "1-3" and "1,2", which name several tasks.
std::optional<TTaskKey> ColumnOf(const std::string& task) {
  std::string rest = task;
  // The task rule ignores the letter case of the prefix: "A5" and "a5" are one column.
  const std::string prefix = UpperAscii(SplitNumberPrefix(rest));
  if (rest.find_first_of("-,") != std::string::npos) return std::nullopt;
  // The text is rebuilt from the upper-case prefix, so "a5" and "A5" both give the key "A", 5,
  // "A5".
  return TTaskKey{prefix, ParseAnyNumber(rest, 0), prefix + rest};
}

// A text cell that a spreadsheet would run as a formula, with the "'" that makes it text.
std::string SheetText(const std::string& text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos
             ? "'" + text
             : text;
}

// Quotes a field only where a comma, a quote or a line break calls for it, and doubles the quotes
// inside: a"b becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of("\",\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void AppendCsvRow(std::string& csv, const std::vector<std::string>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv += ',';
    csv += CsvField(fields[i]);
  }
  csv += "\r\n";
}

}  // namespace

TClassOverview BuildOverview(const std::vector<TUser>& users, const std::string& indexPath,
                             const std::string& listName) {
  TClassOverview overview;
  const std::string folder = FolderPart(indexPath);
  std::vector<TStudentList> lists;
  lists.reserve(users.size());
  std::map<TTaskKey, std::string> columns;
  for (const TUser& user : users) {
    lists.push_back(ReadStudentList(folder + user.Dir + kPathSeparator + listName));
    // emplace keeps the first spelling met: the column is headed "a5" if that student comes before
    // one who wrote "A5".
    for (const TClaim& claim : lists.back().claims)
      if (const std::optional<TTaskKey> key = ColumnOf(claim.task)) columns.emplace(*key, claim.task);
  }
  for (const auto& [key, task] : columns) overview.tasks.push_back(task);
  overview.claimers.assign(overview.tasks.size(), 0);

  TTask line;
  overview.rows.reserve(users.size());
  for (size_t u = 0; u < users.size(); ++u) {
    TStudentList& list = lists[u];
    TOverviewRow row{users[u], list.read, list.failure, {}, list.total, std::move(list.unlettered)};
    row.cells.resize(overview.tasks.size());
    for (const TClaim& claim : list.claims) {
      line.SetTask(claim.task);
      // The loop goes on after a match, since one line may answer several columns: "1-3" adds its
      // points to each of 1, 2 and 3 that has a column. The cells of a row therefore need not add
      // up to its total, which comes from the list.
      for (size_t t = 0; t < overview.tasks.size(); ++t) {
        if (!line.MatchesTask(overview.tasks[t])) continue;
        row.cells[t].claimed = true;
        row.cells[t].points += claim.points;
      }
    }
    // Counted once the row is complete, so a student with two lines for one task counts once.
    for (size_t t = 0; t < overview.tasks.size(); ++t)
      if (row.cells[t].claimed) ++overview.claimers[t];
    overview.rows.push_back(std::move(row));
  }
  return overview;
}

std::string CellText(const TOverviewCell& cell) {
  return cell.claimed ? FormatNumber(-1, cell.points) : std::string();
}

std::string RowNote(const TOverviewRow& row) {
  if (!row.read)
    return FillIn(Translation::translate("TClassOverview", "list cannot be read: %1"), {row.failure.Text()});
  const std::vector<TUnletteredTask>& tasks = row.unlettered;
  if (tasks.size() == 1) return UnletteredWarning(tasks.front());
  if (tasks.empty()) return {};
  std::string lines;
  std::string written;
  for (const TUnletteredTask& task : tasks) {
    lines += (lines.empty() ? "" : ", ") + std::to_string(task.line);
    written += (written.empty() ? "\"" : ", \"") + task.written + "\"";
  }
  return FillIn(
      Translation::translate("TClassOverview", "lines %1: %2 are read as comments; a task is written %3"),
      {lines, written, tasks.front().meant});
}

std::string OverviewCsv(const TClassOverview& overview) {
  // A file for other programs: its notes stay as written.
  const TTextsAsWritten asWritten;
  std::string csv;
  std::vector<std::string> fields{"Number", "Name", "Folder"};
  for (const std::string& task : overview.tasks) fields.push_back(SheetText(task));
  fields.insert(fields.end(), {"Total", "Note"});
  AppendCsvRow(csv, fields);
  for (const TOverviewRow& row : overview.rows) {
    fields = {std::to_string(row.user.Number), SheetText(FullName(row.user)), SheetText(row.user.Dir)};
    for (const TOverviewCell& cell : row.cells) fields.push_back(CellText(cell));
    // An unreadable list leaves the total empty, so that it does not pass for a sum of 0.
    fields.push_back(row.read ? FormatNumber(-1, row.total) : std::string());
    fields.push_back(RowNote(row));
    AppendCsvRow(csv, fields);
  }
  // Three fields, the counts and two more, as in the header: with 4 tasks, 9 fields.
  fields = {"", "Claimed by", ""};
  for (const int count : overview.claimers) fields.push_back(std::to_string(count));
  fields.insert(fields.end(), {"", ""});
  AppendCsvRow(csv, fields);
  return csv;
}
