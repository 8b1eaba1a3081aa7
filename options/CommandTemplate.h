// The expansion of command templates: a template such as "Plovane.bat %COURSE% %DEMOTXT%
// %PASSWD%" becomes the command line to run by replacing each placeholder with the value the
// options hold now. Also the choice between the plain and the FTP transfer command and the
// user name the environment gives. Headless; the options dialog fills TMacroValues.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most bytes one command may take once expanded, its words together: far beyond any real
// command line, and a stop for values that name later placeholders, which multiply at every
// step.
constexpr std::size_t kMaxCommandLength = 64 * 1024;

// The values the placeholders stand for, as the option fields hold them.
struct TMacroValues {
  std::string course;
  // Empty: the environment's user name.
  std::string user;
  std::string passwd;
  std::string plovane;
  // The demo-number field's text as typed, and the number it holds (the one the list's title
  // shows, which names the hand-in's folder).
  std::string demoNr;
  double demoNumber = 0;
  std::string type;
  // The type is a numbered one; otherwise %PASSWD% and %DEMOTXT% expand to nothing.
  bool numbered = false;
  std::string fileName;
  std::string path;
  std::string mode;
};

// text with "%COURSE%", "%USER%", "%PASSWD%", "%PLOVANE%", "%DEMONR%", "%DEMOTXT%",
// "%FILENAME%", "%PATH%" and "%MODE%" replaced in this order, each everywhere and in this
// letter case only. A value inserted by a step is subject to the later steps; a value that
// holds its own placeholder keeps it, so the expansion always ends. An expansion that grows
// beyond kMaxCommandLength bytes stops there: the result is its beginning, cut at a character,
// and cut is set.
std::string ExpandMacros(const std::string& text, const TMacroValues& values, bool* cut = nullptr);

// The words a command template gives, or why it gives none.
struct TCommandWords {
  std::vector<std::string> words;
  // Empty when the words may run; else the message that says why nothing may.
  std::string refusal;
};

// The words of the command that a template gives. The template is split into words first
// (blanks separate, double quotes group, as SplitCommandLine splits), then each word is
// expanded, so that a value stays inside the word the template puts it in whatever blanks or
// quotes it holds: no value can split a word, join two or shift the words after it. A word that
// expands to nothing is left out, as the split of the expanded line leaves it out, unless the
// template quotes it. Words that together (a blank between each two) grow beyond
// kMaxCommandLength bytes give no words but a refusal that names the template.
TCommandWords ExpandCommandWords(const std::string& commandTemplate, const TMacroValues& values);

// The meeting text of the command line: "Pääte 12" gives "paate_12". Only A-Z change case.
std::string MakeDemoText(const std::string& text);

// Whether the transfer mode asks for the FTP command: the mode sorts, byte by byte, at or
// after a text of twelve blanks ("f" does; "", up to eleven blanks or blanks before a control
// character do not).
bool UsesFtpCommand(const std::string& mode);

// The user name of the environment: USERNAME, else USER, else the login name of the user
// database; empty when none gives one.
std::string EnvironmentUserName();
