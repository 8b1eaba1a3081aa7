// Writes one file with WriteFileAtomic in a process of its own, so that tests can run a real
// save under strace (with failing system calls) or as another user.
// Usage: plovane_writetool <path> <text>; exit status 0 when written, 1 when not, 2 on misuse.
#include <cstdio>

#include "platform/FileSystem.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plovane_writetool <path> <text>\n");
    return 2;
  }
  return WriteFileAtomic(argv[1], argv[2]) ? 0 : 1;
}
