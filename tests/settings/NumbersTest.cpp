// Tests of the number helpers under a '.' locale and under ',' locales that group with a '.', a
// no-break space or a narrow no-break space; and of the fields, ranges and lists built on them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/Numbers.h"
#include "tests/support/TempDir.h"

namespace {

// UTF-8 bytes of U+00A0 and, below, U+202F: two and three bytes long, so whoever strips or matches
// them has to work on whole sequences, not on single chars.
const std::string kNbsp = "\xC2\xA0";
const std::string kNarrowNbsp = "\xE2\x80\xAF";

// The separators are strings because one may take several bytes; name serves only to label
// failures in the traces.
struct TLocale {
  const char* name;
  std::string decimal, thousand;
};

const TLocale kPoint{"'.' and ','", ".", ","};
const TLocale kCommaNbsp{"',' and no-break space", ",", kNbsp};
const TLocale kCommaNarrow{"',' and narrow no-break space", ",", kNarrowNbsp};
const TLocale kCommaPoint{"',' and '.'", ",", "."};
const TLocale kSwiss{"'.' and apostrophe", ".", "'"};
// U+066B and U+066C: a decimal separator of more than one byte.
const TLocale kArabic{"arabic separators", "\xD9\xAB", "\xD9\xAC"};
// Each test that loops over this list demands the same result under every entry, so a locale added
// here is checked by all of them.
const TLocale* const kAllLocales[] = {&kPoint, &kCommaNbsp, &kCommaNarrow, &kCommaPoint, &kSwiss, &kArabic};

// The separators are state shared by the whole process and read by the number functions. Setting
// the defaults before and after each test keeps one test's locale from leaking into the next, even
// when an assertion leaves the body early.
class NumbersTest : public testing::Test {
 protected:
  void SetUp() override { SetNumberSeparators(".", ","); }
  void TearDown() override { SetNumberSeparators(".", ","); }
  static void Use(const TLocale& locale) { SetNumberSeparators(locale.decimal, locale.thousand); }
};

TEST_F(NumbersTest, SeparatorsFallBackToDefaultsWhenEmpty) {
  SetNumberSeparators(",", kNarrowNbsp);
  EXPECT_EQ(DecimalSeparator(), ",");
  EXPECT_EQ(ThousandSeparator(), kNarrowNbsp);
  // Setting non-default values first matters: without them the defaults below would hold even if
  // empty arguments were simply ignored.
  SetNumberSeparators("", "");
  EXPECT_EQ(DecimalSeparator(), ".");
  EXPECT_EQ(ThousandSeparator(), ",");
}

// Blanks and both no-break spaces go under every locale tried, while the thousand separator goes
// only when it isn't a ','. So "1.234.567,5" becomes "1234567,5" under a grouping '.', but "1,234"
// keeps its comma under the '.' locale.
TEST_F(NumbersTest, StripNumberText) {
  struct TCase {
    const TLocale& locale;
    std::string text, expected;
  } const cases[] = {
      {kPoint, "1 234,5", "1234,5"},
      {kCommaNbsp, "1 234,5", "1234,5"},
      {kPoint, "1,234", "1,234"},  // a ',' thousand separator stays
      {kCommaNbsp, "1" + kNbsp + "234,5", "1234,5"},
      {kCommaNarrow, "1" + kNarrowNbsp + "234,5", "1234,5"},
      {kPoint, "1" + kNarrowNbsp + "234" + kNbsp + "5", "12345"},  // both count as no-break space
      {kCommaPoint, "1.234.567,5", "1234567,5"},
      {kSwiss, "1'234.5", "1234.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale.name) + ": \"" + c.text + "\"");
    Use(c.locale);
    EXPECT_EQ(StripNumberText(c.text), c.expected);
  }
}

// Here a ',' is always grouping, whatever the locale: "1,234.5" gives "1234.5" under all of them.
// Other characters are kept, so "a, b" gives "ab"; checking that the rest is a number is left to
// the parser.
TEST_F(NumbersTest, StripPointNumberText) {
  struct TCase {
    std::string text, expected;
  } const cases[] = {
      {"1,234.5", "1234.5"}, {"1 2" + kNbsp + "3" + kNarrowNbsp + "4", "1234"}, {"a, b", "ab"}, {"", ""}};
  for (const TLocale* locale : kAllLocales) {
    Use(*locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale->name) + ": \"" + c.text + "\"");
      EXPECT_EQ(StripPointNumberText(c.text), c.expected);
    }
  }
}

