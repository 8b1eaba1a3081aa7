// The running program's own file, from which the settings store takes the program's name and
// folder. Tests point it at a file in their temporary folder instead.
#pragma once

#include <string>

// The absolute path of the program file; the override when one is set.
std::string ProgramFile();
// Overrides the program file (an empty path removes the override).
void SetProgramFile(const std::string& path);
