// How the demo list copes with large lists: loading (read, normalise, sum), one keystroke in
// an edit field (rewrite the current line and sum again), and the text helpers in that path.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "demolist/DemoList.h"
#include "demolist/MemoryOptions.h"
#include "settings/kstring.h"
#include "tests/demolist/FakeHost.h"

namespace fs = std::filesystem;

namespace {

// A folder holding files.txt with rows lines, half of them not in canonical form.
std::string MakeList(int rows) {
  const fs::path folder = fs::temp_directory_path() / ("plovane-bench-" + std::to_string(rows));
  fs::create_directories(folder);
  std::ofstream out(folder / "files.txt", std::ios::binary | std::ios::trunc);
  out << "=----------------------------------------\r\n= Demo "
         "3\r\n=----------------------------------------\r\n";
  for (int i = 0; i < rows; ++i) {
    if (i % 2)
      out << "t" << i << "/answer.txt = [T" << i % 9 + 1 << ":1.5] - works\r\n";
    else
      out << "t" << i << "\\answer.txt=[T " << i % 9 + 1 << " : 2,5 ]-  ok\r\n";
  }
  return folder.string();
}

void BM_LoadList(benchmark::State& state) {
  const std::string folder = MakeList(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TFakeHost host;
    TMemoryOptions options;
    TDemoList list(host, options);
    list.SetWorkFolder(folder);
    list.LoadList();
    benchmark::DoNotOptimize(host.total);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadList)->Range(1 << 8, 1 << 15)->Complexity();

void BM_TypeInField(benchmark::State& state) {
  const std::string folder = MakeList(static_cast<int>(state.range(0)));
  TFakeHost host;
  TMemoryOptions options;
  TFakeTextField file, task, comment;
  TFakeNumberField points;
  TDemoList list(host, options, {&file, &task, &points, &comment});
  list.SetWorkFolder(folder);
  list.LoadList();
  list.SelectLine(5);
  int n = 0;
  for (auto _ : state) comment.Type("typed " + std::to_string(++n));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypeInField)->Range(1 << 8, 1 << 15)->Complexity();

void BM_ReplaceAllCollapse(benchmark::State& state) {
  const std::string text = std::string(static_cast<size_t>(state.range(0)), '\\') + "x";
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceAll(text, "\\\\", "\\"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceAllCollapse)->Range(1 << 6, 1 << 14)->Complexity();

}  // namespace
