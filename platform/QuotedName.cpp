/*
 * Walks the name one code point at a time with NextCodePoint and copies, escapes or hex-writes
 * each, so even a name that is not valid UTF-8 gets a result.
 */
#include "platform/QuotedName.h"

#include "platform/TextEncoding.h"

namespace {

void AppendHex(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

}  // namespace

std::string QuotedName(std::string_view name) {
  std::string out = "\"";
  size_t pos = 0;
  while (pos < name.size()) {
    const size_t start = pos;
    char32_t c;
    if (!NextCodePoint(name, pos, c)) {
      // NextCopePoint leaves pos alone when it fails, so the byte must be stepped over here or the
      // loop would never end. A stray byte 0xFF comes out as \xFF, and reading resumes at the very
      // next byte.
      AppendHex(out, static_cast<unsigned char>(name[pos++]));
      continue;
    }
    switch (c) {
      case '\\':
      case '"':
        out += '\\';
        out += static_cast<char>(c);
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // C1 controls (U+0080..U+009F) too: a terminal may act on them as it does on ESC.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
          for (size_t i = start; i < pos; ++i) AppendHex(out, static_cast<unsigned char>(name[i]));
        else
          out.append(name.substr(start, pos - start));
    }
  }
  return out + "\"";
}
