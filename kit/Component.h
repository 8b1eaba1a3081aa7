// The kit's component model on QObject: ownership (separate from the Qt parent), the loading
// state, the hooks a component implements (loaded, window destroyed/created, removed
// component), and the form, frame and plain widget classes the kit's components build on.
//
// Who owns what: an owner keeps a list of the components it owns, in creation order. A TForm
// or TFrame deletes what it owns (last first) at the start of its destructor; any other owner
// that dies leaves the components that still have a Qt parent to Qt and deletes the rest. Owned
// components must therefore live on the heap. The name is objectName, the class name is
// metaObject()->className(), so every kit class carries Q_OBJECT.
//
// When what must be called:
// - A form (TForm, or the main window's TMainForm) built in code calls EndCreate() as the
//   last statement of its constructor. That delivers Loaded() to every component it owns
//   (and, through frames and other owners, to what they own) in creation order. Components
//   given an owner while that owner is loading are loading themselves until their Loaded()
//   is delivered (IsLoading).
// - A frame is loading from its construction on, like a form, whenever it is built. It calls
//   EndCreate() last: inside its owner's construction that leaves Loaded() to the owner's end,
//   after it that delivers Loaded() to what the frame owns.
// - ~TForm and ~TFrame deliver WindowDestroyed() to every owned component before any child
//   widget is deleted; a form's first show after that (or its first show at all) delivers
//   WindowCreated(). Components destroyed on their own get neither; their destructors save.
// - A component being destroyed is removed from its owner's list once its QObject part is
//   dying; the owner and the owner's other components then get Notification(removed). The
//   pointer passed there may only be compared, never used.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <string>
#include <vector>

// Alignment of a control inside its parent, as the kit's properties name it.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// Alignment of a caption inside its control.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The hooks of a kit component, inherited beside its Qt base (declare the Qt base first).
// The hooks stop being called once this base is destroyed, so a half-destroyed component
// never hears of anything.
class TComponentHooks {
 public:
  explicit TComponentHooks(QObject* self);
  virtual ~TComponentHooks();
  TComponentHooks(const TComponentHooks&) = delete;
  TComponentHooks& operator=(const TComponentHooks&) = delete;

  // The form (or frame) this component belongs to has been completely built.
  virtual void Loaded() {}
  // The component's window goes away (its form is being destroyed); its children still exist.
  virtual void WindowDestroyed() {}
  // The component's window has been created (its form is shown).
  virtual void WindowCreated() {}
  // A component of the same owner (or one this component owns) is being destroyed.
  virtual void Notification(QObject* removed) { (void)removed; }
  // Renames the component; the default is PlatformRename.
  virtual void SetName(const QString& name);

  QObject* Self() const { return self_; }

 private:
  QObject* self_;
};

// Ownership.
QObject* Owner(const QObject* c);
// Moves c into owner's list (at its end); a null owner only takes it out of its old list.
void SetOwner(QObject* c, QObject* owner);
int ComponentCount(const QObject* c);
// The i-th owned component in creation order; null when i is out of range.
QObject* Component(const QObject* c, int i);
std::vector<QObject*> Components(const QObject* c);
// Deletes every component c owns, the last first.
void DestroyComponents(QObject* c);
// The hooks of c, or null when c has none (or they are already destroyed).
TComponentHooks* Hooks(const QObject* c);

// Names and states.
std::string ComponentName(const QObject* c);
std::string ClassName(const QObject* c);
bool IsForm(const QObject* c);
bool IsApplication(const QObject* c);
// No component is ever edited in a form designer here.
inline bool IsDesigning(const QObject*) {
  return false;
}
bool IsLoading(const QObject* c);
void SetLoading(QObject* c, bool loading);

// Renames through the component's hooks (so a component's own rename rules run), or
// PlatformRename when it has none.
void SetName(QObject* c, const QString& name);
// The rename every control has: a control that is not loading and whose caption (or, without
// one, text) equals its old name takes the new name as caption.
void PlatformRename(QObject* c, const QString& name);

// Delivery of the notifications to root's owned components (recursively, creation order,
// owned forms skipped: they deliver their own). Each component gets Loaded() once.
void FormLoaded(QObject* root);
void DeliverWindowDestroyed(QObject* root);
void DeliverWindowCreated(QObject* root);

