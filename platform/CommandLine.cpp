#include "platform/CommandLine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/InstallFolders.h"
#include "platform/Paths.h"
#include "platform/QuotedName.h"
#include "platform/Translation.h"

std::vector<TCommandWord> SplitCommandWords(std::string_view line) {
  std::vector<TCommandWord> words;
  TCommandWord word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      word.quoted = true;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word = {};
      inWord = false;
    } else {
      word.text += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  for (TCommandWord& word : SplitCommandWords(line)) words.push_back(std::move(word.text));
  return words;
}

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  return AbsolutePath(NormalizeSlashes((folder.empty() ? std::string(".") : folder) + "/" + name));
}

bool IsExecutableFile(const std::string& path) {
  return FileExists(path) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(const std::string& program, const std::string& workFolder, std::string* why) {
  std::string notExecutable;
  auto found = [&](const std::string& path) {
    if (IsExecutableFile(path)) return true;
    if (notExecutable.empty() && FileExists(path)) notExecutable = path;
    return false;
  };
  auto fail = [&](const std::string& reason) {
    if (why)
      *why = notExecutable.empty()
                 ? reason
                 : FillIn(Translation::translate("TStartedCommand", "%1 is not executable"), {notExecutable});
    return std::string();
  };
  if (program.empty()) return fail(Translation::translate("TStartedCommand", "the command line is empty"));
  if (program.find('/') != std::string::npos) {
    const std::string path = program.front() == kPathSeparator ? program : InFolder(workFolder, program);
    if (found(path)) return path;
    return fail(FolderExists(path)
                    ? FillIn(Translation::translate("TStartedCommand", "%1 is a folder"), {path})
                    : Translation::translate("TStartedCommand", "no such file"));
  }
  if (const std::string here = InFolder(workFolder, program); found(here)) return here;
  const char* pathVariable = std::getenv("PATH");
  const std::string path = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(start, end - start);
    if (const std::string candidate = InFolder(folder.empty() ? workFolder : folder, program);
        found(candidate))
      return candidate;
    start = end + 1;
  }
  const std::string library = ProgramLibraryFolder();
  if (const std::string candidate = InFolder(library, program); found(candidate)) return candidate;
  return fail(FillIn(
      Translation::translate("TStartedCommand", "no such program in the working folder, on PATH or in %1"),
      {library}));
}

std::unique_ptr<TStartedCommand> TStartedCommand::Start(const std::string& commandLine,
                                                        const std::string& workFolder, std::string& error) {
  return Start(SplitCommandLine(commandLine), workFolder, error);
}

std::unique_ptr<TStartedCommand> TStartedCommand::Start(std::vector<std::string> words,
                                                        const std::string& workFolder, std::string& error,
                                                        const std::vector<std::string>& environment) {
  std::unique_ptr<TStartedCommand> command(new TStartedCommand);
  command->words_ = std::move(words);
  if (command->words_.empty()) {
    error = Translation::translate("TStartedCommand", "Nothing to start: the command line is empty");
    return nullptr;
  }
  const std::string& name = command->words_.front();
  auto refuse = [&](const std::string& reason) {
    error =
        FillIn(Translation::translate("TStartedCommand", "Can not start %1: %2"), {QuotedName(name), reason});
    return nullptr;
  };
  const std::string folder = workFolder.empty() ? CurrentFolder() : workFolder;
  if (!FolderExists(folder))
    return refuse(
        FillIn(Translation::translate("TStartedCommand", "the working folder %1 does not exist"), {folder}));
  std::string why;
  const std::string program = FindProgram(name, folder, &why);
  if (program.empty()) return refuse(why);

  // Everything the child needs is made before fork: between fork and exec only calls that
  // are safe there.
  std::vector<std::string> started = command->words_;
  started.front() = program;
  std::vector<char*> argv;
  for (std::string& word : started) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<char*> shellArgv;
  std::string shell = "sh";
  shellArgv.push_back(shell.data());
  for (char* word : argv) shellArgv.push_back(word);
  std::vector<std::string> variables = environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    const bool replaced = std::any_of(variables.begin(), variables.end(), [&](const std::string& given) {
      return given.size() > name.size() && given.compare(0, name.size(), name) == 0 &&
             given[name.size()] == '=';
    });
    if (!replaced) variables.emplace_back(variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // The output goes into a file in memory rather than a pipe: a program whose window stopped
  // reading never blocks on a full pipe or dies of a closed one.
  const int output = memfd_create("plovane-command-output", MFD_CLOEXEC);
  if (output < 0) return refuse(std::strerror(errno));
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    const int code = errno;
    close(output);
    return refuse(std::strerror(code));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    // A session of its own: closing the terminal the window was started from, or Ctrl+C in
    // it, does not cut a running hand-in short.
    setsid();
    const int input = open("/dev/null", O_RDONLY);
    if (input >= 0) dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (chdir(folder.c_str()) == 0) {
      execve(argv[0], argv.data(), envp.data());
      // A script without a "#!" line runs under the shell, as the shells themselves do it.
      if (errno == ENOEXEC) execve("/bin/sh", shellArgv.data(), envp.data());
    }
    const int code = errno;
    [[maybe_unused]] const ssize_t written = write(report[1], &code, sizeof code);
    _exit(127);
  }
  const int forkError = errno;
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    close(output);
    return refuse(std::strerror(forkError));
  }
  int code = 0;
  ssize_t n;
  do n = read(report[0], &code, sizeof code);
  while (n < 0 && errno == EINTR);
  close(report[0]);
  if (n == static_cast<ssize_t>(sizeof code)) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(output);
    return refuse(std::strerror(code));
  }
  command->pid_ = pid;
  command->outputFd_ = output;
  return command;
}

