/*
 * Gives a test its own scratch folder and runs programs as child processes whose combined output
 * and exit status come back to the caller. RunWithFault puts strace in front of a command line and
 * hands it to RunProcess, and WhyNoFaultInjection uses the same path as a probe, so a test can ask
 * it first. The remaining functions turn files, folders and bytes into values that are easy to
 * compare.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the six X characters inside this buffer, so the string must be writable and
  // holds the final name afterwards.
  std::string pattern = (fs::temp_directory_path() / "plovane-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors go into ec because an exception leaving a destructor would end the whole test run.
  std::error_code ec;
  // Restore write access first so that tests that lock files away leave nothing behind.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = *this / name;
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream closes on return, so the bytes have left its buffer before the caller can start a
  // process that reads the file.
  return path;
}

std::string TempDir::MakeFolder(std::string_view name) const {
  const std::string path = *this / name;
  fs::create_directories(path);
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stdout and stderr share one pipe, so the output holds both. When execvp fails the child ends
// with 127; a death by signal gives -1.
int RunProcess(const std::vector<std::string>& argv, std::string* output) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    dup2(pipeFd[1], STDERR_FILENO);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent must drop its own write end, or the read loop would never see the end of the
  // output. Reading comes before waitpid because a child that fills the pipe blocks until somebody
  // empties it.
  close(pipeFd[1]);
  std::string text;
  std::array<char, 4096> buf{};
  ssize_t n;
  while ((n = read(pipeFd[0], buf.data(), buf.size())) > 0) text.append(buf.data(), static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  char buffer[4];
  for (const char c : bytes) {
    // Without the cast a negative char would be widened with its sign and print as FFFFFFC3
    // instead of C3.
    std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(c));
    out += buffer;
  }
  return out;
}

// Expects well-formed UTF-8, since the lead byte alone decides how many bytes are read.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::u16string units;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < length; ++k)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (point >= 0x10000) {
      // Surrogate pair: for U+1F600 the rest is 0xF600, whose upper bits 0x3D give D83D and whose
      // low ten bits 0x200 give DE00.
      units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(point);
    }
  }
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

int RunWithFault(const std::string& inject, const std::vector<std::string>& argv, std::string* output) {
  std::vector<std::string> traced = {"strace", "-f",  "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0",
                                     "-e",     inject};
  traced.insert(traced.end(), argv.begin(), argv.end());
  return RunProcess(traced, output);
}

std::string WhyNoFaultInjection() {
  std::string output;
  // A fault for a call that never comes shows that tracing is permitted and that this strace
  // knows fault injection.
  const int status = RunWithFault("inject=fsync:error=EIO:when=99", {"true"}, &output);
  // strace passes on the exit status of the program it traced, so 0 means that both strace and
  // true ran.
  if (status == 0) return "";
  return "strace cannot inject faults here (exit status " + std::to_string(status) + "): " + output;
}

namespace {
// The build folder, which CTest names; a test binary run by hand lives in its tests/ folder.
std::string BuildDir() {
  const char* dir = std::getenv("PLOVANE_BUILD_DIR");
  return dir ? dir : "..";
}
}  // namespace

std::string ToolsDir() {
  return BuildDir() + "/tests";
}

std::string ProgramPath() {
  return BuildDir() + "/plovane";
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened yields an end iterator, hence an empty set.
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}
