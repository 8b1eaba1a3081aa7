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

// The language the last UseTranslations chose ("" for none), and whether it found the
// program's own file.
QString g_language;
bool g_ownLoaded = false;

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
  g_language = language;
  g_ownLoaded = OwnTexts().load("plovane_" + language, folder);
  InstallTranslations();
  SetTranslator(TranslateForHeadless, language.toStdString());
  return g_ownLoaded;
}

void InstallTranslations() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::removeTranslator(&QtTexts());
  QCoreApplication::removeTranslator(&OwnTexts());
  // Qt's texts serve its own widgets only, and are in English already; another language has a
  // file of its own.
  if (!g_language.isEmpty() && g_language != "en" &&
      QtTexts().load("qtbase_" + g_language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&QtTexts());
  if (g_ownLoaded) QCoreApplication::installTranslator(&OwnTexts());
}

void DropTranslations() {
  g_language.clear();
  g_ownLoaded = false;
  InstallTranslations();
  SetTranslator(nullptr);
}
