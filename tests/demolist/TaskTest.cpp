// The task line: parsing stored lines into the four values and back into the canonical line,
// title recognition, task matching, and the binding to the four edit fields.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "demolist/Task.h"
#include "settings/Numbers.h"
#include "tests/demolist/FakeHost.h"

namespace {

const std::string kSeparator = "=" + std::string(40, '-');

// Points are read with "," or "." whatever the locale; fix the locale anyway so that no
// result depends on the machine the tests run on.
class TaskTest : public testing::Test {
 protected:
  void SetUp() override { SetNumberSeparators(".", ","); }
};

struct ParseCase {
  std::string line;
  std::string fileName;
  std::string task;
  double points;
  std::string comment;
  std::string canonical;  // "" when the line is canonical already
};

const ParseCase kParseCases[] = {
    {"t1/teht1.txt = [T1:2] - toimii", "t1/teht1.txt", "1", 2, "toimii", ""},
    {"a\\b.html=[T 2 : 1,5 ]-  hyvä", "a/b.html", "2", 1.5, "hyvä", "a/b.html = [T2:1.5] - hyvä"},
    {"kuva.gif", "kuva.gif", "", 0, "", "kuva.gif ="},
    {"=", "", "", 0, "", ""},
    {kSeparator, "", "", 0, std::string(40, '-'), ""},
    {"= Demo 5", "", "", 0, "Demo 5", ""},
    {"x.txt = [T3:2] --huom", "x.txt", "3", 2, "-huom", ""},
    {"x.txt = [T3]", "x.txt", "3", 0, "", "x.txt = [T3:0] -"},
    {"b.txt=[T2 ]", "b.txt", "2", 0, "", "b.txt = [T2:0] -"},
    {"x.txt = [t3:2] ok", "x.txt", "", 0, "[t3:2] ok", ""},
    {"= [T4:abc] -", "", "4", 0, "", "= [T4:0] -"},
    {"a = b = c", "a", "", 0, "b = c", ""},
    {"x = [T 1 0 : 2 ]", "x", "10", 2, "", "x = [T10:2] -"},
    // Points claimed without a task number keep their task part, and so stay in the sum.
    {"x = [T:2] - c", "x", "", 2, "c", ""},
    {"x = [T : -0.5 ]c", "x", "", -0.5, "c", "x = [T:-0.5] - c"},
    {"x = [T:0] - c", "x", "", 0, "c", "x = c"},
    // A comment that begins like a task part keeps an empty one in front of it.
    {"= [T:2] [T1:3] c", "", "", 2, "[T1:3] c", "= [T:2] - [T1:3] c"},
    {"= [T:0] [T1:3] c", "", "", 0, "[T1:3] c", "= [T:0] - [T1:3] c"},
    // A missing "]" makes the rest of the line the task part.
    {"x = [T5:3 no bracket", "x", "5", 0, "", "x = [T5:0] -"},
    {"  spaced.txt   =   free text  ", "spaced.txt", "", 0, "free text", "spaced.txt = free text"},
    {"x = [T2:-1.25] -", "x", "2", -1.25, "", ""},
    {"", "", "", 0, "", "="},
};

TEST_F(TaskTest, ParsesStoredLinesIntoFourValuesAndFormatsThemCanonically) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE("line: \"" + c.line + "\"");
    TTask task;
    task.SetLine(c.line);
    EXPECT_EQ(task.FileName(), c.fileName);
    EXPECT_EQ(task.Task(), c.task);
    EXPECT_DOUBLE_EQ(task.Points(), c.points);
    EXPECT_EQ(task.Comment(), c.comment);
    EXPECT_EQ(task.Line(), c.canonical.empty() ? c.line : c.canonical);
  }
}

