// Tests of the macro variable list: definitions and their change events, and the expansion
// of letter strings and templates with the settings the store gives the list, cycles included.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/Macros.h"
#include "tests/settings/MacroFuzzCases.h"
#include "tests/support/TempDir.h"

namespace {

using TVars = std::vector<std::pair<std::string, std::string>>;

// A list set up as the settings store sets up its own.
struct TStoreList : TkMacroVarList {
  explicit TStoreList(const TVars& vars) {
    ShortPieceLen = 6;
    MinNameLen = 1;
    Separators = ";";
    for (const auto& [name, value] : vars) SetVar(name, value);
  }
};

TEST(MacrosTest, ExpandsLetterStringsAndTemplates) {
  struct TCase {
    std::string what;
    std::vector<std::pair<std::string, std::string>> vars;
    std::string text, expected;
  } const cases[] = {
      {"empty text", {{"a", "b"}}, "", ""},
      {"long name alone", {{"%SUBKEY%", "ohj"}}, "%SUBKEY%", "ohj"},
      {"short piece read as letters", {{"%X%", "y"}}, "%X%", "%X%"},
      {"name inside a long piece", {{"%X%", "y"}}, "ab%X%cd", "abycd"},
      {"letters of a short file name", {{"i", "Q"}}, "a.ini", "a.QnQ"},
      {"empty piece vanishes", {}, "a;;b", "a;b"},
      {"separator at the end adds nothing", {}, "a;", "a"},
      {"letter not replaced in a long piece", {{"a", "X"}}, "aaaaaa", "aaaaaa"},
      {"first name in list order wins", {{"%A", "1"}, {"%AB%", "2"}}, "x%AB%y", "x1B%y"},
      {"unknown name stays", {}, "%NOPE%", "%NOPE%"},
      {"value with separators splits", {{"X", "ab;%Y%...;"}, {"%Y%", "yy"}}, "X", "ab;yy..."},
      {"letters into templates into paths",
       {{"U", "uI"},
        {"u", "%HKCU%;"},
        {"I", "%DIR%\\p.ini;"},
        {"%HKCU%", "HK\\%CO%"},
        {"%CO%", "ruvio"},
        {"%DIR%", "/opt/x/"}},
       "U",
       "HK\\ruvio;/opt/x/\\p.ini"},
      {"value inserted in a scan is expanded in the next one",
       {{"%A%", "%B%x"}, {"%B%", "b"}},
       "%A%....",
       "bx...."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStoreList list(c.vars);
    EXPECT_EQ(list.ExpandText(c.text), c.expected);
  }
}

// A variable that leads back to itself stops at the text where the cycle closes; growth
// without a repeat stops at the work budget. Either way the expansion returns.
TEST(MacrosTest, CyclesEnd) {
  struct TCase {
    std::string what;
    std::vector<std::pair<std::string, std::string>> vars;
    std::string text, expected;
  } const cases[] = {
      {"two letters naming each other", {{"X", "Y"}, {"Y", "X"}}, "X", "X"},
      {"letter that grows until the piece is long", {{"X", "X1"}}, "X", "X11111"},
      {"template naming itself", {{"%A%", "%A%"}}, "ab%A%cd", "ab%A%cd"},
      {"two templates naming each other", {{"%A%", "x%B%"}, {"%B%", "%A%y"}}, "%A%....", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStoreList list(c.vars);
    const std::string result = list.ExpandText(c.text);
    if (!c.expected.empty()) {
      EXPECT_EQ(result, c.expected);
    }
    EXPECT_LT(result.size(), 4u << 20);
  }
  // Doubling at every step: only the budget stops it.
  TStoreList doubling(TVars{{"%AA%", "%AA%%AA%"}, {"%B%", "%B%;%B%"}});
  EXPECT_FALSE(doubling.ExpandText("xx%AA%xx").empty());
  EXPECT_FALSE(doubling.ExpandText("xx%B%xxx").empty());
}

// The work of an expansion follows what it reads and gives: texts found by fuzzing that grow,
// shrink or go round without an end stop early, and a long template is expanded whole, each
// pass reading it once.
TEST(MacrosTest, WorkFollowsTheTextAndTheResult) {
  const auto withinBound = [](const TkMacroVarList& list, size_t read, const std::string& result) {
    return list.LastWork() <= 32 * 1024 + 128 * (read + result.size());
  };
  for (size_t i = 0; i < MacroFuzzCases().size(); ++i) {
    const TMacroFuzzCase& c = MacroFuzzCases()[i];
    SCOPED_TRACE("fuzzed text " + std::to_string(i) + ": " + c.text);
    TStoreList list(c.vars);
    size_t read = c.text.size();
    for (const auto& [name, value] : c.vars) read += name.size() + value.size();
    const std::string result = list.ExpandText(c.text);
    EXPECT_TRUE(withinBound(list, read, result)) << list.LastWork() << " for " << result.size() << " bytes";
    EXPECT_EQ(list.ExpandText(c.text), result);
  }
  // A long template, with and without names in it.
  std::string plain, names, expected;
  for (int i = 0; i < 20000; ++i) {
    plain += "x\\y/z.ini ";
    names += "x%A%y%BB%z ";
    expected += "x1y1z ";
  }
  TStoreList list(TVars{{"%A%", "1"}, {"%BB%", "%A%"}});
  // Compared whole, as a failure would show a megabyte.
  EXPECT_TRUE(list.ExpandText(plain) == plain);
  EXPECT_TRUE(withinBound(list, plain.size(), plain)) << list.LastWork();
  EXPECT_TRUE(list.ExpandText(names) == expected);
  EXPECT_TRUE(withinBound(list, names.size(), expected)) << list.LastWork();
}

// A whole value goes in as it stands: not cut at its separators, not read letter by letter,
// not scanned for names, and not expanded again; the text around it is.
TEST(MacrosTest, WholeValuesStayWhole) {
  struct TCase {
    std::string what;
    std::string value;  // of the whole variable %W% (and of the letter w)
    std::string text, expected;
    size_t pieces;
  } const cases[] = {
      {"separators inside", "a;b;;c", "xx%W%xx;xx%N%xx", "xxa;b;;cxx;xxnxx", 2},
      {"a name inside", "/x/%N%/", "%W%\\y.ini", "/x/%N%/\\y.ini", 1},
      {"letters inside", "Nn", "w", "Nn", 1},
      {"a letter value that makes a long piece", "N", "%W%.....", "N.....", 1},
      {"a name spanning its end", "%", "%W%N%....", "%N%....", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStoreList list(TVars{{"%N%", "n"}, {"N", "letter"}});
    list.AddVar(std::make_unique<TkWholeMacroVar>("%W%", c.value));
    list.AddVar(std::make_unique<TkWholeMacroVar>("w", c.value));
    EXPECT_EQ(list.ExpandText(c.text), c.expected);
    EXPECT_EQ(list.ExpandPieces(c.text).size(), c.pieces);
  }
  // Setting a whole variable keeps it whole.
  TStoreList list(TVars{});
  list.AddVar(std::make_unique<TkWholeMacroVar>("%W%", ""));
  list.SetVar("%W%", "a;b");
  EXPECT_EQ(list.ExpandPieces("xx%W%xx").size(), 1u);
}

// A variable whose value is itself the expansion of a text through the same list.
class TExpandingVar : public TkBaseMacroVar {
 public:
  TExpandingVar(TkMacroVarList& list, const std::string& name, std::string text)
      : list_(list), text_(std::move(text)) {
    SetName(name);
  }
  std::string GetValue() const override { return list_.ExpandText(text_); }

 private:
  TkMacroVarList& list_;
  std::string text_;
};

// Expansion is re-entrant: a value may be computed by expanding another text through the same
// list, also from inside a cycle, and a value that expands itself still ends.
TEST(MacrosTest, AValueMayExpandThroughTheSameList) {
  struct TCase {
    std::string what;
    TVars vars;
    std::vector<std::pair<std::string, std::string>> computed;  // name, text it expands
    std::string text, expected;
  } const cases[] = {
      {"a letter computed from a template", {{"%D%", "dir"}}, {{"c", "xx%D%xx"}}, "ac", "axxdirxx"},
      {"a name computed from letters", {{"a", "A;B"}}, {{"%N%", "a"}}, "x%N%yyy", "xA;Byyy"},
      {"inside a cycle", {{"X", "Y"}, {"Y", "Xc"}}, {{"c", "X"}}, "X", ""},
      {"a value that expands itself", {}, {{"%SELF%", "ab%SELF%cd"}}, "ab%SELF%cd", ""},
      {"two values expanding each other", {}, {{"%A%", "..%B%.."}, {"%B%", "..%A%.."}}, "..%A%..", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStoreList list(c.vars);
    for (const auto& [name, text] : c.computed)
      list.AddVar(std::make_unique<TExpandingVar>(list, name, text));
    const std::string result = list.ExpandText(c.text);
    if (!c.expected.empty()) {
      EXPECT_EQ(result, c.expected);
    }
    // The list is still whole afterwards.
    EXPECT_EQ(list.ExpandText("xx%NOPE%xx"), "xx%NOPE%xx");
    EXPECT_EQ(list.ExpandText(c.text), result);
  }
}

TEST(MacrosTest, ChangeEventsFireOnlyForNewOrChangedValues) {
  TkMacroVarList list;
  list.UndefinedValue = "?";
  std::vector<int> events;
  list.OnChange = [&](TkMacroVarList&, int index) { events.push_back(index); };

  list.SetVar("a", "");                                       // new, even empty: event 0
  list.SetVar("b", "1");                                      // new: event 1
  list.SetVar("b", "1");                                      // same value: none
  list.SetVar("a", "x");                                      // changed: event 0
  list.SetValueAt(1, "2");                                    // no event
  list.SetValueAt(7, "2");                                    // outside: nothing
  list.AddVar(std::make_unique<TkStringMacroVar>("b", "2"));  // same value as now: none
  list.AddVar(std::make_unique<TkStringMacroVar>("b", "3"));  // changed: event 1
  list.AddVar(std::make_unique<TkStringMacroVar>("c", "?"));  // equals UndefinedValue: none
  list.AddVar(nullptr);
  list.RemoveVar("a");  // no event
  list.RemoveVar("zz");

  EXPECT_EQ(events, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetVar("b"), "3");
  EXPECT_EQ(list.GetVar("a"), "?");
  EXPECT_EQ(list.GetVar("B"), "?");  // names are case-sensitive
  EXPECT_EQ(list.GetValueAt(-1), "?");
  EXPECT_EQ(list.GetValueAt(2), "?");
  EXPECT_EQ(list.IndexOfVar("c"), 1);
}

TEST(MacrosTest, LoadFromIniDropsOnlyAnOpeningQuote) {
  TempDir dir;
  const std::string file =
      dir.Write("vars.ini", "[Other]\nX=no\n[Vars]\n\"%Q%=1\n'R'=2\nplain=3\nplain=4\n; comment\n");
  TkMacroVarList list;
  list.LoadFromIni(file, "vars");
  EXPECT_EQ(list.GetVar("%Q%"), "1");
  EXPECT_EQ(list.GetVar("R'"), "2");
  EXPECT_EQ(list.GetVar("plain"), "4");  // entries apply in file order
  EXPECT_EQ(list.IndexOfVar("X"), -1);

  list.LoadFromIni(dir / "missing.ini", "Vars");
  list.LoadFromIni(file, "NoSuchSection");
  EXPECT_EQ(list.Count(), 3);
}

TEST(MacrosTest, ExpandStringsExpandsEveryLine) {
  TStoreList list(TVars{{"%A%", "1"}});
  std::vector<std::string> lines = {"xx%A%xx", "", "%A%"};
  list.ExpandStrings(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"xx1xx", "", "%A%"}));
}

}  // namespace
