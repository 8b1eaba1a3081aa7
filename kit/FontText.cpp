// The font text form and the conversions between the kit's font value and Qt's font and colour.
#include "kit/FontText.h"

#include <QApplication>
#include <QPalette>
#include <charconv>
#include <cstdio>

#include "settings/Numbers.h"
#include "settings/Strings.h"

namespace {

constexpr int kStyleBits = fsBold | fsItalic | fsUnderline | fsStrikeOut;

// The system colour numbers the kit meets, by the palette role that plays their part here.
QPalette::ColorRole SystemColorRole(std::uint32_t index) {
  switch (index) {
    case 5:  // window background
      return QPalette::Base;
    case 8:  // window text
      return QPalette::Text;
    case 13:
      return QPalette::Highlight;
    case 14:
      return QPalette::HighlightedText;
    case 15:  // button face
      return QPalette::Button;
    case 16:  // button shadow
      return QPalette::Dark;
    case 18:
      return QPalette::ButtonText;
    case 20:  // button highlight
      return QPalette::Light;
    case 23:
      return QPalette::ToolTipText;
    case 24:
      return QPalette::ToolTipBase;
    default:
      return QPalette::WindowText;
  }
}

// "$" and up to eight hexadecimal digits, read as the unsigned 32 bits they spell.
bool ParseHexColor(const std::string& field, std::uint32_t& color) {
  if (field.size() < 2 || field[0] != '$') return false;
  std::uint32_t value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data() + 1, end, value, 16);
  if (error != std::errc() || stop != end) return false;
  color = value;
  return true;
}

}  // namespace

std::uint32_t ColorNumber(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
         static_cast<std::uint32_t>(rgb.blue()) << 16;
}

QColor ColorFromNumber(std::uint32_t color) {
  if (color & kSystemColorFlag)
    return QApplication::palette().color(QPalette::Active, SystemColorRole(color & 0xFFu));
  return QColor(static_cast<int>(color & 0xFFu), static_cast<int>(color >> 8 & 0xFFu),
                static_cast<int>(color >> 16 & 0xFFu));
}

QFont TFont::ToQFont() const {
  QFont font(QString::fromStdString(Name));
  if (Size > 0) font.setPointSize(Size);
  font.setBold(Style & fsBold);
  font.setItalic(Style & fsItalic);
  font.setUnderline(Style & fsUnderline);
  font.setStrikeOut(Style & fsStrikeOut);
  return font;
}

QColor TFont::ToQColor() const {
  return ColorFromNumber(Color);
}

TFont TFont::FromQFont(const QFont& font, const QColor& color) {
  TFont result;
  result.Name = font.family().toStdString();
  // A font sized in pixels has no point size; it keeps the default size then.
  if (font.pointSize() > 0) result.Size = font.pointSize();
  result.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                 (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
  result.Color = ColorNumber(color);
  return result;
}

std::string FontToText(const TFont& font) {
  char color[16];
  std::snprintf(color, sizeof color, "$%X", static_cast<unsigned>(font.Color));
  return font.Name + ";" + std::to_string(font.Size) + ";" + std::to_string(font.Style) + ";" + color;
}

bool FontFromText(const std::string& text, TFont& font) {
  if (text.empty()) return false;
  std::string rest = text;
  const std::string name = CutAtChar(rest, ';');
  if (!name.empty()) font.Name = name;
  font.Size = CutIntField(rest, ";", font.Size);
  // Only the four styles exist; bits above them have nothing to stand for.
  font.Style = CutIntField(rest, ";", font.Style) & kStyleBits;
  std::string color = CutAtChar(rest, ';');
  if (!ParseHexColor(color, font.Color))
    font.Color = static_cast<std::uint32_t>(CutIntField(color, ";", static_cast<int>(font.Color)));
  return true;
}