struct TParseCase {
  std::string text;
  double expected;
};

// Runs one parser, passed as a function pointer, with 7 as its default. No case expects 7, so a
// refused text can't pass for a parsed one; keep that so when adding cases.
void ExpectParses(double (*parse)(std::string_view, double), const std::vector<TParseCase>& cases,
                  const char* locale) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(locale) + ": \"" + c.text + "\"");
    EXPECT_DOUBLE_EQ(parse(c.text, 7), c.expected);
  }
}

void ExpectRefused(double (*parse)(std::string_view, double), const std::vector<std::string>& texts,
                   const char* locale) {
  for (const auto& text : texts) {
    SCOPED_TRACE(std::string(locale) + ": \"" + text + "\" gives the default");
    // Compared exactly, since a refusal must hand back the default itself and not a computed
    // value.
    EXPECT_EQ(parse(text, 7), 7);
  }
}

// Blanks are stripped before reading, then the longest leading number counts: "1 234.5" gives
// 1234.5, "1.2.3" gives 1.2 and "1ex" gives 1, as an exponent without digits is dropped. A bare
// sign or point already counts as a number, of value 0. The ',' isn't stripped here, so "1,234"
// ends at it and gives 1.
TEST_F(NumbersTest, ParseDoubleDefUnderPointLocaleReadsTheLeadingNumber) {
  Use(kPoint);
  ExpectParses(ParseDoubleDef,
               {{"12", 12},
                {"12abc", 12},
                {"1.5x", 1.5},
                {"-x", 0},
                {"+", 0},
                {"-", 0},
                {".", 0},
                {"-.", 0},
                {"E5", 0},
                {"e-5", 0},
                {"1e5x", 1e5},
                {"1ex", 1},
                {"1e+x", 1},
                {"3 p", 3},
                {"-1.5e-3", -0.0015},
                {".5", 0.5},
                {"5.", 5},
                {"1.2.3", 1.2},
                {"1,234", 1},
                {"1 234.5", 1234.5},
                {"1" + kNbsp + "234", 1234},
                {"+2E2", 200},
                {"1e-400", 0}},
               kPoint.name);
  // An exponent without a mantissa is a narrow case: "E5" alone reads as 0 above, but "E" and
  // "e5x" give the default. Overflow is refused too, while the underflowing "1e-400" above gives
  // 0.
  ExpectRefused(ParseDoubleDef, {"", " ", "abc", "x1", ",5", "E", "e5x", "Ex", "1e400", "1e400x"},
                kPoint.name);
}

// Unlike under the '.' locale, trailing text spoils the whole number: "12abc" gives the default
// here and 12 there. A '.' is neither decimal nor grouping mark in these two locales, so "2.5" is
// refused as well.
TEST_F(NumbersTest, ParseDoubleDefUnderCommaLocaleReadsWholeTextsOnly) {
  for (const TLocale* locale : {&kCommaNbsp, &kCommaNarrow}) {
    Use(*locale);
    ExpectParses(ParseDoubleDef,
                 {{"2,5", 2.5},
                  {"1" + locale->thousand + "234,5", 1234.5},
                  {"1" + kNbsp + "234,5", 1234.5},
                  {"1" + kNarrowNbsp + "234,5", 1234.5},
                  {"1 234,5", 1234.5},
                  {"-1,5e2", -150},
                  {",5", 0.5},
                  {"3", 3}},
                 locale->name);
    ExpectRefused(ParseDoubleDef, {"2,5x", "2.5", "", "E5", "-", ",", "1,2,3", "12abc", "1e400"},
                  locale->name);
  }
  // A '.' grouping locale deletes its own separator first.
  Use(kCommaPoint);
  // "1.234,5" is first cut to "1234,5" and reads as 1234.5; by the same step "2.5" turns into "25"
  // and is accepted as 25, not refused.
  ExpectParses(ParseDoubleDef, {{"1.234,5", 1234.5}, {"2.5", 25}}, kCommaPoint.name);
}

// Commas are deleted before reading, so "1,5" is 15 and not 1.5, and "," alone leaves an empty
// text, which is refused. The whole remaining text must be a number: "1.5x" gives the default.
TEST_F(NumbersTest, ParsePointNumberIsTheSameUnderEveryLocale) {
  for (const TLocale* locale : kAllLocales) {
    Use(*locale);
    ExpectParses(ParsePointNumber,
                 {{"1,000.25", 1000.25},
                  {"1.5", 1.5},
                  {"-2", -2},
                  {"1" + kNbsp + "000.5", 1000.5},
                  {" 3 ", 3},
                  {"1,5", 15},
                  {"2e3", 2000}},
                 locale->name);
    ExpectRefused(ParsePointNumber, {"", ",", "abc", "1.2.3", "1.5x", ".", "1e400"}, locale->name);
  }
}

