// Speed of the teacher's day: an index of 10,000 students read and shown (goal: under 100 ms),
// sorted, "Next user" across 1,000 student folders whose lists lack the task, to the one
// that has it, through the real main window (goal: under 1 s in total), and the overview of
// 1,000 students' lists, read and shown in its window (goal: under 1 s). Real widgets on the
// offscreen platform; the settings store and the student folders live in temporary folders.
// Run: build/bench/plovane_userlist_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEnvironment.h"
#include "userlist/ClassOverview.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform says, for every window, which window-manager calls it lacks.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

// An index page of count students in ten groups, and (with lists) a list in each student's
// folder that holds task 9 only for the last student.
std::string MakeIndex(const TempDir& dir, int count, bool lists) {
  std::string page = "<html><body>\r\n<h1>Students</h1>\r\n";
  for (int i = 1; i <= count; ++i) {
    const std::string student = "s" + std::to_string(i);
    page += std::to_string(i) + " <a href=\"" + student + "/\" ryhma=g" + std::to_string(i % 10) +
            ">Student Number" + std::to_string(i) + "</a> = " + std::to_string(i % 37) + ".5<br>\r\n";
    if (!lists) continue;
    std::string list =
        "=----------------------------------------\r\n= Demo 3\r\n"
        "=----------------------------------------\r\n";
    for (int task = 1; task <= 8; ++task)
      list += "t" + std::to_string(task) + "/a.txt = [T" + std::to_string(task) + ":1] - done\r\n";
    if (i == count) list += "t9/a.txt = [T9:2] - found\r\n";
    dir.Write(student + "/files.txt", list);
  }
  page += "</body></html>\r\n";
  return dir.Write("index.html", page);
}

void BM_LoadAndShowIndex(benchmark::State& state) {
  TempDir dir;
  const std::string index = MakeIndex(dir, static_cast<int>(state.range(0)), false);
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
  const std::string index = MakeIndex(dir, static_cast<int>(state.range(0)), false);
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

// From no selection to the last of count + 1 students: count lists opened in vain, then the one.
void BM_NextUserAcrossFolders(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TempDir dir;
  const std::string index = MakeIndex(dir, count + 1, true);
  TFormPlovane window;
  window.Start({"/u"});
  window.show();
  ShowUserList(window, index);
  TFormUserList* list = UserList();
  list->EditTask()->Edit()->setText("9");
  for (auto _ : state) {
    list->SelectIndex(-1);
    StepUser(1);
    if (list->SelectedIndex() != count)
      state.SkipWithError("the step did not reach the student with the task");
  }
  FreeUserList();
}
BENCHMARK(BM_NextUserAcrossFolders)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every list read and its claims spread over the task columns, without a window.
void BM_BuildOverview(benchmark::State& state) {
  TempDir dir;
  const std::string index = MakeIndex(dir, static_cast<int>(state.range(0)), true);
  const std::vector<TUser> users = ReadUserIndex(index, kAllGroups).users;
  for (auto _ : state) benchmark::DoNotOptimize(BuildOverview(users, index, "files.txt").rows.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildOverview)->Arg(1000)->Unit(benchmark::kMillisecond);

// "Overview..." as the teacher clicks it: the lists read and the table filled and painted.
void BM_ShowOverview(benchmark::State& state) {
  TempDir dir;
  const std::string index = MakeIndex(dir, static_cast<int>(state.range(0)), true);
  TFormUserList form(false);
  form.show();
  form.LoadIndex(index);
  for (auto _ : state) {
    form.ShowOverview();
    form.Overview()->TableOverview()->viewport()->repaint();
    if (form.Overview()->TableOverview()->rowCount() != state.range(0))
      state.SkipWithError("the overview lacks students");
  }
}
BENCHMARK(BM_ShowOverview)->Arg(1000)->Unit(benchmark::kMillisecond);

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
