// The locale's number separators, read from the environment without touching the process's
// own locale, and handed on as UTF-8 texts.
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Locale.h"
#include "tests/support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace std::string_literals;

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LocaleTest, SeparatorsOfLocalesThatAlwaysExist) {
  struct Case {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* decimal;
    const char* thousand;
  };
  const Case cases[] = {
      // The C locale has no thousand separator; the default stands in.
      {"C", "C", nullptr, nullptr, ".", ","},
      {"POSIX", "POSIX", nullptr, nullptr, ".", ","},
      {"nothing set", nullptr, nullptr, nullptr, ".", ","},
      {"a locale that is not installed", "xx_NOWHERE.UTF-8", nullptr, nullptr, ".", ","},
  };
  const std::string before = setlocale(LC_ALL, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocaleEnvironment env;
    if (c.lcAll) env.Set("LC_ALL", c.lcAll);
    if (c.lcNumeric) env.Set("LC_NUMERIC", c.lcNumeric);
    if (c.lang) env.Set("LANG", c.lang);
    const TNumberSeparators separators = ReadLocaleSeparators();
    EXPECT_EQ(separators.decimal, c.decimal);
    EXPECT_EQ(separators.thousand, c.thousand);
  }
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before) << "the process's own locale was changed";
}

// glibc's newlocale leaks the list of folders it builds from LOCPATH on every call; that
// memory is not ours to free, so the leak check looks away while a built locale is read.
TNumberSeparators ReadSeparatorsWithLocPath() {
#if defined(__SANITIZE_ADDRESS__)
  const __lsan::ScopedDisabler glibcLeak;
#endif
  return ReadLocaleSeparators();
}

// Locales built for the test with localedef from a few lines of source, so that the result
// does not hang on which locales the machine has installed.
TEST(LocaleTest, SeparatorsOfBuiltLocalesAreUtf8OrDefault) {
  struct Case {
    const char* name;
    const char* charmap;
    const char* decimal;  // in localedef's <Uxxxx> notation
    const char* thousand;
    const char* expectedDecimal;
    const char* expectedThousand;
  };
  const Case cases[] = {
      {"comma and no-break space in UTF-8", "UTF-8", "<U002C>", "<U00A0>", ",", "\xC2\xA0"},
      {"narrow no-break space in UTF-8", "UTF-8", "<U002C>", "<U202F>", ",", "\xE2\x80\xAF"},
      {"no thousand separator", "UTF-8", "<U002C>", "", ",", ","},
      // A byte above ASCII in another code set cannot be passed on as it is.
      {"no-break space in Latin-1", "ISO-8859-1", "<U002C>", "<U00A0>", ",", ","},
      {"ASCII in Latin-1", "ISO-8859-1", "<U002C>", "<U002E>", ",", "."},
  };
  TempDir tmp;
  const std::string before = setlocale(LC_ALL, nullptr);
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source =
        tmp.Write("source" + std::to_string(index), "LC_NUMERIC\ndecimal_point \""s + c.decimal +
                                                        "\"\nthousands_sep \"" + c.thousand +
                                                        "\"\ngrouping 3;3\nEND LC_NUMERIC\n");
    const std::string localeName = "xx_TEST" + std::to_string(index++);
    std::string output;
    // -c: a locale of LC_NUMERIC alone draws warnings about the missing categories.
    RunProcess({"localedef", "-c", "-i", source, "-f", c.charmap, tmp / localeName}, &output);
    if (!std::filesystem::exists(tmp / localeName + "/LC_NUMERIC"))
      GTEST_SKIP() << "localedef cannot build a test locale here: " << output;

    LocaleEnvironment env;
    env.Set("LOCPATH", tmp.Path());
    env.Set("LC_NUMERIC", localeName);
    env.Set("LANG", "C");
    TNumberSeparators separators = ReadSeparatorsWithLocPath();
    EXPECT_EQ(HexBytes(separators.decimal), HexBytes(c.expectedDecimal));
    EXPECT_EQ(HexBytes(separators.thousand), HexBytes(c.expectedThousand));

    // LC_ALL wins over LC_NUMERIC.
    env.Set("LC_ALL", "C");
    separators = ReadSeparatorsWithLocPath();
    EXPECT_EQ(separators.decimal, ".");
    EXPECT_EQ(separators.thousand, ",");
  }
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before) << "the process's own locale was changed";
}

}  // namespace
