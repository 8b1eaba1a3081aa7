// Test support: what the settings store holds for a key, as the program would read it.
#pragma once

#include <string>

#include "settings/IniReadOrder.h"

// The value under the read order iniName ("" is the default one); kNotStored when there is none.
inline std::string StoredValue(const std::string& iniName, const std::string& section,
                               const std::string& key) {
  return ReadIniString(iniName, section, key, kNotStored);
}
