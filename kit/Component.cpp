/*
 * Keeps an ownership tree of QObjects beside Qt's parent tree and tells components about load,
 * window and removal events. Records live in one registry keyed by object address, and an object's
 * destroyed signal drops its record. Forms, frames and controls enter through SetOwner in their
 * constructors. A form is marked as loading first, so that what is placed on it inherits the mark;
 * EndCreate then clears it and delivers Loaded, and showing the form delivers WindowCreated. A
 * form's destructor delivers WindowDestroyed before it deletes the components it owns.
 */
#include "kit/Component.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcutEvent>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// The owner and owned fields mirror each other, so SetOwner, Forget and DestroyComponents must
// keep both sides in step. The window flags start false: a component whose form was never shown
// still gets WindowDestroyed, since that delivery tests windowGone alone.
struct TEntry {
  QObject* owner = nullptr;
  std::vector<QObject*> owned;
  TComponentHooks* hooks = nullptr;
  bool loading = false;
  bool loadedDelivered = false;
  bool hasWindow = false;
  bool windowGone = false;
};

// Everything runs on the GUI thread. The map is never freed: objects that outlive main (a
// static widget, say) still find it when they go.
std::unordered_map<const QObject*, TEntry>& Registry() {
  static auto* registry = new std::unordered_map<const QObject*, TEntry>;
  return *registry;
}

TEntry* Find(const QObject* c) {
  if (!c) return nullptr;
  auto& registry = Registry();
  const auto it = registry.find(c);
  return it == registry.end() ? nullptr : &it->second;
}

void Forget(QObject* c);

TEntry& Track(QObject* c) {
  auto& registry = Registry();
  const auto [it, inserted] = registry.try_emplace(c);
  // Connected only when the record is new, so Forget runs once per object however often it is
  // tracked.
  if (inserted) QObject::connect(c, &QObject::destroyed, [c] { Forget(c); });
  return it->second;
}

void RemoveFromList(TEntry& ownerEntry, const QObject* c) {
  auto& list = ownerEntry.owned;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Tells the owner and its remaining components that c is gone.
void NotifyRemoved(QObject* owner, QObject* c) {
  if (TComponentHooks* hooks = Hooks(owner)) hooks->Notification(c);
  // Components returns a copy, so a hook may delete siblings or change the list during the loop. A
  // pointer in the copy can therefore be dead, and is looked up by address before use.
  for (QObject* sibling : Components(owner)) {
    if (!Find(sibling) || Owner(sibling) != owner) continue;  // went during an earlier notification
    if (TComponentHooks* hooks = Hooks(sibling)) hooks->Notification(c);
  }
}

// c's QObject part is dying: everything that derived from it is gone already.
void Forget(QObject* c) {
  auto& registry = Registry();
  const auto it = registry.find(c);
  if (it == registry.end()) return;
  // The record leaves the registry before any hook runs, so a lookup of c from a notification
  // finds nothing instead of a half-dead object.
  const TEntry entry = std::move(it->second);
  registry.erase(it);
  if (TEntry* ownerEntry = Find(entry.owner)) {
    RemoveFromList(*ownerEntry, c);
    NotifyRemoved(entry.owner, c);
  }
  // Components still owned here lose their owner first, so that deleting one does not look for c
  // again. Those with a Qt parent are left for that parent to free.
  for (QObject* o : entry.owned) {
    TEntry* e = Find(o);
    if (!e) continue;
    e->owner = nullptr;
    if (!o->parent()) delete o;  // nothing else would free it
  }
}

template <typename Action>
void ForEachOwned(QObject* root, const Action& action) {
  // Guarded pointers are needed because an action may delete components, even the one it was
  // called for. The walk takes a component before what it owns, and skips an owned form with
  // everything below it.
  std::vector<QPointer<QObject>> list;
  for (QObject* c : Components(root)) list.emplace_back(c);
  for (const QPointer<QObject>& c : list) {
    if (!c || IsForm(c)) continue;  // a form owned by another delivers its own
    action(c.data());
    if (c) ForEachOwned(c.data(), action);
  }
}

}  // namespace

// The self object must already be constructed as a QObject, since Track connects to its destroyed
// signal.
TComponentHooks::TComponentHooks(QObject* self) : self_(self) {
  Track(self).hooks = this;
}