// The canonical line reads back with the values it was made from.
TEST_F(TaskTest, CanonicalLinesReadBackWithTheirValues) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE("line: \"" + c.line + "\"");
    TTask task;
    task.SetLine(c.line);
    TTask again;
    again.SetLine(task.Line());
    EXPECT_EQ(again.FileName(), task.FileName());
    EXPECT_EQ(again.Task(), task.Task());
    EXPECT_DOUBLE_EQ(again.Points(), task.Points());
    EXPECT_EQ(again.Comment(), task.Comment());
  }
}

// An unbound task parses the text afresh even when it equals its own canonical line: values
// set one by one may read back otherwise ("2 a" has no blank once read).
TEST_F(TaskTest, UnboundTaskParsesEveryLineAfresh) {
  TTask scanner;
  scanner.SetFileName("x.txt");
  scanner.SetTask("2 a");
  ASSERT_EQ(scanner.Line(), "x.txt = [T2 a:0] -");
  scanner.SetLine("x.txt = [T2 a:0] -");
  EXPECT_EQ(scanner.Task(), "2a");
  EXPECT_EQ(scanner.Line(), "x.txt = [T2a:0] -");
}

// Loading the canonical form of a line gives that line again: a list saved a moment ago reads
// back unmodified. Random lines are built from the pieces the parser looks at; the fixtures are
// lines that once came out of a second load in another form.
TEST_F(TaskTest, TheCanonicalFormOfAnyLineReadsBackAsItself) {
  const std::vector<std::string> types = {"HT", "Demo", "P\u00e4\u00e4te"};
  const auto expectStable = [&](const std::string& line) {
    TTask task;
    task.SetTypeList(&types);
    task.SetLine(line);
    const std::string canonical = task.Line();
    TTask again;
    again.SetTypeList(&types);
    again.SetLine(canonical);
    EXPECT_EQ(again.Line(), canonical) << "line: \"" << line << "\"";
    EXPECT_EQ(again.FileName(), task.FileName()) << "line: \"" << line << "\"";
    EXPECT_EQ(again.Task(), task.Task()) << "line: \"" << line << "\"";
    EXPECT_EQ(again.Points(), task.Points()) << "line: \"" << line << "\"";
    EXPECT_EQ(again.Comment(), task.Comment()) << "line: \"" << line << "\"";
    EXPECT_EQ(again.TitleNumber(), task.TitleNumber()) << "line: \"" << line << "\"";
  };
  for (const char* fixture : {"b.txt=[T2 ]", "x.txt = [T3]", "= [T:0] [T1:3] c", "x = [T :]-[T1]"})
    expectStable(fixture);

  const std::vector<std::string> pieces = {"=",        " ",    "  ",    "\t",  "[T",
                                           "[t",       "[",    "]",     ":",   "-",
                                           "--",       "0",    "1",     "2",   "9",
                                           ".",        ",",    "e",     "E",   "+",
                                           "a",        "T",    "x.txt", "\\",  "/",
                                           "\xC3\xA4", "Demo", "demo",  "HT",  "P\u00e4\u00e4te",
                                           "1e308",    "inf",  "nan",   "0x1", "12345678901234567890",
                                           "\r",       "\x01"};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 14);
  for (int i = 0; i < 50000 && !HasFailure(); ++i) {
    std::string line;
    for (int n = length(random); n > 0; --n) line += pieces[piece(random)];
    expectStable(line);
  }
}

struct TitleCase {
  std::string line;
  double number;
  std::string typeAfter;  // kUnchanged when no type matched
};

const std::string kUnchanged = "(unchanged)";

