/*
 * Asks Linux for the running executable's path unless an override is set.
 */
#include "platform/ProgramFile.h"

#include <unistd.h>

namespace {
std::string& Override() {
  static std::string path;
  return path;
}
}  // namespace

std::string ProgramFile() {
  if (!Override().empty()) return Override();
  std::string buffer(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path silently, so a full buffer counts as failure.
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return "plovane";
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

void SetProgramFile(const std::string& path) {
  Override() = path;
}
