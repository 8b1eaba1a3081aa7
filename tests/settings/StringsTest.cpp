// Tests of the text helpers: searching, cutting and the rewrite loop of ReplaceAll, which must
// give the loop's own result wherever that loop ends and must return for every input.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <random>
#include <string>

#include "settings/Strings.h"

namespace {

TEST(StringsTest, PosOfAnyFindsFirstMemberByte) {
  struct TCase {
    std::string set, text;
    int expected;
  } const cases[] = {
      {"", "abc", 0},   {"abc", "", 0},    {"xyz", "abc", 0}, {"xc", "abc", 3},
      {"cb", "abc", 2}, {"=", "a=b=c", 2}, {"a", "a", 1},     {"\xA4", "T\xC3\xA4", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("set \"" + c.set + "\" in \"" + c.text + "\"");
    EXPECT_EQ(PosOfAny(c.set, c.text), c.expected);
  }
}

TEST(StringsTest, RemoveCharsKeepsOthersInOrder) {
  struct TCase {
    std::string source, set, expected;
  } const cases[] = {
      {"a b\tc", " \t", "abc"}, {"abc", "", "abc"}, {"", "a", ""}, {"aaa", "a", ""}, {"cabbac", "ab", "cc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.set + "\" from \"" + c.source + "\"");
    EXPECT_EQ(RemoveChars(c.source, c.set), c.expected);
  }
}

struct TCutCase {
  std::string text, delimiters, head, rest;
};

TEST(StringsTest, CutAtCharSplitsAtFirstOccurrence) {
  const TCutCase cases[] = {
      {"name=value", "=", "name", "value"}, {"abc", "=", "abc", ""}, {"=x", "=", "", "x"},
      {"a=b=c", "=", "a", "b=c"},           {"x=", "=", "x", ""},    {"", "=", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" at '" + c.delimiters + "'");
    std::string text = c.text;
    EXPECT_EQ(CutAtChar(text, c.delimiters[0]), c.head);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(StringsTest, CutAtAnySplitsAtEarliestMember) {
  const TCutCase cases[] = {
      {"a;b,c", ",;", "a", "b,c"}, {"a,;b", ";,", "a", ";b"}, {"abc", "", "abc", ""},
      {"a;b", "", "a;b", ""},      {"abc", ";", "abc", ""},   {";", ";", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" at any of \"" + c.delimiters + "\"");
    std::string text = c.text;
    EXPECT_EQ(CutAtAny(text, c.delimiters), c.head);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(StringsTest, GetEnvVarReadsProcessEnvironment) {
  const char* name = "PLOVANE_KSTRING_TEST_VARIABLE";
  ASSERT_EQ(setenv(name, "a value", 1), 0);
  EXPECT_EQ(GetEnvVar(name), "a value");
  ASSERT_EQ(unsetenv(name), 0);
  EXPECT_EQ(GetEnvVar(name), "");
}

TEST(StringsTest, TrimTextDropsControlBytesAndBlanksAtBothEnds) {
  struct TCase {
    std::string text, expected;
  } const cases[] = {
      {" \t a b \r\n", "a b"},
      {std::string("\0\x01x\x1f", 4), "x"},
      {"", ""},
      {"   ", ""},
      {" \xC3\xA4 ", "\xC3\xA4"},
      // The no-break space is a character of the text, not a blank.
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(TrimText(c.text), c.expected);
  }
}

TEST(StringsTest, CaseFoldingChangesOnlyAsciiLetters) {
  const std::string mixed = "abcXYZ \xC3\xA4\xC3\x84 1@[`{";
  EXPECT_EQ(UpperAscii(mixed), "ABCXYZ \xC3\xA4\xC3\x84 1@[`{");
  EXPECT_EQ(LowerAscii(mixed), "abcxyz \xC3\xA4\xC3\x84 1@[`{");
}

TEST(StringsTest, ReplaceAllCases) {
  struct TCase {
    const char* what;
    std::string source, find, replacement, expected;
  } const cases[] = {
      {"a run of backslashes collapses", "a\\\\\\\\b", "\\\\", "\\", "a\\b"},
      {"every run collapses", "\\\\x\\\\\\y\\", "\\\\", "\\", "\\x\\y\\"},
      {"every slash turns", "x//y/", "/", "\\", "x\\\\y\\"},
      {"empty find is never found", "abc", "", "z", "abc"},
      {"empty source", "", "a", "b", ""},
      {"replacement beginning with find replaces the first only", "aXa", "a", "ab", "abXa"},
      {"same with find equal to the replacement", "aXa", "a", "a", "aXa"},
      {"deletion repeats", "aaa", "a", "", ""},
      {"shrinking repeats on its own output", "aaaa", "aa", "a", "a"},
      {"a replacement forms a new occurrence with the text before it", "aab", "ab", "b", "b"},
      {"macro names", "%U%/%U%", "%U%", "me", "me/me"},
      {"find longer than the source", "ab", "abc", "x", "ab"},
      {"no occurrence", "abc", "x", "y", "abc"},
      {"multi-byte text", "\xC3\xA4/\xC3\xB6", "/", "\\", "\xC3\xA4\\\xC3\xB6"},
      // The two below would never end as a plain loop: every pass inserts find again further
      // right. Each occurrence of the source is replaced once.
      {"replacement ending in find", "aa", "a", "ba", "baba"},
      {"a value naming its own macro", "%USER%/%USER%", "%USER%", "x%USER%", "x%USER%/x%USER%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReplaceAll(c.source, c.find, c.replacement), c.expected);
  }
}

// The rewrite loop exactly as written, one whole search from the start per pass; no value when
// it has not ended within maxPasses.
std::optional<std::string> LiteralReplaceAll(std::string text, const std::string& find,
                                             const std::string& replacement, int maxPasses) {
  std::size_t previous = 0;  // 1-based; 0 before the first pass
  for (int pass = 0;; ++pass) {
    if (find.empty()) return text;
    const std::size_t at = text.find(find);
    if (at == std::string::npos) return text;
    if (at + 1 == previous && find.size() <= replacement.size()) return text;
    if (pass == maxPasses) return std::nullopt;
    text.replace(at, find.size(), replacement);
    previous = at + 1;
  }
}

TEST(StringsTest, ReplaceAllMatchesTheLiteralLoopWhereverItEnds) {
  std::mt19937 random(20240611);
  const std::string alphabet = "ab\\/";
  const auto word = [&](int maxLength) {
    std::string text(std::uniform_int_distribution<int>(0, maxLength)(random), ' ');
    for (char& c : text)
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return text;
  };
  int ended = 0;
  int runaway = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string source = word(10);
    const std::string find = word(3);
    const std::string replacement = word(4);
    const std::string result = ReplaceAll(source, find, replacement);
    const std::optional<std::string> literal = LiteralReplaceAll(source, find, replacement, 200);
    if (literal) {
      ++ended;
      ASSERT_EQ(result, *literal) << "\"" << source << "\" with \"" << find << "\" -> \"" << replacement
                                  << "\"";
    } else {
      ++runaway;
    }
  }
  // Both kinds must actually have been drawn for the comparison to mean anything.
  EXPECT_GT(ended, 10000);
  EXPECT_GT(runaway, 100);
}

TEST(StringsTest, ReplaceAllGivesLongButEndingChainsExactly) {
  // "ab" -> "bba" moves each 'a' right past a doubling run of 'b': a^n b ends as b^(2^n) a^n.
  EXPECT_EQ(ReplaceAll(std::string(10, 'a') + "b", "ab", "bba"),
            std::string(1024, 'b') + std::string(10, 'a'));
  // "ab" -> "ba" sorts the text, one swap per pass: 10000 passes here.
  EXPECT_EQ(ReplaceAll(std::string(100, 'a') + std::string(100, 'b'), "ab", "ba"),
            std::string(100, 'b') + std::string(100, 'a'));
}

TEST(StringsTest, ReplaceAllReturnsForRunawayRewrites) {
  struct TCase {
    const char* what;
    std::string source, find, replacement;
  } const cases[] = {
      {"grows by straddling its own output", "aab", "ab", "bbaa"},
      {"would end only after 2^40 passes", std::string(40, 'a') + "b", "ab", "bba"},
      {"replacement holding find in the middle", "ab", "ab", "xaby"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string result = ReplaceAll(c.source, c.find, c.replacement);
    EXPECT_LT(result.size(), std::size_t{64} << 20);
  }
}

TEST(StringsTest, ReplaceAllIsLinearOnLongRewriteChains) {
  // A quadratic loop would move about 10^12 bytes for each of these.
  const std::size_t length = std::size_t{1} << 20;
  EXPECT_EQ(ReplaceAll(std::string(length, '\\') + "x", "\\\\", "\\"), "\\x");
  EXPECT_EQ(ReplaceAll(std::string(length, '/'), "/", "\\"), std::string(length, '\\'));
}

}  // namespace
