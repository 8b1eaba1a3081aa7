// Expansion of command templates and the transfer command choice.
#include "options/CommandTemplate.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/CommandLine.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"

std::string MakeDemoText(const std::string& text) {
  return ReplaceAll(ReplaceAll(LowerAscii(text), "ä", "a"), " ", "_");
}

std::string ExpandMacros(const std::string& text, const TMacroValues& values) {
  std::string s = text;
  s = ReplaceAll(s, "%COURSE%", values.course);
  s = ReplaceAll(s, "%USER%", values.user.empty() ? EnvironmentUserName() : values.user);
  s = ReplaceAll(s, "%PASSWD%", values.numbered ? values.passwd : std::string());
  s = ReplaceAll(s, "%PLOVANE%", values.plovane);
  s = ReplaceAll(s, "%DEMONR%", values.demoNr);
  // By the number, as the title line and the list's own demo text write it: "07" and "7.0"
  // name the folder "demo7" that the title "= Demo 7" leads the test to.
  s = ReplaceAll(
      s, "%DEMOTXT%",
      values.numbered ? MakeDemoText(values.type + FormatNumber(-1, values.demoNumber)) : std::string());
  s = ReplaceAll(s, "%FILENAME%", values.fileName);
  s = ReplaceAll(s, "%PATH%", values.path);
  s = ReplaceAll(s, "%MODE%", values.mode);
  return s;
}

std::vector<std::string> ExpandCommandWords(const std::string& commandTemplate, const TMacroValues& values) {
  std::vector<std::string> words;
  for (const TCommandWord& word : SplitCommandWords(commandTemplate)) {
    std::string expanded = ExpandMacros(word.text, values);
    if (!expanded.empty() || word.quoted) words.push_back(std::move(expanded));
  }
  return words;
}

bool UsesFtpCommand(const std::string& mode) {
  // std::string compares its bytes as unsigned char, a prefix first.
  return mode.compare(std::string(12, ' ')) >= 0;
}

std::string EnvironmentUserName() {
  for (const char* name : {"USERNAME", "USER"}) {
    const std::string value = GetEnvVar(name);
    if (!value.empty()) return value;
  }
  // Every expansion may ask, and the user database is a file read each time: the process's
  // user does not change, so it is asked once.
  static const std::string fromDatabase = [] {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
      return std::string(found->pw_name);
    return std::string();
  }();
  return fromDatabase;
}
