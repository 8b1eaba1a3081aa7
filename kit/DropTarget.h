// A non-visual component that makes one window accept files dropped from a file manager: it
// watches the window through an event filter, keeps the local paths of the last drop in their
// order, and reports each drop with its point in the window's coordinates. It takes every drop
// as a copy, never as a move, so the file manager keeps the file. It does not own the
// window; it lets go of it when the window is destroyed, whoever owns the window. On a scroll
// area (a list or memo box) drops arrive at its viewport, which is therefore what it watches.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class TkDragTarget;
using TkDragTargetEvent = std::function<void(TkDragTarget* sender, const QPoint& pt)>;

class TkDragTarget : public QObject {
  Q_OBJECT
  Q_PROPERTY(QWidget* Window READ Window WRITE SetWindow)
  Q_PROPERTY(int Count READ Count)
  Q_PROPERTY(bool Accept READ Accept WRITE SetAccept)

 public:
  explicit TkDragTarget(QObject* owner = nullptr);
  ~TkDragTarget() override;

  QWidget* Window() const { return window_; }
  // Moves the hook: the previous window gets its own drop setting back.
  void SetWindow(QWidget* window);
  bool Accept() const { return accept_; }
  // Takes effect at once on a hooked window.
  void SetAccept(bool accept);
  void SetOnDrop(TkDragTargetEvent onDrop) { onDrop_ = std::move(onDrop); }

  int Count() const { return static_cast<int>(files_.size()); }
  // The path at index of the last drop; empty when index is out of range.
  QString Files(int index) const;
  virtual void AddFilesTo(QStringList& list) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Unhook(bool windowAlive);

  QPointer<QWidget> window_;
  // Where drops on the window arrive: the window, or a scroll area's viewport.
  QPointer<QWidget> site_;
  bool savedAcceptDrops_ = false;
  QMetaObject::Connection windowGone_;
  TkDragTargetEvent onDrop_;
  QStringList files_;
  bool accept_ = true;
};
