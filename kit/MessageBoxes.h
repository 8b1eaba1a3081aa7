// The program's message boxes, file dialogs and font dialog, behind one small interface so
// that window tests can answer them: in scripted mode no box or dialog is shown, every text is
// recorded (a dialog as "Open: FOLDER FILE", "Save: FOLDER FILE", "Folder: FOLDER" or "Font"),
// questions take the queued answers in turn (Cancel when none is left), and dialogs the queued
// file names or fonts (cancelled when none is left).
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "settings/Answer.h"

namespace MessageBoxes {

// What a message tells: an error (something did not happen as asked; the warning icon) or a
// notice (what came of something that worked; the information icon).
enum class TMessageKind { Error, Notice };

// A question with Yes, No and Cancel; closing the box answers Cancel.
TAnswer AskYesNoCancel(QWidget* parent, const QString& text);
// A question with Yes and No; closing the box answers No. In scripted mode only a queued Yes
// answers Yes.
bool AskYesNo(QWidget* parent, const QString& text);
// An error with "Yes to All" and "Cancel"; true unless the user chose Cancel or closed the box.
// In scripted mode every queued answer but Cancel counts as "Yes to All".
bool AskYesToAllCancel(QWidget* parent, const QString& text);
// A message with an OK button. Lines may be separated by CR LF.
void Tell(QWidget* parent, const QString& text, TMessageKind kind = TMessageKind::Error);

// A file picked in an open (or save) dialog that starts in folder with file as its name; empty
// when the user cancels. filter is Qt's filter text ("txt (*.txt);;all (*)").
QString OpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& file,
                     const QString& filter);
// A name typed without an extension gets suffix, when one is given.
QString SaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& file,
                     const QString& filter, const QString& suffix = {});
// A folder picked in a folder dialog that starts in folder; empty when the user cancels.
QString FolderName(QWidget* parent, const QString& title, const QString& folder);
// The font dialog started on font; true and font replaced when the user confirms.
bool ChooseFont(QWidget* parent, QFont& font);

// For tests.
void SetScripted(bool scripted);
void QueueAnswer(TAnswer answer);
// The answer of the next file or folder dialog; an empty name cancels it.
void QueueFileName(const QString& path);
void QueueFont(const QFont& font);
// The texts shown since the last call, oldest first; the record is emptied.
QStringList TakeShown();

}  // namespace MessageBoxes
