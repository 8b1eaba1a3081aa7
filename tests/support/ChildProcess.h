// Test support: a program started as a process of its own that the test keeps running beside
// itself, reads from line by line, kills, and waits for, and running one as an unprivileged
// user. A TChildProcess owns its process: one still running when it goes is killed and reaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class TChildProcess {
 public:
  // Starts argv (argv[0] looked up on PATH) with its stdout and stderr into one pipe.
  explicit TChildProcess(const std::vector<std::string>& argv);
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // The next line of output without its "\n"; false when the output has ended first.
  bool ReadLine(std::string& line);
  void Kill(int signal);
  // Waits for the end and gives the output not yet read. The exit status, or -1 when the
  // process was ended by a signal (or could not start).
  int Wait(std::string* output = nullptr);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// The command prefix that runs a program as the unprivileged user 65534 (setpriv), and why that
// cannot be done here ("" when it can: the tests run as root and setpriv works).
std::vector<std::string> AsNobody();
std::string WhyNotAsNobody();

// Which write() call of argv's process, counted as strace's "when=" counts them, is the first
// one into a file whose path contains namePart; 0 when there is none. A sanitizer build makes
// writes of its own before that, so a fault meant for the file's first write needs this number.
// argv runs for real (under strace), so give it a copy of the files of the run that follows.
int NumberOfFirstWriteTo(const std::string& namePart, const std::vector<std::string>& argv);

// A copy of program that user 65534 can run, put into folder (which is opened to that user).
std::string ProgramForNobody(const std::string& program, const std::string& folder);

// The ini-writing tool of the store's tests, and a copy of it that user 65534 can run, put into
// folder (which is opened to that user).
std::string IniTool();
std::string IniToolForNobody(const std::string& folder);

// The program run without a display in folder, with stdout and stderr kept apart.
struct TRun {
  int status;
  std::string out, err;
};
// as: a command prefix that runs it as another user (AsNobody()).
TRun RunIn(const std::string& folder, const std::vector<std::string>& args,
           const std::vector<std::string>& as = {});
