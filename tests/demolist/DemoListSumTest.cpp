// The sum kept line by line against a fresh sum over every line, through random edits of every
// kind the document takes: the user's view edits, field edits, inserts and deletes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "demolist/DemoList.h"
#include "demolist/MemoryOptions.h"
#include "settings/ExactSum.h"
#include "settings/Numbers.h"
#include "tests/demolist/FakeHost.h"
#include "tests/support/TempDir.h"

namespace {

// The total and the first title number as a fresh pass over the lines finds them; the total is
// the exact sum rounded once, as the document keeps it.
struct TFresh {
  double total = 0;
  double title = 0;
};
TFresh FreshSum(const std::vector<std::string>& lines, const std::vector<std::string>& types) {
  TTask scanner;
  scanner.SetTypeList(&types);
  TFresh fresh;
  TExactSum sum;
  for (const std::string& line : lines) {
    scanner.SetLine(line);
    sum.Add(scanner.Points());
    if (fresh.title == 0) fresh.title = scanner.TitleNumber();
  }
  fresh.total = sum.Total();
  return fresh;
}

std::string RandomLine(std::mt19937& random) {
  static const char* const kLines[] = {
      TDemoList::kSeparatorLine,
      "= Demo 3",
      "= HT",
      "= Pääte 2",
      "=",
      "a.txt = [T1:2] - ok",
      "b/c.txt = [T2:0.1] -",
      "d.txt=[T 3 : 1,5 ]- x",
      "e.txt = [T4:1e-3]",
      "f.txt = [T5:-0.7] - minus",
      "g.txt = [T:2] - c",
      "h.txt = [T6:abc]",
      "i.txt = Demo 4",
      "j.txt = [T7:123456.789] -",
      "plain text",
  };
  std::string line = kLines[random() % std::size(kLines)];
  if (random() % 3 == 0) line += std::to_string(random() % 10);
  return line;
}

TEST(DemoListSumTest, TheKeptSumEqualsAFreshSumThroughRandomEdits) {
  SetNumberSeparators(".", ",");
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TFakeHost host;
    TMemoryOptions options;
    options.SetShowWizard(false);
    TFakeTextField file, task, comment;
    TFakeNumberField points;
    TDemoList list(host, options, {&file, &task, &points, &comment});
    list.SetWorkFolder("/nonexistent-folder");
    list.NewList();
    for (int step = 0; step < 300; ++step) {
      const int count = static_cast<int>(list.Lines().size());
      const int at = count ? static_cast<int>(random() % static_cast<unsigned>(count + 1)) : 0;
      switch (random() % 6) {
        case 0: {  // the user replaces some lines of the view by others
          const int removed = count - at ? static_cast<int>(random() % 3) : 0;
          std::vector<std::string> added(random() % 3);
          for (std::string& line : added) line = RandomLine(random);
          std::vector<std::string> view = host.view;
          view.erase(view.begin() + at, view.begin() + std::min(at + removed, count));
          view.insert(view.begin() + at, added.begin(), added.end());
          host.view = view;
          list.ViewEditedLines(at, removed, added);
          break;
        }
        case 1:
          list.SelectLine(at);
          points.Type(static_cast<double>(random() % 70) / 10 + 1.0 / 3);
          break;
        case 2:
          list.SelectLine(at);
          task.Type(random() % 4 ? std::to_string(random() % 9) : "");
          break;
        case 3:
          list.SelectLine(at);
          list.InsertTitle();
          break;
        case 4:
          list.SelectLine(at);
          list.DeleteLine();
          break;
        default:
          list.AddRow();
          break;
      }
      ASSERT_EQ(host.view, list.Lines()) << "step " << step;
      const TFresh fresh = FreshSum(list.Lines(), options.MeetingTypes());
      ASSERT_EQ(list.Total(), fresh.total) << "step " << step;
      if (fresh.title > 0) {
        ASSERT_EQ(options.GetDemoNr(), fresh.title) << "step " << step;
      }
    }
  }
}

TEST(DemoListSumTest, ALoadedListSumsAsItsLinesReadOnceRewritten) {
  SetNumberSeparators(".", ",");
  TempDir dir;
  const std::vector<std::string> odd = {
      "a\\b.html=[T 2 : 1,5 ]-  hyvä",
      "x.txt = [T3]",
      "= [T4:abc] -",
      "x = [T 1 0 : 2 ]",
      "g = [T:2] - c",
      "= [T:0] - [T5:3] c",
      "= [T:] [T1:3] c",
      "p = [T1:0.30000000000000004]",
      "q = [T2:1e-320]",
      "= Demo 4 ",
      "r.txt=[T3:2]--huom",
      "s.txt = [t3:2] ok",
      "plain",
      "= [T1:123456789012345678]",
  };
  // Whole numbers on both sides of 10^15, where 15 digits stop giving them back, in a list of
  // their own so that the sum is small enough to tell each one.
  const std::vector<std::string> whole = {"w = [T1: 999999999999999 ]", "w = [T1: 1000000000000001 ]",
                                          "w = [T1: -3 ]", "w = [T1: -1000000000000003 ]"};
  for (const std::vector<std::string>* kinds : {&odd, &whole}) {
    SCOPED_TRACE(kinds == &odd ? "odd lines" : "whole numbers");
    std::mt19937 random(3);
    std::string text;
    for (int i = 0; i < 400; ++i) text += (*kinds)[random() % kinds->size()] + "\r\n";
    dir.Write("files.txt", text);
    TFakeHost host;
    TMemoryOptions options;
    TDemoList list(host, options);
    list.SetWorkFolder(dir.Path());
    list.LoadList();
    EXPECT_EQ(list.Total(), FreshSum(list.Lines(), options.MeetingTypes()).total);
  }
}

}  // namespace
