// The drop target: the event filter that takes file drops from a file manager.
#include "kit/DropTarget.h"

#include <unistd.h>

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "kit/Component.h"

namespace {

// Whether a file URL's host is this machine: none, "localhost" or the machine's own name.
bool IsThisMachine(const QString& host) {
  if (host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  char name[256] = {};
  return gethostname(name, sizeof name - 1) == 0 &&
         host.compare(QString::fromLocal8Bit(name), Qt::CaseInsensitive) == 0;
}

// The local files a drag carries, in its order. Other URLs (web links) are no files to take,
// and neither is a file on another machine: its path, read here, would name another file.
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (QUrl url : data->urls()) {
    if (!url.isLocalFile() || !IsThisMachine(url.host())) continue;
    url.setHost(QString());  // Qt reads a named host as a network share ("//localhost/...")
    files << url.toLocalFile();
  }
  return files;
}

// Takes the drag as a copy, the one action that leaves the dragged file where it is; a drag
// that cannot be copied is refused. The proposed action may be a move (Shift held over a file
// manager), after which the file manager would delete the file.
void AcceptAsCopy(QDropEvent* event) {
  if (event->possibleActions() & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    // A refused drop proposes nothing, least of all the move it was offered.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
  }
}

}  // namespace

TkDragTarget::TkDragTarget(QObject* owner) : QObject(owner) {
  SetOwner(this, owner);
}

TkDragTarget::~TkDragTarget() {
  SetWindow(nullptr);
}

void TkDragTarget::Unhook(bool windowAlive) {
  disconnect(windowGone_);
  if (site_ && windowAlive) {
    site_->removeEventFilter(this);
    site_->setAcceptDrops(savedAcceptDrops_);
  }
  window_ = nullptr;
  site_ = nullptr;
}

void TkDragTarget::SetWindow(QWidget* window) {
  Unhook(true);
  if (!window) return;
  window_ = window;
  auto* scrollArea = qobject_cast<QAbstractScrollArea*>(window);
  site_ = scrollArea ? scrollArea->viewport() : window;
  savedAcceptDrops_ = site_->acceptDrops();
  site_->installEventFilter(this);
  site_->setAcceptDrops(accept_);
  // By the time destroyed is sent the widget part is gone, so nothing of it may be touched.
  windowGone_ = connect(window, &QObject::destroyed, this, [this] { Unhook(false); });
}

void TkDragTarget::SetAccept(bool accept) {
  accept_ = accept;
  if (site_) site_->setAcceptDrops(accept);
}

QString TkDragTarget::Files(int index) const {
  return index >= 0 && index < files_.size() ? files_[index] : QString();
}

void TkDragTarget::AddFilesTo(QStringList& list) const {
  list << files_;
}

// File drags are the target's alone: while Accept is off they are refused, not handed to the
// window, which might take the paths as text. Every other drag goes on to the window.
bool TkDragTarget::eventFilter(QObject* watched, QEvent* event) {
  if (!site_ || watched != site_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (LocalFiles(drag->mimeData()).isEmpty()) return false;
      if (accept_)
        AcceptAsCopy(drag);
      else
        drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      QStringList files = LocalFiles(drop->mimeData());
      if (files.isEmpty()) return false;
      if (!accept_) {
        drop->ignore();
        return true;
      }
      AcceptAsCopy(drop);
      if (!drop->isAccepted()) return true;
      files_ = std::move(files);
      const QPoint pt = drop->position().toPoint();
      if (onDrop_) onDrop_(this, pt);
      return true;
    }
    default:
      return false;
  }
}
