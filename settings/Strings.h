// Text helpers that cut, search and rewrite 8-bit texts (UTF-8 bytes here). Positions are
// 1-based bytes and 0 means "not found". A character set is a text whose bytes are its members.
// No helper keeps state or fails.
#pragma once

#include <string>
#include <string_view>

// TrimText, UpperAscii and LowerAscii live with the platform, whose ini files use them too.
#include "platform/AsciiText.h"

// Position of the first byte of text that belongs to set; 0 if none.
int PosOfAny(std::string_view set, std::string_view text);

// source with find replaced by replacement, searching again from the start after every
// replacement (so "\\\\" -> "\\" collapses runs); stops when the replacement begins with find.
// Always ends: an occurrence that lies wholly inside the text the pass before inserted is not
// replaced again, and a work budget stops rewrites that would grow without end.
std::string ReplaceAll(std::string_view source, std::string_view find, std::string_view replacement);
// The same, stopped as soon as the text grows beyond limit bytes: the result is then its first
// limit bytes and cut is set (it is left alone otherwise).
std::string ReplaceAll(std::string_view source, std::string_view find, std::string_view replacement,
                       std::size_t limit, bool& cut);

// source without the bytes that belong to set.
std::string RemoveChars(std::string_view source, std::string_view set);

// The head of text before the first c; text keeps what follows it. Without c the head is
// all of text and text becomes empty.
std::string CutAtChar(std::string& text, char c);
// The same, cutting at the first byte that belongs to set.
std::string CutAtAny(std::string& text, std::string_view set);

// The value of an environment variable; empty when it is not set.
std::string GetEnvVar(const std::string& name);
