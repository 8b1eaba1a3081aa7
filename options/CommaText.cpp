// Splitting a comma-separated line.
#include "options/CommaText.h"

namespace {
bool IsBlank(char c) {
  // The cast keeps the bytes of non-ASCII letters, negative where char is signed, from counting as
  // blanks.
  return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}
}  // namespace

std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> entries;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  while (i < n) {
    std::string entry;
    if (text[i] == '"') {
      ++i;
      // A quote that is never closed takes the rest of the text into its entry.
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            entry += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        entry += text[i++];
      }
    } else {
      const size_t start = i;
      while (i < n && !IsBlank(text[i]) && text[i] != ',') ++i;
      entry = text.substr(start, i - start);
    }
    entries.push_back(std::move(entry));
    while (i < n && IsBlank(text[i])) ++i;
    // At most one comma is taken per entry, so "a,,b" gives "a", "" and "b".
    if (i < n && text[i] == ',') {
      if (i + 1 == n) entries.emplace_back();
      ++i;
      while (i < n && IsBlank(text[i])) ++i;
    }
  }
  return entries;
}
