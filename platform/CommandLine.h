// Starting a command line as the hand-in commands need it: split into words (blanks separate,
// double quotes group), the program looked up in the working folder, then on PATH, then in the
// program's own library folder, and started directly, never through a shell, so no value put
// into a command line can start a second command. The started program is not waited for; its
// output (stdout and stderr together) and exit status are kept for the caller to poll.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The words of a command line. Blanks (space, tab) separate words outside double quotes; a
// double quote starts or ends a quoted part of the word and is dropped itself, so "a b"c is
// the one word `a bc` and "" an empty word. An unclosed quote runs to the end of the line.
std::vector<std::string> SplitCommandLine(std::string_view line);
// The same words, each with whether any part of it stood in double quotes (so that an empty
// word written as "" can be told from one that something left empty).
struct TCommandWord {
  std::string text;
  bool quoted = false;
};
std::vector<TCommandWord> SplitCommandWords(std::string_view line);

// The file that starting program would run, or "" when there is none. A name holding "/" is
// taken as it is (relative to workFolder). Any other name is looked for as an executable file
// in workFolder, in each PATH folder (an empty entry is workFolder), then in
// ProgramLibraryFolder(). why tells the reason when nothing is found.
std::string FindProgram(const std::string& program, const std::string& workFolder,
                        std::string* why = nullptr);

// A started program. The object owns the program's output file; a program still running when
// the object goes keeps running (a hand-in is never cut short) and its output is dropped.
class TStartedCommand {
 public:
  // How much output is kept: its last bytes. What came before is dropped as it is read, so a
  // program that prints without end fills neither the window's memory nor the machine's.
  static constexpr size_t kKeptOutput = size_t{1} << 20;

  // Starts the command line in workFolder (its current folder), with stdin from /dev/null.
  // Null when it cannot start; error then holds `Can not start "NAME": REASON`.
  static std::unique_ptr<TStartedCommand> Start(const std::string& commandLine, const std::string& workFolder,
                                                std::string& error);
  // The same for a command already in words: the first names the program, each other one is
  // handed to it as it is. Each "NAME=value" of environment is put into the program's
  // environment, in place of a variable of that name.
  static std::unique_ptr<TStartedCommand> Start(std::vector<std::string> words, const std::string& workFolder,
                                                std::string& error,
                                                const std::vector<std::string>& environment = {});
  ~TStartedCommand();
  TStartedCommand(const TStartedCommand&) = delete;
  TStartedCommand& operator=(const TStartedCommand&) = delete;

  // Takes in what the program wrote so far and whether it has ended; never blocks. True once
  // it has ended.
  bool Poll();
  // Blocks until the program ends, taking in its output meanwhile.
  void Wait();
  bool Finished() const { return finished_; }
  // The exit status once finished: the program's exit code, 128 + the signal that ended it,
  // or -1 when the end was seen but not its status.
  int ExitStatus() const { return exitStatus_; }
  bool Succeeded() const { return finished_ && exitStatus_ == 0; }
  // What the program wrote to stdout and stderr so far, in the order written: all of it, or
  // its last kKeptOutput bytes when it wrote more.
  const std::string& Output() const { return output_; }
  // Sends signal to the program and everything it started (its process group, which it
  // leads); nothing once the program has been seen to end.
  void SignalGroup(int signal);
  // From now on, when the program is seen to end, what is left of its process group is made to
  // end with it: for a program that is being stopped, whose children may have missed the
  // signal or ignore it.
  void EndGroupWithProgram() { endGroup_ = true; }
  // The last count lines of Output() (a last line without a line break counts).
  std::string LastLines(int count) const;
  // The program's name as written in the command line, and the words it got.
  const std::string& ProgramName() const { return words_.front(); }
  const std::vector<std::string>& Words() const { return words_; }
  pid_t Pid() const { return pid_; }

 private:
  TStartedCommand() = default;
  void ReadOutput();

  std::vector<std::string> words_;
  pid_t pid_ = -1;
  int outputFd_ = -1;
  std::string output_;
  // How far the output file has been read; everything before that is given back to the system.
  off_t read_ = 0;
  bool finished_ = false;
  bool endGroup_ = false;
  int exitStatus_ = -1;
};
