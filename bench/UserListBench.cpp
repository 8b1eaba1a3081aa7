// Speed of the teacher's day: an index of 10,000 students read and shown (goal: under 100 ms),
// sorted; "Next user" across many student folders to the one whose list holds the task, and
// the random pick with "Each once", both through the real main window; and the overview of the
// students' lists, built headless and shown in its window. The walks and the overview run side
// by side with a bare loop that reads the same lists and searches them for the task text; the
// goals are ratios to it (see each benchmark). Real widgets on the offscreen platform; the
// settings store and the student folders live in temporary folders.
// Run: build/bench/plovane_userlist_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEnvironment.h"
#include "userlist/ClassOverview.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The offscreen platform says, for every window, which window-manager calls it lacks.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

// An index page of count students in ten groups, and a list in each student's folder that
// holds task 9 only for the students numbered in holders (the first is 1); no lists at all
// when holders is empty.
std::string MakeIndex(const TempDir& dir, int count, const std::set<int>& holders) {
  std::string page = "<html><body>\r\n<h1>Students</h1>\r\n";
  for (int i = 1; i <= count; ++i) {
    const std::string student = "s" + std::to_string(i);
    page += std::to_string(i) + " <a href=\"" + student + "/\" ryhma=g" + std::to_string(i % 10) +
            ">Student Number" + std::to_string(i) + "</a> = " + std::to_string(i % 37) + ".5<br>\r\n";
    if (holders.empty()) continue;
    std::string list =
        "=----------------------------------------\r\n= Demo 3\r\n"
        "=----------------------------------------\r\n";
    for (int task = 1; task <= 8; ++task)
      list += "t" + std::to_string(task) + "/a.txt = [T" + std::to_string(task) + ":1] - done\r\n";
    if (holders.contains(i)) list += "t9/a.txt = [T9:2] - found\r\n";
    dir.Write(student + "/files.txt", list);
  }
  page += "</body></html>\r\n";
  return dir.Write("index.html", page);
}

