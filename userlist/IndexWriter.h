// Makes the index page of a folder of students' folders, in the form the user list reads:
// one link line per subfolder that holds a demo list, numbered in the Finnish order of the
// names, with the folder as link target, the folder name (or the first line of its name.txt)
// as the name, no group, and the list's sum with "." as decimal point. The page marks itself
// as made here, so that a later run may replace it while an index written by hand is kept
// unless asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "userlist/UserIndex.h"

// text as the text of an HTML page: "&", "<", ">" and both quotes as entities.
std::string Html(std::string_view text);

// The students found, and what kept a folder out or its points from being known.
struct TIndexStudents {
  std::vector<TUser> students;
  std::vector<std::string> problems;
  // False when the folder itself cannot be read; problems then tells why.
  bool read = true;
};

// The students of the subfolders of folder that hold a file named listName. A subfolder that
// cannot be looked into is counted in, with 0 points and a problem saying why.
TIndexStudents CollectStudents(const std::string& folder, const std::string& listName);
// The page for students; folder names it in its title.
std::string IndexPage(const std::string& folder, const std::vector<TUser>& students);
// Whether the file at path is a page this writer made.
bool IsMadeIndex(const std::string& path);
// The index file a folder gets when none is named: "index.html" in it.
std::string DefaultIndexPath(const std::string& folder);

enum class TIndexOutcome {
  Written,
  // The file exists and was not made here; nothing was written.
  NotMadeHere,
  // The index would not lie in the folder, where the user list looks for the students.
  OutsideFolder,
  // The folder cannot be read or the file cannot be written; error tells why.
  Failed,
};

struct TIndexResult {
  TIndexOutcome outcome = TIndexOutcome::Failed;
  std::string error;
  TIndexStudents found;
};

// Collects the students of folder and writes their page to out atomically; a file at out not
// made here is replaced only when overwrite is set.
TIndexResult MakeIndex(const std::string& folder, const std::string& out, const std::string& listName,
                       bool overwrite);