// One mark, ',' or '.', is taken as the decimal point and grouping isn't known at all, so
// "1,000.5" with its two marks is refused. Blanks are allowed only at the ends. A zero mantissa
// stays 0 however large its exponent.
TEST_F(NumbersTest, ParseAnyNumberTakesEitherMarkUnderEveryLocale) {
  for (const TLocale* locale : kAllLocales) {
    Use(*locale);
    ExpectParses(ParseAnyNumber,
                 {{"1,5", 1.5},
                  {"1.5", 1.5},
                  {" 2,5  ", 2.5},
                  {"-3", -3},
                  {"+3", 3},
                  {"1e3", 1000},
                  {"1,5E-1", 0.15},
                  {".5", 0.5},
                  {"5.", 5},
                  {"0000000000000000000000000000012.5", 12.5},
                  {"1e-400", 0},
                  {"0e999999999999999999999", 0}},
                 locale->name);
    // Tabs, line ends and no-break spaces don't count as blanks here, and words or forms that
    // strtod would accept, such as "nan", "inf" and "0x10", are refused.
    ExpectRefused(ParseAnyNumber,
                  {"1,000.5", "1,2,3",    "1.2.3", "",    " ",    "1 000", "1.5x",
                   "abc",     ".",        "-",     "1e",  "1e+",  "+-1",   "--1",
                   "\t1",     "1\n",      "nan",   "inf", "0x10", "1e400", "-1e999999999999999999999",
                   "1_000",   "1" + kNbsp},
                  locale->name);
  }
}

// A process locale with a ',' decimal separator, built with localedef in a temporary folder so
// that the test does not hang on which locales the machine has installed.
TEST_F(NumbersTest, NumbersDoNotDependOnTheProcessLocale) {
  TempDir tmp;
  const std::string source = tmp.Write(
      "source",
      "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n");
  std::string output;
  // -c: a locale of LC_NUMERIC alone draws warnings about the missing categories.
  RunProcess({"localedef", "-c", "-i", source, "-f", "UTF-8", tmp / "xx_COMMA"}, &output);
  // The file on disk decides, not the exit status of localedef. Skipping here is harmless because
  // neither the environment nor the locale has been changed yet.
  if (!std::filesystem::exists(tmp / "xx_COMMA/LC_NUMERIC"))
    GTEST_SKIP() << "localedef cannot build a test locale here: " << output;
  const char* savedPath = std::getenv("LOCPATH");
  // Copied because the pointer from getenv may no longer be valid after the setenv below; nullopt
  // keeps "not set" apart from "set but empty".
  const std::optional<std::string> locPath = savedPath ? std::optional<std::string>(savedPath) : std::nullopt;
  // Also a copy: a later setlocale call may overwrite the string it returned.
  const std::string savedLocale = std::setlocale(LC_NUMERIC, nullptr);
  setenv("LOCPATH", tmp.Path().c_str(), 1);
  const bool switched = std::setlocale(LC_NUMERIC, "xx_COMMA") != nullptr;
  char printed[16];
  // snprintf follows LC_NUMERIC, so "2,5" here proves that the ',' locale is really active while
  // the helpers run.
  std::snprintf(printed, sizeof printed, "%.1f", 2.5);
  const std::string probe = printed;
  // Results are only collected while the locale is switched. A failing ASSERT returns from the
  // test at once and would leave the ',' locale and LOCPATH in place for the tests that follow, so
  // all checks wait until both are restored.
  const double anyNumber = ParseAnyNumber("2.5", 7);
  const double leading = ParseDoubleDef("1.5x", 7);
  const std::string general = FormatNumber(-1, 2.5);
  const std::string fixed = FormatNumber(2, 1234.5);
  std::setlocale(LC_NUMERIC, savedLocale.c_str());
  if (locPath)
    setenv("LOCPATH", locPath->c_str(), 1);
  else
    unsetenv("LOCPATH");
  ASSERT_TRUE(switched);
  ASSERT_EQ(probe, "2,5") << "the test locale did not take effect";
  EXPECT_EQ(anyNumber, 2.5);
  EXPECT_EQ(leading, 1.5);
  EXPECT_EQ(general, "2.5");
  EXPECT_EQ(fixed, "1234.50");
}

