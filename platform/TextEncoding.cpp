// Recognises UTF-8, UTF-16 (by its byte-order mark) and Windows-1252 file bytes and converts
// between them (and code page 850) and the program's UTF-8 text, so that a file read and
// written again keeps every byte.
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16Le = "\xFF\xFE";
constexpr std::string_view kBomUtf16Be = "\xFE\xFF";

// Code points of the bytes 0x80..0x9F in Windows-1252. The five bytes the code page leaves
// unassigned stand for the C1 control of the same value, so that they survive a round trip.
constexpr std::array<char32_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Code points of the bytes 0x80..0xFF in code page 850; the bytes below are ASCII.
constexpr std::array<char32_t, 128> kHigh850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80..87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88..8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90..97
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98..9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0..A7
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8..AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0..B7
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8..BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0..C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8..CF
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0..D7
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8..DF
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0..E7
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8..EF
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0..F7
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8..FF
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

bool NextCodePoint(std::string_view s, size_t& pos, char32_t& c, bool surrogates) {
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
    if (b0 == 0xED && !surrogates) high = 0x9F;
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

namespace {

// An 8-bit code page whose bytes from 0x80 on begin with the characters of high; the bytes
// past high and those below 0x80 are the characters of the same number.
std::string DecodeCodePage(std::string_view bytes, std::span<const char32_t> high) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    AppendUtf8(out, b >= 0x80 && b - 0x80u < high.size() ? high[b - 0x80] : char32_t{b});
  }
  return out;
}

bool EncodeCodePage(std::string_view utf8, std::span<const char32_t> high, std::string& bytes) {
  bytes.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t c;
    if (!NextCodePoint(utf8, pos, c)) return false;
    if (c < 0x80 || (c >= 0x80 + high.size() && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      continue;
    }
    size_t i = 0;
    while (i < high.size() && high[i] != c) ++i;
    if (i == high.size()) return false;
    bytes += static_cast<char>(0x80 + i);
  }
  return true;
}

std::string Decode1252(std::string_view bytes) {
  return DecodeCodePage(bytes, kHigh1252);
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = 0;
  char32_t c;
  while (pos < bytes.size()) {
    // Runs of ASCII, which most text is, are passed over eight bytes at a time.
    while (pos + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + pos, sizeof word);
      if (word & 0x8080808080808080ULL) break;
      pos += 8;
    }
    if (pos >= bytes.size()) break;
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    if (!NextCodePoint(bytes, pos, c)) return false;
  }
  return true;
}

std::string_view Utf8Prefix(std::string_view text, size_t most) {
  size_t cut = std::min(most, text.size());
  size_t lead = cut;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  // The last character before the cut, when it begins with a lead byte, must be whole.
  if (lead > 0 && static_cast<unsigned char>(text[lead - 1]) >= 0xC0 &&
      Utf8SequenceLength(text.substr(0, cut), lead - 1) == 0)
    cut = lead - 1;
  return text.substr(0, cut);
}

std::string_view Utf8Suffix(std::string_view text, size_t most) {
  size_t start = text.size() - std::min(most, text.size());
  while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
  return text.substr(start);
}

size_t Utf8SequenceLength(std::string_view bytes, size_t pos) {
  size_t end = pos;
  char32_t c;
  return pos < bytes.size() && NextCodePoint(bytes, end, c) ? end - pos : 0;
}

namespace {

// UTF-16 is read as Windows reads it; a lone surrogate is carried through in UTF-8's
// three-byte form, so that such a line comes back as it was.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t high = unit(i);
    if (high >= 0xD800 && high < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, high);
  }
  if (i < bytes.size()) AppendUtf8(out, 0xFFFD);  // half a character at the end
  return out;
}

// Text that is no valid UTF-8 writes U+FFFD for each byte that begins no whole character; a
// surrogate in UTF-8's three-byte form (as DecodeUtf16 carries a lone one) is written as
// that unit, so that such a line goes back as it came.
void EncodeUtf16(std::string_view text, bool bigEndian, std::string& out) {
  const auto put = [&](char32_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (size_t pos = 0; pos < text.size();) {
    char32_t point;
    if (!NextCodePoint(text, pos, point, true)) {
      put(0xFFFD);
      ++pos;
    } else if (point >= 0x10000) {
      put(0xD800 + ((point - 0x10000) >> 10));
      put(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      put(point);
    }
  }
}

}  // namespace

std::string_view ByteOrderMark(TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8Bom:
      return kBom;
    case TTextEncoding::Utf16Le:
      return kBomUtf16Le;
    case TTextEncoding::Utf16Be:
      return kBomUtf16Be;
    case TTextEncoding::Utf8:
    case TTextEncoding::Windows1252:
    case TTextEncoding::CodePage850:
      break;
  }
  return {};
}

std::string DecodeText(std::string_view bytes, TTextEncoding& encoding) {
  for (const TTextEncoding utf16 : {TTextEncoding::Utf16Le, TTextEncoding::Utf16Be}) {
    if (!bytes.starts_with(ByteOrderMark(utf16))) continue;
    encoding = utf16;
    return DecodeUtf16(bytes.substr(ByteOrderMark(utf16).size()), utf16 == TTextEncoding::Utf16Be);
  }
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

std::string DecodeAnyText(std::string_view bytes) {
  TTextEncoding encoding;
  return DecodeText(bytes, encoding);
}

std::string DecodeTextAs(std::string_view bytes, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom:
      if (!IsValidUtf8(bytes)) return Decode1252(bytes);
      if (encoding == TTextEncoding::Utf8Bom && bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
      return std::string(bytes);
    case TTextEncoding::Windows1252:
      return Decode1252(bytes);
    case TTextEncoding::CodePage850:
      return DecodeCodePage(bytes, kHigh850);
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be:
      return DecodeUtf16(bytes, encoding == TTextEncoding::Utf16Be);
  }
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
    case TTextEncoding::CodePage850: {
      const std::span<const char32_t> high =
          encoding == TTextEncoding::CodePage850 ? std::span<const char32_t>(kHigh850) : kHigh1252;
      if (EncodeCodePage(utf8, high, bytes)) return true;
      bytes.clear();
      return false;
    }
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be:
      bytes.reserve(2 + 2 * utf8.size());
      bytes.append(ByteOrderMark(encoding));
      EncodeUtf16(utf8, encoding == TTextEncoding::Utf16Be, bytes);
      return true;
  }
  return false;
}
