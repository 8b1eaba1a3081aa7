// The drop target: the event filter that takes file drops from a file manager.
#include "kit/kDragTarget.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "kit/kComponent.h"

namespace {

// The local files a drag carries, in its order; other URLs (web links) are no files to take.
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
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
        drag->acceptProposedAction();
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
      drop->acceptProposedAction();
      files_ = std::move(files);
      const QPoint pt = drop->position().toPoint();
      if (onDrop_) onDrop_(this, pt);
      return true;
    }
    default:
      return false;
  }
}
