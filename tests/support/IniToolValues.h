// The values that plovane_initool's endless writer puts into its file, shared with the test
// that kills it: each one names its number and has a length of its own, so a torn file shows.
#pragma once

#include <cstdlib>
#include <string>

inline std::string LoopValue(long n) {
  return std::to_string(n) + ":" +
         std::string(64 + static_cast<size_t>(n * 7919 % 8192), static_cast<char>('a' + n % 26));
}

// The number of a LoopValue; 0 for anything else.
inline long LoopValueNumber(const std::string& value) {
  char* end = nullptr;
  const long n = std::strtol(value.c_str(), &end, 10);
  return end != value.c_str() && *end == ':' && n > 0 && LoopValue(n) == value ? n : 0;
}