TStartedCommand::~TStartedCommand() {
  if (outputFd_ >= 0) close(outputFd_);
}

void TStartedCommand::ReadOutput() {
  // Only up to the size seen now, so a program that writes as fast as this reads never keeps
  // the caller here; and only the part that would be kept.
  struct stat st {};
  if (fstat(outputFd_, &st) != 0) return;
  const off_t end = st.st_size;
  if (end - read_ > static_cast<off_t>(kKeptOutput)) {
    output_.clear();
    read_ = end - static_cast<off_t>(kKeptOutput);
  }
  char buffer[65536];
  while (read_ < end) {
    const size_t wanted = static_cast<size_t>(std::min<off_t>(end - read_, sizeof buffer));
    const ssize_t n = pread(outputFd_, buffer, wanted, read_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output_.append(buffer, static_cast<size_t>(n));
    read_ += n;
  }
  if (output_.size() > kKeptOutput) output_.erase(0, output_.size() - kKeptOutput);
  // The file keeps its size and the program writes on at its own offset; the pages read
  // become a hole that takes no memory.
  if (read_ > 0) fallocate(outputFd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, read_);
}

bool TStartedCommand::Poll() {
  if (finished_) return true;
  if (endGroup_) {
    // Seen ended but not yet reaped, the program still holds its group's number, so the
    // signal can reach no other group.
    siginfo_t ended{};
    int seen;
    do seen = waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT);
    while (seen < 0 && errno == EINTR);
    if (seen == 0 && ended.si_pid == pid_) kill(-pid_, SIGKILL);
  }
  int status = 0;
  pid_t done;
  do done = waitpid(pid_, &status, WNOHANG);
  while (done < 0 && errno == EINTR);
  // Read after the status: once the program has ended, everything it wrote is in the file.
  ReadOutput();
  if (done == pid_) {
    finished_ = true;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else if (done < 0) {
    // Someone else reaped the program (SIGCHLD ignored): it has ended, how is not known.
    finished_ = true;
    exitStatus_ = -1;
  }
  return finished_;
}

void TStartedCommand::SignalGroup(int signal) {
  if (!finished_ && pid_ > 0) kill(-pid_, signal);
}

void TStartedCommand::Wait() {
  // Taking in the output meanwhile, so that what the program prints is given back as it goes.
  while (!Poll()) usleep(20000);
}

std::string TStartedCommand::LastLines(int count) const {
  if (count <= 0) return {};
  size_t start = output_.size();
  if (start > 0 && output_[start - 1] == '\n') --start;
  while (count > 0 && start > 0) {
    const size_t lineBreak = output_.rfind('\n', start - 1);
    if (--count == 0 || lineBreak == std::string::npos) {
      start = lineBreak == std::string::npos ? 0 : lineBreak + 1;
      break;
    }
    start = lineBreak;
  }
  return output_.substr(start);
}
