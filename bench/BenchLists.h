// Realistic demo lists for the benchmarks: a title between separators, then rows such as
// "t1/a.cpp = [T1:2] - works", either already in canonical form or written as a hand-edited
// list is (backslashes, blanks in the brackets, decimal commas) so that every row is rewritten.
#pragma once

#include <string>

#include "tests/support/TempDir.h"

inline std::string BenchListText(int rows, bool canonical) {
  std::string text =
      "=----------------------------------------\r\n= Demo "
      "3\r\n=----------------------------------------\r\n";
  text.reserve(text.size() + static_cast<size_t>(rows) * 40);
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i % 9 + 1);
    if (canonical)
      text += "t" + n + "/a" + std::to_string(i) + ".cpp = [T" + n + ":2] - works\r\n";
    else
      text += "t" + n + "\\a" + std::to_string(i) + ".cpp=[T " + n + " : 2,0 ]-  works\r\n";
  }
  return text;
}

// Writes files.txt with the list into a folder of the temporary folder; returns the folder.
inline std::string WriteBenchList(const TempDir& dir, const std::string& name, int rows, bool canonical) {
  dir.Write(name + "/files.txt", BenchListText(rows, canonical));
  return dir / name;
}
