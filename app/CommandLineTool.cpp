/*
 * Answers the program's command line with text and an exit status, without opening a window.
 * OwnArguments drops Qt's leading options, IsCommandLineToolCall judges what is left, and
 * RunCommandLineTool checks those arguments and picks the command. For the commands that show a
 * list, ReadList fills one TListReport in a single pass, and the text functions work from that
 * report without parsing the list again. --make-index leaves its work to MakeIndex and turns the
 * outcome into messages. Nothing is printed here: the text is gathered in out and err for the
 * caller.
 */
#include "app/CommandLineTool.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "app/HelpPage.h"
#include "demolist/ListFile.h"
#include "demolist/MemoryOptions.h"
#include "demolist/Task.h"
#include "options/CommandTemplate.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/QuotedName.h"
#include "platform/Translation.h"
#include "settings/ExactSum.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"
#include "userlist/IndexWriter.h"
#include "userlist/StudentList.h"

#ifndef PLOVANE_VERSION
// This must be a string literal, because --version joins it to the strings beside it at compile
// time; without a defined version it prints "plovane unknown".
#define PLOVANE_VERSION "unknown"
#endif

namespace {

// The macro only marks the text for the translation tools; the lookup happens in
// RunCommandLineTool, which must use the same context name. The text is also the lookup key, so a
// changed word here needs its translations updated.
const char* const kHelp = QT_TRANSLATE_NOOP(
    "CommandLineTool",
    "Usage: plovane [FOLDER | /p | /u [INDEX]]\n"
    "       plovane --check [LIST]\n"
    "       plovane --files [--null] [LIST]\n"
    "       plovane --demo-text [LIST]\n"
    "       plovane --html [LIST]\n"
    "       plovane --make-index [--force] FOLDER [OUT]\n"
    "       plovane -h | --help | -v | --version\n"
    "\n"
    "Without an option the window opens: on the list in the current folder, in FOLDER, in the\n"
    "folder stored from the last run (/p), or with the user list of INDEX (/u). Qt's own\n"
    "options for the window (-platform NAME, -style NAME, -reverse, ...) may come first.\n"
    "\n"
    "The options read a demo list without a window. LIST is the list file, or a folder that\n"
    "holds it; by default the configured list name (\"files.txt\") in the current folder.\n"
    "Answer file names are relative to the list's folder. Put -- before a LIST that begins\n"
    "with \"--\".\n"
    "  --check       the title, each line's file, task and points, the files that do not\n"
    "                exist, and the total; on stderr, each line whose task lacks its T\n"
    "  --files       the listed answer files, one per line (--null: each ended by a NUL byte)\n"
    "  --demo-text   the list's demo text as the hand-in commands use it (\"demo3\"), or an\n"
    "                empty line when the list has no numbered title\n"
    "  --html        the list as an HTML page, every file linked\n"
    "  -h, --help    this text; -v, -V, --version: the program's version\n"
    "\n"
    "--make-index writes the user list's index of FOLDER, OUT (by default FOLDER/index.html,\n"
    "and always in FOLDER): a line for each subfolder that holds a demo list, named by the\n"
    "first line of its name.txt or else by the folder, with the list's points, numbered in\n"
    "the Finnish order of the names (letter case ignored; å, ä and ö after z).\n"
    "Each student's link keeps the attributes it has in the index replaced (a group:\n"
    "<a href=\"tm/\" ryhma=r1>). A file at OUT that --make-index did not write, or that was\n"
    "changed since in anything else, is kept unless --force is given.\n"
    "\n"
    "Exit status: 0 done, 1 some listed files do not exist (--check, --files) or some lists\n"
    "or folders could not be taken in (--make-index, which says which), 2 the list cannot be\n"
    "read, nothing was written or the arguments are wrong.\n");

// One list line that names a file, a task or both. Lines of plain text get no row.
struct TRow {
  std::string file;
  std::string task;
  double points = 0;
  std::string comment;
  // This is also false for a row without a file name, so test the name as well before calling a
  // file missing.
  bool exists = false;
};

// What ReadList learns from one list; the text functions only read it.
struct TListReport {
  std::string path;
  std::string title;
  // Stays empty when no line has a title number above zero; --demo-text then prints an empty line.
  std::string demoText;
  std::vector<TRow> rows;
  double total = 0;
  // Counts rows, not different names: an absent file listed on two lines counts as 2.
  int missing = 0;
  std::vector<TUnletteredTask> unlettered;
};

// The list file that the LIST argument names (or the configured one in the current folder).
std::string ListPath(const std::string* argument) {
  if (!argument) return StudentListName();
  // A folder gets the configured name added, so "tm" becomes "tm/files.txt" with the default name.
  // Anything else is taken as the list file itself, even if it does not exist; ReadList then
  // reports the failure.
  if (FolderExists(*argument)) return NormalizeSlashes(*argument + "/" + StudentListName());
  return *argument;
}

// Feeds every line through one scanner and collects total, warnings, title and rows on the way. On
// failure it returns false with a finished message in error and leaves the report untouched.
bool ReadList(const std::string& path, TListReport& report, std::string& error) {
  const TListFile file = ReadListFile(path);
  if (!file.Read()) {
    error = FillIn(Translation::translate("CommandLineTool", "plovane: cannot read %1: %2"),
                   {QuotedName(path), file.Reason()}) +
            "\n";
    return false;
  }
  const std::vector<std::string>& lines = file.lines;
  // The scanner is given a pointer into this object, so it is declared first and outlives the
  // scanner.
  const TMemoryOptions defaults;
  TTask scanner;
  scanner.SetTypeList(&defaults.MeetingTypes());
  const std::string folder = FolderPart(path);
  report.path = path;
  std::string firstText;
  bool titled = false;
  // Exact, as the list's window and the teacher's tools sum it.
  TExactSum total;
  for (size_t i = 0; i < lines.size(); ++i) {
    scanner.SetLine(lines[i]);
    // Added before the skip further down, so points on a line with neither file nor task still
    // count in the total, although the line gets no row.
    total.Add(scanner.Points());
    TUnletteredTask unlettered;
    if (BeginsLikeTask(scanner.Comment(), unlettered)) {
      unlettered.line = static_cast<int>(i) + 1;
      report.unlettered.push_back(std::move(unlettered));
    }
    // The first line with a title number above zero wins and ends the search. Until then the first
    // non-empty text without a file, a task or a leading "-" is remembered as a substitute.
    if (!titled) {
      const double number = scanner.TitleNumber();
      if (number > 0) {
        titled = true;
        report.title = scanner.Comment();
        report.demoText = MakeDemoText(scanner.TitleType() + FormatNumber(-1, number));
      } else if (firstText.empty() && scanner.FileName().empty() && scanner.Task().empty() &&
                 !scanner.Comment().starts_with('-')) {
        firstText = scanner.Comment();
      }
    }
    // This comes after the title search, since a title line often has neither file nor task and
    // would otherwise be skipped unseen.
    if (scanner.FileName().empty() && scanner.Task().empty()) continue;
    TRow row{scanner.FileName(), scanner.Task(), scanner.Points(), scanner.Comment(), false};
    // Names are resolved against the list's folder, not the current one. A row with only a task
    // has no file to look for and is never counted as missing.
    row.exists = !row.file.empty() && FileExists(NormalizeSlashes(folder + row.file));
    if (!row.file.empty() && !row.exists) ++report.missing;
    report.rows.push_back(std::move(row));
  }
  report.total = total.Total();
  // A list without a numbered title (an "= HT" list) is named by its first line of text.
  if (!titled) report.title = firstText;
  return true;
}

// Goes through the rows twice, so that the missing files follow the complete table instead of
// breaking it up. The labels are not translated, so a script finds the same words in every
// language. A row without a file begins with a tab, which keeps the columns in place.
std::string CheckText(const TListReport& report) {
  std::string text = "List: " + report.path + "\nTitle: " + report.title + "\n";
  for (const TRow& row : report.rows)
    text += row.file + "\t" + row.task + "\t" + FormatNumber(-1, row.points) + "\n";
  for (const TRow& row : report.rows)
    if (!row.file.empty() && !row.exists) text += "Missing: " + row.file + "\n";
  text += "Total: " + FormatNumber(2, report.total) + "\n";
  return text;
}

// Lists each file once, under its first spelling, in list order and whether it exists or not. The
// end character follows the last name too.
std::string FilesText(const TListReport& report, char end) {
  std::string text;
  std::vector<std::string> seen;
  for (const TRow& row : report.rows) {
    if (row.file.empty()) continue;
    bool listed = false;
    // SameFileName decides instead of plain equality, so spellings it treats as one file give one
    // line.
    for (const std::string& name : seen) listed = listed || SameFileName(name, row.file);
    if (listed) continue;
    seen.push_back(row.file);
    text += row.file;
    text += end;
  }
  return text;
}

std::string FileUrl(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // The range test keeps isalnum from judging bytes above 127 by the locale. The NUL test is
    // needed because strchr also finds the closing NUL of its string and would let that byte
    // through.
    if ((byte < 0x80 && std::isalnum(byte)) || (c != '\0' && std::strchr("/-._~", c))) {
      url += c;
    } else {
      url += '%';
      // The high four bits come first: a space, 0x20, gives "2" and then "0".
      url += hex[byte >> 4];
      url += hex[byte & 15];
    }
  }
  return url;
}