TComponentHooks::~TComponentHooks() {
  // Looked up afresh, because Forget may already have removed the record; otherwise the slot is
  // cleared so that no later delivery calls dead hooks.
  if (TEntry* e = Find(self_)) e->hooks = nullptr;
}

void TComponentHooks::SetName(const QString& name) {
  // Must not call the free SetName, which would find these hooks and come straight back here.
  PlatformRename(self_, name);
}

QObject* Owner(const QObject* c) {
  const TEntry* e = Find(c);
  return e ? e->owner : nullptr;
}

// Moves c to the end of the new owner's list; a null owner only releases it. Qt's parent is not
// touched. Loading is passed on when the owner has it, but is never cleared here.
void SetOwner(QObject* c, QObject* owner) {
  if (!c || c == owner) return;
  TEntry& entry = Track(c);
  if (entry.owner == owner) return;
  if (TEntry* old = Find(entry.owner)) RemoveFromList(*old, c);
  entry.owner = owner;
  if (!owner) return;
  TEntry& ownerEntry = Track(owner);
  ownerEntry.owned.push_back(c);
  if (ownerEntry.loading) entry.loading = true;  // map nodes stay put, so entry is still valid
}

int ComponentCount(const QObject* c) {
  const TEntry* e = Find(c);
  return e ? static_cast<int>(e->owned.size()) : 0;
}

QObject* Component(const QObject* c, int i) {
  const TEntry* e = Find(c);
  if (!e || i < 0 || i >= static_cast<int>(e->owned.size())) return nullptr;
  return e->owned[static_cast<size_t>(i)];
}

std::vector<QObject*> Components(const QObject* c) {
  const TEntry* e = Find(c);
  return e ? e->owned : std::vector<QObject*>{};
}

// Deletes from the last owned to the first, so the components must have been allocated with new.
// The record is fetched again in each round because hooks can delete other components; the final
// pop keeps a pointer that is still listed from being deleted twice.
void DestroyComponents(QObject* c) {
  for (;;) {
    TEntry* e = Find(c);
    if (!e || e->owned.empty()) return;
    QObject* last = e->owned.back();
    delete last;  // takes itself out of the list and tells the others
    e = Find(c);
    if (e && !e->owned.empty() && e->owned.back() == last) e->owned.pop_back();
  }
}

TComponentHooks* Hooks(const QObject* c) {
  const TEntry* e = Find(c);
  return e ? e->hooks : nullptr;
}

std::string ComponentName(const QObject* c) {
  return c ? ToStd(c->objectName()) : std::string();
}

std::string ClassName(const QObject* c) {
  return c ? std::string(c->metaObject()->className()) : std::string();
}

// Matches class names through the meta-object, so derived forms count too. A TFrame is no form,
// and deliveries therefore pass through it to its components.
bool IsForm(const QObject* c) {
  return c && (c->inherits("TForm") || c->inherits("TMainForm"));
}

bool IsApplication(const QObject* c) {
  return c && c == QCoreApplication::instance();
}

bool IsLoading(const QObject* c) {
  const TEntry* e = Find(c);
  return e && e->loading;
}

void SetLoading(QObject* c, bool loading) {
  if (c) Track(c).loading = loading;
}

void SetName(QObject* c, const QString& name) {
  if (!c) return;
  if (TComponentHooks* hooks = Hooks(c))
    hooks->SetName(name);
  else
    PlatformRename(c, name);
}

// A caption follows the name only while it still equals the old one: renaming "Button1" to "Save"
// changes a caption "Button1", but leaves "Go" alone. Text is considered only if there is no
// Caption property. While loading, just the name changes.
void PlatformRename(QObject* c, const QString& name) {
  if (!c) return;
  const QString oldName = c->objectName();
  if (!IsLoading(c)) {
    const QMetaObject* meta = c->metaObject();
    int index = meta->indexOfProperty("Caption");
    if (index < 0) index = meta->indexOfProperty("Text");
    if (index >= 0) {
      const QMetaProperty property = meta->property(index);
      if (property.metaType().id() == QMetaType::QString && property.read(c).toString() == oldName)
        property.write(c, name);
    }
  }
  c->setObjectName(name);
}

void FormLoaded(QObject* root) {
  const auto deliver = [](QObject* c) {
    TEntry* e = Find(c);
    if (!e || e->loadedDelivered) return;
    // Both flags are set before the hook runs, so Loaded sees itself as no longer loading and a
    // nested FormLoaded does not deliver twice. A later call reaches only components not yet
    // served.
    e->loadedDelivered = true;
    e->loading = false;
    if (e->hooks) e->hooks->Loaded();
  };
  if (!root) return;
  deliver(root);
  ForEachOwned(root, deliver);
}