TEST_F(TaskTest, RecognisesTitleLinesOfTheNumberedTypes) {
  const std::vector<std::string> types = {"HT", "Demo", "Pääte"};
  const TitleCase cases[] = {
      {"= Demo 5", 5, "Demo"},     {"= demo 3", 3, "Demo"},
      {"= Pääte 2", 2, "Pääte"},   {"= PÄÄTE 2", 0, kUnchanged},  // only a-z are folded
      {"= HT", 0, kUnchanged},  // the type without a number is never a title
      {"= HT 4", 0, kUnchanged},   {"= Demo", 0, kUnchanged},
      {"= Demo 5 b", 0, "Demo"},   {"x.txt = Demo 4", 4, "Demo"},
      {"= Demo 2,5", 2.5, "Demo"}, {"= Demo -2", -2, "Demo"},
      {"= Demo5", 0, kUnchanged},  {"a = [T1:2] - Demo 7", 7, "Demo"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE("line: \"" + c.line + "\"");
    TTask task;
    task.SetTypeList(&types);
    task.SetTitleType(kUnchanged);
    task.SetLine(c.line);
    EXPECT_DOUBLE_EQ(task.TitleNumber(), c.number);
    EXPECT_EQ(task.TitleType(), c.typeAfter);
  }
}

TEST_F(TaskTest, EveryTypeIsTriedAndTheLastMatchWins) {
  // "Demo" matches first and reads "X 3", which is no number; "Demo X" then matches too.
  const std::vector<std::string> types = {"HT", "Demo", "Demo X"};
  TTask task;
  task.SetTypeList(&types);
  task.SetLine("= Demo X 3");
  EXPECT_DOUBLE_EQ(task.TitleNumber(), 3);
  EXPECT_EQ(task.TitleType(), "Demo X");

  const std::vector<std::string> reversed = {"HT", "Demo X", "Demo"};
  task.SetTypeList(&reversed);
  EXPECT_DOUBLE_EQ(task.TitleNumber(), 0);
  EXPECT_EQ(task.TitleType(), "Demo");
}

TEST_F(TaskTest, WithoutNumberedTypesNoLineIsATitle) {
  const std::vector<std::string> one = {"Demo"};
  const std::vector<const std::vector<std::string>*> lists = {nullptr, &one};
  for (const auto* list : lists) {
    SCOPED_TRACE(list ? "one-entry list" : "no list");
    TTask task;
    task.SetTypeList(list);
    task.SetTitleType(kUnchanged);
    task.SetLine("= Demo 5");
    EXPECT_DOUBLE_EQ(task.TitleNumber(), 0);
    EXPECT_EQ(task.TitleType(), kUnchanged);
  }
}

struct MatchCase {
  std::string task;
  std::string query;
  bool matches;
};

TEST_F(TaskTest, MatchesTasksByPrefixAndNumberList) {
  const MatchCase cases[] = {
      {"1-3", "1", true},
      {"1-3", "2", true},
      {"1-3", "3", true},
      {"1-3", "4", false},
      {"1-3", "", false},
      {"", "", false},
      {"2,4", "2", true},
      {"2,4", "4", true},
      {"2,4", "3", false},
      {"a5", "A5", true},
      {"A5", "a5", true},
      {"a5", "a6", false},
      {"a5", "5", false},
      {"a5", "b5", false},
      {"1", "a1", false},
      {"ab1-2", "AB2", true},
      // A single item is compared as text, a range by value.
      {"7", "7", true},
      {"7", "07", false},
      {"1-3", "02", true},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE("task \"" + c.task + "\", query \"" + c.query + "\"");
    TTask task;
    task.SetLine("x = [T" + c.task + ":1] -");
    ASSERT_EQ(task.Task(), c.task);
    EXPECT_EQ(task.MatchesTask(c.query), c.matches);
  }
}

// A text field that logs every write it receives, in order, into a log shared by all four.
class TLoggingTextField : public TTextField {
 public:
  TLoggingTextField(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    log_.push_back(name_ + "=" + text);
    text_ = text;
    if (handler_) handler_();
  }
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }
  void Type(const std::string& text) {
    text_ = text;
    if (handler_) handler_();
  }
  // Changes the text without a change notification, as a field the user has not touched yet.
  void Preset(const std::string& text) { text_ = text; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  std::string text_;
  std::function<void()> handler_;
};

class TLoggingNumberField : public TNumberField {
 public:
  explicit TLoggingNumberField(std::vector<std::string>& log) : log_(log) {}
  double Value() const override { return value_; }
  void SetValue(double value) override {
    log_.push_back("points=" + FormatNumber(-1, value));
    value_ = value;
    if (handler_) handler_();
  }
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }
  void Preset(double value) { value_ = value; }

 private:
  std::vector<std::string>& log_;
  double value_ = 0;
  std::function<void()> handler_;
};

