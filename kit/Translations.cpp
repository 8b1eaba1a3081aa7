// Loading the translations and handing them to the layers without Qt.
#include "kit/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/InstallFolders.h"
#include "platform/Translation.h"

namespace {
QTranslator& OwnTexts() {
  static QTranslator translator;
  return translator;
}

QTranslator& QtTexts() {
  static QTranslator translator;
  return translator;
}

// Whether the last UseTranslations loaded each of them.
bool g_ownLoaded = false;
bool g_qtLoaded = false;

// Straight from the program's file, which is there before the application is; then through the
// application, so that a translator installed there counts too.
std::string TranslateForHeadless(const char* context, const char* text) {
  const QString own = OwnTexts().translate(context, text);
  if (!own.isEmpty() || !QCoreApplication::instance()) return own.toStdString();
  return QCoreApplication::translate(context, text).toStdString();
}
}  // namespace

QString ProgramLanguage(const std::string& choice) {
  if (choice == "fi" || choice == "en") return QString::fromStdString(choice);
  for (const QString& language : QLocale::system().uiLanguages()) {
    const QString code = language.section('-', 0, 0).section('_', 0, 0).toLower();
    if (code == "fi" || code == "en") return code;
  }
  return "en";
}

QString TranslationsFolder() {
  return QString::fromStdString(ProgramDataFolder()) + "/translations";
}

bool UseTranslations(const QString& language, const QString& folder) {
  g_ownLoaded = OwnTexts().load("plovane_" + language, folder);
  // Qt's texts are in English already; another language has its own file.
  g_qtLoaded = language != "en" &&
               QtTexts().load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  InstallTranslations();
  SetTranslator(TranslateForHeadless, language.toStdString());
  return g_ownLoaded;
}

void InstallTranslations() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::removeTranslator(&QtTexts());
  QCoreApplication::removeTranslator(&OwnTexts());
  if (g_qtLoaded) QCoreApplication::installTranslator(&QtTexts());
  if (g_ownLoaded) QCoreApplication::installTranslator(&OwnTexts());
}

void DropTranslations() {
  g_ownLoaded = g_qtLoaded = false;
  InstallTranslations();
  SetTranslator(nullptr);
}
