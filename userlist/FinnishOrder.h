// The program's own Finnish alphabetical order, the same on every machine whatever its locale,
// so that a class numbered on a teacher's desktop and by a script on a server agrees: letter
// case ignored, å, ä and ö after z, accented letters with their base letter, blanks and
// punctuation passed over unless they alone tell two names apart.
#pragma once

#include <string_view>

// -1, 0 or 1. Texts that differ only in letter case are told apart by their bytes, so only
// equal texts compare 0.
int CompareFinnish(std::string_view a, std::string_view b);
