#include "kit/LabelledPanels.h"

#include <QEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <algorithm>

#include "kit/PropertyAccess.h"
#include "settings/Strings.h"

namespace {
// Part of the scramble key: values stored scrambled read back only with this same text.
constexpr const char* kScrambleFiller = "Plovane keeps this out of plain sight and nothing more";
static_assert(std::char_traits<char>::length(kScrambleFiller) == 54);
}  // namespace

bool StripPrefix(const std::string& prefix, const std::string& text, std::string& rest) {
  if (prefix.empty() || text.size() < prefix.size()) return false;
  if (UpperAscii(text.substr(0, prefix.size())) != UpperAscii(prefix)) return false;
  rest = text.substr(prefix.size(), 200);
  return true;
}

std::string CaptionAfterRename(const QObject* control, const std::string& newName, const std::string& oldName,
                               const std::string& caption) {
  const std::string className = ClassName(control);
  const std::string classPart = className.size() > 1 ? className.substr(1, 50) : std::string();
  std::string rest;
  if (oldName.empty() && caption.empty()) return StripPrefix(classPart, newName, rest) ? rest : std::string();
  if (!caption.empty()) {
    const size_t at = UpperAscii(oldName).find(UpperAscii(caption));
    if (at != std::string::npos && at > 0 && at + caption.size() == oldName.size() &&
        StripPrefix(oldName.substr(0, at), newName, rest))
      return rest;
  }
  return StripPrefix(classPart, caption, rest) ? rest : caption;
}

// ---- TCtrlPanel

TCtrlPanel::TCtrlPanel(QObject* owner, QWidget* parent) : TPanel(owner, parent), TComponentHooks(this) {
  TPanel::SetCaption(" ");
  SetBevelOuter(false);
  SetAlignment(taLeftJustify);
  ini_ = std::make_unique<TIniSave>(this);

  layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  holder_ = new TPanel(this, this);
  holder_->SetBevelOuter(false);
  holder_->SetAlignment(taLeftJustify);
  holder_->installEventFilter(this);
  layout_->addWidget(holder_);
  accelerator_ = new QShortcut(this);
  accelerator_->setContext(Qt::WindowShortcut);
  connect(accelerator_, &QShortcut::activated, this, [this] { FocusControl(); });
  // Two panels with one accelerator letter take the focus in turn.
  connect(accelerator_, &QShortcut::activatedAmbiguously, this, [this] { FocusControl(); });

  SetLabelWidth(60);
  SetLabelHeight(18);
}

TCtrlPanel::~TCtrlPanel() {
  if (ini_) ini_->FinalSave();
  ini_.reset();
}

std::string TCtrlPanel::GetAsString() {
  QWidget* c = GetControl();
  return c ? ToStd(GetControlText(c)) : std::string();
}

void TCtrlPanel::SetAsString(const std::string& value) {
  if (QWidget* c = GetControl()) SetControlText(c, ToQ(value));
}

std::string TCtrlPanel::GetText() {
  QWidget* c = GetControl();
  return c ? GetStrPropByName(c, "Text", std::string()) : std::string();
}

void TCtrlPanel::SetText(const std::string& value) {
  if (QWidget* c = GetControl()) SetStrPropByName(c, "Text", value);
}

void TCtrlPanel::SetLabelWidth(int width) {
  labelWidth_ = width;
  ApplyLabelSize();
}

void TCtrlPanel::SetLabelHeight(int height) {
  labelHeight_ = height;
  ApplyLabelSize();
}

// Beside the control the holder has a fixed width and the panel's height; above or below it,
// a fixed height and the panel's width. Either is at least what the caption needs in the
// font it is shown in, so that a longer caption or a larger font is never cut off.
void TCtrlPanel::ApplyLabelSize() {
  const bool beside = lAlign_ == alLeft || lAlign_ == alRight;
  const int width = std::max(labelWidth_, CaptionWidth());
  const int height = std::max(labelHeight_, holder_->sizeHint().height());
  if (beside) {
    holder_->setMinimumHeight(0);
    holder_->setMaximumHeight(QWIDGETSIZE_MAX);
    holder_->setFixedWidth(width);
  } else {
    holder_->setMinimumWidth(0);
    holder_->setMaximumWidth(QWIDGETSIZE_MAX);
    holder_->setFixedHeight(height);
  }
  holder_->resize(width, height);
}

int TCtrlPanel::CaptionWidth() const {
  // A caption that fills its width is kept this far from the control beside it.
  constexpr int kGap = 6;
  const int text = holder_->sizeHint().width();
  return text > 0 ? text + kGap : 0;
}

QString TCtrlPanel::GetCaption() const {
  return holder_->Caption();
}

void TCtrlPanel::SetCaption(const QString& caption) {
  holder_->SetCaption(caption);
  ApplyLabelSize();
  LinkLabel();
}

void TCtrlPanel::SetLAlign(TAlign align) {
  static const std::pair<TAlign, QBoxLayout::Direction> kDirections[] = {
      {alLeft, QBoxLayout::LeftToRight},
      {alRight, QBoxLayout::RightToLeft},
      {alTop, QBoxLayout::TopToBottom},
      {alBottom, QBoxLayout::BottomToTop},
  };
  for (const auto& [a, direction] : kDirections) {
    if (a != align) continue;
    lAlign_ = align;
    layout_->setDirection(direction);
  }
  ApplyLabelSize();
}

