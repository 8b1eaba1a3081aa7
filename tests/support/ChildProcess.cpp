/*
 * Runs other programs for tests, beside the test or to their end, and gathers their output and
 * exit status. TChildProcess forks, execs and reads through one pipe; ReadLine and Wait share the
 * buffer pending_, so bytes that ReadLine took beyond its line still reach Wait's output. The free
 * functions put setpriv, strace or env in front of an argument list before running it. A program
 * meant for user 65534 is first copied into a folder which that user can enter.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/support/TempDir.h"

TChildProcess::TChildProcess(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The argument array is complete before the fork, since the child must not allocate memory.
  // O_CLOEXEC drops both pipe ends at exec, while the dup2 copies on stdout and stderr stay open.
  int pipeFd[2];
  if (argv.empty() || pipe2(pipeFd, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // Only calls that are safe between fork and exec.
    dup2(pipeFd[1], STDOUT_FILENO);
    dup2(pipeFd[1], STDERR_FILENO);
    execvp(args[0], args.data());
    // A program that cannot be executed therefore gives exit status 127 from Wait, although
    // Started() was true.
    _exit(127);
  }
  // While the parent held a write end, read() would never report the end of the output.
  close(pipeFd[1]);
  if (pid_ < 0) {
    close(pipeFd[0]);
    return;
  }
  out_ = pipeFd[0];
}

TChildProcess::~TChildProcess() {
  if (pid_ > 0) {
    Kill(SIGKILL);
    Wait();
  }
  if (out_ >= 0) close(out_);
}

// With "ab\ncd" in the pipe the first call gives "ab" and keeps "cd". If the output ends there,
// the next call returns false and "cd" stays in pending_ for Wait.
bool TChildProcess::ReadLine(std::string& line) {
  while (true) {
    if (const size_t end = pending_.find('\n'); end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    const ssize_t n = out_ < 0 ? 0 : read(out_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

void TChildProcess::Kill(int signal) {
  // After Wait pid_ is -1, and kill() with -1 would signal every process the test may signal.
  if (pid_ > 0) kill(pid_, signal);
}

// The pipe is emptied before waitpid, because a child blocked on a full pipe would never exit. A
// second call returns -1 and leaves output untouched.
int TChildProcess::Wait(std::string* output) {
  if (pid_ <= 0) return -1;
  char buffer[4096];
  ssize_t n;
  while (out_ >= 0 && ((n = read(out_, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) pending_.append(buffer, static_cast<size_t>(n));
  int status = 0;
  pid_t done;
  do done = waitpid(pid_, &status, 0);
  while (done < 0 && errno == EINTR);
  pid_ = -1;
  if (output) *output = pending_;
  pending_.clear();
  return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> AsNobody() {
  return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

std::string WhyNotAsNobody() {
  if (geteuid() != 0) return "switching to another user needs root";
  std::vector<std::string> probe = AsNobody();
  probe.push_back("true");
  TChildProcess child(probe);
  std::string output;
  const int status = child.Wait(&output);
  if (status == 0) return "";
  return "setpriv cannot switch to user 65534 here (exit status " + std::to_string(status) + "): " + output;
}

int NumberOfFirstWriteTo(const std::string& namePart, const std::vector<std::string>& argv) {
  const TempDir logFolder;
  const std::string log = logFolder / "strace.log";
  // As RunWithFault runs it, so that the sanitizer's own calls are the same.
  std::vector<std::string> traced = {
      "strace", "-f", "-y", "-e", "trace=write", "-o", log, "-E", "ASAN_OPTIONS=detect_leaks=0"};
  traced.insert(traced.end(), argv.begin(), argv.end());
  RunProcess(traced);
  // Lines look like: 123  write(4</folder/.files.ini.a1B2c3>, "...", 16) = 16
  std::istringstream lines(ReadBytes(log));
  std::map<std::string, int> writes;  // by process id
  std::string line;
  while (std::getline(lines, line)) {
    // strace pads the process id to a width of its own.
    const size_t blank = line.find(' ');
    const size_t call = line.find_first_not_of(' ', blank);
    if (blank == std::string::npos || call == std::string::npos || line.compare(call, 6, "write(") != 0)
      continue;
    // Counted before the path is compared, and apart for each process: two writes elsewhere and
    // then one to the file give 3.
    const int number = ++writes[line.substr(0, blank)];
    // Only the text up to the end of the descriptor's path is searched, so namePart within the
    // written data does not match.
    const size_t fdEnd = line.find(">, ", blank);
    if (fdEnd != std::string::npos && line.substr(blank, fdEnd - blank).find(namePart) != std::string::npos)
      return number;
  }
  return 0;
}

std::string IniTool() {
  return ToolsDir() + "/plovane_initool";
}

std::string ProgramForNobody(const std::string& program, const std::string& folder) {
  // The build may lie in a folder that user cannot pass through; the copy lies where it can.
  struct stat st {};
  // Adds rights without taking any away: 0700 becomes 0755, 0777 stays.
  if (stat(folder.c_str(), &st) == 0) chmod(folder.c_str(), (st.st_mode & 07777) | 0755);
  const std::string copy = folder + "/" + std::filesystem::path(program).filename().string();
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
  chmod(copy.c_str(), 0755);
  return copy;
}

std::string IniToolForNobody(const std::string& folder) {
  return ProgramForNobody(IniTool(), folder);
}

TRun RunIn(const std::string& folder, const std::vector<std::string>& args,
           const std::vector<std::string>& as) {
  TempDir errors;
  if (!as.empty()) chmod(errors.Path().c_str(), 0777);
  const std::string errFile = errors / "stderr";
  std::vector<std::string> argv = as;
  // The shell gets the error file as $1 and the folder as $2; shift 2 leaves the program and its
  // arguments. The shell already runs as the other user when it opens the error file, hence the
  // 0777 above. Exit status 99 means that the folder could not be entered.
  argv.insert(argv.end(),
              {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "sh", "-c",
               "e=$1; cd \"$2\" || exit 99; shift 2; exec \"$@\" 2>\"$e\"", "sh", errFile, folder,
               as.empty() ? ProgramPath() : ProgramForNobody(ProgramPath(), errors.Path())});
  argv.insert(argv.end(), args.begin(), args.end());
  TRun run;
  run.status = RunProcess(argv, &run.out);
  run.err = ReadBytes(errFile);
  return run;
}