void DeliverWindowDestroyed(QObject* root) {
  ForEachOwned(root, [](QObject* c) {
    TEntry* e = Find(c);
    if (!e || e->windowGone) return;
    e->windowGone = true;
    e->hasWindow = false;
    if (e->hooks) e->hooks->WindowDestroyed();
  });
}

// Showing a form again reaches only components without a window, such as those added since. The
// two flags are switched together, so a destroyed window can be followed by a new creation.
void DeliverWindowCreated(QObject* root) {
  ForEachOwned(root, [](QObject* c) {
    TEntry* e = Find(c);
    if (!e || e->hasWindow) return;
    e->hasWindow = true;
    e->windowGone = false;
    if (e->hooks) e->hooks->WindowCreated();
  });
}

QString GetControlText(const QObject* c) {
  if (!c) return {};
  if (auto* w = qobject_cast<const QLineEdit*>(c)) return w->text();
  if (auto* w = qobject_cast<const QComboBox*>(c)) return w->currentText();
  if (auto* w = qobject_cast<const QAbstractButton*>(c)) return w->text();
  if (auto* w = qobject_cast<const QLabel*>(c)) return w->text();
  if (auto* w = qobject_cast<const TPanel*>(c)) return w->Caption();
  if (auto* w = qobject_cast<const QPlainTextEdit*>(c)) return w->toPlainText();
  if (auto* w = qobject_cast<const QTextEdit*>(c)) return w->toPlainText();
  const QVariant value = c->property("Text");
  return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

void SetControlText(QObject* c, const QString& text) {
  if (!c) return;
  if (auto* w = qobject_cast<QLineEdit*>(c)) return w->setText(text);
  // A combo box that is not editable takes only a text found among its entries; any other leaves
  // the selection as it was.
  if (auto* w = qobject_cast<QComboBox*>(c)) return w->setCurrentText(text);
  if (auto* w = qobject_cast<QAbstractButton*>(c)) return w->setText(text);
  if (auto* w = qobject_cast<QLabel*>(c)) return w->setText(text);
  if (auto* w = qobject_cast<TPanel*>(c)) return w->SetCaption(text);
  if (auto* w = qobject_cast<QPlainTextEdit*>(c)) return w->setPlainText(text);
  if (auto* w = qobject_cast<QTextEdit*>(c)) return w->setPlainText(text);
  // Writes only a declared QString property, whereas GetControlText also reads a dynamic one.
  const int index = c->metaObject()->indexOfProperty("Text");
  if (index >= 0 && c->metaObject()->property(index).metaType().id() == QMetaType::QString)
    c->metaObject()->property(index).write(c, text);
}

// ---- TMainForm

TMainForm::TMainForm(QObject* owner, QWidget* parent) : QMainWindow(parent) {
  SetOwner(this, owner);
  SetLoading(this, true);
}

TMainForm::~TMainForm() {
  DeliverWindowDestroyed(this);
  DestroyComponents(this);
}

// Call this after all components are placed; until then they keep the loading mark they took from
// the form.
void TMainForm::EndCreate() {
  SetLoading(this, false);
  FormLoaded(this);
}

void TMainForm::showEvent(QShowEvent* event) {
  DeliverWindowCreated(this);
  QMainWindow::showEvent(event);
}

// ---- TForm

TForm::TForm(QObject* owner, QWidget* parent) : QDialog(parent) {
  SetOwner(this, owner);
  SetLoading(this, true);
}

TForm::~TForm() {
  // The components still find their controls, their form and its geometry here.
  DeliverWindowDestroyed(this);
  DestroyComponents(this);
}

void TForm::EndCreate() {
  SetLoading(this, false);
  FormLoaded(this);
}

// Closing is queued so that the handler of the clicked button can finish first. If that handler
// sets the result back to 0, EndModalIfSet finds 0 and the dialog stays open. Outside ShowModal
// the value is only stored.
void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (result != 0 && inShowModal_)
    QMetaObject::invokeMethod(
        this, [this] { EndModalIfSet(); }, Qt::QueuedConnection);
}

void TForm::EndModalIfSet() {
  if (inShowModal_ && modalResult_ != 0) QDialog::done(modalResult_);
}

