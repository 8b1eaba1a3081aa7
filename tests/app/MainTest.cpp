// The program itself, started as a user starts it.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

TEST(MainTest, WithoutADisplayItSaysSoInOneLine) {
  std::string output;
  const int status = RunProcess(
      {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", ProgramPath()}, &output);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(output, "plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
}

}  // namespace
