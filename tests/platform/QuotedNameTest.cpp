// Names in messages: one line, in quotes, every byte told back.
#include <gtest/gtest.h>

#include "platform/QuotedName.h"

namespace {

using namespace std::string_literals;

TEST(QuotedNameTest, WhatWouldBreakTheLineOrTheQuotesIsEscaped) {
  const struct {
    std::string name, quoted;
  } cases[] = {
      {"", "\"\""},
      {"class/Kärkkäinen Äö", "\"class/Kärkkäinen Äö\""},
      {"a\nb\r\tc", R"("a\nb\r\tc")"},
      {"nul\0esc\x1b del\x7f"s, R"("nul\x00esc\x1B del\x7F")"},
      {"say \"hi\" \\x41", R"("say \"hi\" \\x41")"},
      // Windows-1252 "ä", a lone continuation byte, a cut sequence and an overlong "/".
      {"K\xe4rk \x80 \xE2\x82 \xC0\xAF", R"("K\xE4rk \x80 \xE2\x82 \xC0\xAF")"},
      // U+009B (a terminal's CSI) is a control character too; U+00A0 and U+20AC are not.
      {"\xC2\x9B"
       "2J\xC2\xA0\xE2\x82\xAC",
       "\"\\xC2\\x9B2J\xC2\xA0\xE2\x82\xAC\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedName(c.name), c.quoted) << c.quoted;
}

}  // namespace
