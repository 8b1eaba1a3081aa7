// One student's demo list as the teacher's tools read it without opening it in the main
// window: its task lines (task and points) and the list's own sum, or why it cannot be read.
#pragma once

#include <string>
#include <vector>

#include "demolist/ListFile.h"

// A line of the list that names a task.
struct TClaim {
  std::string task;
  double points = 0;
};

struct TStudentList {
  // False when the file cannot be read; failure then tells why.
  bool read = false;
  TReadFailure failure;
  std::vector<TClaim> claims;
  // The lines whose comment begins like a task written without its letter.
  std::vector<TUnletteredTask> unlettered;
  // The sum of every line's points, as the list's status bar shows it.
  double total = 0;

  // Whether a line of the list answers task by the task-line rule ("1-3" answers 2).
  bool Holds(const std::string& task) const;
};

// The list file name the options name ("files.txt" unless changed): what the main window
// opens in a student's folder.
std::string StudentListName();

// Why a file could not be read, from the errno a failed ReadWholeFile left: the system's reason,
// or "not a regular file" for what it refuses to read (a device, a FIFO), where the system's
// "Invalid argument" would say nothing to the user. (Lists are read by ReadListFile, which
// words its reasons alike.)
std::string ReadFailure(int code);

// Reads the list at path through ReadListFile.
TStudentList ReadStudentList(const std::string& path);
