// Writes ini files and settings in a process of its own, so that tests can run two writers at
// once, kill one in the middle of a write, hold a folder's lock, or run a write under strace
// (with failing system calls) or as another user.
//
// Usage, with exit status 0 when everything was written, 1 when a write failed (its error text
// on stdout), 2 on misuse:
//   plovane_initool ini-write FILE SECTION KEY VALUE      one value through TIniFile
//   plovane_initool ini-keys FILE SECTION PREFIX COUNT    keys PREFIX0.. with values "v-" + key
//   plovane_initool ini-loop FILE SECTION KEY             prints "started", then writes
//                                                         LoopValue(1), (2), ... until killed,
//                                                         counting on from the value in the file
//   plovane_initool store-write PROGRAM ININAME SECTION KEY VALUE
//   plovane_initool store-keys PROGRAM ININAME SECTION PREFIX COUNT
//                                 the same through the settings store, rebuilt for the program
//                                 file PROGRAM (started in its folder); prints
//                                 "error: <LastError>" and "reported: <OnWriteError calls>",
//                                 and "told: <text>" for each value lost that it told of
//   plovane_initool hold-lock FOLDER MILLISECONDS         takes the folder's lock, prints
//                                                         "locked", holds it that long
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/IniReadOrder.h"
#include "tests/support/IniToolValues.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: see the head of tests/support/IniTool.cpp\n");
  return 2;
}

bool ParseCount(const char* text, long& count) {
  char* end = nullptr;
  count = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && count >= 0;
}

int IniKeys(const std::string& file, const std::string& section, const std::string& prefix, long count) {
  TIniFile ini(file);
  try {
    for (long i = 0; i < count; ++i) {
      const std::string key = prefix + std::to_string(i);
      ini.WriteString(section, key, "v-" + key);
    }
  } catch (const EIniFileError& error) {
    std::printf("%s\n", error.what());
    return 1;
  }
  return 0;
}

[[noreturn]] void IniLoop(const std::string& file, const std::string& section, const std::string& key) {
  TIniFile ini(file);
  long n = LoopValueNumber(ini.ReadString(section, key, ""));
  std::printf("started\n");
  std::fflush(stdout);
  while (true) {
    try {
      ini.WriteString(section, key, LoopValue(++n));
    } catch (const EIniFileError& error) {
      std::printf("%s\n", error.what());
      std::exit(1);
    }
  }
}

// The store as the program builds it, for a program file of the test's own.
int StoreWrite(const std::string& program, const std::string& iniName, const std::string& section,
               const std::vector<std::pair<std::string, std::string>>& values) {
  // kini.ini and the start folder's ini file are looked up in the current folder.
  if (!SetCurrentFolder(FolderPart(program))) return Usage();
  RecreateGlobalReadOrder(program);
  DefineProgramReadOrders(*GlobalReadOrder);
  int reported = 0;
  GlobalReadOrder->OnWriteError = [&reported](TIniReadOrder&) { ++reported; };
  std::string told;
  GlobalReadOrder->TellLostWrite = [&told](const std::string& text) { told += "told: " + text + "\n"; };
  for (const auto& [key, value] : values) WriteIniString(iniName, section, key, value);
  std::printf("error: %s\nreported: %d\n%s", GlobalReadOrder->LastError().c_str(), reported, told.c_str());
  return reported == 0 ? 0 : 1;
}

int HoldLock(const std::string& folder, long milliseconds) {
  const TFolderLock lock(folder, 0);
  if (!lock.Locked()) {
    std::printf("busy\n");
    return 1;
  }
  std::printf("locked\n");
  std::fflush(stdout);
  usleep(static_cast<useconds_t>(milliseconds) * 1000);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string& mode = args[0];
  long count = 0;
  if (mode == "ini-write" && args.size() == 5) {
    TIniFile ini(args[1]);
    try {
      ini.WriteString(args[2], args[3], args[4]);
    } catch (const EIniFileError& error) {
      std::printf("%s\n", error.what());
      return 1;
    }
    return 0;
  }
  if (mode == "ini-keys" && args.size() == 5 && ParseCount(argv[5], count))
    return IniKeys(args[1], args[2], args[3], count);
  if (mode == "ini-loop" && args.size() == 4) IniLoop(args[1], args[2], args[3]);
  if (mode == "store-write" && args.size() == 6)
    return StoreWrite(args[1], args[2], args[3], {{args[4], args[5]}});
  if (mode == "store-keys" && args.size() == 6 && ParseCount(argv[6], count)) {
    std::vector<std::pair<std::string, std::string>> values;
    for (long i = 0; i < count; ++i) {
      const std::string key = args[4] + std::to_string(i);
      values.emplace_back(key, "v-" + key);
    }
    return StoreWrite(args[1], args[2], args[3], values);
  }
  if (mode == "hold-lock" && args.size() == 3 && ParseCount(argv[3], count)) return HoldLock(args[1], count);
  return Usage();
}
