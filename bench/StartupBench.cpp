// Start-up and memory, as whole processes: this program starts itself in a child mode that
// either opens the main window on a folder or shows a bare Qt main window, and times the
// process from its start to the end of the window's first paint (the main window's; the file
// view, which follows it, is timed as well). Each figure is the median of the rounds. The memory modes
// print the resident memory once the window is painted: the main window with a large list,
// with no list, and a bare Qt text box holding the same text. Run: build/bench/plovane_startup_bench
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppStyle.h"
#include "app/MainForm.h"
#include "bench/BenchLists.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFile.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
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
// the child to each moment it reports (a line of its output each: the first paint, then that
// of the file view).
std::string RunChild(const std::vector<std::string>& args, std::vector<double>* seconds = nullptr) {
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
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  if (seconds) {
    seconds->clear();
    std::istringstream lines(text);
    for (long long moment = 0; lines >> moment;)
      seconds->push_back(static_cast<double>(moment - start) / 1e9);
  }
  return text;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void BM_StartToFirstPaint(benchmark::State& state) {
  TempDir dir;
  const int rows = static_cast<int>(state.range(0));
  std::string folder = dir.MakeFolder("empty");
  if (rows > 0) folder = WriteBenchList(dir, "list", rows, true);
  // Each round starts the bare window before and after the others and takes each of them
  // against the mean of those two, so that a machine that slows down for a while shifts all
  // of a round alike; the ratios are the medians of the rounds'.
  std::vector<double> ours, view, bare, text, plain;
  std::vector<double> ratio, viewRatio, textRatio, plainRatio;
  const auto first = [](const std::vector<std::string>& args) {
    std::vector<double> seconds;
    RunChild(args, &seconds);
    return seconds;
  };
  for (auto _ : state) {
    const double bareBefore = first({"--child", "bare", ""}).at(0);
    const std::vector<double> window = first({"--child", "plovane", folder});
    ours.push_back(window.at(0));
    view.push_back(window.size() < 2 ? window.at(0) : window[1]);
    if (rows > 0) {
      text.push_back(first({"--child", "bare-text", folder + "/files.txt"}).at(0));
      plain.push_back(first({"--child", "bare-window", folder + "/files.txt"}).at(0));
    }
    const double bareAfter = first({"--child", "bare", ""}).at(0);
    const double base = (bareBefore + bareAfter) / 2;
    bare.push_back(base);
    ratio.push_back(ours.back() / base);
    viewRatio.push_back(view.back() / base);
    if (rows > 0) {
      textRatio.push_back(text.back() / base);
      plainRatio.push_back(plain.back() / base);
    }
  }
  state.counters["plovane_ms"] = Median(ours) * 1e3;
  state.counters["bare_ms"] = Median(bare) * 1e3;
  state.counters["ratio"] = Median(ratio);
  state.counters["file_view_painted_ms"] = Median(view) * 1e3;
  state.counters["file_view_painted_ratio"] = Median(viewRatio);
  if (rows > 0) {
    // What a bare Qt text box showing the same list costs: the least any window with it can.
    state.counters["bare_text_box_ms"] = Median(text) * 1e3;
    state.counters["text_box_ratio"] = Median(textRatio);
    // The same controls as the main window's, in plain Qt, with the list's text.
    state.counters["plain_window_ms"] = Median(plain) * 1e3;
    state.counters["plain_window_ratio"] = Median(plainRatio);
  }
}
BENCHMARK(BM_StartToFirstPaint)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("rows")
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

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

// Notes the moment a widget's first paint is over. The window paints itself first and its
// controls after it, in the same event, and puts the picture on the screen before that event
// returns; an event posted when the paint begins is the first to come after it, ahead of
// anything the paint itself queues (such as the main window's file view).
class TFirstPaint : public QObject {
 public:
  bool Painted(QWidget* widget) {
    if (widget && !watched_) {
      watched_ = true;
      widget->installEventFilter(this);
    }
    return moment_ != 0;
  }
  long long Moment() const { return moment_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !posted_) {
      posted_ = true;
      QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    return false;
  }
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    moment_ = MonotonicNanoseconds();
    return true;
  }

 private:
  bool watched_ = false;
  bool posted_ = false;
  long long moment_ = 0;
};

