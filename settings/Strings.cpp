// Text helpers that cut, search and rewrite texts; every position and set member is a byte of the
// UTF-8 text, so multi-byte characters pass through untouched as long as the sets are ASCII.
#include "settings/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

int PosOfAny(std::string_view set, std::string_view text) {
  const std::size_t pos = text.find_first_of(set);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

namespace {

// The text as a cursor between two stacks: head holds the bytes before the cursor in order,
// tail the bytes from the cursor on in reverse, so the text right at the cursor is the end of
// tail. A replacement next to the cursor then costs only the bytes it touches, and searching on
// from the cursor is a search from the end of tail, which keeps long rewrite chains (collapsing
// a run of a million backslashes) linear instead of moving the whole text on every pass.
class TGapText {
 public:
  explicit TGapText(std::string_view text) : tail_(text.rbegin(), text.rend()) {}

  std::size_t Cursor() const { return head_.size(); }
  std::size_t Size() const { return head_.size() + tail_.size(); }

  // Distance from the cursor to the next occurrence of the reversed search text, or npos.
  std::size_t DistanceTo(const std::string& reversed) const {
    const std::size_t i = tail_.rfind(reversed);
    return i == std::string::npos ? i : tail_.size() - i - reversed.size();
  }

  void Forward(std::size_t count) {
    head_.append(tail_.rbegin(), tail_.rbegin() + static_cast<std::ptrdiff_t>(count));
    tail_.resize(tail_.size() - count);
  }

  void Back(std::size_t count) {
    tail_.append(head_.rbegin(), head_.rbegin() + static_cast<std::ptrdiff_t>(count));
    head_.resize(head_.size() - count);
  }

  // Replaces the count bytes at the cursor by reversed (read backwards); the cursor stays put.
  void ReplaceAtCursor(std::size_t count, const std::string& reversed) {
    tail_.resize(tail_.size() - count);
    tail_ += reversed;
  }

  std::string Text() && {
    head_.append(tail_.rbegin(), tail_.rend());
    return std::move(head_);
  }

 private:
  std::string head_;
  std::string tail_;
};

}  // namespace

// Every pass searches the text as it now stands from its first byte. Two facts keep that cheap
// and exact: the bytes before a replacement held no occurrence and stay as they were, so the
// next pass can start find.size() - 1 bytes before it; and the replacement reaches its own
// inserted text again only when it holds find at a later offset than its start, a rewrite that
// would never end (every pass inserts a new occurrence further right and the guard cannot fire
// because the replacement does not begin with find). Such occurrences are passed over. Chains
// that grow without bound by straddling the inserted text (such as "ab" -> "bbaa") or that end
// only after an exponential number of passes (such as "ab" -> "bba" on a long run of 'a') are
// stopped by a work budget: the text as it stands then is the result.
std::string ReplaceAll(std::string_view source, std::string_view find, std::string_view replacement) {
  bool cut = false;
  return ReplaceAll(source, find, replacement, std::string::npos, cut);
}

std::string ReplaceAll(std::string_view source, std::string_view find, std::string_view replacement,
                       std::size_t limit, bool& cut) {
  if (source.size() > limit) {
    cut = true;
    source = source.substr(0, limit);
  }
  if (find.empty() || source.find(find) == std::string_view::npos) return std::string(source);
  // One byte for another: every occurrence is replaced, and nothing is inserted that could be
  // found again (the same byte for itself stops at once, as the replacement begins with find).
  if (find.size() == 1 && replacement.size() == 1) {
    std::string result(source);
    if (replacement[0] != find[0]) std::replace(result.begin(), result.end(), find[0], replacement[0]);
    return result;
  }
  const std::string reversedFind(find.rbegin(), find.rend());
  const std::string reversedReplacement(replacement.rbegin(), replacement.rend());
  // Far beyond what any ending rewrite of a path or a command line needs (collapsing a run of
  // backslashes costs about 5 per byte), and it bounds both the time and the size of a runaway.
  const std::size_t budget = (std::size_t{1} << 20) + 64 * (source.size() + find.size() + replacement.size());
  std::size_t work = 0;
  TGapText text(source);
  bool replaced = false;
  std::size_t previous = 0;
  for (;;) {
    const std::size_t distance = text.DistanceTo(reversedFind);
    if (distance == std::string::npos) break;
    text.Forward(distance);
    work += distance;
    const std::size_t pos = text.Cursor();
    if (replaced && pos == previous && find.size() <= replacement.size()) break;
    if (replaced && pos > previous && pos + find.size() <= previous + replacement.size()) {
      text.Forward(1);
      ++work;
      continue;
    }
    if (work > budget) break;
    text.ReplaceAtCursor(find.size(), reversedReplacement);
    if (text.Size() > limit) {
      cut = true;
      std::string result = std::move(text).Text();
      result.resize(limit);
      return result;
    }
    replaced = true;
    previous = pos;
    const std::size_t back = std::min(find.size() - 1, pos);
    text.Back(back);
    work += find.size() + replacement.size() + back + 1;
  }
  return std::move(text).Text();
}

std::string RemoveChars(std::string_view source, std::string_view set) {
  std::string result;
  result.reserve(source.size());
  for (const char c : source)
    if (set.find(c) == std::string_view::npos) result += c;
  return result;
}

namespace {

// Splits text at index cut (npos: no delimiter), dropping the one delimiter byte.
std::string CutAt(std::string& text, std::size_t cut) {
  if (cut == std::string::npos) {
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, cut);
  text.erase(0, cut + 1);
  return head;
}

}  // namespace

std::string CutAtChar(std::string& text, char c) {
  return CutAt(text, text.find(c));
}

std::string CutAtAny(std::string& text, std::string_view set) {
  if (set.size() == 1) return CutAt(text, text.find(set[0]));
  return CutAt(text, set.empty() ? std::string::npos : text.find_first_of(set));
}

std::string GetEnvVar(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value) : std::string();
}
