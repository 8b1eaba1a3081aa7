// The language the program speaks and the translations that give it: the program's own texts
// (plovane_fi.qm, plovane_en.qm, made from the project's .ts files) and Qt's (its standard
// buttons and file dialogs, from Qt's own translations). The texts are written in English in
// the main window and its messages and in Finnish in the wizard; each language's file gives
// all of them in that language.
//
// Chosen once at start, before any window is built: the windows take their texts as they are
// made, so a choice changed later applies at the next start.
#pragma once

#include <QString>
#include <string>

// "fi" or "en": the stored choice when it is one of them, otherwise the first of the user's
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as Qt reads them) that is Finnish or
// English, and English when none is.
QString ProgramLanguage(const std::string& choice);
// Where the program's .qm files are: "translations" in the program's data folder.
QString TranslationsFolder();
// Makes language's translations from folder the program's: installed into the application
// when one exists (InstallTranslations puts them into one made later) and used for the texts of
// the layers without Qt, also where no application exists (the command line for scripts). False
// when the program's own file could not be loaded; the texts then stay as written.
bool UseTranslations(const QString& language, const QString& folder = TranslationsFolder());
// Installs the translations of the language UseTranslations chose into the application, which
// may have been made after it: the program's own texts as they were read then, and Qt's, which
// only an application shows, read now.
void InstallTranslations();
// Takes every text as written again (for tests that change the language).
void DropTranslations();