int TForm::ShowModal() {
  // A nested call is refused with 0. Otherwise the result of an earlier run is cleared, or it
  // could be returned again.
  if (inShowModal_) return 0;
  modalResult_ = 0;
  inShowModal_ = true;
  exec();
  inShowModal_ = false;
  return modalResult_;
}

void TForm::showEvent(QShowEvent* event) {
  DeliverWindowCreated(this);
  QDialog::showEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    for (TButton* button : findChildren<TButton*>()) {
      if (button->Cancel() && button->isVisible() && button->isEnabled()) {
        button->click();
        return;
      }
    }
    // Without a usable Cancel button Escape does nothing here; passing it to QDialog would reject
    // the dialog.
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm::reject() {
  // In ShowModal the result must be 2 rather than the 0 it started with, so closing goes through
  // SetModalResult.
  if (inShowModal_)
    SetModalResult(2);
  else
    QDialog::reject();
}

// ---- TFrame

// A frame is loading while it is built, like a form, also when its owner is long complete:
// what is placed on it must not save its designed values over the stored ones.
TFrame::TFrame(QObject* owner, QWidget* parent) : QFrame(parent) {
  SetOwner(this, owner);
  SetLoading(this, true);
}

TFrame::~TFrame() {
  DeliverWindowDestroyed(this);
  DestroyComponents(this);
}

void TFrame::EndCreate() {
  // If the owner is still loading, its own FormLoaded will descend into this frame later. With a
  // complete owner, or none, the frame delivers Loaded itself.
  if (!IsLoading(::Owner(this))) FormLoaded(this);
}

// ---- plain controls

TEdit::TEdit(QObject* owner, QWidget* parent) : QLineEdit(parent) {
  SetOwner(this, owner);
  // Qt cuts a line edit's text at 32767 characters; a stored value of any length (a long
  // command template, a list of courses) must come back whole, or a save writes the cut copy.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

TCheckBox::TCheckBox(QObject* owner, QWidget* parent) : QCheckBox(parent) {
  SetOwner(this, owner);
  // The stateChanged signal also fires when code changes the state, so Click runs then too, unlike
  // in TButton, which listens to clicked.
  connect(this, &QCheckBox::stateChanged, this, [this] { Click(); });
}

TComboBox::TComboBox(QObject* owner, QWidget* parent) : QComboBox(parent) {
  SetOwner(this, owner);
}

TPanel::TPanel(QObject* owner, QWidget* parent) : QFrame(parent) {
  SetOwner(this, owner);
  SetBevelOuter(true);
}

void TPanel::SetCaption(const QString& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  update();
}

void TPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  update();
}

void TPanel::SetBevelOuter(bool raised) {
  setFrameStyle(raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
}

QSize TPanel::sizeHint() const {
  const QSize hint = QFrame::sizeHint();
  if (caption_.trimmed().isEmpty()) return hint;
  const QMargins margins = contentsMargins();
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, caption_) +
                     QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
  // Takes the larger value per dimension: a hint of 20x40 and a text of 60x15 give 60x40.
  return hint.isValid() ? hint.expandedTo(text) : text;
}

void TPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.trimmed().isEmpty()) return;
  const Qt::Alignment horizontal = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                   : alignment_ == taRightJustify ? Qt::AlignRight
                                                                  : Qt::AlignHCenter;
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), int(horizontal | Qt::AlignVCenter) | Qt::TextShowMnemonic,
                        palette(), isEnabled(), caption_, QPalette::WindowText);
}

TButton::TButton(QObject* owner, QWidget* parent) : QPushButton(parent) {
  SetOwner(this, owner);
  connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

// Finds the nearest TForm up the Qt parents, not the owners. On a TMainForm the result is null, so
// a click there sets no modal result.
TForm* TButton::ParentForm() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* form = qobject_cast<TForm*>(w)) return form;
  return nullptr;
}

bool TButton::event(QEvent* event) {
  // When several widgets share a shortcut, Qt's button would only take the focus; this one is
  // clicked at once.
  if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous() &&
      isEnabled()) {
    click();
    return true;
  }
  return QPushButton::event(event);
}

void TButton::Click() {
  // The result is set before Clicked is emitted, so a handler can still replace it.
  if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  emit Clicked();
}

TLabel::TLabel(QObject* owner, QWidget* parent) : QLabel(parent) {
  SetOwner(this, owner);
}