// With -1 decimals a value gets at most 15 significant digits and no trailing zeros. From 1E15 up,
// and below 0.0001, the scientific form is used. The form is chosen after rounding:
// 999999999999999.5 rounds to 16 digits and so prints as "1E15". Negative zero loses its sign.
TEST_F(NumbersTest, FormatNumberGeneralFormUnderEveryLocale) {
  struct TCase {
    double value;
    std::string expected;
  } const cases[] = {
      {2, "2"},
      {3, "3"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {1.0 / 3, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},
      {0, "0"},
      {-0.0, "0"},
      {1e-5, "1E-5"},
      {0.0001, "0.0001"},
      {std::nextafter(0.0001, 0.0), "0.0001"},  // rounds up into the fixed range
      {1.5e-7, "1.5E-7"},
      {1e20, "1E20"},
      {-2.5e20, "-2.5E20"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.5, "1E15"},  // the carry of rounding reaches the scientific range
      {123456789012345678.0, "1.23456789012346E17"},
      {1000000000000005.0, "1.00000000000001E15"},  // a true tie rounds away from zero
      {100000000000000.5, "100000000000001"},
      {-1234.5, "-1234.5"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {std::nan(""), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  // The output keeps its '.' and has no grouping under each locale, so ParsePointNumber can read
  // the finite results back wherever they were written.
  for (const TLocale* locale : kAllLocales) {
    Use(*locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale->name) + ": " + c.expected);
      EXPECT_EQ(FormatNumber(-1, c.value), c.expected);
    }
  }
}

// Rounding looks at the exact binary value: 0.125 is a true tie and goes away from zero to "0.13",
// while 1.005 is stored slightly lower and gives "1.00". A result that rounds to zero drops its
// minus sign. 18 decimals are honoured, but 19 falls back to two.
TEST_F(NumbersTest, FormatNumberFixedFormUnderEveryLocale) {
  struct TCase {
    int decimals;
    double value;
    std::string expected;
  } const cases[] = {
      {2, 1234.5, "1234.50"},
      {0, 1234.5, "1235"},
      {0, 2.5, "3"},       // ties round away from zero
      {2, 0.125, "0.13"},  // 0.125 is exact in binary, so a true tie
      {2, -0.125, "-0.13"},
      {2, 1.005, "1.00"},  // 1.005 is slightly below in binary
      {2, -0.001, "0.00"},
      {1, -0.0, "0.0"},
      {3, 0.9996, "1.000"},
      {0, 0.4, "0"},
      {0, 0.5, "1"},
      {19, 1.5, "1.50"},
      {18, 0.1, "0.100000000000000006"},
      {0, 1e20, "100000000000000000000"},
      {2, 1e-30, "0.00"},
      {2, std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const TLocale* locale : kAllLocales) {
    Use(*locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale->name) + ": " + c.expected);
      EXPECT_EQ(FormatNumber(c.decimals, c.value), c.expected);
    }
  }
}

TEST_F(NumbersTest, FormatLocalFixedUsesTheLocaleDecimalSeparator) {
  // The Arabic case splits its literal because a hex escape takes in all hex digits that follow:
  // written in one piece, the 0 would become part of \xAB.
  struct TCase {
    const TLocale& locale;
    int decimals;
    double value;
    std::string expected;
  } const cases[] = {
      {kPoint, 2, 3.5, "3.50"},
      {kCommaNbsp, 2, 3.5, "3,50"},
      {kCommaPoint, 2, 1234.5, "1234,50"},
      {kArabic, 1, 2,
       "2\xD9\xAB"
       "0"},
      {kCommaNbsp, 0, 3.5, "4"},
      {kCommaNbsp, -1, 3.5, "4"},
      {kCommaNbsp, 25, 1.5, "1,50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale.name) + ": " + c.expected);
    Use(c.locale);
    EXPECT_EQ(FormatLocalFixed(c.decimals, c.value), c.expected);
  }
}

// The limits passed are -1 and 99. A leading '-' is a sign only if another '-' follows: "-5-3"
// runs from -5 to 3, but "-5" means up to 5 and starts at -1. An end that is missing or no number
// after a lower end becomes 99, a lone "-" gives -1 to 0, and reversed ends are swapped. The ends
// are read with '.' under both locales.
TEST_F(NumbersTest, ParseRange) {
  struct TCase {
    std::string text;
    double lo, hi;
  } const cases[] = {
      {"3-7", 3, 7},
      {"7-3", 3, 7},
      {"5-", 5, 99},
      {"-5", -1, 5},
      {"-5-3", -5, 3},
      {"-5--3", -5, -3},
      {"4", 4, 99},
      {"-", -1, 0},
      {"", 0, 99},
      {"abc", 0, 99},
      {"a-b", -1, 99},
      {"x-3", -1, 3},
      {"9-x", 9, 99},
      {"-x", -1, 0},
      {"-3-x", -3, 99},
      {"1,000-2,000.5", 1000, 2000.5},
      {"1-12345678901", 1, 1234567890},  // the upper end is read from at most 10 characters
      {"-12345678901", -1, 1234567890},
  };
  for (const TLocale* locale : {&kPoint, &kCommaNbsp}) {
    Use(*locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale->name) + ": \"" + c.text + "\"");
      // Starting values that no case expects, so an end that ParseRange left unwritten would show.
      double lo = 123;
      double hi = 456;
      ParseRange(c.text, lo, hi, -1, 99);
      EXPECT_EQ(lo, c.lo);
      EXPECT_EQ(hi, c.hi);
    }
  }
}

