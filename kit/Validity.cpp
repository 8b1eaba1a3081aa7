// The checkers, the number text their reasons use, and the form-wide check.
#include "kit/Validity.h"

#include <string>

#include "kit/Component.h"
#include "kit/PropertyAccess.h"
#include "settings/Numbers.h"

QString FloatText(double value) {
  std::string text = FormatNumber(-1, value);
  // The helpers' general form, meant for files, turns scientific one decade earlier; what the
  // user sees keeps 0.00001 up to 0.0001 in fixed notation.
  if (text.ends_with("E-5")) {
    const bool negative = text.starts_with('-');
    std::string digits = text.substr(negative ? 1 : 0, text.size() - 3 - (negative ? 1 : 0));
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the leading digit
    text = (negative ? "-0.0000" : "0.0000") + digits;
  }
  if (const auto point = text.find('.'); point != std::string::npos)
    text.replace(point, 1, DecimalSeparator());
  return QString::fromStdString(text);
}

TCheckLegal::TCheckLegal(QWidget* control) : control_(control) {}

// The colour and the hint are saved on the step from passing to failing and put back on the
// step back; while the check keeps failing only the reason in the hint is renewed.
bool TCheckLegal::Validate() {
  if (!control_) return true;
  const bool wasOk = ok_;
  const QString oldReason = reason_;
  if (check_) check_(*this);
  const bool ok = ok_;
  if (warningColor_.isValid()) {
    if (!ok && wasOk) {
      savedParentColor_ = !control_->testAttribute(Qt::WA_SetPalette);
      savedPalette_ = control_->palette();
      QPalette warning = savedPalette_;
      warning.setColor(QPalette::Base, warningColor_);
      control_->setPalette(warning);
    } else if (ok && !wasOk) {
      // An empty palette drops the control's own, so it follows its parent again.
      control_->setPalette(savedParentColor_ ? QPalette() : savedPalette_);
    }
  }
  if (showHint_) {
    if (!ok && wasOk) savedHint_ = control_->toolTip();
    if (!ok && reason_ != oldReason) control_->setToolTip(savedHint_ + " " + reason_);
    if (ok && !wasOk) control_->setToolTip(savedHint_);
  }
  return ok;
}

TCheckLimit::TCheckLimit(QWidget* control) : TCheckLegal(control) {
  SetOnCheck([this](TCheckLegal&) { CheckRange(); });
}

void TCheckLimit::SetMax(double x) {
  max_ = x;
  Validate();
}

void TCheckLimit::SetMin(double x) {
  min_ = x;
  Validate();
}

double TCheckLimit::GetCheckedValue() const {
  return source_ ? source_() : 0;
}

bool TCheckLimit::InRange(double x) const {
  return min_ <= x && x <= max_;
}

void TCheckLimit::CheckRange() {
  SetOK(InRange(GetCheckedValue()));
  SetReason(OK() ? QString() : tr("Not in range [%1,%2]").arg(FloatText(min_), FloatText(max_)));
}

QWidget* FindInvalid(QObject* owner, bool stopAtFirst, QString* reasons) {
  if (reasons) reasons->clear();
  QString separator;
  QWidget* first = nullptr;
  for (QObject* component : Components(owner)) {
    auto* checker = qobject_cast<TCheckLegal*>(GetObjectPropByName(component, "Check"));
    if (!checker || checker->Validate()) continue;
    if (!first) first = checker->Control();
    if (reasons) *reasons += separator + checker->Reason();
    if (stopAtFirst) break;
    separator = "\r\n";
  }
  return first;
}