void BM_LoadAndShowIndex(benchmark::State& state) {
  TempDir dir;
  const std::string index = MakeIndex(dir, static_cast<int>(state.range(0)), {});
  TFormUserList form(false);
  form.show();
  for (auto _ : state) {
    form.LoadIndex(index);
    form.ListBoxIndex()->viewport()->repaint();
    benchmark::DoNotOptimize(form.ListBoxIndex()->count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAndShowIndex)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortIndex(benchmark::State& state) {
  TempDir dir;
  const std::string index = MakeIndex(dir, static_cast<int>(state.range(0)), {});
  TFormUserList form(false);
  form.show();
  for (auto _ : state) {
    state.PauseTiming();
    form.LoadIndex(index);
    state.ResumeTiming();
    form.Sort();
    form.ListBoxIndex()->viewport()->repaint();
  }
}
BENCHMARK(BM_SortIndex)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor of every walk: read each list and search it for the task text, as a loop of the
// benchmark's own would; true when one holds it.
bool BareHolds(const std::string& path, const std::string& text) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes.find(text) != std::string::npos;
}

std::string ListOf(const TempDir& dir, int student) {
  return dir / ("s" + std::to_string(student) + "/files.txt");
}

// A window started with "/u" on the index, the user list shown and looking for task 9.
struct TTeacher {
  TFormPlovane window;
  TFormUserList* list = nullptr;

  explicit TTeacher(const std::string& index) {
    window.Start({"/u"});
    window.show();
    ShowUserList(window, index);
    list = UserList();
    list->EditTask()->Edit()->setText("9");
  }
  ~TTeacher() { FreeUserList(); }
};

// "Next user" from no selection across count folders to the last, the only one whose list holds
// the task, through the real main window; side by side with the bare loop over the same lists.
// Goal: at most 5x the bare loop at 1,000 folders, and the same cost per folder at 100 and 1,000.
void BM_NextUserAcrossFolders(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TempDir dir;
  const std::string index = MakeIndex(dir, count, {count});
  TTeacher teacher(index);
  double walk = 0;
  double bare = 0;
  for (auto _ : state) {
    teacher.list->SelectIndex(-1);
    auto start = std::chrono::steady_clock::now();
    StepUser(1);
    walk += Seconds(start);
    if (teacher.list->SelectedIndex() != count - 1)
      state.SkipWithError("the step did not reach the student with the task");
    start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count && !BareHolds(ListOf(dir, i), "[T9:"); ++i) {
    }
    bare += Seconds(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = walk / bare;
  state.counters["us_per_folder"] = walk / n / count * 1e6;
  state.counters["bare_us_per_folder"] = bare / n / count * 1e6;
}
BENCHMARK(BM_NextUserAcrossFolders)->Arg(100)->Arg(1000)->ArgName("folders")->Unit(benchmark::kMillisecond);

// The random pick with "Each once" among 1,000 students of whom 10 hold the task, one pick per
// iteration, a new run after every ten; side by side with the bare loop over the students not
// yet picked in the run. Goal: each pick at most 5x that loop.
void BM_EachOncePick(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TempDir dir;
  std::set<int> holders;
  for (int i = count / 10; i <= count; i += count / 10) holders.insert(i);
  const std::string index = MakeIndex(dir, count, holders);
  TTeacher teacher(index);
  teacher.list->CBEachOnce()->setChecked(true);
  std::set<int> picked;
  double pick = 0;
  double bare = 0;
  for (auto _ : state) {
    if (picked.size() == holders.size()) {
      state.PauseTiming();
      teacher.list->CBEachOnce()->setChecked(false);
      teacher.list->CBEachOnce()->setChecked(true);
      picked.clear();
      state.ResumeTiming();
    }
    auto start = std::chrono::steady_clock::now();
    teacher.list->OpenRandom();
    pick += Seconds(start);
    const int student = teacher.list->SelectedIndex() + 1;
    if (!holders.contains(student) || !picked.insert(student).second)
      state.SkipWithError("the pick is no student with the task, or one picked before in the run");
    start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i)
      if (!picked.contains(i) || i == student) benchmark::DoNotOptimize(BareHolds(ListOf(dir, i), "[T9:"));
    bare += Seconds(start);
  }
  state.counters["ratio"] = pick / bare;
  state.counters["pick_ms"] = pick / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_EachOncePick)->Arg(1000)->ArgName("students")->Unit(benchmark::kMillisecond);

// Every list read and its claims spread over the task columns, without a window; side by side
// with the bare loop over the same lists. Goal: at most 5x the bare loop at 10,000 students.
void BM_BuildOverview(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TempDir dir;
  const std::string index = MakeIndex(dir, count, {count});
  const std::vector<TUser> users = ReadUserIndex(index, kAllGroups).users;
  double build = 0;
  double bare = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BuildOverview(users, index, "files.txt").rows.size());
    build += Seconds(start);
    start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i) benchmark::DoNotOptimize(BareHolds(ListOf(dir, i), "[T9:"));
    bare += Seconds(start);
  }
  state.counters["ratio"] = build / bare;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildOverview)->Arg(10000)->ArgName("students")->Unit(benchmark::kMillisecond);

// "Overview..." as the teacher clicks it: the lists read and the table filled and painted; side
// by side with the bare loop over the same lists, for reference.
void BM_ShowOverview(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TempDir dir;
  const std::string index = MakeIndex(dir, count, {count});
  TFormUserList form(false);
  form.show();
  form.LoadIndex(index);
  double show = 0;
  double bare = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    form.ShowOverview();
    form.Overview()->TableOverview()->viewport()->repaint();
    show += Seconds(start);
    if (form.Overview()->TableOverview()->rowCount() != count)
      state.SkipWithError("the overview lacks students");
    start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i) benchmark::DoNotOptimize(BareHolds(ListOf(dir, i), "[T9:"));
    bare += Seconds(start);
  }
  state.counters["ratio"] = show / bare;
}
BENCHMARK(BM_ShowOverview)->Arg(1000)->Arg(10000)->ArgName("students")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RelocateTestEnvironment();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_previousHandler = qInstallMessageHandler(QuietOffscreen);
  QApplication app(argc, argv);
  MessageBoxes::SetScripted(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
