// The registry root that a registry location names in its first part ("HKLM\software\x").
#pragma once

#include <string>

#include "platform/Registry.h"

// The root named by path's first part, which is then removed from path together with its
// backslash; HKEY_CURRENT_USER (and path unchanged but for a leading backslash) when the
// first part names no root. Root names compare exactly, letter case included.
TRegRoot GetRegRoot(std::string& path);
