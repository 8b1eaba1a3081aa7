// The option button: what its type does on a click.
#include "kit/OptionButton.h"

#include "kit/IniSave.h"
#include "kit/MessageBoxes.h"
#include "kit/Validity.h"

TOptionButton::TOptionButton(QObject* owner, QWidget* parent) : TButton(owner, parent) {}

void TOptionButton::SetButtonType(TOptionButtonType type) {
  buttonType_ = type;
  const char* name = nullptr;
  const char* caption = nullptr;
  switch (type) {
    case obNone:
      return;
    case obOK:
      name = "ButtonOK";
      caption = QT_TR_NOOP("OK");
      break;
    case obCancel:
      name = "ButtonCancel";
      caption = QT_TR_NOOP("Cancel");
      break;
    case obSave:
      name = "ButtonSave";
      caption = QT_TR_NOOP("&Save");
      break;
    case obRestore:
      name = "ButtonRestore";
      caption = QT_TR_NOOP("&Restore");
      break;
  }
  ::SetName(this, name);
  // A button built in code has no caption of its own until it is given one: the rename does not
  // make one from the name while its form is being built, and not at all once it has a name.
  if (text().isEmpty() || text().contains("Button")) setText(tr(caption));
  if (type == obOK) setDefault(true);
  if (type == obCancel) SetCancel(true);
}

// Only a form has a modal result; a button owned by a frame leaves the dialog to its own
// modal result, and its walks cover only the frame's components.
void TOptionButton::SetOwnerModalResult(int result) {
  if (auto* form = qobject_cast<TForm*>(Owner(this))) form->SetModalResult(result);
}

void TOptionButton::Click() {
  TButton::Click();
  QObject* owner = Owner(this);
  switch (buttonType_) {
    case obNone:
      break;
    case obCancel:
      RestoreAll(owner, "");
      SetOwnerModalResult(2);
      break;
    case obRestore:
      RestoreAll(owner, "");
      SetOwnerModalResult(0);
      break;
    case obSave:
      if (!CheckValid()) break;
      SaveAll(owner, "");
      SetOwnerModalResult(0);
      break;
    case obOK:
      if (!CheckValid()) break;
      SaveAll(owner, "");
      SetOwnerModalResult(1);
      break;
  }
}

bool TOptionButton::CheckValid() {
  QString reasons;
  QWidget* first = FindInvalid(Owner(this), !checkAll_, &reasons);
  if (!first) return true;
  SetOwnerModalResult(0);  // takes back what the button's own modal result set
  first->setFocus();
  if (showReason_) MessageBoxes::Tell(window(), reasons);
  return false;
}
