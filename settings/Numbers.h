// Number helpers: read numbers written with the user's separators, with "." or with either,
// write them with "." and no grouping, and cut fields and ranges out of texts. The two
// separators are set once at start-up (SetNumberSeparators); they default to "." and ",".
// A number that cannot be read gives the caller's default; nothing fails.
#pragma once

#include <string>
#include <string_view>

void SetNumberSeparators(const std::string& decimal, const std::string& thousand);
const std::string& DecimalSeparator();
const std::string& ThousandSeparator();

std::string StripNumberText(std::string_view text);
// A number text that holds both "," and ".", as pasted from a page or a sheet: the last of
// them is the decimal point and the others group digits, so they are dropped ("1,234.5" gives
// "1234.5", "1.234,5" gives "1234,5"). A text with one kind of mark or none comes back as it is.
std::string DropGroupingMarks(std::string_view text);
std::string StripPointNumberText(std::string_view text);
double ParseDoubleDef(std::string_view text, double def);
double ParsePointNumber(std::string_view text, double def);
double ParseAnyNumber(std::string_view text, double def);

// decimals < 0: general form, at most 15 significant digits; otherwise fixed with that many
// decimals (more than 18 counts as 2). Always "." and no grouping.
std::string FormatNumber(int decimals, double value);
// Fixed with decimals digits, in the user's format: the locale's decimal separator, no grouping.
std::string FormatLocalFixed(int decimals, double value);

void ParseRange(std::string_view text, double& lo, double& hi, double loDefault, double hiDefault);
std::string CutField(std::string& text, std::string_view set, std::string_view def);
double CutNumberField(std::string& text, std::string_view set, double def);
int CutIntField(std::string& text, std::string_view set, int def);
std::string SplitNumberPrefix(std::string& text);
bool InRangeList(std::string_view list, std::string_view value);
