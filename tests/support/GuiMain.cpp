// Test main of the window tests: one QApplication on the offscreen platform unless the
// caller chose another (QT_QPA_PLATFORM=xcb under Xvfb shows the windows for real).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/TestEnvironment.h"

namespace {
QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform says, for every window, which window-manager calls it lacks.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  RelocateTestEnvironment();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_previousHandler = qInstallMessageHandler(QuietOffscreen);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
