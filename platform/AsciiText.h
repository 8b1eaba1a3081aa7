// The program's own trimming and letter-case rules, shared by every layer: only bytes 0..32
// count as blanks, and only the letters A-Z and a-z change case.
#pragma once

#include <string>
#include <string_view>

// Trims bytes 0..32 at both ends.
std::string TrimText(std::string_view text);
std::string_view TrimView(std::string_view text);
// Folds only the letters a-z to upper case, and A-Z to lower case.
std::string UpperAscii(std::string_view text);
void UpperAsciiInPlace(std::string& text);
std::string LowerAscii(std::string_view text);
// Whether text begins with prefix when the letters a-z and A-Z are folded alike.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
