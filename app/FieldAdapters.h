// Binds the window's edit boxes to the task line's field interfaces: a text field and a
// number field. The adapters do not own the widgets; the widgets must
// outlive the TTask bound to them.
#pragma once

#include <QLineEdit>
#include <functional>

#include "demolist/Task.h"
#include "kit/EditDouble.h"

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

// The kit's numeric entry as the number field: its Value is the field's value, 0 while the
// field is empty (cleared points are no points), and writing a value that is nearly the
// current one leaves the text the user typed alone.
class TEditDoubleField : public TNumberField {
 public:
  explicit TEditDoubleField(TEditDouble* edit);
  ~TEditDoubleField() override;
  TEditDoubleField(const TEditDoubleField&) = delete;
  TEditDoubleField& operator=(const TEditDoubleField&) = delete;
  double Value() const override { return edit_->GetValue(); }
  void SetValue(double value) override { edit_->SetValue(value); }
  void SetOnChange(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  TEditDouble* edit_;
  QMetaObject::Connection connection_;
  std::function<void()> handler_;
};
