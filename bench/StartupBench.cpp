// Start-up and memory, as whole processes: this program starts itself in a child mode that
// either opens the main window on a folder or shows a bare Qt main window, and times the
// process from its start to its exit right after the first painted window. The memory modes
// print the resident memory once the window is painted: the main window with a large list,
// with no list, and a bare Qt text box holding the same text. Run: build/bench/plovane_startup_bench
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlovaneForm.h"
#include "bench/BenchLists.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFile.h"
#include "settings/IniReadOrder.h"
#include "settings/kdouble.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace {

std::string g_self;

long long MonotonicNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Runs this program in a child mode; returns its standard output. seconds: from the start of
// the child to the moment it reports its first paint (the first line of its output).
std::string RunChild(const std::vector<std::string>& args, double* seconds = nullptr) {
  std::vector<std::string> argv{g_self};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const long long start = MonotonicNanoseconds();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  if (seconds) *seconds = static_cast<double>(std::atoll(text.c_str()) - start) / 1e9;
  return text;
}

void BM_StartToFirstPaint(benchmark::State& state) {
  TempDir dir;
  const int rows = static_cast<int>(state.range(0));
  std::string folder = dir.MakeFolder("empty");
  if (rows > 0) folder = WriteBenchList(dir, "list", rows, true);
  double ours = 0;
  double bare = 0;
  for (auto _ : state) {
    double seconds = 0;
    RunChild({"--child", "plovane", folder}, &seconds);
    ours += seconds;
    RunChild({"--child", "bare", ""}, &seconds);
    bare += seconds;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["plovane_ms"] = ours / n * 1e3;
  state.counters["bare_ms"] = bare / n * 1e3;
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(1000)->Arg(10000)->ArgName("rows")->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ResidentMemory(benchmark::State& state) {
  TempDir dir;
  const int rows = static_cast<int>(state.range(0));
  const std::string folder = WriteBenchList(dir, "list", rows, true);
  const std::string empty = dir.MakeFolder("empty");
  double list = 0, none = 0, text = 0, bare = 0;
  for (auto _ : state) {
    list = std::atof(RunChild({"--child", "memory-plovane", folder}).c_str());
    none = std::atof(RunChild({"--child", "memory-plovane", empty}).c_str());
    text = std::atof(RunChild({"--child", "memory-text", folder + "/files.txt"}).c_str());
    bare = std::atof(RunChild({"--child", "memory-text", ""}).c_str());
  }
  state.counters["with_list_MB"] = list / 1024;
  state.counters["no_list_MB"] = none / 1024;
  state.counters["text_box_MB"] = text / 1024;
  state.counters["ratio_to_text_box"] = list / text;
  // What the list costs us beyond what the text box alone costs for the same text.
  state.counters["added_over_text_box"] = (list - none) / (text - bare);
}
BENCHMARK(BM_ResidentMemory)->Arg(100000)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the child modes

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Shows the window and waits for its first paint; the timing modes then report the moment and
// leave at once, so tearing down is not counted.
void Painted(QWidget& window, const std::string& mode) {
  window.show();
  (void)QTest::qWaitForWindowExposed(&window);
  QCoreApplication::processEvents();
  if (mode == "bare" || mode == "plovane") {
    std::printf("%lld\n", MonotonicNanoseconds());
    std::fflush(stdout);
    std::_Exit(0);
  }
}

int Child(const std::string& mode, const std::string& arg, int argc, char** argv) {
  QApplication app(argc, argv);
  if (mode == "bare") {
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    Painted(window, mode);
    return 0;
  }
  if (mode == "memory-text") {
    QMainWindow window;
    auto* box = new QPlainTextEdit;
    std::string bytes;
    if (!arg.empty()) ReadWholeFile(arg, bytes);
    box->setPlainText(QString::fromStdString(bytes));
    window.setCentralWidget(box);
    Painted(window, mode);
    std::printf("%ld\n", ResidentKilobytes());
    return 0;
  }
  DefineProgramReadOrders(*GlobalReadOrder);
  SetNumberSeparators(".", ",");
  TFormPlovane form;
  form.Options().CheckShowWizard()->setChecked(false);
  form.Start({arg});
  Painted(form, mode);
  if (mode == "memory-plovane") std::printf("%ld\n", ResidentKilobytes());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
    int qtArgc = 1;
    return Child(argv[2], argv[3], qtArgc, argv);
  }
  // The children keep their settings in a folder of the benchmark's own, gone when it ends.
  RelocateTestEnvironment();
  g_self = ProgramFile();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
