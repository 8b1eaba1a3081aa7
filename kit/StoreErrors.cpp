/*
 * Connects the settings store's two error callbacks to message boxes.
 */
#include "kit/StoreErrors.h"

#include <QApplication>

#include "kit/MessageBoxes.h"
#include "settings/IniReadOrder.h"

void AskStoreErrorsInMessageBoxes(TIniReadOrder& store) {
  store.AskError = [](const std::string& text) {
    // The active window is looked up at each error, not when the callback is set.
    return MessageBoxes::AskYesToAllCancel(QApplication::activeWindow(), QString::fromStdString(text));
  };
  store.TellLostWrite = [](const std::string& text) {
    MessageBoxes::Tell(QApplication::activeWindow(), QString::fromStdString(text));
  };
}