class TaskBindingTest : public TaskTest {
 protected:
  std::vector<std::string> log;
  TLoggingTextField file{"file", log};
  TLoggingTextField taskField{"task", log};
  TLoggingNumberField points{log};
  TLoggingTextField comment{"comment", log};
  int changes = 0;
};

TEST_F(TaskBindingTest, ParsingWritesTheBoundFieldsInOrderWithoutRaisingAChange) {
  struct Case {
    std::string name;
    bool file, task, points, comment;
    std::vector<std::string> writes;
  };
  const Case cases[] = {
      {"all four", true, true, true, true, {"file=a/b.txt", "task=1", "points=2.5", "comment=ok"}},
      {"file and comment", true, false, false, true, {"file=a/b.txt", "comment=ok"}},
      {"points only", false, false, true, false, {"points=2.5"}},
      {"none", false, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    changes = 0;
    TTask task(c.file ? &file : nullptr, c.task ? &taskField : nullptr, c.points ? &points : nullptr,
               c.comment ? &comment : nullptr);
    task.OnChange = [this](TTask&) { ++changes; };
    EXPECT_TRUE(log.empty()) << "creation writes no field";

    task.SetLine("a\\b.txt = [T1:2,5] - ok");
    EXPECT_EQ(log, c.writes);
    EXPECT_EQ(changes, 0) << "the fields' own notifications during a parse are not edits";

    log.clear();
    task.SetLine("a/b.txt = [T1:2.5] - ok");  // the current line
    EXPECT_TRUE(log.empty()) << "parsing the current line writes no field";
  }
}

TEST_F(TaskBindingTest, AChangeReadsAllFourFieldsAndRaisesOnChange) {
  TTask task(&file, &taskField, &points, &comment);
  TTask* sender = nullptr;
  task.OnChange = [&](TTask& t) {
    ++changes;
    sender = &t;
  };
  task.SetLine("old.txt = [T1:1] - old");

  // Only the comment reports a change, but every field is read; nothing is trimmed.
  file.Preset("sub\\dir\\new.txt ");
  taskField.Preset(" 2a");
  points.Preset(3.25);
  comment.Type(" new comment");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(sender, &task);
  EXPECT_EQ(task.FileName(), "sub/dir/new.txt ");
  EXPECT_EQ(task.Task(), " 2a");
  EXPECT_DOUBLE_EQ(task.Points(), 3.25);
  EXPECT_EQ(task.Comment(), " new comment");
}

TEST_F(TaskBindingTest, ChangedWhileUpdatingIsIgnored) {
  TTask task(&file, &taskField, &points, &comment);
  task.OnChange = [this](TTask&) { ++changes; };
  // The file field is written first; a handler that types into another field at that moment
  // stands for any notification that reaches Changed in the middle of the parse.
  int nested = 0;
  file.SetOnChange([&] {
    ++nested;
    task.Changed();
  });
  task.SetLine("a.txt = [T1:2] - c");
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(task.Line(), "a.txt = [T1:2] - c");
}

TEST_F(TaskBindingTest, CreationReplacesEarlierHandlersAndDestructionRemovesItsOwn) {
  TFakeTextField field;
  int earlier = 0;
  field.SetOnChange([&] { ++earlier; });
  {
    TTask task(&field);
    task.OnChange = [this](TTask&) { ++changes; };
    field.Type("x.txt");
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(task.Line(), "x.txt =");
  }
  // The field outlives the task; typing in it must not reach the destroyed task.
  EXPECT_FALSE(field.HasHandler());
  field.Type("y.txt");
  EXPECT_EQ(changes, 1);
}

}  // namespace
