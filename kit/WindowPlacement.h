// Window placement: a TSavePos on a form keeps the form's left, top, width and height as one
// line of text ("187,92,401,365") in the settings store, section "Pos", key the form's name,
// so that the form reopens where and as large as it was when it was last destroyed. The
// program's side-by-side windows (the main window, the file view, the user list) that have
// no stored place yet open beside each other on their first show.
//
// Owned by its form (its Qt parent too); it loads the placement when the form's EndCreate
// delivers Loaded() and writes it when it is destroyed with the form (while Enabled).
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "kit/Component.h"
#include "kit/IniSave.h"

// "left,top,width,height" of the form: its frame's position and its client size, which is
// what move() and resize() take back. Until a form is first shown, Qt reports a stand-in
// position and size for whatever code has not set, so those fields are left empty: "10,20"
// for a form that was only moved, ",,300,200" for one only resized, "" for one neither moved
// nor resized. Empty for a null form.
std::string PlacementToText(const QWidget* form);
// Applies the fields that are there and are integers, a size bounded by the desktop's, then
// keeps the form on the primary screen: a left or top at or beyond the screen's size, or a
// right or bottom edge at 0 or less, becomes 0; a form never shown nor resized is judged by
// the size Qt will fit it to. Position and size fields are cut off even when they are not
// applied. The form is resized only when a size field is there, and moved only when a
// position field is applied or the screen rule changes its position: Qt fits a form that was
// never resized to its layout and centres a dialog that was never moved over its parent.
// Says whether a position and a size were applied.
struct TAppliedPlacement {
  bool position = false;
  bool size = false;
};
TAppliedPlacement ApplyPlacement(QWidget* form, const std::string& text, bool noPos, bool noSize);

// Where a window whose frame is frame large goes beside the windows already up (their frames,
// the main window first), inside available: a few pixels right of the last one where it fits
// there; otherwise where it covers the first of them least, then the others least, as near
// as may be to that place. With none up, the top left corner of available.
QPoint PlaceBeside(const QRect& available, const std::vector<QRect>& placed, const QSize& frame);

class TSavePos : public QObject, public TComponentHooks {
  Q_OBJECT
  Q_PROPERTY(QString AsString READ AsStringQ WRITE SetAsStringQ STORED false)
  Q_PROPERTY(TIniSave* Ini READ Ini)
  Q_PROPERTY(bool NoPos READ NoPos WRITE SetNoPos)
  Q_PROPERTY(bool NoSize READ NoSize WRITE SetNoSize)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

 public:
  explicit TSavePos(QObject* owner);
  ~TSavePos() override;

  TIniSave* Ini() const { return ini_.get(); }
  // When set, a loaded placement does not move (NoPos) or resize (NoSize) the form.
  bool NoPos() const { return noPos_; }
  void SetNoPos(bool on) { noPos_ = on; }
  bool NoSize() const { return noSize_; }
  void SetNoSize(bool on) { noSize_ = on; }
  // When set, the placement is written when this component is destroyed.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // The owning form, once it has been built; null when the owner is no form.
  QWidget* Form() const { return form_; }
  // When set, the form is one of the windows that open side by side: shown the first time
  // without a stored position, it goes beside those shown before it (PlaceBeside), on the
  // screen of the first of them.
  void SetPlaceBeside(bool on) { placeBeside_ = on; }
  // Whether the form took a size from the store.
  bool SizeStored() const { return sizeStored_; }

  virtual std::string GetAsString() const;
  virtual void SetAsString(const std::string& text);

  void Loaded() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString AsStringQ() const { return QString::fromStdString(GetAsString()); }
  void SetAsStringQ(const QString& s) { SetAsString(s.toStdString()); }

  QPointer<QWidget> form_;
  std::unique_ptr<TIniSave> ini_;
  bool noPos_ = false;
  bool noSize_ = false;
  bool enabled_ = true;
  bool placeBeside_ = false;
  // The form took a position, and a size, from the store; it has been shown.
  bool positionStored_ = false;
  bool sizeStored_ = false;
  bool shownOnce_ = false;
};
