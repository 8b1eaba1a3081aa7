// Qt line edits as the task line's text and number fields.
#include "app/FieldAdapters.h"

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

TEditDoubleField::TEditDoubleField(TEditDouble* edit) : edit_(edit) {
  connection_ = QObject::connect(edit_, &TEditDouble::Changed, edit_, [this] {
    // A text that is no number keeps the value it had; an empty one is no points at all, and
    // what is typed next ("-" of "-1") starts from there.
    if (edit_->text().trimmed().isEmpty()) edit_->StoreValue(0);
    if (handler_) handler_();
  });
}

TEditDoubleField::~TEditDoubleField() {
  QObject::disconnect(connection_);
}
