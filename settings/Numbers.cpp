// Number helpers: read numbers written with the user's separators, with '.' or with either, and
// write them with '.' and no grouping. Nothing here asks the process locale (strtod, printf), so
// no setlocale call anywhere in the program can change what a text reads or writes as.
#include "settings/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/TextEncoding.h"
#include "settings/Strings.h"

namespace {

struct TSeparators {
  std::string decimal{"."};
  std::string thousand{","};
};

TSeparators& Separators() {
  static TSeparators separators;
  return separators;
}

// Both count as the no-break space: U+202F is what several locales group digits with.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

void EraseAll(std::string& text, std::string_view what) {
  if (what.empty() || text.find(what) == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    result.append(text, from, at - from);
    from = at + what.size();
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
}

// Both kinds of no-break space and the plain blank, which number texts may be grouped with.
void EraseBlanks(std::string& text) {
  EraseAll(text, kNoBreakSpace);
  EraseAll(text, kNarrowNoBreakSpace);
  EraseAll(text, " ");
}

// The first c of text, if any, becomes the locale's decimal separator.
void FirstToDecimalSeparator(std::string& text, char c) {
  if (const std::size_t at = text.find(c); at != std::string::npos) text.replace(at, 1, Separators().decimal);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// A number taken apart into its digit runs; any run may be empty.
struct TNumberParts {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool negativeExponent = false;
  std::string_view exponent;
};

// Decimal exponent of the leading nonzero digit (the parts hold one), saturated far beyond any
// double's range so that thousands of exponent digits cannot overflow it.
long long LeadingMagnitude(const TNumberParts& parts) {
  constexpr long long kSaturated = 1'000'000'000'000LL;
  long long exponent = 0;
  for (const char c : parts.exponent) exponent = std::min(exponent * 10 + (c - '0'), kSaturated);
  if (parts.negativeExponent) exponent = -exponent;
  const std::size_t lead = parts.whole.find_first_not_of('0');
  if (lead != std::string_view::npos) return exponent + static_cast<long long>(parts.whole.size() - lead - 1);
  return exponent - static_cast<long long>(parts.fraction.find_first_not_of('0')) - 1;
}

// The value of the parts, read as a C-locale text by from_chars. A value too large for a double
// is a failure; one too small for the smallest subnormal reads as zero, as it rounds there.
std::optional<double> ValueOf(const TNumberParts& parts) {
  const double zero = parts.negative ? -0.0 : 0.0;
  const auto nonzero = [](std::string_view digits) { return digits.find_first_not_of('0') != digits.npos; };
  if (!nonzero(parts.whole) && !nonzero(parts.fraction)) return zero;
  // Short numbers, which are nearly all of them, are put together on the stack.
  const std::size_t size = parts.whole.size() + parts.fraction.size() + parts.exponent.size() + 5;
  char small[64];
  std::string large;
  char* out = small;
  if (size > sizeof small) {
    large.resize(size);
    out = large.data();
  }
  const char* const begin = out;
  const auto put = [&out](std::string_view piece) {
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  };
  if (parts.negative) *out++ = '-';
  put(parts.whole.empty() ? std::string_view("0") : parts.whole);
  if (!parts.fraction.empty()) {
    *out++ = '.';
    put(parts.fraction);
  }
  if (!parts.exponent.empty()) {
    *out++ = 'e';
    if (parts.negativeExponent) *out++ = '-';
    put(parts.exponent);
  }
  const std::string_view text(begin, static_cast<std::size_t>(out - begin));
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  if (error == std::errc::result_out_of_range && LeadingMagnitude(parts) < 0) return zero;
  return std::nullopt;
}

// Reads an optional sign at s[i]; returns the index after it.
std::size_t ReadSign(std::string_view s, std::size_t i, bool& negative) {
  negative = i < s.size() && s[i] == '-';
  return i < s.size() && (s[i] == '-' || s[i] == '+') ? i + 1 : i;
}

// The locale conversion: the whole text must be a number with the locale's decimal separator,
// blanks allowed only around it.
std::optional<double> LocaleConversion(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  s = s.substr(first, s.find_last_not_of(' ') + 1 - first);
  TNumberParts parts;
  std::size_t i = ReadSign(s, 0, parts.negative);
  std::size_t end = SkipDigits(s, i);
  parts.whole = s.substr(i, end - i);
  i = end;
  const std::string& decimal = Separators().decimal;
  if (s.substr(i).starts_with(decimal)) {
    i += decimal.size();
    end = SkipDigits(s, i);
    parts.fraction = s.substr(i, end - i);
    i = end;
  }
  if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    i = ReadSign(s, i + 1, parts.negativeExponent);
    end = SkipDigits(s, i);
    if (end == i) return std::nullopt;
    parts.exponent = s.substr(i, end - i);
    i = end;
  }
  if (i != s.size()) return std::nullopt;
  return ValueOf(parts);
}

// The point rule: sign, digits, '.', digits, and an exponent only when it has a digit; every
// piece may be missing. Returns the length of the longest prefix of s that the rule accepts.
std::size_t ScanPointNumber(std::string_view s, TNumberParts& parts) {
  std::size_t i = ReadSign(s, 0, parts.negative);
  std::size_t end = SkipDigits(s, i);
  parts.whole = s.substr(i, end - i);
  i = end;
  if (i < s.size() && s[i] == '.') {
    end = SkipDigits(s, i + 1);
    parts.fraction = s.substr(i + 1, end - i - 1);
    i = end;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    bool negative = false;
    const std::size_t digits = ReadSign(s, i + 1, negative);
    end = SkipDigits(s, digits);
    if (end > digits) {
      parts.negativeExponent = negative;
      parts.exponent = s.substr(digits, end - digits);
      i = end;
    }
  }
  return i;
}

// The exact decimal value of a finite double: value = 0.digits * 10^point, with no leading or
// trailing zero digits; no digits means zero. Rounding from the exact digits rounds a true tie
// away from zero, as users expect (2.5 to no decimals is 3), where from_chars would pick even.
struct TDecimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

// The digits and point of a positive number as to_chars writes it in scientific form
// ("d.ddde+XX", or "de+XX" with one digit).
void ReadScientific(std::string_view text, TDecimal& result) {
  const std::size_t e = text.find('e');
  result.digits.assign(1, text[0]);
  if (e > 2) result.digits.append(text.substr(2, e - 2));
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  int exponent = 0;
  const std::size_t from = text[e + 1] == '+' ? e + 2 : e + 1;
  std::from_chars(text.data() + from, text.data() + text.size(), exponent);
  result.point = exponent + 1;
}

TDecimal ExactDecimal(double value) {
  TDecimal result;
  result.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return result;
  // A double has at most 767 significant decimal digits, so this many is always exact.
  constexpr int kExactDigits = 780;
  char buffer[kExactDigits + 16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                     kExactDigits - 1);
  ReadScientific(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)), result);
  return result;
}

