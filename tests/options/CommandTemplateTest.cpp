// The headless parts of the options: template expansion, the meeting text, the transfer
// command choice, the environment's user name, the course list and the wizard's history.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <array>

#include "options/CommaText.h"
#include "options/CommandTemplate.h"
#include "options/WizardStack.h"
#include "platform/TextEncoding.h"
#include "tests/support/EnvGuard.h"

namespace {

// The expansion tests start from these values and change only the fields a case is about, then
// compare the text from ExpandMacros or the words and refusal from ExpandCommandWords. The other
// tests mostly feed tables of inputs to one function each. Two depend on state: the user name test
// sets environment variables for each case, and the history test drives a single stack, so each of
// its steps builds on the one before.
TMacroValues Values() {
  TMacroValues v;
  v.course = "ohj";
  v.user = "anna";
  v.passwd = "kissa";
  v.plovane = "kissa";
  v.demoNr = "3";
  v.demoNumber = 3;
  v.type = "Demo";
  v.numbered = true;
  v.fileName = "files.txt";
  v.path = "/home/anna/demot";
  v.mode = "f";
  return v;
}

// Placeholders are replaced one kind after another in a fixed order, and a replaced value is not
// searched again for its own kind. So %USER% inside the course is still expanded, %COURSE% inside
// the mode stays as text, and a user holding %USER% cannot loop.
TEST(CommandTemplateTest, ExpandMacros) {
  // The demo text is the type in small letters and the number demoNumber, so a typed "03,0" still
  // gives demo3. Without numbering, %PASSWD% and %DEMOTXT% become empty but %DEMONR% does not.
  struct Case {
    const char* name;
    const char* text;
    // Changes a fresh copy of Values(), so no case affects the next. A plain function pointer
    // takes only lambdas without captures.
    void (*change)(TMacroValues&);
    const char* expected;
  } cases[] = {
      {"every placeholder", "%COURSE% %USER% %PASSWD% %PLOVANE% %DEMONR% %DEMOTXT% %FILENAME% %PATH% %MODE%",
       [](TMacroValues&) {}, "ohj anna kissa kissa 3 demo3 files.txt /home/anna/demot f"},
      {"not numbered drops passwd and demo text", "a%PASSWD%b%DEMOTXT%c%DEMONR%",
       [](TMacroValues& v) { v.numbered = false; }, "abc3"},
      {"demo number as typed, demo text by the number", "%DEMONR% %DEMOTXT%",
       [](TMacroValues& v) { v.demoNr = "03,0"; }, "03,0 demo3"},
      {"a demo text with decimals", "%DEMOTXT%", [](TMacroValues& v) { v.demoNumber = 2.5; }, "demo2.5"},
      {"no placeholder", "copy a b", [](TMacroValues&) {}, "copy a b"},
      {"other letter case stays", "%course% %User%", [](TMacroValues&) {}, "%course% %User%"},
      {"every occurrence", "%COURSE%/%COURSE%", [](TMacroValues&) {}, "ohj/ohj"},
      {"a later placeholder in a value is expanded", "%COURSE%",
       [](TMacroValues& v) { v.course = "x%USER%y%MODE%"; }, "xannayf"},
      {"an earlier placeholder in a value stays", "%MODE%", [](TMacroValues& v) { v.mode = "%COURSE%"; },
       "%COURSE%"},
      {"a user holding its own placeholder ends", "%USER%-%USER%",
       [](TMacroValues& v) { v.user = "a%USER%b"; }, "a%USER%b-a%USER%b"},
      {"a path holding its own placeholder ends", "%PATH%", [](TMacroValues& v) { v.path = "%PATH%%PATH%"; },
       "%PATH%%PATH%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMacroValues v = Values();
    c.change(v);
    EXPECT_EQ(ExpandMacros(c.text, v), c.expected);
  }
}

// Values that name later placeholders multiply at every step: a few hundred bytes of them
// (these were found by fuzzing) made a megabyte of words. The expansion of one command stops
// at its limit: the text is its beginning, and the words are refused, naming the template.
TEST(CommandTemplateTest, ACommandThatGrowsTooLongIsRefused) {
  // How the growth comes about, in the first row: one %FILENAME% turns into six %PATH%, and each
  // of these into ten %MODE%, which makes sixty.
  struct TFuzzed {
    std::string commandTemplate;
    // course, user, passwd, plovane, demo number, file name, path, mode
    std::array<std::string, 8> values;
  } const fuzzed[] = {
      {"%PASSWD%%USER%%USER%%USER%%PATH%\"%%PASSWD%",
       {"%PASSWD%", "%FILENAME%%PASSWD%%%PASSWD%%PASSWD%", "%FILENAME%%PLOVANE%%PLOVANE%%DEMONR%",
        "\"%MODE%%DEMONR%%MODE%%DEMONR%%PATH%%PATH%\"\"%PATH%",
        "%FILENAME%%FILENAME%%PATH%%FILENAME%%PATH%%FILENAME%\"%PATH%%FILENAME%",
        " %PATH%%PATH%%PATH%%PATH%%PATH%%PATH%",
        "%MODE%%MODE%%MODE% %MODE%%%MODE%%MODE%%MODE%b%a%MODE%%MODE%%MODE%",
        "%COURSE%%DEMOTXT%%PASSWD%%DEMONR%%PLOVANE%"}},
      {"%PASSWD%%USER%%DEMONR%%PLOVANE%%PASSWD%%PASSWD%%PLOVANE%%PLOVANE%",
       {"%MODE%%PATH%", "%FILENAME%%PLOVANE%",
        "%PLOVANE%%DEMONR%%PATH%%PLOVANE%%%MODE% %FILENAME%%%MODE%%PLOVANE%%PATH%%PLOVANE%%FILENAME%",
        "ba%FILENAME%%MODE%%FILENAME% %MODE%a%FILENAME%b %DEMONR%%PASSWD%b%FILENAME%\"%%%FILENAME% ",
        "%FILENAME%%FILENAME%%PATH%%FILENAME%%FILENAME%%USER%%MODE%%FILENAME%%FILENAME%%FILENAME%",
        "%%PATH%\"%PATH%%MODE%b%PATH%%PATH%%PATH%%MODE%%PASSWD%%MODE%a%PATH%%PATH%%PATH%%PATH%%PATH%a%PATH%%"
        "MODE%\"%"
        "MODE%",
        "%MODE%%MODE%b%DEMOTXT%%MODE%%MODE%%MODE%",
        "%USER%%PATH%%COURSE%%COURSE%%FILENAME%%FILENAME%%PATH%%USER%%MODE%\"a%PATH%%PLOVANE%"}},
  };
  // The exact message expected, with the template as the user is to see it.
  const auto refusal = [](const std::string& shown) {
    return "Command too long after expansion: \"" + shown +
           "\" gives more than 64 KiB.\r\nNothing was started.";
  };
  for (const TFuzzed& f : fuzzed) {
    SCOPED_TRACE(f.commandTemplate);
    TMacroValues v = Values();
    // The names follow the order of the array. All eight are strings, so a swapped pair would
    // still compile.
    const auto& [course, user, passwd, plovane, demoNr, fileName, path, mode] = f.values;
    v.course = course;
    v.user = user;
    v.passwd = passwd;
    v.plovane = plovane;
    v.demoNr = demoNr;
    v.fileName = fileName;
    v.path = path;
    v.mode = mode;
    bool cut = false;
    const std::string text = ExpandMacros(f.commandTemplate, v, &cut);
    EXPECT_TRUE(cut);
    EXPECT_LE(text.size(), kMaxCommandLength);
    // A cut text must still be a long beginning, not an empty string; where exactly the cut falls
    // is left open here.
    EXPECT_GT(text.size(), kMaxCommandLength / 2);
    const TCommandWords command = ExpandCommandWords(f.commandTemplate, v);
    EXPECT_TRUE(command.words.empty());
    // The refusal quotes the template, not the expanded text.
    EXPECT_EQ(command.refusal, refusal(f.commandTemplate));
  }

  // At the limit, the words and the blanks between them count; a cut never splits a character.
  const std::string a(kMaxCommandLength - 2, 'a');
  // The string a is two bytes short of the limit. With "aa" it fills the limit exactly, and so
  // does "a b" as two words: the blank and the "b" are the missing two bytes. One more byte is
  // refused, even in a template without placeholders.
  struct TCase {
    const char* name;
    std::string commandTemplate, course;
    bool runs;
  } const cases[] = {
      {"one word of the most bytes", "%COURSE%", a + "aa", true},
      {"one byte more", "%COURSE%", a + "aaa", false},
      {"two words and the blank between", "%COURSE% b", a, true},
      {"two words one byte longer", "%COURSE% b", a + "a", false},
      {"a template too long itself", a + "aaa", "", false},
      {"an empty value", "x %COURSE% \"%COURSE%\"", "", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMacroValues v = Values();
    v.course = c.course;
    const TCommandWords command = ExpandCommandWords(c.commandTemplate, v);
    EXPECT_EQ(command.refusal.empty(), c.runs);
    EXPECT_EQ(command.words.empty(), !c.runs);
    bool cut = false;
    EXPECT_LE(ExpandMacros(c.commandTemplate, v, &cut).size(), kMaxCommandLength);
    // The cut flag and the refusal must agree in every case.
    EXPECT_EQ(cut, !c.runs);
  }
  TMacroValues v = Values();
  v.course = "\u00e4";
  for (int i = 0; i < 16; ++i) v.course += v.course;  // 2 ** 17 bytes
  bool cut = false;
  // The "x" shifts the two-byte characters to odd offsets, so the limit falls in the middle of
  // one. The cut steps back a byte, which gives the limit less one.
  const std::string text = ExpandMacros("x%COURSE%", v, &cut);
  EXPECT_TRUE(cut);
  EXPECT_EQ(text.size(), kMaxCommandLength - 1);
  EXPECT_TRUE(IsValidUtf8(text));
  // A long template is named by its beginning.
  const std::string longTemplate = std::string(300, 'x') + "%COURSE%";
  // The course is still the huge one, so this is refused as well. Of the 308 bytes of the
  // template, the message shows 200 and "...".
  EXPECT_EQ(ExpandCommandWords(longTemplate, v).refusal, refusal(std::string(200, 'x') + "..."));
}

TEST(CommandTemplateTest, MakeDemoText) {
  // ASCII capitals become small and a small ä becomes a, but a capital Ä stays. Each blank gives
  // its own underscore, so two blanks give two.
  const std::pair<const char*, const char*> cases[] = {
      {"Demo3", "demo3"}, {"Pääte12", "paate12"}, {"PÄÄTE 1", "pÄÄte_1"}, {"a b  c", "a_b__c"}, {"", ""}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(MakeDemoText(text), expected) << text;
}

TEST(CommandTemplateTest, UsesFtpCommand) {
  // A mode of blanks alone counts from twelve on. Eleven blanks and a tab are also twelve
  // characters but do not count, while one visible character is enough, ASCII or not.
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {std::string(5, ' '), false},
      {std::string(11, ' '), false},
      {std::string(11, ' ') + "\t", false},
      {std::string(12, ' '), true},
      {std::string(13, ' '), true},
      {"f", true},
      {"           f", true},
      {"\xC3\xA4", true},
  };
  for (const auto& [mode, ftp] : cases) EXPECT_EQ(UsesFtpCommand(mode), ftp) << "[" << mode << "]";
}

TEST(CommandTemplateTest, EnvironmentUserNameTakesUsernameThenUserThenTheUserDatabase) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  // Copied at once, because getpwuid returns static storage that a later lookup may overwrite.
  const std::string login = entry->pw_name;
  struct Case {
    // No value means the variable is unset. An empty one is passed over in the same way.
    std::optional<std::string> username, user;
    std::string expected;
  } cases[] = {
      {"win", "unix", "win"},
      {std::nullopt, "unix", "unix"},
      {"", "unix", "unix"},
      {std::nullopt, std::nullopt, login},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Both guards live to the end of the round, so the direct call and the expansion below see the
    // same environment.
    EnvGuard username("USERNAME", c.username);
    EnvGuard user("USER", c.user);
    EXPECT_EQ(EnvironmentUserName(), c.expected);
    TMacroValues v = Values();
    v.user = "";
    EXPECT_EQ(ExpandMacros("[%USER%]", v), "[" + c.expected + "]") << "an empty user field";
  }
}

TEST(CommandTemplateTest, SplitCommaText) {
  // Blanks separate entries as commas do, but blanks around a comma add none. Every comma counts:
  // "ohj," ends in an empty entry and ",,a" begins with two, while an empty text has no entries at
  // all. Quotes keep blanks inside an entry, and a doubled quote stands for one.
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  } cases[] = {
      {"ohj,gko", {"ohj", "gko"}},
      {"ohj,", {"ohj", ""}},
      {" ohj , gko ", {"ohj", "gko"}},
      {"ohj gko", {"ohj", "gko"}},
      {"\"a b\",c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {",,a", {"", "", "a"}},
      {"", {}},
      {"kurssi,äidinkieli", {"kurssi", "äidinkieli"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaText(c.text), c.entries) << c.text;
}

TEST(CommandTemplateTest, WizardStackKeepsThePathTaken) {
  TWizardStack stack;
  EXPECT_EQ(stack.Pop(), "") << "empty history";
  // Each push moves the current page into the history, so after three pushes the history holds
  // two.
  for (const char* page : {"Kurssi", "Tyyppi", "Demo"}) stack.Push(page);
  EXPECT_EQ(stack.Current(), "Demo");
  EXPECT_EQ(stack.History(), (std::vector<std::string>{"Kurssi", "Tyyppi"}));
  EXPECT_EQ(stack.Pop(), "Tyyppi");
  EXPECT_EQ(stack.Current(), "") << "the page popped to pushes itself when it is entered";
  // Entering the page again. Had the pop left a current page, or had an empty one been pushed, the
  // history would now hold more than "Kurssi".
  stack.Push("Tyyppi");
  EXPECT_EQ(stack.History(), (std::vector<std::string>{"Kurssi"})) << "no current page was pushed";
  EXPECT_EQ(stack.Pop(), "Kurssi");
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_EQ(stack.Current(), "") << "an empty pop changes nothing";
}

}  // namespace
