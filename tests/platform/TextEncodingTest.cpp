// Encodings of file bytes: strict UTF-8, and Windows-1252 with every byte round-tripping.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

constexpr const char* kBom = "\xEF\xBB\xBF";

const char* Name(TTextEncoding e) {
  switch (e) {
    case TTextEncoding::Utf8:
      return "Utf8";
    case TTextEncoding::Utf8Bom:
      return "Utf8Bom";
    case TTextEncoding::Windows1252:
      return "Windows1252";
    case TTextEncoding::CodePage850:
      return "CodePage850";
    case TTextEncoding::Utf16Le:
      return "Utf16Le";
    case TTextEncoding::Utf16Be:
      return "Utf16Be";
  }
  return "?";
}

TEST(TextEncodingTest, StrictUtf8) {
  const std::string valid[] = {
      "",
      "abc",
      "P\xC3\xA4\xC3\xA4te",
      "a\0b"s,
      "\xC2\x80",          // U+0080, the smallest two-byte form
      "\xDF\xBF",          // U+07FF
      "\xE0\xA0\x80",      // U+0800, the smallest three-byte form
      "\xED\x9F\xBF",      // U+D7FF, just below the surrogates
      "\xEE\x80\x80",      // U+E000, just above them
      "\xEF\xBF\xBF",      // U+FFFF
      "\xF0\x90\x80\x80",  // U+10000, the smallest four-byte form
      "\xF4\x8F\xBF\xBF",  // U+10FFFF, the largest code point
      "\xEF\xBB\xBF"
      "files",  // a byte-order mark is an ordinary character here
  };
  for (const std::string& bytes : valid) EXPECT_TRUE(IsValidUtf8(bytes)) << HexBytes(bytes);

  const std::string refused[] = {
      "\x80",              // continuation byte without a lead
      "\xC3\xA4\xA4",      // one continuation too many
      "\xC0\xAF",          // overlong "/"
      "\xC1\xBF",          // overlong U+007F
      "\xE0\x9F\xBF",      // overlong U+07FF
      "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
      "\xED\xA0\x80",      // U+D800, a surrogate
      "\xED\xBF\xBF",      // U+DFFF
      "\xF4\x90\x80\x80",  // U+110000
      "\xF5\x80\x80\x80",  // lead byte past the range
      "\xFE",              //
      "\xFF",              //
      "\xC3",              // cut off at the end
      "\xE2\x82",          //
      "\xF0\x9F\x98",      //
      "\xC3"
      "A",             // cut off by an ASCII byte
      "\xE2\x28\xA1",  // second byte not a continuation
      "P\xE4\xE4te",   // Windows-1252
  };
  for (const std::string& bytes : refused) EXPECT_FALSE(IsValidUtf8(bytes)) << HexBytes(bytes);
}

// A text cut to a number of bytes from its start or from its end keeps no half of a character.
TEST(TextEncodingTest, CutsKeepCharactersWhole) {
  const std::string text = "a\u00e4b\u20acc";  // 1 + 2 + 1 + 3 + 1 bytes
  struct {
    size_t most;
    const char* prefix;
    const char* suffix;
  } const cases[] = {
      {0, "", ""},
      {1, "a", "c"},
      {2, "a", "c"},  // half of "\u00e4", and the last third of "\u20ac", go
      {3, "a\u00e4", "c"},
      {4, "a\u00e4b", "\u20acc"},
      {5, "a\u00e4b", "b\u20acc"},
      {7, "a\u00e4b\u20ac", "\u00e4b\u20acc"},
      {8, "a\u00e4b\u20acc", "a\u00e4b\u20acc"},
      {100, "a\u00e4b\u20acc", "a\u00e4b\u20acc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.most);
    EXPECT_EQ(Utf8Prefix(text, c.most), c.prefix);
    EXPECT_EQ(Utf8Suffix(text, c.most), c.suffix);
  }
  // A character the text itself leaves unfinished is not part of a prefix either.
  EXPECT_EQ(Utf8Prefix("ab\xE2\x82", 100), "ab");
}

TEST(TextEncodingTest, DecodesAndWritesBackTheSameBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    TTextEncoding encoding;
  };
  const Case cases[] = {
      {"empty file", "", "", TTextEncoding::Utf8},
      {"ASCII", "= Demo 1\r\n", "= Demo 1\r\n", TTextEncoding::Utf8},
      {"UTF-8", "= P\xC3\xA4\xC3\xA4te 2\r\n", "= P\xC3\xA4\xC3\xA4te 2\r\n", TTextEncoding::Utf8},
      {"UTF-8 with mark", kBom + "P\xC3\xA4\xC3\xA4te"s, "P\xC3\xA4\xC3\xA4te", TTextEncoding::Utf8Bom},
      {"mark alone", kBom, "", TTextEncoding::Utf8Bom},
      {"mark twice", kBom + ""s + kBom, kBom, TTextEncoding::Utf8Bom},
      {"NUL in UTF-8", "a\0\xC3\xA4"s, "a\0\xC3\xA4"s, TTextEncoding::Utf8},
      {"Windows-1252", "= P\xE4\xE4te 2\r\n", "= P\xC3\xA4\xC3\xA4te 2\r\n", TTextEncoding::Windows1252},
      {"NUL in Windows-1252", "a\0\xE4"s, "a\0\xC3\xA4"s, TTextEncoding::Windows1252},
      {"euro and Y diaeresis", "\x80 \x9F \xA7", "\xE2\x82\xAC \xC5\xB8 \xC2\xA7",
       TTextEncoding::Windows1252},
      {"unassigned bytes", "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
       TTextEncoding::Windows1252},
      // One invalid sequence makes the whole file Windows-1252, valid-looking parts included.
      {"UTF-8 with a stray byte", "\xC3\xA4\xFF", "\xC3\x83\xC2\xA4\xC3\xBF", TTextEncoding::Windows1252},
      {"mark before Windows-1252", kBom + "\xE4"s, "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA4",
       TTextEncoding::Windows1252},
      // As Windows saves "Unicode" text: the mark, then units in its byte order.
      {"UTF-16 little-endian", "\xFF\xFE=\0 \0\xE4\0\r\0\n\0\x3D\xD8\x00\xDE"s,
       "= \xC3\xA4\r\n\xF0\x9F\x98\x80", TTextEncoding::Utf16Le},
      {"UTF-16 big-endian", "\xFE\xFF\0=\0 \0\xE4\0\n"s, "= \xC3\xA4\n", TTextEncoding::Utf16Be},
      {"UTF-16 mark alone", "\xFF\xFE", "", TTextEncoding::Utf16Le},
      {"UTF-16 lone surrogate",
       "\xFF\xFE"
       "a\0\x00\xD8"s,
       "a\xED\xA0\x80", TTextEncoding::Utf16Le},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTextEncoding encoding = TTextEncoding::Utf8Bom;
    if (c.encoding == TTextEncoding::Utf8Bom) encoding = TTextEncoding::Utf8;
    const std::string text = DecodeText(c.bytes, encoding);
    EXPECT_EQ(HexBytes(text), HexBytes(c.text));
    EXPECT_EQ(Name(encoding), Name(c.encoding));
    std::string bytes = "stale";
    EXPECT_TRUE(EncodeText(text, encoding, bytes));
    EXPECT_EQ(HexBytes(bytes), HexBytes(c.bytes));
  }
}

