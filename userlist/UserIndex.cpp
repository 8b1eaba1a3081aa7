#include "userlist/UserIndex.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "demolist/ListFile.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"
#include "userlist/StudentList.h"

bool IsStudentLine(std::string_view line) {
  return line.find("<a href=\"") != std::string_view::npos;
}

namespace {

// The character a reference between "&#" and ";" stands for; 0 when it stands for none.
char32_t ReferencedChar(std::string_view digits) {
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  if (hex) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 8) return 0;
  char32_t c = 0;
  for (const char d : digits) {
    int value;
    if (d >= '0' && d <= '9')
      value = d - '0';
    else if (hex && d >= 'a' && d <= 'f')
      value = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F')
      value = d - 'A' + 10;
    else
      return 0;
    c = c * (hex ? 16 : 10) + static_cast<char32_t>(value);
  }
  return c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? 0 : c;
}

}  // namespace

std::string PlainText(std::string_view html) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string text;
  text.reserve(html.size());
  size_t at = 0;
  for (size_t amp; (amp = html.find('&', at)) != std::string_view::npos;) {
    text.append(html.substr(at, amp - at));
    at = amp + 1;
    const size_t semicolon = html.find(';', at);
    // No entity is longer than a reference to the largest character, "&#x10FFFF;".
    if (semicolon == std::string_view::npos || semicolon - at > 8) {
      text += '&';
      continue;
    }
    const std::string_view name = html.substr(at, semicolon - at);
    const size_t before = text.size();
    if (name.starts_with('#')) {
      if (const char32_t c = ReferencedChar(name.substr(1))) AppendUtf8(text, c);
    } else {
      for (const auto& [entity, c] : kNamed)
        if (name == entity) text += c;
    }
    if (text.size() == before)
      text += '&';
    else
      at = semicolon + 1;
  }
  text.append(html.substr(at));
  return text;
}

// Each cut takes the text before a character and drops it with the character, left to right.
TUser ParseIndexLine(std::string_view line) {
  TUser user;
  std::string rest(line);
  std::string number = TrimText(CutAtChar(rest, '<'));
  user.Number = CutIntField(number, "", 0);
  CutAtChar(rest, '"');
  user.Dir = PlainText(CutAtChar(rest, '/'));
  std::string tag = CutAtChar(rest, '>');
  CutAtChar(tag, '=');
  user.Group = PlainText(TrimText(CutAtChar(tag, '"')));
  std::string name = PlainText(TrimText(CutAtChar(rest, '<')));
  user.NameFirst = CutAtChar(name, ' ');
  user.NameRest = name;
  CutAtChar(rest, '=');
  // Either decimal point, as the demo list reads its points: an index written where ","
  // is the separator reads the same everywhere else.
  user.Points = ParseAnyNumber(TrimText(CutAtChar(rest, '<')), 0);
  return user;
}

std::string AsText(const TUser& user) {
  // Right-aligned in three places, the blanks that pads it with (never more than two) as "0":
  // 7 is "007", -5 "0-5".
  std::string number = std::to_string(user.Number);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  return number + " " + user.NameFirst + " " + user.NameRest + " = " + FormatLocalFixed(1, user.Points);
}

std::string FullName(const TUser& user) {
  return user.NameRest.empty() ? user.NameFirst : user.NameFirst + " " + user.NameRest;
}

int ComparePoints(const TUser& a, const TUser& b) {
  double difference = a.Points - b.Points;
  // Points are written in decimals, which doubles hold only nearly: 8.3 - 7.8 comes out a hair
  // above half a point. A difference within a few units of the last place of a half is that half.
  const double half = std::nearbyint(difference * 2) / 2;
  const double slack =
      4 * std::numeric_limits<double>::epsilon() * std::max({1.0, std::fabs(a.Points), std::fabs(b.Points)});
  if (std::fabs(difference - half) <= slack) difference = half;
  // Rounded as a double, halves to even: no conversion that overflows on huge or odd points.
  difference = std::nearbyint(difference);
  if (difference < 0) return -1;
  if (difference > 0) return 1;
  const int names = a.NameRest.compare(b.NameRest);
  return names < 0 ? -1 : names > 0 ? 1 : 0;
}

// A merge sort of our own: it only ever compares two entries and takes one, so a comparison
// that is not transitive cannot lead it outside the list, as it may lead std::sort.
void SortByPoints(std::vector<TUser>& users) {
  const size_t n = users.size();
  std::vector<TUser> merged(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo;
      size_t j = mid;
      size_t k = lo;
      while (i < mid && j < hi)
        merged[k++] = std::move(ComparePoints(users[j], users[i]) < 0 ? users[j++] : users[i++]);
      while (i < mid) merged[k++] = std::move(users[i++]);
      while (j < hi) merged[k++] = std::move(users[j++]);
    }
    users.swap(merged);
  }
}

TUserIndex ReadUserIndex(const std::string& path, const std::string& group) {
  TUserIndex index;
  index.groups.push_back(kAllGroups);
  std::string bytes;
  if (!path.empty() && !ReadFileUntilError(path, bytes)) {
    index.read = false;
    index.error = ReadFailure(errno);
    // What was read before the error is kept, but for a last line the error cut short.
    const size_t end = bytes.find_last_of("\r\n");
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    if (bytes.empty()) return index;
    index.partly = true;
  }
  const std::string text = DecodeAnyText(bytes);
  std::unordered_set<std::string> known{UpperAscii(kAllGroups)};
  const bool all = group == kAllGroups;
  for (const std::string& line : SplitListLines(text)) {
    if (!IsStudentLine(line)) continue;
    TUser user = ParseIndexLine(line);
    if (!user.Group.empty() && known.insert(UpperAscii(user.Group)).second)
      index.groups.push_back(user.Group);
    if (all || user.Group == group) index.users.push_back(std::move(user));
  }
  index.groups.emplace_back();
  const std::string wanted = UpperAscii(group);
  for (size_t i = 0; i < index.groups.size(); ++i) {
    if (UpperAscii(index.groups[i]) == wanted) {
      index.selectedGroup = static_cast<int>(i);
      break;
    }
  }
  return index;
}

int StepSelection(int selected, int count, int step, const std::function<bool(int)>& open) {
  while (true) {
    selected += step;
    if (selected < 0 || selected >= count) selected = -1;
    if (open(selected) || selected < 0 || selected == count - 1) return selected;
  }
}

TRandomPick::TRandomPick()
    : generator_(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {}

int TRandomPick::Index(int count) {
  if (count <= 0) return -1;
  return std::uniform_int_distribution<int>(0, count - 1)(generator_);
}

bool TRandomPick::OpenRandom(int count, const std::function<bool(int)>& open) {
  for (int i = 0; i < kTries; ++i)
    if (open(Index(count))) return true;
  return false;
}
