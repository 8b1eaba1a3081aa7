// The program's command line for scripts: --help, --version, the reading of a demo list
// without a window (--check, --files, --demo-text, --html), and the teacher's index of a
// folder of students' folders (--make-index). Headless: no Qt and no display,
// so main() runs it before any window exists. The list name comes from the settings store as
// the window reads it (the options' "&Filename"); the list is parsed by the document's own
// line parser, so the hand-in programs never parse a list themselves.
#pragma once

#include <string>
#include <vector>

// Whether the arguments (after the program name) are for this tool rather than the window:
// a first argument that begins with "--". The window's own arguments (none, a folder, "/p",
// "/u INDEX") never do.
bool IsCommandLineToolCall(const std::vector<std::string>& args);

// Runs the tool; out and err receive what goes to stdout and stderr. The result is the exit
// status: 0 done (every listed file exists), 1 some listed files do not exist (--check and
// --files) or some students' lists could not be read (--make-index), 2 the list cannot be
// read, nothing was written or the arguments are wrong.
int RunCommandLineTool(const std::vector<std::string>& args, std::string& out, std::string& err);
