// Where an ini file named without a folder lives: in the current folder when it exists there,
// otherwise next to the program (installed, in the site's settings folder etc/plovane).
#pragma once

#include <string>

// name with defaultExt added when it has no extension (a name that is only an extension, such
// as ".cfg", takes the program's name), found in the current folder or else given the
// program's folder. A name with a folder in it comes back unchanged, "-" gives "".
std::string ExpandIniFileName(const std::string& name, const std::string& defaultExt);

// The folder of the ini files next to the program, ending in a separator: the program's own
// folder, or etc/plovane when it runs installed. Empty when the program's folder is unknown.
std::string ProgramIniFolder();
