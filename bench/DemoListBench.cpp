// How the demo list copes with large lists, headless: loading (read, normalise, sum) against a
// bare read-and-split loop over the same file, one keystroke in an edit field, and the text
// helpers in that path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchLists.h"
#include "demolist/DemoList.h"
#include "demolist/MemoryOptions.h"
#include "platform/FileSystem.h"
#include "settings/Strings.h"
#include "tests/demolist/FakeHost.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The floor any loader pays: read the file and cut it into a list of lines.
size_t BareReadAndSplit(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    lines.emplace_back(bytes, start, i - start);
    start = i + 1;
  }
  benchmark::DoNotOptimize(lines.data());
  return lines.size();
}

// Each iteration loads the list into a document (read, decode, normalise, sum) and runs the
// bare loop over the same file; "ratio" is the first over the second.
void BM_LoadAgainstBareLoop(benchmark::State& state) {
  TempDir dir;
  const bool canonical = state.range(1) != 0;
  const std::string folder = WriteBenchList(dir, "list", static_cast<int>(state.range(0)), canonical);
  double load = 0;
  double bare = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      TFakeHost host;
      TMemoryOptions options;
      TDemoList list(host, options);
      list.SetWorkFolder(folder);
      list.LoadList();
      benchmark::DoNotOptimize(host.total);
    }
    load += Seconds(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BareReadAndSplit(folder + "/files.txt"));
    bare += Seconds(start);
  }
  state.counters["ratio"] = load / bare;
  state.counters["us_per_row"] =
      load * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadAgainstBareLoop)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"rows", "canonical"})
    ->Unit(benchmark::kMillisecond);

void BM_TypeInField(benchmark::State& state) {
  TempDir dir;
  const std::string folder = WriteBenchList(dir, "list", static_cast<int>(state.range(0)), true);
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
}
BENCHMARK(BM_TypeInField)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);

void BM_ReplaceAllCollapse(benchmark::State& state) {
  const std::string text = std::string(static_cast<size_t>(state.range(0)), '\\') + "x";
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceAll(text, "\\\\", "\\"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceAllCollapse)->Range(1 << 6, 1 << 14)->Complexity();

}  // namespace
