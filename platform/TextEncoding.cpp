// Recognises UTF-8 and Windows-1252 file bytes and converts between them and the program's
// UTF-8 text, so that a file read and written again keeps every byte.
#include "platform/TextEncoding.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Code points of the bytes 0x80..0x9F in Windows-1252. The five bytes the code page leaves
// unassigned stand for the C1 control of the same value, so that they survive a round trip.
constexpr std::array<char32_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// Reads one strictly valid UTF-8 sequence at pos and advances past it; false (pos unchanged)
// for a stray continuation byte, a truncated sequence, an overlong form, a surrogate or a
// value above U+10FFFF.
bool NextCodePoint(std::string_view s, size_t& pos, char32_t& c) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t b0 = byte(pos);
  if (b0 < 0x80) {
    c = b0;
    ++pos;
    return true;
  }
  // The allowed range of the second byte is what shuts out overlongs, surrogates and
  // values past U+10FFFF.
  size_t length;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  if (s.size() - pos < length) return false;
  for (size_t i = 1; i < length; ++i) {
    const uint8_t b = byte(pos + i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return false;
    c = (c << 6) | (b & 0x3F);
  }
  pos += length;
  return true;
}

std::string Decode1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kHigh1252[b - 0x80] : char32_t{b});
  }
  return out;
}

bool Encode1252(std::string_view utf8, std::string& bytes) {
  bytes.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c;
    if (!NextCodePoint(utf8, pos, c)) return false;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      continue;
    }
    size_t i = 0;
    while (i < kHigh1252.size() && kHigh1252[i] != c) ++i;
    if (i == kHigh1252.size()) return false;
    bytes += static_cast<char>(0x80 + i);
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = 0;
  char32_t c;
  while (pos < bytes.size())
    if (!NextCodePoint(bytes, pos, c)) return false;
  return true;
}

size_t Utf8SequenceLength(std::string_view bytes, size_t pos) {
  size_t end = pos;
  char32_t c;
  return pos < bytes.size() && NextCodePoint(bytes, end, c) ? end - pos : 0;
}

std::string DecodeText(std::string_view bytes, TTextEncoding& encoding) {
  if (!IsValidUtf8(bytes)) {
    encoding = TTextEncoding::Windows1252;
    return Decode1252(bytes);
  }
  if (bytes.starts_with(kBom)) {
    encoding = TTextEncoding::Utf8Bom;
    return std::string(bytes.substr(kBom.size()));
  }
  encoding = TTextEncoding::Utf8;
  return std::string(bytes);
}

bool EncodeText(std::string_view utf8, TTextEncoding encoding, std::string& bytes) {
  bytes.clear();
  switch (encoding) {
    case TTextEncoding::Utf8:
      bytes.assign(utf8);
      return true;
    case TTextEncoding::Utf8Bom:
      bytes.reserve(kBom.size() + utf8.size());
      bytes.append(kBom).append(utf8);
      return true;
    case TTextEncoding::Windows1252:
      if (Encode1252(utf8, bytes)) return true;
      bytes.clear();
      return false;
  }
  return false;
}