// Keeps the first keep digits (none or less than none: only what rounding carries in).
void RoundDigits(TDecimal& number, int keep) {
  std::string& digits = number.digits;
  if (keep >= static_cast<int>(digits.size())) return;
  if (keep < 0) {
    digits.clear();
    return;
  }
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++number.point;
    } else {
      ++digits[i - 1];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
}

std::string WriteFixed(const TDecimal& number, int decimals) {
  const auto& digits = number.digits;
  const int count = static_cast<int>(digits.size());
  const auto digitAt = [&](int index) { return index >= 0 && index < count ? digits[index] : '0'; };
  // A value that rounds to zero carries no sign, so -0 and -0.001 at 2 decimals read "0.00".
  std::string text = number.negative && !digits.empty() ? "-" : "";
  if (number.point <= 0) text += '0';
  for (int i = 0; i < number.point; ++i) text += digitAt(i);
  if (decimals > 0) text += '.';
  for (int i = number.point; i < number.point + decimals; ++i) text += digitAt(i);
  return text;
}

// The shortest digits that read back as value, when there are at most 15 of them: for a normal
// double, whose neighbours lie closer than half a step of the 15th digit, they are exactly
// what rounding the exact value to 15 digits gives, with no long conversion. Subnormals have
// fewer bits and take the long way.
bool ShortDecimal(double value, TDecimal& result) {
  if (std::fpclassify(value) != FP_NORMAL) return false;
  char buffer[32];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  // More than 15 significant digits: "d." and 15 more before the exponent.
  if (written.ec != std::errc() || text.find('e') > 16) return false;
  result.negative = std::signbit(value);
  ReadScientific(text, result);
  return true;
}

