// The drag-out rule and the drag itself.
#include "app/DragOut.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>

namespace {
std::function<void(QDrag&, Qt::DropActions)>& Runner() {
  static std::function<void(QDrag&, Qt::DropActions)> runner;
  return runner;
}
}  // namespace

bool WantsDragOut(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& pos,
                  const std::string& fileName) {
  if (fileName.empty()) return false;
  const bool left = buttons & Qt::LeftButton;
  const bool right = buttons & Qt::RightButton;
  if (!left && !right) return false;
  const bool keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // A plain left drag selects text.
  if (buttons == Qt::LeftButton && !keys) return false;
  return std::abs(pos.x()) > 9 || std::abs(pos.y()) > 9;
}

void DragFileOut(QObject* source, const std::string& path) {
  auto* data = new QMimeData;
  // A file one folder up ("../a.txt" in the list) is offered by its plain path.
  data->setUrls({QUrl::fromLocalFile(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(path))))});
  QDrag drag(source);
  drag.setMimeData(data);
  if (Runner())
    Runner()(drag, Qt::CopyAction);
  else
    drag.exec(Qt::CopyAction, Qt::CopyAction);
}

void SetDragRunner(std::function<void(QDrag&, Qt::DropActions)> runner) {
  Runner() = std::move(runner);
}