// Builds the whole page as one string. Titles, paths, tasks and comments pass through Html, so
// characters such as "<" in a list do not become markup.
std::string HtmlPage(const TListReport& report) {
  // A list named without a folder has an empty folder part; "." stands for the current folder, so
  // the links are still absolute.
  const std::string folder = AbsolutePath(FolderPart(report.path).empty() ? "." : FolderPart(report.path));
  const std::string title = report.title.empty() ? report.path : report.title;
  std::string page =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Html(title) +
      "</title>\n</head>\n<body>\n<h1>" + Html(title) + "</h1>\n<p>" + Html(AbsolutePath(report.path)) +
      "</p>\n<table border=\"1\">\n<tr><th>File</th><th>Task</th><th>Points</th><th>Comment</th></tr>\n";
  for (const TRow& row : report.rows) {
    std::string file;
    if (!row.file.empty()) {
      // The name is first encoded as a URL and then escaped for the attribute; the visible text is
      // only escaped, so it reads as in the list.
      file = "<a href=\"" + Html(FileUrl(NormalizeSlashes(folder + "/" + row.file))) + "\">" +
             Html(row.file) + "</a>";
      if (!row.exists) file += " (missing)";
    }
    page += "<tr><td>" + file + "</td><td>" + Html(row.task) + "</td><td>" + FormatNumber(-1, row.points) +
            "</td><td>" + Html(row.comment) + "</td></tr>\n";
  }
  page += "<tr><th colspan=\"2\">Total</th><th>" + FormatNumber(2, report.total) +
          "</th><th></th></tr>\n</table>\n</body>\n</html>\n";
  return page;
}

