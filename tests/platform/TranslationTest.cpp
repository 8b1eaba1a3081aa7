// The texts of the layers without Qt: templates filled in once, and the translator that the
// program sets, which a file for other programs is kept from.
#include <gtest/gtest.h>

#include <string>

#include "platform/Translation.h"

namespace {

TEST(TranslationTest, FillInReplacesEachNumberOnce) {
  const struct {
    const char* text;
    std::initializer_list<std::string_view> args;
    const char* filled;
  } cases[] = {
      {"Can not start %1: %2", {"\"a\"", "no such file"}, "Can not start \"a\": no such file"},
      {"%2 before %1", {"one", "two"}, "two before one"},
      // A value that holds a number sign stays as it is: a file may be named "100%1.txt".
      {"File \"%1\" exists", {"100%1%2.txt"}, "File \"100%1%2.txt\" exists"},
      {"%1%1", {"x"}, "xx"},
      {"no %3 for it, 100% and %", {"a", "b"}, "no %3 for it, 100% and %"},
      {"", {"a"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FillIn(c.text, c.args), c.filled) << c.text;
}

std::string Shouting(const char*, const char* text) {
  return std::string(text) == "missing" ? std::string() : std::string(text) + "!";
}

TEST(TranslationTest, TheTranslatorGivesTextsUnlessTheyAreKeptAsWritten) {
  EXPECT_EQ(Translation::translate("Test", "hello"), "hello");
  SetTranslator(Shouting);
  EXPECT_EQ(Translation::translate("Test", "hello"), "hello!");
  EXPECT_EQ(Translation::translate("Test", "missing"), "missing") << "a text without a translation";
  {
    const TTextsAsWritten asWritten;
    EXPECT_EQ(Translation::translate("Test", "hello"), "hello");
    { const TTextsAsWritten inner; }
    EXPECT_EQ(Translation::translate("Test", "hello"), "hello") << "still inside the outer one";
  }
  EXPECT_EQ(Translation::translate("Test", "hello"), "hello!");
  SetTranslator(nullptr);
  EXPECT_EQ(Translation::translate("Test", "hello"), "hello");
}

}  // namespace
