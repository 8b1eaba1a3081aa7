// The program's command line for scripts: --help, --version, the reading of a demo list
// without a window (--check, --files, --demo-text, --html), and the teacher's index of a
// folder of students' folders (--make-index). Headless: no Qt and no display,
// so main() runs it before any window exists. The list name comes from the settings store as
// the window reads it (the options' "&Filename"); the list is parsed by the document's own
// line parser, so the hand-in programs never parse a list themselves.
#pragma once

#include <string>
#include <vector>

// The arguments (after the program name) from the first one that is not an option Qt takes for
// itself (-platform xcb, -style fusion, -reverse, ...) or its value: the options in front go to
// the window's Qt, the rest is the program's own.
std::vector<std::string> OwnArguments(const std::vector<std::string>& args);
// Whether the program's own arguments are for this tool rather than the window: a first
// argument that is an option ("--check", "-h"). The window's own arguments (none, a folder,
// "/p", "/u INDEX") never are; a lone "-" names a folder.
bool IsCommandLineToolCall(const std::vector<std::string>& args);

// Runs the tool; -h is --help, -v and -V are --version, any other option of one dash is refused.
// out and err receive what goes to stdout and stderr. The result is the exit
// status: 0 done (every listed file exists), 1 some listed files do not exist (--check and
// --files) or some students' lists could not be read (--make-index), 2 the list cannot be
// read, nothing was written or the arguments are wrong.
int RunCommandLineTool(const std::vector<std::string>& args, std::string& out, std::string& err);