// The second argument is a set of single delimiters, and the earliest of them in the text cuts:
// "a;b,c" at ",;" gives "a". That one delimiter is dropped and the rest kept as it is, blanks
// included. An empty field gives the default; an empty set takes the whole text.
TEST_F(NumbersTest, CutField) {
  struct TCase {
    std::string text, set, field, rest;
  } const cases[] = {
      {"a, b", ",", "a", " b"}, {";x", ";", "D", "x"},       {"abc", "", "abc", ""},  {"", "", "D", ""},
      {"", ";", "D", ""},       {"a;b,c", ",;", "a", "b,c"}, {"abc", ";", "abc", ""}, {"a;", ";", "a", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" at \"" + c.set + "\"");
    // A copy, since the call shortens its argument in place to what follows the delimiter.
    std::string text = c.text;
    EXPECT_EQ(CutField(text, c.set, "D"), c.field);
    EXPECT_EQ(text, c.rest);
  }
}

// The field is read with either decimal mark under both locales. A field that is no number gives
// the default but is still cut off, so "abc;1" leaves "1" and a caller can go on with the next
// field.
TEST_F(NumbersTest, CutNumberField) {
  struct TCase {
    std::string text, set;
    double value;
    std::string rest;
  } const cases[] = {
      {"2,5;x", ";", 2.5, "x"}, {"1.5 2", " ", 1.5, "2"}, {"abc;1", ";", 7, "1"},
      {"", ";", 7, ""},         {";1", ";", 7, "1"},
  };
  for (const TLocale* locale : {&kPoint, &kCommaNbsp}) {
    Use(*locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale->name) + ": \"" + c.text + "\"");
      std::string text = c.text;
      EXPECT_EQ(CutNumberField(text, c.set, 7), c.value);
      EXPECT_EQ(text, c.rest);
    }
  }
}

