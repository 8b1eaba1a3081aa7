// Plovane: hands in demo answers listed in files.txt. Starts the main window on the list
// that the command line asks for: none, a folder, "/p" (the stored folder) or "/u" (user list);
// the options for scripts ("--check", "-h" and the others) run without a window or a display.
#include <QApplication>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppStyle.h"
#include "app/CommandLineTool.h"
#include "app/MainForm.h"
#include "kit/StoreErrors.h"
#include "kit/Translations.h"
#include "options/OptionsForm.h"
#include "platform/Locale.h"
#include "platform/Translation.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"

namespace {
// qtOptions: the options for Qt in front of the program's own; a platform named there is as
// good as one named in the environment.
bool HasDisplay(const std::vector<std::string>& qtOptions) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return std::find(qtOptions.begin(), qtOptions.end(), "-platform") != qtOptions.end();
}

// Qt reports a display it cannot open as a fatal error and aborts, after a few lines of its
// own. While the application starts, its messages are held back; a fatal one becomes our one
// line and exit status 1, as when there is no display at all.
QByteArray g_startupReason;

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    if (g_startupReason.isEmpty()) g_startupReason = message.toLocal8Bit();
    return;
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) display = std::getenv("WAYLAND_DISPLAY");
  const QByteArray reason = g_startupReason.isEmpty() ? message.toLocal8Bit() : g_startupReason;
  const std::string text = FillIn(Translation::translate("main", "plovane: cannot open the display %1 (%2)"),
                                  {display && *display ? display : "", reason.constData()});
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  DefineProgramReadOrders(*GlobalReadOrder);
  const std::vector<std::string> given(argv + 1, argv + argc);
  const std::vector<std::string> own = OwnArguments(given);
  // The language is chosen before any text is made; the windows take theirs as they are built.
  const QString language = ProgramLanguage(StoredLanguageChoice());
  UseTranslations(language);
  if (IsCommandLineToolCall(own)) {
    std::string out, err;
    const int status = RunCommandLineTool(own, out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return std::fflush(stdout) == 0 ? status : 2;
  }
  const std::vector<std::string> qtOptions(given.begin(),
                                           given.end() - static_cast<std::ptrdiff_t>(own.size()));
  if (!HasDisplay(qtOptions)) {
    const std::string text = Translation::translate(
        "main", "plovane: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
  }
  const TNumberSeparators separators = ReadLocaleSeparators();
  SetNumberSeparators(separators.decimal, separators.thousand);

  const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  QApplication::setApplicationName("plovane");
  InstallTranslations();
  UseProgramStyle();
  AskStoreErrorsInMessageBoxes(*GlobalReadOrder);
  // Qt has taken its own options out of argv; what is left is ours, as the file system's bytes.
  const std::vector<std::string> args(argv + 1, argv + argc);

  TFormPlovane form;
  form.show();
  form.Start(args);
  return app.exec();
}
