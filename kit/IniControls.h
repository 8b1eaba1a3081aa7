// An edit box and a check box that keep their value in the settings store through the
// TIniSave each owns: the edit box its text, the check box its state as "0", "1" or "2".
//
// Both load their value when their form's EndCreate delivers Loaded(). TEditIni writes a
// changed text at every change and once more when its window goes (re-armed when the window
// is created again); TCheckBoxIni writes a changed state at every click and when destroyed.
#pragma once

#include <memory>

#include "kit/Component.h"
#include "kit/IniSave.h"

class TEditIni : public TEdit, public TComponentHooks {
  Q_OBJECT
  Q_PROPERTY(TIniSave* Ini READ Ini)
  Q_PROPERTY(QString AsString READ text WRITE setText STORED false)

 public:
  explicit TEditIni(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TEditIni() override;

  TIniSave* Ini() const { return ini_.get(); }

  void Loaded() override;
  void WindowDestroyed() override;
  void WindowCreated() override;

 protected:
  void Change() override;

 private:
  std::unique_ptr<TIniSave> ini_;
};

class TCheckBoxIni : public TCheckBox, public TComponentHooks {
  Q_OBJECT
  Q_PROPERTY(TIniSave* Ini READ Ini)
  Q_PROPERTY(QString AsString READ AsStringQ WRITE SetAsStringQ STORED false)

 public:
  explicit TCheckBoxIni(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TCheckBoxIni() override;

  TIniSave* Ini() const { return ini_.get(); }
  // "0" unchecked, "1" checked, "2" grayed; a text that is no number sets unchecked, other
  // numbers are clamped to 0..2. Setting the state runs the click notification. A stored
  // grayed state does not make a box tristate for good: a click checks it, and from then on
  // the user's clicks only check and uncheck it again.
  virtual void SetAsString(const std::string& value);
  virtual std::string GetAsString() const;

  void Loaded() override;
  // Keeps a caption that was made from the old name in step with the new one.
  void SetName(const QString& name) override;

 protected:
  void Click() override;
  // A click on a box that is grayed only by a stored state checks it.
  void nextCheckState() override;

 private:
  QString AsStringQ() const { return QString::fromStdString(GetAsString()); }
  void SetAsStringQ(const QString& s) { SetAsString(s.toStdString()); }

  std::unique_ptr<TIniSave> ini_;
  bool grayedOnly_ = false;  // tristate only to show a stored grayed state
};
