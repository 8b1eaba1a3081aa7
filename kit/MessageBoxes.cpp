// Message boxes on QMessageBox, with the scripted mode of the window tests.
#include "kit/MessageBoxes.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <deque>

namespace {
// Changed only by SetScripted; each function that would open a box or dialog tests it first.
bool g_scripted = false;
// Answers, file names and fonts wait in separate queues, each taken from the front, so queueing
// order matters only within one kind.
std::deque<TAnswer> g_answers;
// Questions, messages and dialogs share this one list, in call order. An entry is added before its
// queue is looked at, so a cancelled dialog is recorded too.
QStringList g_shown;
std::deque<QString> g_fileNames;
std::deque<QFont> g_fonts;

// In scripted mode: records the question and takes the next queued answer (Cancel when none).
TAnswer ScriptedAnswer(const QString& text) {
  g_shown << text;
  if (g_answers.empty()) return TAnswer::Cancel;
  const TAnswer answer = g_answers.front();
  g_answers.pop_front();
  return answer;
}

// In scripted mode: records the dialog as shown and takes the next queued name (none: cancelled).
QString ScriptedFileName(const QString& shown) {
  g_shown << shown;
  if (g_fileNames.empty()) return {};
  QString answer = g_fileNames.front();
  g_fileNames.pop_front();
  return answer;
}

// Adds a slash only where folder lacks one: "/a" and "/a/" with "b" both give "/a/b". An empty
// folder gives file alone, since a slash before it would make it a path from the root.
QString StartPath(const QString& folder, const QString& file) {
  if (folder.isEmpty()) return file;
  return folder.endsWith('/') ? folder + file : folder + '/' + file;
}

// Texts join their lines with CR LF; a box wants plain line breaks. A text is never read as
// markup: a file name such as "<b>x" is shown as it is written.
QMessageBox::StandardButton RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton byDefault,
                                   QMessageBox::StandardButton onEscape = QMessageBox::NoButton) {
  // replace changes the string in place, so it works on a copy of the const text.
  QString shown = text;
  QMessageBox box(icon, "Plovane", shown.replace("\r\n", "\n"), buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(byDefault);
  // Left unset, Qt finds the escape button itself: a sole button, Cancel, or the single one with a
  // reject or No role. That is how closing the box gives No in AskYesNo.
  if (onEscape != QMessageBox::NoButton) box.setEscapeButton(onEscape);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
}  // namespace

namespace MessageBoxes {

TAnswer AskYesNoCancel(QWidget* parent, const QString& text) {
  if (g_scripted) return ScriptedAnswer(text);
  switch (RunBox(parent, QMessageBox::Question, text,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return TAnswer::Yes;
    case QMessageBox::No:
      return TAnswer::No;
    default:
      return TAnswer::Cancel;
  }
}

bool AskYesNo(QWidget* parent, const QString& text) {
  if (g_scripted) return ScriptedAnswer(text) == TAnswer::Yes;
  // No is the default button, so Enter alone does not agree, unlike in AskYesNoCancel, where Yes
  // is the default.
  return RunBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

bool AskYesToAllCancel(QWidget* parent, const QString& text) {
  if (g_scripted) return ScriptedAnswer(text) != TAnswer::Cancel;
  // Cancel is both the default and the escape button, so neither Enter nor Escape can choose "Yes
  // to All".
  return RunBox(parent, QMessageBox::Critical, text, QMessageBox::YesToAll | QMessageBox::Cancel,
                QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::YesToAll;
}

void Tell(QWidget* parent, const QString& text, TMessageKind kind) {
  if (g_scripted) {
    g_shown << text;
    return;
  }
  RunBox(parent, kind == TMessageKind::Notice ? QMessageBox::Information : QMessageBox::Warning, text,
         QMessageBox::Ok, QMessageBox::Ok);
}

QString OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& file,
                     const QString& filter) {
  // The space is added even when a part is empty: no folder and "a.txt" are recorded as "Open:",
  // two spaces, "a.txt". Title and filter are not recorded.
  if (g_scripted) return ScriptedFileName("Open: " + folder + " " + file);
  return QFileDialog::getOpenFileName(parent, title, StartPath(folder, file), filter);
}

QString SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& file,
                     const QString& filter, const QString& suffix) {
  if (g_scripted) return ScriptedFileName("Save: " + folder + " " + file);
  // The static getSaveFileName takes no default suffix, so the dialog is set up as an object here.
  QFileDialog dialog(parent, title, StartPath(folder, file), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString FolderName(QWidget* parent, const QString& title, const QString& folder) {
  if (g_scripted) return ScriptedFileName("Folder: " + folder);
  return QFileDialog::getExistingDirectory(parent, title, folder);
}

bool ChooseFont(QWidget* parent, QFont& font) {
  if (g_scripted) {
    g_shown << "Font";
    if (g_fonts.empty()) return false;
    font = g_fonts.front();
    g_fonts.pop_front();
    return true;
  }
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, parent);
  // On cancel the caller's font stays untouched, as it does in scripted mode with an empty queue.
  if (ok) font = chosen;
  return ok;
}

// Switching in either direction empties the queues and the record, so answers must be queued after
// this call, and nothing left over from one test reaches the next.
void SetScripted(bool scripted) {
  g_scripted = scripted;
  g_fileNames.clear();
  g_fonts.clear();
  g_answers.clear();
  g_shown.clear();
}

void QueueAnswer(TAnswer answer) {
  g_answers.push_back(answer);
}

void QueueFileName(const QString& path) {
  g_fileNames.push_back(path);
}

void QueueFont(const QFont& font) {
  g_fonts.push_back(font);
}

QStringList TakeShown() {
  QStringList shown;
  // Swapping with an empty list hands over the record and empties it in one step.
  shown.swap(g_shown);
  return shown;
}

}  // namespace MessageBoxes