std::string FormatGeneral(double value) {
  TDecimal number;
  if (value == 0) {
    number.negative = std::signbit(value);
  } else if (!ShortDecimal(value, number)) {
    number = ExactDecimal(value);
    RoundDigits(number, 15);
  }
  if (number.digits.empty()) return "0";
  const int exponent = number.point - 1;
  if (exponent >= -4 && exponent < 15)
    return WriteFixed(number, std::max(0, static_cast<int>(number.digits.size()) - number.point));
  std::string text = number.negative ? "-" : "";
  text += number.digits[0];
  if (number.digits.size() > 1) (text += '.').append(number.digits, 1);
  return text + "E" + std::to_string(exponent);
}

}  // namespace

void SetNumberSeparators(const std::string& decimal, const std::string& thousand) {
  const TSeparators defaults;
  Separators().decimal = decimal.empty() ? defaults.decimal : decimal;
  Separators().thousand = thousand.empty() ? defaults.thousand : thousand;
}

const std::string& DecimalSeparator() {
  return Separators().decimal;
}

const std::string& ThousandSeparator() {
  return Separators().thousand;
}

// A ',' thousand separator stays: under a '.' locale ParseDoubleDef then stops at it rather than
// reading "1,5" as 15.
std::string DropGroupingMarks(std::string_view text) {
  const std::size_t last = text.find_last_of(",.");
  if (last == std::string_view::npos || text.find(text[last] == ',' ? '.' : ',') == std::string_view::npos)
    return std::string(text);
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i == last || (text[i] != ',' && text[i] != '.')) result += text[i];
  return result;
}

std::string StripNumberText(std::string_view text) {
  std::string s(text);
  if (ThousandSeparator() != ",") EraseAll(s, ThousandSeparator());
  EraseBlanks(s);
  return s;
}

std::string StripPointNumberText(std::string_view text) {
  std::string s(text);
  EraseAll(s, ",");
  EraseBlanks(s);
  return s;
}

// Under a '.' locale a text is read as far as it goes ("12abc" is 12, "1ex" is 1: an exponent
// without digits is no part of the number), since callers hand in fields with text after the
// number. A text that starts with an exponent letter is no number unless the rest completes it.
double ParseDoubleDef(std::string_view text, double def) {
  const std::string s = StripNumberText(text);
  if (DecimalSeparator() == ",") return LocaleConversion(s).value_or(def);
  if (s.empty() || std::string_view("0123456789.+-Ee").find(s[0]) == std::string_view::npos) return def;
  TNumberParts parts;
  const std::size_t end = ScanPointNumber(s, parts);
  if (end < s.size() && (s[0] == 'E' || s[0] == 'e')) return def;
  return ValueOf(parts).value_or(def);
}

double ParsePointNumber(std::string_view text, double def) {
  std::string s = StripPointNumberText(text);
  FirstToDecimalSeparator(s, '.');
  if (s.empty()) return def;
  return LocaleConversion(s).value_or(def);
}

// A text of an optional "-", digits and at most one "." or "," among them (with a digit on
// at least one side) reads as that decimal number, whatever the locale; anything else is left
// to the general rule.
std::optional<double> PlainDecimal(std::string_view text) {
  TNumberParts parts;
  parts.negative = text.starts_with('-');
  const std::size_t i = parts.negative ? 1 : 0;
  std::size_t end = SkipDigits(text, i);
  parts.whole = text.substr(i, end - i);
  if (end < text.size() && (text[end] == '.' || text[end] == ',')) {
    const std::size_t digits = end + 1;
    end = SkipDigits(text, digits);
    parts.fraction = text.substr(digits, end - digits);
  }
  if (end != text.size() || (parts.whole.empty() && parts.fraction.empty())) return std::nullopt;
  return ValueOf(parts);
}

