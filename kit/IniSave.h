// Property persistence: a TIniSave binds one text property of its owner component to one value
// of the settings store, under a read order, section and key worked out from the component
// tree, and remembers the last loaded or saved value so that changes can be told and undone.
// The whole-form operations remember, restore, save and load every TIniSave under a root.
//
// Each persistent control owns exactly one TIniSave (created in its constructor with itself
// as owner, freed in its destructor) and publishes it as Q_PROPERTY(TIniSave* Ini). The owner
// calls LoadOnce from its Loaded(), AutoSaveIfChanged from its change notification and
// FinalSave when its window goes and in its destructor, while the owner is still whole.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "settings/IniReadOrder.h"

class TIniSave : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool AutoSave READ AutoSave WRITE SetAutoSave)
  Q_PROPERTY(QString IniName READ IniNameQ WRITE SetIniNameQ)
  Q_PROPERTY(QString IniSection READ IniSectionQ WRITE SetIniSectionQ)
  Q_PROPERTY(QString SaveName READ SaveNameQ WRITE SetSaveNameQ)
  Q_PROPERTY(QString PropName READ PropNameQ WRITE SetPropNameQ)
  Q_PROPERTY(QString GenName READ GenNameQ WRITE SetGenNameQ)
  Q_PROPERTY(QString AsString READ AsStringQ WRITE SetAsStringQ STORED false)

 public:
  // owner: the component whose property is kept; it must outlive this object.
  explicit TIniSave(QObject* owner);

  bool AutoSave() const { return autoSave_; }
  void SetAutoSave(bool on) { autoSave_ = on; }
  // "-" in IniName or IniSection switches persistence off; empty IniName is the default order.
  const std::string& IniName() const { return iniName_; }
  void SetIniName(const std::string& name) { iniName_ = name; }
  // Empty: the name of the owner's form followed by "-Params".
  const std::string& IniSection() const { return iniSection_; }
  void SetIniSection(const std::string& section) { iniSection_ = section; }
  // Empty: a key derived from the component names.
  const std::string& SaveName() const { return saveName_; }
  void SetSaveName(const std::string& name) { saveName_ = name; }
  const std::string& PropName() const { return propName_; }
  void SetPropName(const std::string& name) { propName_ = name; }
  // Until set, the owner's class name without its first letter, at most 20 characters. The
  // owner's base class constructors and destructors see only their own class name, so it is
  // worked out when asked until LoadOnce, which runs on the whole owner, fixes it.
  std::string GenName() const;
  void SetGenName(const std::string& name) { genName_ = name; }

  QObject* Owner() const { return owner_; }
  const std::string& Remembered() const { return remembered_; }
  bool IsLoaded() const { return isLoaded_; }

  virtual std::string ResolveIniName() const;
  virtual std::string ResolveKey() const;
  virtual std::string ResolveSection() const;
  // What the store holds for the value now, under the read order, section and key it resolves
  // to; none when nothing is stored there.
  std::optional<std::string> StoredValue() const;
  // Applies the stored value, when there is one, to the bound property.
  virtual void Load();
  // The first load, after the owner's form has been built; writes nothing back.
  virtual void LoadOnce();
  virtual void Save();
  // Save, unless the owner is still being built.
  virtual void SaveIfIdle();
  // Saves when AutoSave is on and the value differs from the remembered one.
  virtual void AutoSaveIfChanged();
  virtual void SetAsString(const std::string& value);
  virtual std::string GetAsString() const;
  virtual bool IsGenNameStored() const;
  virtual bool IsPropNameStored() const;
  virtual void Restore();
  virtual void Remember();
  // Counts the value as never stored, so that the next automatic save writes it.
  void ForgetRemembered() { remembered_ = kNotStored; }
  // AutoSaveIfChanged once, until RearmFinalSave.
  virtual void FinalSave();
  virtual void RearmFinalSave();

 private:
  QString IniNameQ() const { return QString::fromStdString(iniName_); }
  void SetIniNameQ(const QString& s) { iniName_ = s.toStdString(); }
  QString IniSectionQ() const { return QString::fromStdString(iniSection_); }
  void SetIniSectionQ(const QString& s) { iniSection_ = s.toStdString(); }
  QString SaveNameQ() const { return QString::fromStdString(saveName_); }
  void SetSaveNameQ(const QString& s) { saveName_ = s.toStdString(); }
  QString PropNameQ() const { return QString::fromStdString(propName_); }
  void SetPropNameQ(const QString& s) { propName_ = s.toStdString(); }
  QString GenNameQ() const { return QString::fromStdString(GenName()); }
  void SetGenNameQ(const QString& s) { genName_ = s.toStdString(); }
  QString AsStringQ() const { return QString::fromStdString(GetAsString()); }
  void SetAsStringQ(const QString& s) { SetAsString(s.toStdString()); }
  std::string DefaultGenName() const;

  QObject* owner_;
  bool isLoaded_ = false;
  bool isLoading_ = false;
  std::string remembered_;
  bool finalSaveDone_ = false;

  bool autoSave_ = false;
  std::string iniName_;
  std::string iniSection_;
  std::string saveName_;
  std::string propName_ = "AsString";
  std::optional<std::string> genName_;
  std::optional<std::string> defaultGenName_;  // fixed by LoadOnce
};

// The nearest form up c's ownership chain, by name; empty when there is none.
std::string OwnerFormName(const QObject* c);
// The names of the owners between c and its form, each followed by ".".
std::string OwnerPath(const QObject* c);

// Applies action to every TIniSave published as "Ini" by a component under root (by ownership;
// the components of a component with an Ini are not searched). A non-empty filter takes only
// the objects whose IniName is exactly the filter.
void ForEachIniSave(QObject* root, const std::function<void(TIniSave&)>& action, const std::string& filter);
void RememberAll(QObject* root, const std::string& filter);
void RestoreAll(QObject* root, const std::string& filter);
// Save (or Load), then Remember.
void SaveAll(QObject* root, const std::string& filter);
void LoadAll(QObject* root, const std::string& filter);