// Returns the exit status for wrong arguments, so a caller can report and leave in one statement.
int Refuse(const std::string& message, std::string& err) {
  err +=
      FillIn(Translation::translate("CommandLineTool", "plovane: %1 (see plovane --help)"), {message}) + "\n";
  return 2;
}

// Only a written index gets past the switch; the other outcomes return 2 with a message in err and
// nothing in out.
int MakeIndexCommand(const std::vector<std::string>& operands, bool force, std::string& out,
                     std::string& err) {
  if (operands.empty() || operands.size() > 2)
    return Refuse(Translation::translate("CommandLineTool", "--make-index takes FOLDER and at most OUT"),
                  err);
  const std::string& folder = operands[0];
  const std::string path = operands.size() > 1 ? operands[1] : DefaultIndexPath(folder);
  const TIndexResult result = MakeIndex(folder, path, StudentListName(), force);
  switch (result.outcome) {
    case TIndexOutcome::Written:
      break;
    case TIndexOutcome::NotMadeHere:
      err += FillIn(Translation::translate(
                        "CommandLineTool",
                        "plovane: %1 was not written by --make-index; kept (--force replaces it)"),
                    {QuotedName(path)}) +
             "\n";
      return 2;
    case TIndexOutcome::ChangedSinceMade:
      err += FillIn(Translation::translate(
                        "CommandLineTool",
                        "plovane: %1 was changed since --make-index wrote it, in more than the "
                        "attributes of the students' links; kept (--force replaces it)"),
                    {QuotedName(path)}) +
             "\n";
      return 2;
    // The remaining outcomes are explained by the error text that MakeIndex supplies.
    default:
      err += "plovane: " + result.error + "\n";
      return 2;
  }
  // The index is already written here. Problems go to err beside the normal line in out, and even
  // one of them makes the status 1.
  for (const std::string& problem : result.found.problems) err += "plovane: " + problem + "\n";
  out += "Index: " + QuotedName(path) + " (" + std::to_string(result.found.students.size()) + " students)\n";
  return result.found.problems.empty() ? 0 : 1;
}

}  // namespace

