// Expansion of command templates and the transfer command choice.
#include "options/CommandTemplate.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/CommandLine.h"
#include "platform/TextEncoding.h"
#include "platform/Translation.h"
#include "settings/Numbers.h"
#include "settings/Strings.h"

std::string MakeDemoText(const std::string& text) {
  return ReplaceAll(ReplaceAll(LowerAscii(text), "ä", "a"), " ", "_");
}

namespace {

// ExpandMacros with the expansion stopped beyond limit bytes.
std::string ExpandWithin(const std::string& text, const TMacroValues& values, std::size_t limit, bool& cut) {
  const auto step = [limit, &cut](const std::string& s, std::string_view find, std::string_view value) {
    return ReplaceAll(s, find, value, limit, cut);
  };
  std::string s = text;
  s = step(s, "%COURSE%", values.course);
  s = step(s, "%USER%", values.user.empty() ? EnvironmentUserName() : values.user);
  s = step(s, "%PASSWD%", values.numbered ? values.passwd : std::string());
  s = step(s, "%PLOVANE%", values.plovane);
  s = step(s, "%DEMONR%", values.demoNr);
  // By the number, as the title line and the list's own demo text write it: "07" and "7.0"
  // name the folder "demo7" that the title "= Demo 7" leads the test to.
  s = step(s, "%DEMOTXT%",
           values.numbered ? MakeDemoText(values.type + FormatNumber(-1, values.demoNumber)) : std::string());
  s = step(s, "%FILENAME%", values.fileName);
  s = step(s, "%PATH%", values.path);
  s = step(s, "%MODE%", values.mode);
  if (cut) s.resize(Utf8Prefix(s, limit).size());
  return s;
}

// How much of a template the refusal shows.
constexpr std::size_t kShownTemplate = 200;

std::string TooLongMessage(const std::string& commandTemplate) {
  const std::string_view shown = Utf8Prefix(commandTemplate, kShownTemplate);
  return FillIn(Translation::translate("CommandTemplate",
                                       "Command too long after expansion: \"%1\" gives more than %2 KiB.\r\n"
                                       "Nothing was started."),
                {std::string(shown) + (shown.size() < commandTemplate.size() ? "..." : ""),
                 std::to_string(kMaxCommandLength / 1024)});
}

}  // namespace

std::string ExpandMacros(const std::string& text, const TMacroValues& values, bool* cut) {
  bool wasCut = false;
  std::string s = ExpandWithin(text, values, kMaxCommandLength, wasCut);
  if (cut) *cut = wasCut;
  return s;
}

TCommandWords ExpandCommandWords(const std::string& commandTemplate, const TMacroValues& values) {
  TCommandWords command;
  std::size_t length = 0;
  for (const TCommandWord& word : SplitCommandWords(commandTemplate)) {
    bool cut = false;
    std::string expanded = ExpandWithin(word.text, values, kMaxCommandLength - length, cut);
    if (cut) return TCommandWords{{}, TooLongMessage(commandTemplate)};
    if (expanded.empty() && !word.quoted) continue;
    length += expanded.size() + (command.words.empty() ? 0 : 1);
    if (length > kMaxCommandLength) return TCommandWords{{}, TooLongMessage(commandTemplate)};
    command.words.push_back(std::move(expanded));
  }
  return command;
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
