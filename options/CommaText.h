// A list of entries written as one line, as the course list of the options holds it:
// "ohj,gko" or "ohj, \"a b\",gko". Headless.
#pragma once

#include <string>
#include <vector>

// The entries of text: separated by commas and, outside double quotes, by blanks and control
// characters; a quoted entry keeps its blanks and "" inside it stands for one quote; a comma
// at the very end adds an empty entry.
std::vector<std::string> SplitCommaText(const std::string& text);
