// Where an ini file named without a folder lives: in the current folder when it exists there,
// otherwise next to the program.
#pragma once

#include <string>

// name with defaultExt added when it has no extension (a name that is only an extension, such
// as ".cfg", takes the program's name), found in the current folder or else given the
// program's folder. A name with a folder in it comes back unchanged, "-" gives "".
std::string ExpandIniFileName(const std::string& name, const std::string& defaultExt);