TEST(TextEncodingTest, EveryByteRoundTripsThroughWindows1252) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  TTextEncoding encoding = TTextEncoding::Utf8;
  const std::string text = DecodeText(all, encoding);
  EXPECT_EQ(encoding, TTextEncoding::Windows1252);
  EXPECT_TRUE(IsValidUtf8(text));
  std::string bytes;
  EXPECT_TRUE(EncodeText(text, TTextEncoding::Windows1252, bytes));
  EXPECT_EQ(HexBytes(bytes), HexBytes(all));

  // Each high byte on its own, so that no two bytes share a character.
  std::set<std::string> seen;
  for (int b = 0x80; b < 256; ++b) {
    SCOPED_TRACE("byte " + HexBytes(std::string(1, static_cast<char>(b))));
    const std::string one(1, static_cast<char>(b));
    const std::string decoded = DecodeText(one, encoding);
    EXPECT_EQ(encoding, TTextEncoding::Windows1252);
    EXPECT_TRUE(seen.insert(decoded).second) << "decoded to the same text as an earlier byte";
    EXPECT_TRUE(EncodeText(decoded, TTextEncoding::Windows1252, bytes));
    EXPECT_EQ(bytes, one);
  }
}

// One byte as the C library's converter turns it into UTF-8; "?" when it refuses it.
std::string SystemConverted(iconv_t converter, std::string one) {
  char out[8];
  char* in = one.data();
  size_t inLeft = one.size();
  char* outAt = out;
  size_t outLeft = sizeof out;
  if (iconv(converter, &in, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) return "?";
  return std::string(out, sizeof out - outLeft);
}

// The C library's own converter is an independent reference for the assigned bytes; the
// five it leaves unassigned are ours to map.
TEST(TextEncodingTest, Windows1252AgreesWithTheSystemConverter) {
  const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  if (converter == reinterpret_cast<iconv_t>(-1))
    GTEST_SKIP() << "the C library has no WINDOWS-1252 converter";
  for (int b = 0x80; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    std::string one(1, static_cast<char>(b));
    SCOPED_TRACE("byte " + HexBytes(one));
    TTextEncoding encoding;
    EXPECT_EQ(HexBytes(DecodeText(one, encoding)), HexBytes(SystemConverted(converter, one)));
  }
  iconv_close(converter);
}

// Code page 850 is only read when asked for: every byte is a character of its own, the C
// library's converter agrees on all of them, and each comes back as the same byte.
TEST(TextEncodingTest, CodePage850RoundTripsEveryByteAndAgreesWithTheSystemConverter) {
  const iconv_t converter = iconv_open("UTF-8", "IBM850");
  std::set<std::string> seen;
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    SCOPED_TRACE("byte " + HexBytes(one));
    const std::string decoded = DecodeTextAs(one, TTextEncoding::CodePage850);
    EXPECT_TRUE(IsValidUtf8(decoded));
    EXPECT_TRUE(seen.insert(decoded).second) << "decoded to the same text as an earlier byte";
    std::string bytes;
    EXPECT_TRUE(EncodeText(decoded, TTextEncoding::CodePage850, bytes));
    EXPECT_EQ(HexBytes(bytes), HexBytes(one));
    if (converter != reinterpret_cast<iconv_t>(-1)) {
      EXPECT_EQ(HexBytes(decoded), HexBytes(SystemConverted(converter, one)));
    }
  }
  if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
}