// Both marks become the locale's separator, so a text holding a ',' and a '.' has two of them
// and fails: "1,000.5" is not guessed at.
double ParseAnyNumber(std::string_view text, double def) {
  // Most texts are digits with at most one mark: read them as they stand.
  if (const std::optional<double> plain = PlainDecimal(text)) return *plain;
  std::string s(text);
  FirstToDecimalSeparator(s, ',');
  FirstToDecimalSeparator(s, '.');
  if (s.empty()) return def;
  return LocaleConversion(s).value_or(def);
}

// Written from the exact digits of the value, never with the locale's separators, so there is
// no grouping to delete and no decimal separator to turn into '.'. NaN and infinity, which no
// caller should hand in, are written "NAN", "INF" and "-INF" in either form.
std::string FormatNumber(int decimals, double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) return FormatGeneral(value);
  if (decimals > 18) decimals = 2;
  TDecimal number = ExactDecimal(value);
  RoundDigits(number, number.point + decimals);
  return WriteFixed(number, decimals);
}

// A negative count of decimals counts as none here: this form is always fixed.
std::string FormatLocalFixed(int decimals, double value) {
  std::string text = FormatNumber(std::max(decimals, 0), value);
  FirstToDecimalSeparator(text, '.');
  return text;
}

// A leading '-' is the sign of the lower end only when a second '-' follows; "-5" alone is the
// open range up to 5.
void ParseRange(std::string_view text, double& lo, double& hi, double loDefault, double hiDefault) {
  lo = loDefault;
  hi = hiDefault;
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    lo = ParsePointNumber(text, 0);
    return;
  }
  if (dash == 0) {
    dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
      hi = ParsePointNumber(text.substr(1, 10), 0);
      return;
    }
  }
  lo = ParsePointNumber(text.substr(0, dash), loDefault);
  hi = ParsePointNumber(text.substr(dash + 1, 10), hiDefault);
  if (lo > hi) std::swap(lo, hi);
}

std::string CutField(std::string& text, std::string_view set, std::string_view def) {
  std::string field = CutAtAny(text, set);
  return field.empty() ? std::string(def) : field;
}

double CutNumberField(std::string& text, std::string_view set, double def) {
  return ParseAnyNumber(CutField(text, set, ""), def);
}

int CutIntField(std::string& text, std::string_view set, int def) {
  const std::string field = CutField(text, set, "");
  // from_chars takes a '-' but no '+', and no blanks, which is the strictness wanted here.
  const bool plus = !field.empty() && field[0] == '+';
  if (plus && (field.size() == 1 || !IsDigit(field[1]))) return def;
  int value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data() + (plus ? 1 : 0), end, value);
  return error == std::errc() && stop == end ? value : def;
}

// The last character, all of its UTF-8 bytes, always stays in text, so a prefix never ends in
// half a character: "T" + 'ä' gives "T" and leaves "ä".
std::string SplitNumberPrefix(std::string& text) {
  // The last character begins where the text one byte shorter, cut at a whole character, ends.
  const std::size_t last = text.empty() ? 0 : Utf8Prefix(text, text.size() - 1).size();
  std::size_t i = 0;
  while (i < last && std::string_view("-0123456789").find(text[i]) == std::string_view::npos) ++i;
  std::string prefix = text.substr(0, i);
  text.erase(0, i);
  return prefix;
}

// Every item is tried both as a range and as a plain text, so "a-b" still matches itself.
bool InRangeList(std::string_view list, std::string_view value) {
  if (value.empty()) return false;
  const double v = ParseDoubleDef(value, 0);
  std::string rest(list);
  while (!rest.empty()) {
    const std::string item = CutField(rest, ",", "");
    if (item.empty()) continue;
    if (item.find('-') != std::string::npos) {
      double lo = 0;
      double hi = 0;
      ParseRange(item, lo, hi, 0, 100000);
      if (lo <= v && v <= hi) return true;
    }
    if (item == value) return true;
  }
  return false;
}
