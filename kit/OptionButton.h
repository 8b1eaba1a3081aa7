// A push button for dialogs whose persistent controls are saved or put back as a whole: as an
// OK, Cancel, Save or Restore button it checks the validity checkers of its owner, saves or
// restores every TIniSave under its owner and sets the owner form's modal result. It owns nothing.
#pragma once

#include <QObject>
#include <QWidget>

#include "kit/Component.h"

class TOptionButton : public TButton {
  Q_OBJECT
  Q_PROPERTY(bool ShowReason READ ShowReason WRITE SetShowReason)
  Q_PROPERTY(bool CheckAll READ CheckAll WRITE SetCheckAll)
  Q_PROPERTY(TOptionButtonType ButtonType READ ButtonType WRITE SetButtonType)

 public:
  enum TOptionButtonType { obNone, obOK, obCancel, obSave, obRestore };
  Q_ENUM(TOptionButtonType)

  explicit TOptionButton(QObject* owner = nullptr, QWidget* parent = nullptr);

  // On a failed check, show the reasons in a message box.
  bool ShowReason() const { return showReason_; }
  void SetShowReason(bool show) { showReason_ = show; }
  // Run every checker and collect every reason, instead of stopping at the first failure.
  bool CheckAll() const { return checkAll_; }
  void SetCheckAll(bool all) { checkAll_ = all; }
  TOptionButtonType ButtonType() const { return buttonType_; }
  // Also names the button after the type, offers its caption (taken only while the caption is
  // empty or still holds "Button", as one made up from the name does) and makes OK the default
  // button and Cancel the one Escape clicks. It sets no modal result on the button.
  void SetButtonType(TOptionButtonType type);

 protected:
  void Click() override;
  // Runs the owner's checkers; on a failure keeps the dialog open, focuses the first invalid
  // control and, with ShowReason, shows the reasons.
  bool CheckValid();

 private:
  void SetOwnerModalResult(int result);

  bool showReason_ = false;
  bool checkAll_ = false;
  TOptionButtonType buttonType_ = obNone;
};

using TOptionButtonType = TOptionButton::TOptionButtonType;
using enum TOptionButton::TOptionButtonType;
