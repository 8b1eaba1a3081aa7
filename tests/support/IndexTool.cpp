// Reads an index file as the user list does, in a process of its own, so that tests can run
// the read under strace with a failing system call.
// Usage: plovane_indextool <index file>; prints what was read, exit status 0 (2 on misuse).
#include <cstdio>

#include "userlist/UserIndex.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plovane_indextool <index file>\n");
    return 2;
  }
  const TUserIndex index = ReadUserIndex(argv[1], "All");
  std::printf("read %d partly %d users %zu groups %zu\n", index.read ? 1 : 0, index.partly ? 1 : 0,
              index.users.size(), index.groups.size());
  if (!index.users.empty())
    std::printf("first %d last %d\n", index.users.front().Number, index.users.back().Number);
  std::printf("error %s\n", index.error.c_str());
  return 0;
}
