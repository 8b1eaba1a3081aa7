// Test support: a fresh temporary folder for one test, removed with everything in it when
// the test ends; running programs as real processes (also under strace with a fault
// injected); and small helpers for files, bytes and the current folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, without a final "/".
  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string operator/(std::string_view name) const;
  // Writes bytes exactly as given; creates missing folders on the way.
  std::string Write(std::string_view name, std::string_view bytes) const;
  std::string MakeFolder(std::string_view name) const;

 private:
  std::string path_;
};

// Puts the process back into the folder it was in when a test changed it.
class CurrentFolderGuard {
 public:
  CurrentFolderGuard() : saved_(std::filesystem::current_path()) {}
  ~CurrentFolderGuard() { std::filesystem::current_path(saved_); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  std::filesystem::path saved_;
};

// Bytes as hexadecimal pairs, so that a failure shows where two byte strings differ.
std::string HexBytes(std::string_view bytes);
// UTF-8 text (with characters beyond the first plane) as UTF-16 with its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian);

// The names in a folder (not below it); empty when it cannot be read.
std::set<std::string> Listing(const std::string& folder);

// The whole content of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// Runs argv (argv[0] looked up on PATH) and returns its exit status; -1 when it cannot start.
int RunProcess(const std::vector<std::string>& argv, std::string* output = nullptr);
// Runs argv under strace with one fault injected ("inject=write:error=ENOSPC"). The leak check
// of a sanitizer build cannot work under ptrace, so it is off in the traced program.
int RunWithFault(const std::string& inject, const std::vector<std::string>& argv,
                 std::string* output = nullptr);
// Why faults cannot be injected with strace here (no strace, tracing not permitted, no fault
// injection), or "" when they can.
std::string WhyNoFaultInjection();

// The folder of the test programs that tests run as processes of their own.
std::string ToolsDir();
// The program itself, as built.
std::string ProgramPath();
