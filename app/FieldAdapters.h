// Binds Qt line edits to the task line's field interfaces: a text field and a number field
// whose Value follows its text. The adapters do not own the widgets; the widgets must
// outlive the TTask bound to them.
#pragma once

#include <QLineEdit>
#include <functional>

#include "demolist/Task.h"

class TLineEditField : public TTextField {
 public:
  explicit TLineEditField(QLineEdit* edit);
  ~TLineEditField() override;
  TLineEditField(const TLineEditField&) = delete;
  TLineEditField& operator=(const TLineEditField&) = delete;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  QLineEdit* edit_;
  QMetaObject::Connection connection_;
  std::function<void()> handler_;
};

// Value is the last number the text could be read as (0 at first); writing a value that is
// nearly the current one leaves the text the user typed alone.
class TLineEditNumberField : public TNumberField {
 public:
  explicit TLineEditNumberField(QLineEdit* edit);
  ~TLineEditNumberField() override;
  TLineEditNumberField(const TLineEditNumberField&) = delete;
  TLineEditNumberField& operator=(const TLineEditNumberField&) = delete;
  double Value() const override { return value_; }
  void SetValue(double value) override;
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  QLineEdit* edit_;
  QMetaObject::Connection connection_;
  double value_ = 0;
  std::function<void()> handler_;
};
