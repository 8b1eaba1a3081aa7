// Message boxes on QMessageBox, with the scripted mode of the window tests.
#include "kit/MessageBoxes.h"

#include <QMessageBox>
#include <deque>

namespace {
bool g_scripted = false;
std::deque<TMessageAnswer> g_answers;
QStringList g_shown;

// Texts join their lines with CR LF; a box wants plain line breaks.
QString ForDisplay(const QString& text) {
  QString shown = text;
  return shown.replace("\r\n", "\n");
}
}  // namespace

namespace MessageBoxes {

TMessageAnswer AskYesNoCancel(QWidget* parent, const QString& text) {
  if (g_scripted) {
    g_shown << text;
    if (g_answers.empty()) return TMessageAnswer::Cancel;
    const TMessageAnswer answer = g_answers.front();
    g_answers.pop_front();
    return answer;
  }
  switch (QMessageBox::question(parent, "Plovane", ForDisplay(text),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return TMessageAnswer::Yes;
    case QMessageBox::No:
      return TMessageAnswer::No;
    default:
      return TMessageAnswer::Cancel;
  }
}

bool AskYesToAllCancel(QWidget* parent, const QString& text) {
  if (g_scripted) {
    g_shown << text;
    if (g_answers.empty()) return false;
    const TMessageAnswer answer = g_answers.front();
    g_answers.pop_front();
    return answer != TMessageAnswer::Cancel;
  }
  QMessageBox box(QMessageBox::Critical, "Plovane", ForDisplay(text),
                  QMessageBox::YesToAll | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::YesToAll;
}

void Tell(QWidget* parent, const QString& text) {
  if (g_scripted) {
    g_shown << text;
    return;
  }
  QMessageBox::information(parent, "Plovane", ForDisplay(text), QMessageBox::Ok);
}

void SetScripted(bool scripted) {
  g_scripted = scripted;
  g_answers.clear();
  g_shown.clear();
}

void QueueAnswer(TMessageAnswer answer) {
  g_answers.push_back(answer);
}

QStringList TakeShown() {
  QStringList shown;
  shown.swap(g_shown);
  return shown;
}

}  // namespace MessageBoxes
