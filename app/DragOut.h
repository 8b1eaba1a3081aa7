// Dragging the current answer file out of the window to a file manager: the rule that tells a
// drag out from a plain text selection, and the copy-only drag that offers the file's URL.
#pragma once

#include <QDrag>
#include <QPoint>
#include <functional>
#include <string>

// Whether a mouse move at pos (in the control's own coordinates) with these buttons and keys
// held starts a drag out of fileName: the right button, or the left one with Shift, Ctrl or
// Alt, beyond 9 pixels from the control's top-left corner, and a file name that is not empty.
bool WantsDragOut(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& pos,
                  const std::string& fileName);

// Runs a drag of the file at path for copying only; returns when the drop has ended.
void DragFileOut(QObject* source, const std::string& path);

// What runs a prepared drag with the actions it offers (by default QDrag::exec); tests put a recorder here,
// since a real drag waits for the mouse. An empty function puts the default back.
void SetDragRunner(std::function<void(QDrag&, Qt::DropActions)> runner);
