// The font text form: written and read back, field by field, and through Qt's font and colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "kit/FontText.h"

namespace {

// Writes TFont values as text of four fields split by semicolons, reads such text back, and
// converts fonts to Qt's QFont and QColor. The tests compare whole TFont values, so a wrong field
// anywhere fails a case. Reading always starts from a font that is already filled, which shows
// which fields the text replaced.
TEST(FontTextTest, WritesFourFields) {
  struct {
    const char* name;
    TFont font;
    const char* text;
  } const cases[] = {
      {"bold black Courier", {"Courier New", 10, fsBold, 0}, "Courier New;10;1;$0"},
      {"every style, window text", {"Arial", 8, 15, kColorWindowText}, "Arial;8;15;$80000008"},
      {"green, hex without leading zeros",
       {"DejaVu Sans Mono", 12, fsItalic, 0x00FF00},
       "DejaVu Sans Mono;12;2;$FF00"},
      {"upper-case hex digits", {"A", 9, 0, 0xABCDEF}, "A;9;0;$ABCDEF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontToText(c.font), c.text) << c.name;
    // Name, size and colour differ from every case's, so a field the reader skipped would show in
    // the comparison.
    TFont back{"other", 1, 0, 1};
    EXPECT_TRUE(FontFromText(c.text, back)) << c.name;
    EXPECT_EQ(back, c.font) << c.name;
  }
}

TEST(FontTextTest, ReadsWhatIsThereAndKeepsTheRest) {
  // No field is zero or empty, so a field reset instead of kept would be noticed. For
  // "X;big;2;$zz" the name and style change while size 10 and the colour stay.
  const TFont base{"Courier New", 10, fsBold, kColorWindowText};
  struct {
    const char* name;
    const char* text;
    TFont expected;
  } const cases[] = {
      {"face name only", "Arial", {"Arial", 10, fsBold, kColorWindowText}},
      {"empty face name keeps it", ";12", {"Courier New", 12, fsBold, kColorWindowText}},
      {"unreadable size and colour", "X;big;2;$zz", {"X", 10, fsItalic, kColorWindowText}},
      {"decimal colour", "X;9;3;255", {"X", 9, fsBold | fsItalic, 255}},
      {"negative decimal colour is its 32 bits", ";;;-1", {"Courier New", 10, fsBold, 0xFFFFFFFF}},
      {"hex beyond 32 bits", ";;;$100000000", base},
      {"bare dollar", ";;;$", base},
      {"style bits beyond the four styles", ";;255", {"Courier New", 10, 15, kColorWindowText}},
      {"fields after the fourth", "Y;7;0;$1;extra", {"Y", 7, 0, 1}},
  };
  for (const auto& c : cases) {
    TFont font = base;
    // The result is true even for ";;;$", where no field changes.
    EXPECT_TRUE(FontFromText(c.text, font)) << c.name;
    EXPECT_EQ(font, c.expected) << c.name;
  }
  TFont font = base;
  EXPECT_FALSE(FontFromText("", font));
  EXPECT_EQ(font, base) << "an empty text leaves the font";
}

TEST(FontTextTest, ConvertsToAndFromQt) {
  // The lowest byte is red: 0x0080FF splits into blue 00, green 80 and red FF.
  const TFont value{"Courier New", 11, fsBold | fsUnderline | fsStrikeOut, 0x0080FF};
  const QFont font = value.ToQFont();
  EXPECT_EQ(font.family(), "Courier New");
  EXPECT_EQ(font.pointSize(), 11);
  EXPECT_TRUE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_TRUE(font.strikeOut());
  EXPECT_EQ(value.ToQColor(), QColor(0xFF, 0x80, 0x00)) << "the number is 0x00BBGGRR";
  // A QFont carries no colour, so the colour is handed over separately to complete the round trip.
  EXPECT_EQ(TFont::FromQFont(font, value.ToQColor()), value);

  const TFont system{"Arial", 10, 0, kColorWindowText};
  EXPECT_EQ(system.ToQColor(), QApplication::palette().color(QPalette::Active, QPalette::Text));
}

}  // namespace