void TCtrlPanel::SetLAlignInt(int align) {
  if (align >= alNone && align <= alClient) SetLAlign(static_cast<TAlign>(align));
}

TAlignment TCtrlPanel::LAlignment() const {
  return holder_->Alignment();
}

void TCtrlPanel::SetLAlignment(TAlignment alignment) {
  holder_->SetAlignment(alignment);
}

void TCtrlPanel::SetLAlignmentInt(int alignment) {
  if (alignment >= taLeftJustify && alignment <= taCenter) SetLAlignment(static_cast<TAlignment>(alignment));
}

QWidget* TCtrlPanel::GetControl() {
  QWidget* found = nullptr;
  for (QObject* child : children()) {
    if (child->isWidgetType() && child != holder_) {
      found = static_cast<QWidget*>(child);
      break;
    }
  }
  if (!found) return nullptr;
  if (found != control_) {
    control_ = found;
    AdoptControl();
  }
  return control_;
}

void TCtrlPanel::LinkLabel() {
  if (!accelerator_) return;
  accelerator_->setKey(QKeySequence::mnemonic(GetCaption()));
  accelerator_->setEnabled(control_ && control_->focusPolicy() != Qt::NoFocus);
}

void TCtrlPanel::FocusControl() {
  if (control_ && control_->focusPolicy() != Qt::NoFocus) control_->setFocus(Qt::ShortcutFocusReason);
}

void TCtrlPanel::AdoptControl() {
  QWidget* c = GetControl();
  if (!c) return;
  LinkLabel();
  if (layout_->indexOf(c) < 0) layout_->addWidget(c, 1);
  const std::string className = ClassName(c);
  ::SetName(c, objectName() + ToQ(className.substr(1, 20)));
  if (GetText() == ComponentName(c)) SetText("");
}

void TCtrlPanel::CreateDefaultControl() {
  QWidget* c = CreateControl();
  control_ = c;
  if (!c) return;
  c->setParent(this);
  c->resize(80, c->height());
  c->show();
  SetText("");
}

void TCtrlPanel::EnsureControl() {
  if (!GetControl() && !IsLoading(this)) CreateDefaultControl();
  AdoptControl();
}

void TCtrlPanel::SetName(const QString& name) {
  const std::string oldName = ToStd(objectName());
  // The panel's own caption is a blank, which no name equals: the plain rename changes no text.
  setObjectName(name);
  SetCaption(ToQ(CaptionAfterRename(this, ToStd(name), oldName, ToStd(GetCaption()))));
  EnsureControl();
}

void TCtrlPanel::Loaded() {
  EnsureControl();
  ini_->LoadOnce();
}

void TCtrlPanel::WindowDestroyed() {
  if (ini_) ini_->FinalSave();
}

void TCtrlPanel::Notification(QObject* removed) {
  if (removed == control_.data()) control_ = nullptr;
}

bool TCtrlPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == holder_ && event->type() == QEvent::FontChange) ApplyLabelSize();
  if (watched == holder_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && holder_->rect().contains(mouse->position().toPoint()))
      emit OnClick();
  }
  return TPanel::eventFilter(watched, event);
}

// ---- TEditPanel

TEditPanel::TEditPanel(QObject* owner, QWidget* parent) : TCtrlPanel(owner, parent) {}

TEditPanel::~TEditPanel() {
  if (TIniSave* ini = Ini()) ini->FinalSave();
}

TEdit* TEditPanel::GetEdit() {
  return qobject_cast<TEdit*>(GetControl());
}

QWidget* TEditPanel::CreateControl() {
  return new TEdit(::Owner(this));
}

void TEditPanel::AdoptControl() {
  TCtrlPanel::AdoptControl();
  if (TEdit* edit = GetEdit()) edit->installEventFilter(this);
}

void TEditPanel::FollowMask() {
  TEdit* edit = GetEdit();
  if (secret_ || !edit || edit->echoMode() == QLineEdit::Normal) return;
  secret_ = true;
  if (storedText_ && edit->text() == *storedText_) edit->setText(ToQ(Scramble(ToStd(edit->text()))));
  storedText_.reset();
}

bool TEditPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GetEdit()) FollowMask();
  return TCtrlPanel::eventFilter(watched, event);
}

std::string TEditPanel::GetAsString() {
  FollowMask();
  const std::string s = TCtrlPanel::GetAsString();
  return secret_ ? Scramble(s) : s;
}

void TEditPanel::SetAsString(const std::string& value) {
  FollowMask();
  if (secret_) {
    TCtrlPanel::SetAsString(Scramble(value));
    return;
  }
  TCtrlPanel::SetAsString(value);
  if (TEdit* edit = GetEdit()) storedText_ = edit->text();
}

std::string TEditPanel::GetText() {
  FollowMask();
  return TCtrlPanel::GetText();
}

std::string TEditPanel::Scramble(const std::string& text) const {
  const QString key = objectName() + kScrambleFiller;
  QString s = ToQ(text);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t mask = key[i % key.size()].unicode() & 0x3F;
    s[i] = QChar(char16_t(s[i].unicode() ^ mask));
  }
  return ToStd(s);
}
