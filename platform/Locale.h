// The user's number separators, read once from the process's locale (LC_NUMERIC,
// LC_ALL, LANG), as UTF-8 texts.
#pragma once

#include <string>

struct TNumberSeparators {
  std::string decimal = ".";
  std::string thousand = ",";
};

// The locale's separators; "." and "," for whichever of them the locale does not give.
TNumberSeparators ReadLocaleSeparators();
