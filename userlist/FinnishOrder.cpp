#include "userlist/FinnishOrder.h"

#include <cstdint>

#include "platform/TextEncoding.h"

namespace {

// Where a character sorts, in groups: blanks and punctuation, digits, letters, and then every
// other character by its number, bytes that are no UTF-8 last. The end of a text, 0, sorts
// before them all.
enum : uint32_t {
  kEnd = 0,
  kMarks = 1,
  kDigits = 1u << 24,
  kLetters = 2u << 24,
  kOthers = 3u << 24,
  kBroken = 4u << 24
};

// The letter that each character from U+00C0 on sorts as: its base letter, or "{", "|", "}"
// (just after "z") for å, ä and ö, with æ and ø, their Nordic twins, beside them; ü as y, as
// Finnish sorts it, and þ after ö. 0 for the two signs among them, × and ÷.
constexpr char kLatin1[] =
    "aaaa|{|ceeeeiiiidnoooo}\0}uuuyy~s"   // U+00C0..U+00DF
    "aaaa|{|ceeeeiiiidnoooo}\0}uuuyy~y";  // U+00E0..U+00FF
static_assert(sizeof kLatin1 == 0x40 + 1);

uint32_t Weight(char32_t c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') return kLetters + (c - 'a');
  if (c >= '0' && c <= '9') return kDigits + (c - '0');
  if (c >= 0xC0 && c <= 0xFF && kLatin1[c - 0xC0])
    return kLetters + static_cast<uint32_t>(kLatin1[c - 0xC0] - 'a');
  // Š and Ž, of Finnish loan words, as s and z.
  if (c == 0x160 || c == 0x161) return kLetters + ('s' - 'a');
  if (c == 0x17D || c == 0x17E) return kLetters + ('z' - 'a');
  if (c <= 0xFF) return kMarks + c;
  return kOthers + c;
}

// The weight of the character at pos, which moves past it; with skipMarks, of the first one from
// pos on that is no blank or punctuation. kEnd at the end of text.
uint32_t NextWeight(std::string_view text, size_t& pos, bool skipMarks) {
  while (pos < text.size()) {
    char32_t c;
    const uint32_t weight =
        NextCodePoint(text, pos, c) ? Weight(c) : kBroken + static_cast<unsigned char>(text[pos++]);
    if (!skipMarks || weight >= kDigits) return weight;
  }
  return kEnd;
}

int CompareWeights(std::string_view a, std::string_view b, bool skipMarks) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() || j < b.size()) {
    const uint32_t x = NextWeight(a, i, skipMarks);
    const uint32_t y = NextWeight(b, j, skipMarks);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

// As a dictionary does: first by the letters and digits alone, then with the blanks and the
// punctuation, and last by the bytes, where only letter case can differ.
int CompareFinnish(std::string_view a, std::string_view b) {
  for (const bool skipMarks : {true, false})
    if (const int order = CompareWeights(a, b, skipMarks)) return order;
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}
