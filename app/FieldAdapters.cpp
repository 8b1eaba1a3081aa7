// Qt line edits as the task line's text and number fields.
#include "app/FieldAdapters.h"

#include <cmath>

#include "settings/kdouble.h"
#include "settings/kstring.h"

TLineEditField::TLineEditField(QLineEdit* edit) : edit_(edit) {
  connection_ = QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    if (handler_) handler_();
  });
}

// The widget may outlive the adapter; its later changes must not reach a handler that is gone.
TLineEditField::~TLineEditField() {
  QObject::disconnect(connection_);
}

std::string TLineEditField::Text() const {
  return edit_->text().toStdString();
}

void TLineEditField::SetText(const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (edit_->text() != value) edit_->setText(value);
}

TLineEditNumberField::TLineEditNumberField(QLineEdit* edit) : edit_(edit) {
  edit_->setText("0");
  connection_ = QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this](const QString& text) {
    value_ = ParseDoubleDef(text.toStdString(), value_);
    if (handler_) handler_();
  });
}

TLineEditNumberField::~TLineEditNumberField() {
  QObject::disconnect(connection_);
}

void TLineEditNumberField::SetValue(double value) {
  if (value != 0 && value_ != 0 && std::fabs(value - value_) / std::fabs(value) < 1e-5) return;
  const std::string text = ReplaceAll(FormatNumber(-1, value), ".", DecimalSeparator());
  edit_->setText(QString::fromStdString(text));
  value_ = value;
}
