// Validity checkers, one per control: a verdict (OK), a reason, and, while the check fails, a
// warning colour on the control and the reason appended to its hint. The control owns its
// checker and publishes it as its property "Check"; the checker only points at the control.
// FindInvalid runs every checker that the components of one owner publish.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The general text of a number in the user's format: at most 15 significant digits, the
// locale's decimal separator, fixed from 0.00001 up to 15 integer digits, else "1E100" style.
QString FloatText(double value);

class TCheckLegal : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool OK READ OK WRITE SetOK)
  Q_PROPERTY(QString Reason READ Reason WRITE SetReason)
  // An invalid colour (the default) leaves the control's colour alone.
  Q_PROPERTY(QColor WarningColor READ WarningColor WRITE SetWarningColor)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)

 public:
  // Sets OK and Reason of the checker it is given.
  using TCheckProc = std::function<void(TCheckLegal&)>;

  explicit TCheckLegal(QWidget* control);

  // Runs the check procedure and marks the control; true when the check passes.
  virtual bool Validate();

  bool OK() const { return ok_; }
  void SetOK(bool ok) { ok_ = ok; }
  const QString& Reason() const { return reason_; }
  void SetReason(const QString& reason) { reason_ = reason; }
  const QColor& WarningColor() const { return warningColor_; }
  void SetWarningColor(const QColor& color) { warningColor_ = color; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  void SetOnCheck(TCheckProc check) { check_ = std::move(check); }
  QWidget* Control() const { return control_; }

 private:
  bool ok_ = true;
  QString reason_;
  TCheckProc check_;
  QPointer<QWidget> control_;
  QColor warningColor_;
  QPalette savedPalette_;
  // True when the control had no palette of its own, so that it follows its parent's again.
  bool savedParentColor_ = true;
  QString savedHint_;
  bool showHint_ = false;
};

// Checks that a number, taken from the value source, lies within [Min, Max].
class TCheckLimit : public TCheckLegal {
  Q_OBJECT
  Q_PROPERTY(double Min READ Min WRITE SetMin)
  Q_PROPERTY(double Max READ Max WRITE SetMax)

 public:
  using TValueSource = std::function<double()>;

  explicit TCheckLimit(QWidget* control);

  double Min() const { return min_; }
  double Max() const { return max_; }
  // Each limit takes effect at once: the value is checked again.
  virtual void SetMax(double x);
  virtual void SetMin(double x);
  // The source's number; 0 without a source.
  virtual double GetCheckedValue() const;
  virtual bool InRange(double x) const;
  // The check procedure this checker installs for itself.
  virtual void CheckRange();

  void SetValueSource(TValueSource source) { source_ = std::move(source); }

 private:
  double min_ = 0;
  double max_ = 1e100;
  TValueSource source_;
};

// Validates every checker published as "Check" by the components that owner owns directly, in
// their order, and returns the control of the first one that fails (null when all pass). With
// reasons given, they receive the failing reasons joined by CR LF. With stopAtFirst the walk
// ends at the first failure; otherwise every checker is brought up to date.
QWidget* FindInvalid(QObject* owner, bool stopAtFirst, QString* reasons);
