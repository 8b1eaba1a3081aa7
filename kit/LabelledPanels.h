// Labelled panels: a TCtrlPanel shows a caption of fixed width beside exactly one other control
// (its inner control) that fills the rest, keeps the inner control's value through its own
// TIniSave, names the inner control after itself and sends the caption's accelerator (the
// letter after "&") to it. TEditPanel is the panel whose inner control is an edit box.
//
// The panel owns its TIniSave and its label holder; the inner control is owned by the panel's
// owner (normally the form) and only referenced here. Inside a form's constructor (while the
// form is loading) a panel creates no inner control of its own: one placed on it by the form
// is adopted when it is named or loaded, and a TEditPanel without one gets its edit box when
// the form's EndCreate delivers Loaded(). Built outside a form, naming it is enough.
#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <memory>
#include <optional>
#include <string>

#include "kit/Component.h"
#include "kit/IniSave.h"

// When text starts with prefix (A-Z folded, an empty prefix never matches): rest := text after
// the prefix (at most 200 characters) and true; otherwise false and rest untouched.
bool StripPrefix(const std::string& prefix, const std::string& text, std::string& rest);
// The caption a control should show after a rename from oldName to newName: the name's rest
// after its class part for a control named the first time, the caption's tail kept in step
// when it ended the old name ("CBShow"/"Show" -> "CBShowAll" gives "ShowAll").
std::string CaptionAfterRename(const QObject* control, const std::string& newName, const std::string& oldName,
                               const std::string& caption);

class TCtrlPanel : public TPanel, public TComponentHooks {
  Q_OBJECT
  Q_PROPERTY(QString Text READ TextQ WRITE SetTextQ)
  Q_PROPERTY(QString AsString READ AsStringQ WRITE SetAsStringQ)
  Q_PROPERTY(TIniSave* Ini READ Ini)
  Q_PROPERTY(int LabelWidth READ GetLabelWidth WRITE SetLabelWidth)
  // TAlign and TAlignment values as numbers.
  Q_PROPERTY(int LAlign READ LAlignInt WRITE SetLAlignInt)
  Q_PROPERTY(int LAlignment READ LAlignmentInt WRITE SetLAlignmentInt)
  Q_PROPERTY(int LabelHeight READ LabelHeight WRITE SetLabelHeight)
  Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

 public:
  explicit TCtrlPanel(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TCtrlPanel() override;

  TIniSave* Ini() const { return ini_.get(); }
  // The inner control's own text; "" without one, and writes are then ignored.
  virtual std::string GetAsString();
  virtual void SetAsString(const std::string& value);
  // The inner control's property "Text"; "" without one (or without such a property).
  virtual std::string GetText();
  virtual void SetText(const std::string& value);
  // The caption's width as designed; the caption is shown wider where its text needs it.
  virtual int GetLabelWidth() const { return labelWidth_; }
  virtual void SetLabelWidth(int width);
  // The width the caption takes beside the control: its text in its font, its frame and a
  // small gap before the control.
  int CaptionWidth() const;
  int LabelHeight() const { return labelHeight_; }
  void SetLabelHeight(int height);
  virtual QString GetCaption() const;
  virtual void SetCaption(const QString& caption);
  // alTop, alBottom, alLeft or alRight; other values are ignored.
  TAlign LAlign() const { return lAlign_; }
  void SetLAlign(TAlign align);
  TAlignment LAlignment() const;
  void SetLAlignment(TAlignment alignment);
  // The first child widget that is not the label holder, adopted when it is new; null when
  // there is none (the reference then stays as it was).
  virtual QWidget* GetControl();
  TPanel* LabelHolder() const { return holder_; }

  void SetName(const QString& name) override;
  void Loaded() override;
  void WindowDestroyed() override;
  void Notification(QObject* removed) override;

 signals:
  // A click on the caption.
  void OnClick();

 protected:
  // Points the caption's accelerator at the inner control when it takes the focus.
  virtual void LinkLabel();
  virtual QWidget* CreateControl() { return nullptr; }
  // Label link, fill the panel, name it after the panel, clear a text that is only its name.
  virtual void AdoptControl();
  virtual void CreateDefaultControl();
  virtual void EnsureControl();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString TextQ() { return QString::fromStdString(GetText()); }
  void SetTextQ(const QString& s) { SetText(s.toStdString()); }
  QString AsStringQ() { return QString::fromStdString(GetAsString()); }
  void SetAsStringQ(const QString& s) { SetAsString(s.toStdString()); }
  int LAlignInt() const { return lAlign_; }
  // Numbers that name no alignment are ignored.
  void SetLAlignInt(int align);
  int LAlignmentInt() const { return LAlignment(); }
  void SetLAlignmentInt(int alignment);
  void ApplyLabelSize();
  void FocusControl();

  QPointer<QWidget> control_;
  std::unique_ptr<TIniSave> ini_;
  TPanel* holder_ = nullptr;
  QShortcut* accelerator_ = nullptr;  // plays the hidden label's part
  QBoxLayout* layout_ = nullptr;
  int labelWidth_ = 60;
  int labelHeight_ = 18;
  TAlign lAlign_ = alLeft;
};

class TEditPanel : public TCtrlPanel {
  Q_OBJECT
  Q_PROPERTY(TEdit* Edit READ Edit)

 public:
  explicit TEditPanel(QObject* owner = nullptr, QWidget* parent = nullptr);
  // Runs the final save while the panel is still a TEditPanel: from ~TCtrlPanel on, the
  // password scramble no longer applies (and the class name no longer gives the key).
  ~TEditPanel() override;

  // The inner control when it is an edit box, else null.
  virtual TEdit* GetEdit();
  TEdit* Edit() { return GetEdit(); }
  // With a masked edit box (any echo mode but Normal), the store holds the scrambled text.
  std::string GetAsString() override;
  void SetAsString(const std::string& value) override;
  // The box's own text: plain, also when the box is masked.
  std::string GetText() override;
  // XOR of each character's low six bits with the key (the panel's name and a fixed filler,
  // repeated); its own inverse. Working on characters, not bytes, keeps the result valid text.
  std::string Scramble(const std::string& text) const;

 protected:
  QWidget* CreateControl() override;
  void AdoptControl() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A box masked once holds a secret from then on, also while it is shown plain. When the
  // mask is first seen, a text the store put into the box before it was masked is turned into
  // the plain text it stands for: a form can mask the panel's own edit box only after it has
  // loaded. The mask has no signal of its own, so it is looked for whenever the panel's value
  // is read or written and at every event of the box, before the user can see or edit it.
  void FollowMask();

  bool secret_ = false;
  std::optional<QString> storedText_;  // what the store put into the box while it was plain
};