// Runs the event loop until done holds, at most ten seconds. It never sleeps between passes (as
// QTest's wait does), so an event posted in one pass is taken at once in the next.
void SpinUntil(const std::function<bool()>& done) {
  const long long deadline = MonotonicNanoseconds() + 10'000'000'000LL;
  while (!done() && MonotonicNanoseconds() < deadline) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ReportMoment(long long moment) {
  std::printf("%lld\n", moment);
  std::fflush(stdout);
}

// Shows the window and waits for its first paint. The timing modes report the moment it was
// over and, for the main window, the moment the file view's was too; then they leave at once,
// so that tearing down is not counted.
void Painted(QWidget& window, const std::string& mode, const std::function<void()>& afterShow = {}) {
  TFirstPaint first;
  (void)first.Painted(&window);
  window.show();
  if (afterShow) afterShow();
  SpinUntil([&] { return first.Painted(&window); });
  if (mode != "bare" && mode != "bare-text" && mode != "bare-window" && mode != "plovane") return;
  ReportMoment(first.Moment());
  if (mode == "plovane") {
    TFirstPaint view;
    SpinUntil([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "FormViewFile")
          return view.Painted(top) || (top->windowHandle() && top->windowHandle()->isExposed());
      return false;
    });
    ReportMoment(view.Moment() ? view.Moment() : MonotonicNanoseconds());
  }
  std::_Exit(0);
}

// The main window's controls in plain Qt, none of the program's own work: a menu bar of four
// menus, a tool bar of 18 pictures (painted in memory, no image files), four labelled fields,
// the list's text and a status bar of three panels. What Qt itself needs for such a window.
void BuildPlainWindow(QMainWindow& window, const std::string& listFile) {
  QPixmap picture(16, 16);
  picture.fill(Qt::darkCyan);
  const QIcon icon(picture);
  for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
    QMenu* menu = window.menuBar()->addMenu(title);
    for (int i = 0; i < 8; ++i) menu->addAction(icon, QString("Item %1").arg(i));
  }
  QToolBar* bar = window.addToolBar("ToolBar");
  bar->setIconSize(QSize(16, 16));
  for (int i = 0; i < 18; ++i) bar->addAction(icon, QString("Tool %1").arg(i));
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  auto* row = new QHBoxLayout;
  for (const char* caption : {"File&name:", "&Task:", "&Points:", "&Comment:"}) {
    auto* cell = new QVBoxLayout;
    auto* edit = new QLineEdit;
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    cell->addWidget(label);
    cell->addWidget(edit);
    row->addLayout(cell);
  }
  column->addLayout(row);
  auto* box = new QPlainTextEdit;
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  column->addWidget(box);
  window.setCentralWidget(central);
  for (const char* text : {" 1", "0.00", ""}) window.statusBar()->addWidget(new QLabel(text));
  window.resize(529, 393);
  std::string bytes;
  ReadWholeFile(listFile, bytes);
  window.show();
  box->setPlainText(QString::fromStdString(bytes));
}

int Child(const std::string& mode, const std::string& arg, int argc, char** argv) {
  QApplication app(argc, argv);
  if (mode == "bare") {
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    Painted(window, mode);
    return 0;
  }
  if (mode == "bare-window") {
    QMainWindow window;
    BuildPlainWindow(window, arg);
    Painted(window, mode);
    return 0;
  }
  if (mode == "memory-text" || mode == "bare-text") {
    QMainWindow window;
    auto* box = new QPlainTextEdit;
    std::string bytes;
    if (!arg.empty()) ReadWholeFile(arg, bytes);
    box->setPlainText(QString::fromStdString(bytes));
    window.setCentralWidget(box);
    Painted(window, mode);
    if (mode == "memory-text") std::printf("%ld\n", ResidentKilobytes());
    return 0;
  }
  DefineProgramReadOrders(*GlobalReadOrder);
  SetNumberSeparators(".", ",");
  UseProgramStyle();
  TFormPlovane form;
  form.Options().CheckShowWizard()->setChecked(false);
  // As the program starts it: the window is shown, then the list opens, then it is painted.
  Painted(form, mode, [&] { form.Start({arg}); });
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
