// Where the help page is: the executable's path with ".html" in place of its extension, or,
// when that file is not there, the page in the installed data folder; in Finnish, when the
// program speaks it, the same places with ".fi.html" come first.
#pragma once

#include <string>

// The page's path; the executable's own ".html" path when neither file exists.
std::string HelpPagePath();
// What the window tells when the desktop has no program to open the page at path with.
std::string HelpPageNotOpenedMessage(const std::string& path);