// Stops at the first argument that is not Qt's, so a Qt option placed later stays in the result.
// For "-style fusion --check tm" the index moves from 0 to 2, and "--check tm" is returned.
std::vector<std::string> OwnArguments(const std::vector<std::string>& args) {
  // What QApplication takes out of the command line, on any platform: options with a value
  // after them, options alone, and those that may join their value with "=".
  static constexpr std::string_view kWithValue[] = {
      "-platform",    "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
      "-qwindowicon", "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
      "-display",     "-geometry",           "-name",          "-title",  "-visual"};
  static constexpr std::string_view kAlone[] = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                                "-testability"};
  // These are compared as prefixes, so "-style=fusion" is one step, while "-style" from the first
  // table also takes the argument after it.
  static constexpr std::string_view kJoined[] = {"-style=", "-stylesheet=", "-qmljsdebugger"};
  const auto in = [](const auto& list, std::string_view arg) {
    return std::find(std::begin(list), std::end(list), arg) != std::end(list);
  };
  size_t i = 0;
  while (i < args.size()) {
    const std::string& arg = args[i];
    if (in(kWithValue, arg))
      i += 2;
    else if (in(kAlone, arg) || std::any_of(std::begin(kJoined), std::end(kJoined),
                                            [&](std::string_view p) { return arg.starts_with(p); }))
      ++i;
    else
      break;
  }
  // An option that lacks its value at the end moves the index too far: "-style" alone gives 2 for
  // one argument. The minimum brings it back to 1, and the result is empty.
  return std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(std::min(i, args.size())),
                                  args.end());
}

bool IsCommandLineToolCall(const std::vector<std::string>& args) {
  // An empty argument and a lone "-" fail the size test and go to the window.
  return !args.empty() && args[0].size() > 1 && args[0][0] == '-';
}

// Needs at least one argument, since at(0) throws on an empty list. Wrong arguments are refused
// before a list is read or an index written.
int RunCommandLineTool(const std::vector<std::string>& args, std::string& out, std::string& err) {
  std::string command = args.at(0);
  if (command == "-h")
    command = "--help";
  else if (command == "-v" || command == "-V")
    command = "--version";
  else if (!command.starts_with("--"))
    return Refuse(FillIn(Translation::translate("CommandLineTool", "unknown option %1"), {command}), err);
  bool null = false;
  bool force = false;
  bool optionsEnded = false;
  std::vector<std::string> lists;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" is dropped; later arguments are operands whatever they look like, so
    // "--check -- --odd.txt" reads "--odd.txt". --null and --force count only with their own
    // command: "--check --null" falls through to the refusal below.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--null" && command == "--files") {
      null = true;
    } else if (!optionsEnded && arg == "--force" && command == "--make-index") {
      force = true;
    } else if (!optionsEnded && arg.starts_with("--")) {
      return Refuse(
          FillIn(Translation::translate("CommandLineTool", "unknown option %1 for %2"), {arg, command}), err);
    } else {
      lists.push_back(arg);
    }
  }
  const bool takesList =
      command == "--check" || command == "--files" || command == "--demo-text" || command == "--html";
  if (command == "--help" || command == "--version") {
    // The command itself is counted, so more than one argument means something follows it, even a
    // bare "--".
    if (args.size() > 1)
      return Refuse(FillIn(Translation::translate("CommandLineTool", "%1 takes no arguments"), {command}),
                    err);
    if (command == "--version") {
      out += "plovane " PLOVANE_VERSION "\n";
    } else {
      out += Translation::translate("CommandLineTool", kHelp);
      out += FillIn(Translation::translate(
                        "CommandLineTool",
                        "\nThe help page: %1\nThe hand-in programs (Plovane.bat, testaademo.bat): %2\n"),
                    {HelpPagePath(), ProgramLibraryFolder()});
    }
    return 0;
  }
  if (command == "--make-index") return MakeIndexCommand(lists, force, out, err);
  // A misspelt command such as "--chek" ends here, before its operands are counted or read.
  if (!takesList)
    return Refuse(FillIn(Translation::translate("CommandLineTool", "unknown option %1"), {command}), err);
  if (lists.size() > 1)
    return Refuse(FillIn(Translation::translate("CommandLineTool", "%1 reads one list, not %2"),
                         {command, std::to_string(lists.size())}),
                  err);

  TListReport report;
  // ReadList has already put its message in err, and out is still empty.
  if (!ReadList(ListPath(lists.empty() ? nullptr : &lists[0]), report, err)) return 2;
  if (command == "--check") {
    out += CheckText(report);
    // These warnings leave the exit status alone; only missing files change it.
    for (const TUnletteredTask& task : report.unlettered) err += "plovane: " + UnletteredWarning(task) + "\n";
  } else if (command == "--files") {
    out += FilesText(report, null ? '\0' : '\n');
  } else if (command == "--demo-text") {
    out += report.demoText + "\n";
    // The demo text does not depend on the answer files, so missing ones do not change the status.
    // The HTML page also returns 0, but marks them in its table.
    return 0;
  } else {
    out += HtmlPage(report);
    return 0;
  }
  // Only --check and --files get this far.
  return report.missing > 0 ? 1 : 0;
}