// The generic text of a control: the text of an edit, combo box, button, label, panel or text
// box; else its "Text" property. Empty (and writes ignored) for anything else.
QString GetControlText(const QObject* c);
void SetControlText(QObject* c, const QString& text);

// Widgets keep the text in QString; the core keeps UTF-8 std::string.
inline std::string ToStd(const QString& s) {
  return s.toStdString();
}
inline QString ToQ(const std::string& s) {
  return QString::fromStdString(s);
}

// A window title that shows the text as written: Qt takes a "[*]" in a title as the place of
// the modified mark, and a doubled one as a plain "[*]".
inline QString LiteralTitle(QString text) {
  return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// A top-level window. ShowModal runs it until ModalResult becomes non-zero; the
// end is checked once the event that set it has been handled, so a handler can take a result
// back (set it to 0) before the dialog closes. Closing the window gives 2 (cancel). Escape
// clicks a visible, enabled TButton with Cancel set, and does nothing without one.
class TForm : public QDialog {
  Q_OBJECT
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)

 public:
  explicit TForm(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TForm() override;

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  int ShowModal();
  bool InShowModal() const { return inShowModal_; }

 protected:
  // The last statement of every form constructor: ends loading and delivers Loaded().
  void EndCreate();
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void EndModalIfSet();

  int modalResult_ = 0;
  bool inShowModal_ = false;
};

// The program's main window as a kit form: it owns and names its stored controls as a TForm
// does, so they store under "<name>-Params" and a TSavePos on it under "Pos". Escape does
// nothing on it, and whether it may close is the closeEvent's matter, as for any main window.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TMainForm() override;

 protected:
  // The last statement of the constructor: ends loading and delivers Loaded().
  void EndCreate();
  void showEvent(QShowEvent* event) override;
};

// A container that owns the components placed on it; it lives on a form.
class TFrame : public QFrame {
  Q_OBJECT

 public:
  explicit TFrame(QObject* owner = nullptr, QWidget* parent = nullptr);
  ~TFrame() override;

  // The last statement of every frame constructor, and what code that fills a plain frame
  // calls last. It delivers Loaded(), unless the owner is itself still being built: the
  // owner's end then delivers it with everything else.
  void EndCreate();
};

// The plain controls. Each takes its owner first and its Qt parent second.
class TEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString Text READ text WRITE setText)

 public:
  explicit TEdit(QObject* owner = nullptr, QWidget* parent = nullptr);

 protected:
  // Every change of the text, by the user or by code.
  virtual void Change() {}
};

class TCheckBox : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)

 public:
  explicit TCheckBox(QObject* owner = nullptr, QWidget* parent = nullptr);

 protected:
  // Every change of the state, by the user or by code.
  virtual void Click() {}
};

class TComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QString Text READ currentText WRITE setCurrentText)

 public:
  explicit TComboBox(QObject* owner = nullptr, QWidget* parent = nullptr);
};

// A panel that paints its caption (accelerator "&" shown underlined, not as text).
class TPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TPanel(QObject* owner = nullptr, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // The outer bevel: a raised frame or none.
  void SetBevelOuter(bool raised);
  // At least the room the caption needs inside the frame, so that a layout shows it whole.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  TAlignment alignment_ = taCenter;
};

// A push button whose click sets the ModalResult of the TForm that contains it.
class TButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
  Q_PROPERTY(QString Caption READ text WRITE setText)
  Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)

 public:
  explicit TButton(QObject* owner = nullptr, QWidget* parent = nullptr);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The button Escape clicks on its form. The default button (Enter) is QPushButton's default.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }
  // The TForm found through the chain of Qt parents; null when there is none.
  TForm* ParentForm() const;

 signals:
  // The form's click handler: runs within Click, after the modal result is set and before
  // whatever a derived button does after that.
  void Clicked();

 protected:
  // Every click (by the user, by click() or by a shortcut): sets the form's modal result and
  // runs the form's handler (Clicked).
  virtual void Click();
  // An accelerator that other controls share clicks the button when its turn comes, where
  // Qt would only focus it: otherwise pressing it in turn never presses the button.
  bool event(QEvent* event) override;

 private:
  int modalResult_ = 0;
  bool cancel_ = false;
};

class TLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)

 public:
  explicit TLabel(QObject* owner = nullptr, QWidget* parent = nullptr);
};
