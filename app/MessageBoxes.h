// The program's message boxes, behind one small interface so that window tests can answer
// them: in scripted mode no box is shown, every text is recorded, and questions take the
// queued answers in turn (Cancel when none is left).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/DemoList.h"

namespace MessageBoxes {

// A question with Yes, No and Cancel; closing the box answers Cancel.
TAnswer AskYesNoCancel(QWidget* parent, const QString& text);
void Tell(QWidget* parent, const QString& text);

// For tests.
void SetScripted(bool scripted);
void QueueAnswer(TAnswer answer);
// The texts shown since the last call, oldest first; the record is emptied.
QStringList TakeShown();

}  // namespace MessageBoxes
