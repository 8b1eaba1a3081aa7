// An edit box for one floating-point number: it lets through only characters that can form a
// number, keeps Value in step with its text, and owns a range checker (published as "Check")
// that turns the box red and extends its hint while the value is out of range.
#pragma once

#include <QKeyEvent>
#include <QString>
#include <memory>
#include <optional>

#include "kit/Component.h"
#include "kit/Validity.h"

// The character c as it goes into text at position (counted from 1), or nothing when it is
// refused: digits, one decimal separator ("," and "." both become the locale's), one exponent
// letter, "-" first or right after the exponent letter, and the editing control characters.
std::optional<QString> FilterNumberChar(QChar c, const QString& text, int position);

class TEditDouble : public TEdit {
  Q_OBJECT
  Q_PROPERTY(double Value READ GetValue WRITE SetValue STORED false)
  Q_PROPERTY(TCheckLegal* Check READ Check)

 public:
  explicit TEditDouble(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TEditDouble() override;

  TCheckLegal* Check() const { return check_.get(); }

  // The checker the box owns: a TCheckLimit on Value, red while failing, with the reason in the hint.
  virtual TCheckLegal* CreateCheck();
  // Takes x as the value and checks it.
  virtual void StoreValue(double x);
  // The number the text reads as; a text that is no number keeps the current value.
  virtual void ValueFromText(const QString& text);
  virtual double GetValue() const { return value_; }
  // Rewrites the text, unless x is within a relative 1e-5 of the current nonzero value: a value
  // written back unchanged, or nearly so, leaves the text the user typed alone.
  virtual void SetValue(double x);

 signals:
  // The text changed and Value follows it; a text that had to be cleaned first reports only
  // its clean form.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Every change of the text, typed, pasted or set from code.
  void Change() override;

 private:
  double value_ = 0;
  std::unique_ptr<TCheckLegal> check_;
};
