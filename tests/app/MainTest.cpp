// The program itself, started as a user starts it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TempDir.h"

namespace {

TEST(MainTest, WithoutADisplayItSaysSoInOneLine) {
  std::string output;
  // env -u takes the variables away from the child process alone, so the result does not depend on
  // the desktop the tests run under. QT_QPA_PLATFORM goes as well, because a platform such as
  // offscreen needs no display.
  const int status = RunProcess(
      {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", ProgramPath()}, &output);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(output, "plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
}

TEST(MainTest, ADisplayThatIsNotThereIsSaidInOneLine) {
  std::string output;
  const int status = RunProcess(
      {"env", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "DISPLAY=:987", ProgramPath()}, &output);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(output.starts_with("plovane: cannot open the display :987 (")) << output;
  // Exactly one newline, which the next check finds at the very end.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_TRUE(output.ends_with(")\n")) << output;
}

}  // namespace