// An optional single sign and decimal digits are all that is accepted, up to the exact limits of
// int; leading zeros don't make a number octal.
TEST_F(NumbersTest, CutIntFieldReadsStrictDecimalIntegers) {
  struct TCase {
    std::string text;
    int value;
    std::string rest;
  } const cases[] = {
      {"12;x", 12, "x"},
      {"-5", -5, ""},
      {"+7;", 7, ""},
      {"007", 7, ""},
      {"2147483647", INT_MAX, ""},
      {"-2147483648", INT_MIN, ""},
      {"0;1;2", 0, "1;2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    std::string text = c.text;
    EXPECT_EQ(CutIntField(text, ";", 99), c.value);
    EXPECT_EQ(text, c.rest);
  }
  // One past either int limit gives the default instead of wrapping or clamping, and a blank on
  // either side is refused, unlike in ParseAnyNumber.
  for (const std::string refused : {"", " 5", "5 ", "$FF", "2147483648", "-2147483649", "+-5", "++5", "--5",
                                    "+", "-", "1.5", "1e3", "0x10", "5a"}) {
    SCOPED_TRACE("\"" + refused + "\" gives the default");
    // The appended field shows that a refused one is consumed all the same.
    std::string text = refused + ";rest";
    EXPECT_EQ(CutIntField(text, ";", 99), 99);
    EXPECT_EQ(text, "rest");
  }
}

// Returns the prefix and leaves the trailing number in the text, with a '-' in front of it:
// "Demo-3" splits into "Demo" and "-3". Without trailing digits the last character stays behind
// instead, so the rest is empty only for an empty text.
TEST_F(NumbersTest, SplitNumberPrefix) {
  struct TCase {
    std::string text, prefix, rest;
  } const cases[] = {
      {"T12", "T", "12"},
      {"abc", "ab", "c"},
      {"a", "", "a"},
      {"12", "", "12"},
      {"", "", ""},
      {"x", "", "x"},
      {"Demo-3", "Demo", "-3"},
      {"T-", "T", "-"},
      {"T\xC3\xA4", "T", "\xC3\xA4"},  // the last character keeps all its bytes
      {"\xC3\xA4"
       "b1",
       "\xC3\xA4"
       "b",
       "1"},
      {"ab\xE2\x82\xAC", "ab", "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    std::string text = c.text;
    EXPECT_EQ(SplitNumberPrefix(text), c.prefix);
    EXPECT_EQ(text, c.rest);
  }
}

// Items are cut at ','. One with a '-' is a numeric range, whose open upper end reaches 100000;
// one without must equal the value as text, so "3.0" isn't in "3". The ends use '.' everywhere,
// but the value is read by the current locale: under ',' "2.2" isn't a number, counts as 0 and
// falls outside "1.5-2.5".
TEST_F(NumbersTest, InRangeList) {
  struct TCase {
    const TLocale& locale;
    std::string list, value;
    bool expected;
  } const cases[] = {
      {kPoint, "1-3,5", "2", true},
      {kPoint, "1-3,5", "5", true},
      {kPoint, "1-3,5", "4", false},
      {kPoint, "2-", "100000", true},
      {kPoint, "2-", "100001", false},
      {kPoint, "-3", "0", true},
      {kPoint, "-3", "4", false},
      {kPoint, "1, 3", "3", false},  // the item keeps its blank
      {kPoint, "a,b", "b", true},
      {kPoint, "a-b", "0", true},
      {kPoint, "a-b", "x", true},  // a non-numeric value reads as 0
      {kPoint, "1-3", "", false},
      {kPoint, "", "", false},
      {kPoint, "", "1", false},
      {kPoint, ",,2,", "2", true},
      {kPoint, "3", "3.0", false},  // without a '-' only the same text matches
      {kPoint, "1-3", "2.5", true},
      {kPoint, "1-3", "3.5", false},
      {kPoint, "1-3", "2abc", true},
      {kPoint, "1.5-2.5", "2", true},
      {kCommaNbsp, "1.5-2.5", "2,2", true},   // the value with the locale's separator
      {kCommaNbsp, "1.5-2.5", "2.2", false},  // reads as 0 there
      {kCommaNbsp, "1-3", "2,5", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale.name) + ": \"" + c.value + "\" in \"" + c.list + "\"");
    Use(c.locale);
    EXPECT_EQ(InRangeList(c.list, c.value), c.expected);
  }
}

// Plain decimals take a short way; a blank in front sends the same text the general way, which
// must read it alike, under either decimal separator.
TEST_F(NumbersTest, PlainDecimalsReadAsTheGeneralRuleReadsThem) {
  // A fixed seed draws the same texts on each run, so a failure can be repeated.
  std::mt19937 random(17);
  const std::string alphabet = "0123456789.,-";
  for (const TLocale* locale : kAllLocales) {
    Use(*locale);
    for (int n = 0; n < 20000; ++n) {
      // Lengths run from 0 to 7, and the alphabet also yields malformed texts such as "1.-,"; both
      // ways must then agree on refusing them with the default -99.
      std::string text(random() % 8, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      SCOPED_TRACE(std::string(locale->name) + ": \"" + text + "\"");
      const double fast = ParseAnyNumber(text, -99);
      const double general = ParseAnyNumber(" " + text, -99);
      // ASSERT stops at the first difference, where EXPECT could report thousands. NaN needs its
      // own test because it never equals itself.
      ASSERT_TRUE(fast == general || (std::isnan(fast) && std::isnan(general)));
      // 0.0 and -0.0 compare equal above, so a sign lost on a text like "-0" would show only here.
      ASSERT_EQ(std::signbit(fast), std::signbit(general));
    }
  }
}

}  // namespace
