/*
 * Trims blanks and folds letter case byte by byte without asking the locale, so the bytes of a
 * multi-byte UTF-8 letter pass through unchanged.
 */
#include "platform/AsciiText.h"

// The result points into the caller's bytes and must not outlive them.
std::string_view TrimView(std::string_view text) {
  // Where char is signed, byte 0xC3 would be -61 without the cast and pass for a blank.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string TrimText(std::string_view text) {
  return std::string(TrimView(text));
}

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  UpperAsciiInPlace(result);
  return result;
}

void UpperAsciiInPlace(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string LowerAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // Keeps the loop below within text; an empty prefix matches any text.
  if (text.size() < prefix.size()) return false;
  const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (fold(text[i]) != fold(prefix[i])) return false;
  return true;
}
