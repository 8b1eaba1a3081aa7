// Makes the index page of a folder of students' folders, in the form the user list reads:
// one link line per subfolder that holds a demo list, numbered in the Finnish order of the
// names, with the folder as link target, the folder name (or the first line of its name.txt)
// as the name, and the list's sum with "." as decimal point. The page marks itself as made
// here, with a digest of what it holds, so that a later run may replace it: it carries over
// what the teacher added to each student's link (a group: ‹<a href="tm/" ryhma=r1>›), and keeps
// a page written by hand, or changed in anything else since, unless asked.
#pragma once

#include <map>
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
// The page for students; folder names it in its title. Each student's link gets the attributes
// that attributes holds for the student's folder (‹ ryhma=r1›) after its address.
std::string IndexPage(const std::string& folder, const std::vector<TUser>& students,
                      const std::map<std::string, std::string>& attributes = {});

// A file that a new index would replace.
struct TPreviousIndex {
  bool exists = false;
  // Made by this writer.
  bool made = false;
  // Made here, and since changed in more than the attributes of the students' links.
  bool changed = false;
  // The attributes of each student's link, by the student's folder (the first link wins).
  std::map<std::string, std::string> attributes;
};
TPreviousIndex ReadPreviousIndex(const std::string& path);
// Whether the file at path is a page this writer made.
bool IsMadeIndex(const std::string& path);
// The index file a folder gets when none is named: "index.html" in it.
std::string DefaultIndexPath(const std::string& folder);

enum class TIndexOutcome {
  Written,
  // The file exists and was not made here; nothing was written.
  NotMadeHere,
  // The file was made here but changed since, in more than the attributes of the students'
  // links; nothing was written.
  ChangedSinceMade,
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

// Collects the students of folder and writes their page to out atomically, each student's link
// with the attributes it had in the page replaced. A file at out not made here, or changed
// since, is replaced only when overwrite is set.
TIndexResult MakeIndex(const std::string& folder, const std::string& out, const std::string& listName,
                       bool overwrite);
