#include "kit/IniControls.h"

#include <algorithm>

#include "kit/LabelledPanels.h"
#include "settings/Numbers.h"

// ---- TEditIni

TEditIni::TEditIni(QObject* owner, QWidget* parent) : TEdit(owner, parent), TComponentHooks(this) {
  ini_ = std::make_unique<TIniSave>(this);
  ini_->SetAutoSave(true);
  ini_->SetPropName("Text");
  setText(QString());
}

TEditIni::~TEditIni() {
  if (ini_) ini_->FinalSave();
  ini_.reset();
}

void TEditIni::Loaded() {
  ini_->LoadOnce();
}

void TEditIni::WindowDestroyed() {
  if (ini_) ini_->FinalSave();
}

void TEditIni::WindowCreated() {
  if (ini_) ini_->RearmFinalSave();
}

void TEditIni::Change() {
  TEdit::Change();
  if (ini_) ini_->AutoSaveIfChanged();
}

// ---- TCheckBoxIni

TCheckBoxIni::TCheckBoxIni(QObject* owner, QWidget* parent)
    : TCheckBox(owner, parent), TComponentHooks(this) {
  ini_ = std::make_unique<TIniSave>(this);
  ini_->SetAutoSave(true);
}

TCheckBoxIni::~TCheckBoxIni() {
  if (ini_) ini_->AutoSaveIfChanged();
  ini_.reset();
}

void TCheckBoxIni::SetAsString(const std::string& value) {
  std::string field = value;
  const int state = std::clamp(CutIntField(field, "", 0), 0, 2);
  // Qt shows the grayed state only on a tristate box and keeps the box tristate from then on;
  // Click takes that back once the box leaves the grayed state.
  if (state == 2 && !isTristate()) grayedOnly_ = true;
  setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
}

std::string TCheckBoxIni::GetAsString() const {
  switch (checkState()) {
    case Qt::Checked:
      return "1";
    case Qt::PartiallyChecked:
      return "2";
    default:
      return "0";
  }
}

void TCheckBoxIni::Loaded() {
  ini_->LoadOnce();
}

void TCheckBoxIni::SetName(const QString& name) {
  const std::string oldName = ToStd(objectName());
  PlatformRename(this, name);
  setText(ToQ(CaptionAfterRename(this, ToStd(name), oldName, ToStd(text()))));
}

void TCheckBoxIni::nextCheckState() {
  if (grayedOnly_ && checkState() == Qt::PartiallyChecked)
    setCheckState(Qt::Checked);
  else
    TCheckBox::nextCheckState();
}

void TCheckBoxIni::Click() {
  if (grayedOnly_ && checkState() != Qt::PartiallyChecked) {
    grayedOnly_ = false;
    setTristate(false);
  }
  TCheckBox::Click();
  if (ini_) ini_->AutoSaveIfChanged();
}
