// Message boxes on QMessageBox, with the scripted mode of the window tests.
#include "app/MessageBoxes.h"

#include <QMessageBox>
#include <deque>

namespace {
bool g_scripted = false;
std::deque<TAnswer> g_answers;
QStringList g_shown;

// The document writes line breaks as CR LF; a box wants plain line breaks.
QString ForDisplay(const QString& text) {
  QString shown = text;
  return shown.replace("\r\n", "\n");
}
}  // namespace

namespace MessageBoxes {

TAnswer AskYesNoCancel(QWidget* parent, const QString& text) {
  if (g_scripted) {
    g_shown << text;
    if (g_answers.empty()) return TAnswer::Cancel;
    const TAnswer answer = g_answers.front();
    g_answers.pop_front();
    return answer;
  }
  switch (QMessageBox::question(parent, "Plovane", ForDisplay(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return TAnswer::Yes;
    case QMessageBox::No:
      return TAnswer::No;
    default:
      return TAnswer::Cancel;
  }
}

void Tell(QWidget* parent, const QString& text) {
  if (g_scripted) {
    g_shown << text;
    return;
  }
  QMessageBox::information(parent, "Plovane", ForDisplay(text));
}

void SetScripted(bool scripted) {
  g_scripted = scripted;
  g_answers.clear();
  g_shown.clear();
}

void QueueAnswer(TAnswer answer) {
  g_answers.push_back(answer);
}

QStringList TakeShown() {
  QStringList shown;
  shown.swap(g_shown);
  return shown;
}

}  // namespace MessageBoxes
