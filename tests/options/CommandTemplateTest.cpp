// The headless parts of the options: template expansion, the meeting text, the transfer
// command choice, the environment's user name, the course list and the wizard's history.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "options/CommaText.h"
#include "options/CommandTemplate.h"
#include "options/WizardStack.h"
#include "tests/support/EnvGuard.h"

namespace {

// The baseline that each case copies and then changes. demoNr is the number as text and demoNumber
// the number itself; they are separate fields, so a case can set "03,0" in one and keep 3 in the
// other.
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

// The expected texts hold only if the placeholders are replaced one after another in a fixed
// order, each pass over the result of the passes before. A course of "x%USER%y%MODE%" ends as
// "xannayf" because USER and MODE come after COURSE, while a mode of "%COURSE%" stays, as the
// course's pass is over by then. Within its own pass a value is not searched again, so a user
// holding "%USER%" cannot loop.
TEST(CommandTemplateTest, ExpandMacros) {
  struct Case {
    const char* name;
    const char* text;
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
    // Fresh values for each case, so that no change reaches the next one.
    TMacroValues v = Values();
    c.change(v);
    EXPECT_EQ(ExpandMacros(c.text, v), c.expected);
  }
}

// A to Z become small, a small ä becomes a, and each blank becomes one underscore without merging:
// "a b  c" gives "a_b__c". A capital Ä is left alone, hence "pÄÄte_1".
TEST(CommandTemplateTest, MakeDemoText) {
  const std::pair<const char*, const char*> cases[] = {
      {"Demo3", "demo3"}, {"Pääte12", "paate12"}, {"PÄÄTE 1", "pÄÄte_1"}, {"a b  c", "a_b__c"}, {"", ""}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(MakeDemoText(text), expected) << text;
}

// The answers are those of a byte-wise test for mode >= twelve blanks. Eleven blanks are a shorter
// prefix and so less; eleven blanks and a tab are less too, as a tab sorts before a blank; "f" is
// greater at its first byte.
TEST(CommandTemplateTest, UsesFtpCommand) {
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
  // Copied, because getpwuid hands out storage that a later call may overwrite.
  const std::string login = entry->pw_name;
  struct Case {
    // nullopt is a variable that is not set; the "" case shows that an empty one is passed over in
    // the same way.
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
    EnvGuard username("USERNAME", c.username);
    EnvGuard user("USER", c.user);
    EXPECT_EQ(EnvironmentUserName(), c.expected);
    TMacroValues v = Values();
    // An empty user makes the expansion fall back on the environment. The brackets would show an
    // empty result as "[]".
    v.user = "";
    EXPECT_EQ(ExpandMacros("[%USER%]", v), "[" + c.expected + "]") << "an empty user field";
  }
}

// Blanks and commas both separate, and blanks around a comma add no entry. Commas alone do add
// empty ones: ",,a" has three entries and "ohj," two, but an empty text has none. Quotes keep
// blanks together, and a doubled quote inside them stands for one.
TEST(CommandTemplateTest, SplitCommaText) {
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

// The current page is kept apart from the history: Push moves a current page that is not empty
// into the history, and Pop returns the history's last page and leaves no current one.
TEST(CommandTemplateTest, WizardStackKeepsThePathTaken) {
  TWizardStack stack;
  EXPECT_EQ(stack.Pop(), "") << "empty history";
  for (const char* page : {"Kurssi", "Tyyppi", "Demo"}) stack.Push(page);
  EXPECT_EQ(stack.Current(), "Demo");
  EXPECT_EQ(stack.History(), (std::vector<std::string>{"Kurssi", "Tyyppi"}));
  EXPECT_EQ(stack.Pop(), "Tyyppi");
  EXPECT_EQ(stack.Current(), "") << "the page popped to pushes itself when it is entered";
  stack.Push("Tyyppi");
  // Had the empty current page been pushed, the next Pop would give "" instead of "Kurssi".
  EXPECT_EQ(stack.History(), (std::vector<std::string>{"Kurssi"})) << "no current page was pushed";
  EXPECT_EQ(stack.Pop(), "Kurssi");
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_EQ(stack.Current(), "") << "an empty pop changes nothing";
}

}  // namespace