// Reading in a named encoding never guesses, and never loses a byte.
TEST(TextEncodingTest, DecodesInTheEncodingAskedFor) {
  struct Case {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
    std::string text;
  };
  const Case cases[] = {
      {"Utf8", "P\xC3\xA4\xC3\xA4te", TTextEncoding::Utf8, "P\xC3\xA4\xC3\xA4te"},
      {"Utf8 keeps a mark it was not told of", kBom + "a"s, TTextEncoding::Utf8, kBom + "a"s},
      {"Utf8Bom drops the mark", kBom + "a"s, TTextEncoding::Utf8Bom, "a"},
      {"Utf8 of bytes that are no UTF-8 reads them as Windows-1252", "P\xE4\x80", TTextEncoding::Utf8,
       "P\xC3\xA4\xE2\x82\xAC"},
      {"Windows1252 of bytes that are valid UTF-8", "\xC3\xA4", TTextEncoding::Windows1252,
       "\xC3\x83\xC2\xA4"},
      {"CodePage850 letters of the key table", "\x84\x94\x86\x8E\x99\x8F\x81\x9A", TTextEncoding::CodePage850,
       "\xC3\xA4\xC3\xB6\xC3\xA5\xC3\x84\xC3\x96\xC3\x85\xC3\xBC\xC3\x9C"},
      {"CodePage850 keeps NUL and CR LF", "a\0\r\n"s, TTextEncoding::CodePage850, "a\0\r\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HexBytes(DecodeTextAs(c.bytes, c.encoding)), HexBytes(c.text));
  }
}

TEST(TextEncodingTest, EncodesInEachEncoding) {
  struct Case {
    const char* name;
    std::string text;
    TTextEncoding encoding;
    std::string bytes;
  };
  const Case cases[] = {
      {"Utf8", "P\xC3\xA4\xC3\xA4te", TTextEncoding::Utf8, "P\xC3\xA4\xC3\xA4te"},
      {"Utf8Bom", "P\xC3\xA4\xC3\xA4te", TTextEncoding::Utf8Bom, kBom + "P\xC3\xA4\xC3\xA4te"s},
      {"Utf8Bom of nothing", "", TTextEncoding::Utf8Bom, kBom},
      {"Windows1252", "P\xC3\xA4\xC3\xA4te", TTextEncoding::Windows1252, "P\xE4\xE4te"},
      {"Windows1252 section sign and no-break space", "\xC2\xA7\xC2\xA0", TTextEncoding::Windows1252,
       "\xA7\xA0"},
      {"Windows1252 quotes and dashes", "\xE2\x80\x9C\xE2\x80\x93\xE2\x80\x9D", TTextEncoding::Windows1252,
       "\x93\x96\x94"},
      {"Windows1252 keeps NUL", "a\0b"s, TTextEncoding::Windows1252, "a\0b"s},
      {"CodePage850", "P\xC3\xA4\xC3\xA4te \xE2\x94\x82", TTextEncoding::CodePage850, "P\x84\x84te \xB3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "stale";
    EXPECT_TRUE(EncodeText(c.text, c.encoding, bytes));
    EXPECT_EQ(HexBytes(bytes), HexBytes(c.bytes));
  }

  // Characters that Windows-1252 has no byte for, and text that is no UTF-8 at all.
  const std::string refused[] = {
      "\xC4\x80",                      // U+0100
      "\xC2\x80",                      // U+0080: the byte 0x80 is the euro sign
      "\xC2\x9F",                      // U+009F: the byte 0x9F is Y with diaeresis
      "\xE2\x80\xAF",                  // U+202F, a thousand separator of some locales
      "\xF0\x9F\x98\x80",              // U+1F600
      "P\xC3\xA4\xC3\xA4te \xC4\x80",  // refused as a whole, not cut at the bad character
      "P\xE4\xE4te",                   // not UTF-8
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(HexBytes(text));
    std::string bytes = "stale";
    EXPECT_FALSE(EncodeText(text, TTextEncoding::Windows1252, bytes));
    EXPECT_EQ(bytes, "");
  }
  // Code page 850 has box drawings but no euro sign, and no byte for U+0084.
  for (const std::string& text : {"\xE2\x82\xAC"s, "a\xC2\x84"s, "P\xE4"s}) {
    SCOPED_TRACE("CodePage850 " + HexBytes(text));
    std::string bytes = "stale";
    EXPECT_FALSE(EncodeText(text, TTextEncoding::CodePage850, bytes));
    EXPECT_EQ(bytes, "");
  }
}

}  // namespace
