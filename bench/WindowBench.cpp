// The main window on large lists, offscreen: opening a list that needs rewriting and the same
// list already canonical, one keystroke in the task field and in the list box, each with the
// repaint it causes, and the look at the listed files. Run: build/bench/plovane_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/MainForm.h"
#include "app/MissingFiles.h"
#include "bench/BenchLists.h"
#include "platform/Locale.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/support/TestEnvironment.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A window on the folder's list, shown and painted, as the program starts it: shown, then the
// list opens.
std::unique_ptr<TFormPlovane> OpenWindow(const std::string& folder) {
  auto form = std::make_unique<TFormPlovane>();
  form->Options().CheckShowWizard()->setChecked(false);
  form->show();
  form->Start({folder});
  (void)QTest::qWaitForWindowExposed(form.get());
  QCoreApplication::processEvents();
  return form;
}

// Each iteration opens the rewriting list and the canonical one; the counters give both, their
// ratio and the cost per row of each.
void BM_OpenInWindow(benchmark::State& state) {
  TempDir dir;
  const int rows = static_cast<int>(state.range(0));
  const std::string rewrite = WriteBenchList(dir, "rewrite", rows, false);
  const std::string canonical = WriteBenchList(dir, "canonical", rows, true);
  double rewriteSeconds = 0;
  double canonicalSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    OpenWindow(rewrite).reset();
    rewriteSeconds += Seconds(start);
    start = std::chrono::steady_clock::now();
    OpenWindow(canonical).reset();
    canonicalSeconds += Seconds(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rewrite_ms"] = rewriteSeconds / n * 1e3;
  state.counters["canonical_ms"] = canonicalSeconds / n * 1e3;
  state.counters["ratio"] = rewriteSeconds / canonicalSeconds;
  state.counters["rewrite_us_per_row"] = rewriteSeconds / n * 1e6 / rows;
  state.counters["canonical_us_per_row"] = canonicalSeconds / n * 1e6 / rows;
}
BENCHMARK(BM_OpenInWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("rows")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInWindow)->Arg(100000)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);

// One key typed into the task field of line 5 (a digit, then its deletion, in turn).
void BM_KeystrokeInTaskField(benchmark::State& state) {
  TempDir dir;
  auto form = OpenWindow(WriteBenchList(dir, "list", static_cast<int>(state.range(0)), true));
  form->DemoList().SelectLine(5);
  QLineEdit* task = form->EditTaskNumber();
  task->setFocus();
  task->end(false);
  bool type = true;
  for (auto _ : state) {
    QTest::keyClick(task, type ? Qt::Key_7 : Qt::Key_Backspace);
    QCoreApplication::processEvents();
    type = !type;
  }
}
BENCHMARK(BM_KeystrokeInTaskField)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("rows")
    ->Unit(benchmark::kMicrosecond);

// One key typed into the list box at the end of line 5 (a letter, then its deletion, in turn).
void BM_KeystrokeInListBox(benchmark::State& state) {
  TempDir dir;
  auto form = OpenWindow(WriteBenchList(dir, "list", static_cast<int>(state.range(0)), true));
  QPlainTextEdit* memo = form->MemoFilesTxt();
  memo->setFocus();
  QTextCursor cursor(memo->document()->findBlockByNumber(5));
  cursor.movePosition(QTextCursor::EndOfBlock);
  memo->setTextCursor(cursor);
  bool type = true;
  for (auto _ : state) {
    QTest::keyClick(memo, type ? Qt::Key_X : Qt::Key_Backspace);
    QCoreApplication::processEvents();
    type = !type;
  }
}
BENCHMARK(BM_KeystrokeInListBox)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("rows")
    ->Unit(benchmark::kMicrosecond);

// The look at the listed files (none of which exists here): at every one, as at the start,
// and after one line was typed in, as after a pause in typing.
void BM_MissingFiles(benchmark::State& state) {
  TempDir dir;
  const int rows = static_cast<int>(state.range(0));
  std::vector<std::string> lines = SplitListLines(BenchListText(rows, true));
  const std::vector<std::string>& types = MeetingTypeEntries();
  TMissingFiles missing;
  double full = 0;
  double edited = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    missing.Check(lines, dir.Path(), types);
    full += Seconds(start);
    lines[5] += "x";
    start = std::chrono::steady_clock::now();
    missing.CheckEdited(lines, dir.Path(), types);
    edited += Seconds(start);
    lines[5].pop_back();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["every_file_ms"] = full / n * 1e3;
  state.counters["after_an_edit_ms"] = edited / n * 1e3;
}
BENCHMARK(BM_MissingFiles)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("rows")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The benchmark keeps its settings in a folder of its own, gone when it ends.
  RelocateTestEnvironment();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  DefineProgramReadOrders(*GlobalReadOrder);
  SetNumberSeparators(".", ",");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
