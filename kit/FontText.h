// A font as one line of text ("Courier New;10;1;$0"), so that an ini-bound edit box can keep it.
// TFont is the font value the kit keeps: QFont has no colour, and the colour is kept as the
// 32-bit colour number the text form writes, system colours included.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

// System colours carry this bit; the low bits name the system colour.
constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
constexpr std::uint32_t kColorWindowText = kSystemColorFlag | 8u;

enum TFontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
  std::string Name = "Sans Serif";
  int Size = 10;  // points
  int Style = 0;  // TFontStyleBit values, added
  // 0x00BBGGRR for a plain colour; kSystemColorFlag plus an index for a system colour.
  std::uint32_t Color = kColorWindowText;

  QFont ToQFont() const;
  QColor ToQColor() const;
  // Takes face, size and style from the font and the colour from the colour.
  static TFont FromQFont(const QFont& font, const QColor& color);

  friend bool operator==(const TFont&, const TFont&) = default;
};

// A plain colour number from an RGB colour (its alpha is dropped).
std::uint32_t ColorNumber(const QColor& color);
// The RGB colour of a colour number; a system colour is looked up in the application's palette.
QColor ColorFromNumber(std::uint32_t color);

// Face name, size, style number and "$" with the colour in upper-case hexadecimal, joined by ";".
std::string FontToText(const TFont& font);
// False, and the font untouched, for an empty text. Otherwise every field that is present and
// readable replaces its attribute, and the others stay; a face name holding ";" cannot be kept.
bool FontFromText(const std::string& text, TFont& font);
