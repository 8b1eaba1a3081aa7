// What the settings store costs where the persistent controls call it: reads on a resolved
// read order (a value held by the second source of "U", and one missing from every source),
// and one write, which locks the key's folder, reads the file again and replaces it atomically;
// what a kini.ini with very many variables costs at start; and the expansion of the texts that
// fuzzing found hardest, against a plain text of the same length.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/IniReadOrder.h"
#include "settings/Macros.h"
#include "tests/settings/MacroFuzzCases.h"

namespace fs = std::filesystem;

namespace {

const std::string kMissing = kNotStored;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Entries of the size the program keeps: a form's parameters and window positions.
std::string Section(const std::string& name, int entries) {
  std::string text = "[" + name + "]\n";
  for (int i = 0; i < entries; ++i) text += "Edit" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
  return text;
}

// The store as the program's main block leaves it, for a program "plovane" in a temporary
// folder with the registry beside it: "U" is the user's key, then the ini file next to the
// program. The key holds other forms' settings; the ini file holds the value that is read.
void PrepareStore() {
  static const bool prepared = [] {
    std::string folder = (fs::temp_directory_path() / "plovane-settings-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    static const std::string removeAtExit = folder;
    std::atexit([] { fs::remove_all(removeAtExit); });
    setenv("PLOVANE_REGISTRY_DIR", (folder + "/reg").c_str(), 1);
    WriteFile(folder + "/reg/HKEY_CURRENT_USER/software/ruvio/plovane.ini",
              Section("Pos", 10) + "\n" + Section("FormOptions-Params", 40) + "\n" +
                  Section("FormMain-Params", 20));
    WriteFile(folder + "/bin/plovane.ini", Section("FormMain-Params", 20) + "EditCourse=ohj\n");
    RecreateGlobalReadOrder(folder + "/bin/plovane");
    GlobalReadOrder->SetVar("%COMPANY%", "ruvio");
    GlobalReadOrder->SetVar("U", "uI");
    return ReadIniString("U", "FormMain-Params", "EditCourse", kMissing) == "ohj";
  }();
  if (!prepared) std::abort();
}

void BM_ReadFromSecondSource(benchmark::State& state) {
  PrepareStore();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadIniString("U", "FormMain-Params", "EditCourse", kMissing));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFromSecondSource);

void BM_ReadMissingEverywhere(benchmark::State& state) {
  PrepareStore();
  for (auto _ : state) benchmark::DoNotOptimize(ReadIniString("U", "FormMain-Params", "NoSuchKey", kMissing));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadMissingEverywhere);

// Every write changes the value, so each one really replaces the file (with two flushes).
void BM_WriteOneValue(benchmark::State& state) {
  PrepareStore();
  long n = 0;
  for (auto _ : state) WriteIniString("U", "FormMain-Params", "EditCourse", "course " + std::to_string(++n));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteOneValue)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A kini.ini that defines n variables, applied to a new store that then resolves "U" through
// a template that names the last of them: the time grows with n, not with its square.
void BM_LoadKiniWithManyVariables(benchmark::State& state) {
  PrepareStore();
  const auto n = static_cast<int>(state.range(0));
  const fs::path file =
      fs::temp_directory_path() / ("plovane-kini-bench-" + std::to_string(getpid()) + ".ini");
  std::string text = "[IniReadOrderVars]\nU=uX\nX=%VAR" + std::to_string(n - 1) + "%;\n";
  for (int i = 0; i < n; ++i)
    text += "%VAR" + std::to_string(i) + "%=" + (file.parent_path() / "v.ini").string() + "\n";
  WriteFile(file, text);
  for (auto _ : state) {
    TIniReadOrder store;
    store.LoadConfig(file.string());
    benchmark::DoNotOptimize(store.GetReadOrder("U"));
  }
  fs::remove(file);
  state.SetComplexityN(n);
}
BENCHMARK(BM_LoadKiniWithManyVariables)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A list set up as the store sets up its own, with the variables of a fuzzed case.
struct TFuzzedList : TkMacroVarList {
  explicit TFuzzedList(const TMacroFuzzCase& c) {
    ShortPieceLen = 6;
    MinNameLen = 1;
    Separators = ";";
    for (const auto& [name, value] : c.vars) SetVar(name, value);
  }
};

// Bytes read: the text and the variables.
size_t ReadBytes(const TMacroFuzzCase& c) {
  size_t bytes = c.text.size();
  for (const auto& [name, value] : c.vars) bytes += name.size() + value.size();
  return bytes;
}

// The case of the corpus that takes longest for each byte it reads and gives.
const TMacroFuzzCase& WorstFuzzedCase() {
  static const TMacroFuzzCase& worst = [&]() -> const TMacroFuzzCase& {
    const TMacroFuzzCase* found = &MacroFuzzCases().front();
    double most = 0;
    for (const TMacroFuzzCase& c : MacroFuzzCases()) {
      TFuzzedList list(c);
      const auto start = std::chrono::steady_clock::now();
      size_t given = 0;
      for (int i = 0; i < 100; ++i) given = list.ExpandText(c.text).size();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      const double perByte = took.count() / static_cast<double>(ReadBytes(c) + given);
      if (perByte > most) {
        most = perByte;
        found = &c;
      }
    }
    return *found;
  }();
  return worst;
}

void ExpandOften(benchmark::State& state, const TMacroFuzzCase& c) {
  TFuzzedList list(c);
  size_t given = 0;
  for (auto _ : state) {
    given = list.ExpandText(c.text).size();
    benchmark::DoNotOptimize(given);
  }
  // Bytes read and given, so that the two rates compare.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (ReadBytes(c) + given)));
  state.counters["read"] = static_cast<double>(ReadBytes(c));
  state.counters["given"] = static_cast<double>(given);
}

void BM_ExpandWorstFuzzedText(benchmark::State& state) {
  ExpandOften(state, WorstFuzzedCase());
}
BENCHMARK(BM_ExpandWorstFuzzedText)->Unit(benchmark::kMicrosecond);

// A text as long as all that the worst case reads, its variables included, in a list of the
// same variables, naming none of them.
void BM_ExpandPlainTextOfTheSameLength(benchmark::State& state) {
  const TMacroFuzzCase& worst = WorstFuzzedCase();
  ExpandOften(state, TMacroFuzzCase{std::string(ReadBytes(worst), 'z'), worst.vars});
}
BENCHMARK(BM_ExpandPlainTextOfTheSameLength)->Unit(benchmark::kMicrosecond);

}  // namespace
