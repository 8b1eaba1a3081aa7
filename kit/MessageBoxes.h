// The program's message boxes, behind one small interface so that window tests can answer
// them: in scripted mode no box is shown, every text is recorded, and questions take the
// queued answers in turn (Cancel when none is left).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

enum class TMessageAnswer { Yes, No, Cancel };

namespace MessageBoxes {

// A question with Yes, No and Cancel; closing the box answers Cancel.
TMessageAnswer AskYesNoCancel(QWidget* parent, const QString& text);
// An error with "Yes to All" and "Cancel"; true unless the user chose Cancel or closed the box.
// In scripted mode every queued answer but Cancel counts as "Yes to All".
bool AskYesToAllCancel(QWidget* parent, const QString& text);
// A message with an OK button. Lines may be separated by CR LF.
void Tell(QWidget* parent, const QString& text);

// For tests.
void SetScripted(bool scripted);
void QueueAnswer(TMessageAnswer answer);
// The texts shown since the last call, oldest first; the record is emptied.
QStringList TakeShown();

}  // namespace MessageBoxes
