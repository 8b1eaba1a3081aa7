// The wizard's page frame and its navigation.
#include "options/WizardFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Constructing the layout with w as parent installs it on w at once, which is why AddExtra can
// later reach it through panelExtra_->layout().
QBoxLayout* Layout(QWidget* w, QBoxLayout::Direction direction, int margin) {
  auto* layout = new QBoxLayout(direction, w);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(6);
  return layout;
}

TPanel* NamedPanel(QObject* owner, QWidget* parent, const char* name) {
  auto* panel = new TPanel(owner, parent);
  panel->setObjectName(name);
  panel->SetCaption("");
  panel->SetBevelOuter(false);
  return panel;
}

// Caption and hint arrive as QT_TR_NOOP literals and are looked up here, once, when the button is
// made. The context string must stay equal to the class name under which the literals are
// collected, or the lookup falls back to the Finnish text.
TOptionButton* NamedButton(QObject* owner, QWidget* parent, const char* name, const char* caption,
                           const char* hint) {
  auto* button = new TOptionButton(owner, parent);
  SetName(button, name);
  button->setText(QCoreApplication::translate("TFrameWizard", caption));
  button->setToolTip(QCoreApplication::translate("TFrameWizard", hint));
  return button;
}

// isHidden reads only the widget's own flag, so a control on a page not yet on screen still
// counts.
bool Focusable(const QWidget* w) {
  return w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

// The walk climbs all ancestors because QTabWidget keeps its pages inside an inner stacked widget,
// so the direct parent is not the tab widget.
QTabWidget* WizardPages(const QWidget* page) {
  for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
  return nullptr;
}

void ShowWizardPage(QWidget* page) {
  QTabWidget* tabs = WizardPages(page);
  if (!tabs || tabs->indexOf(page) < 0) return;
  tabs->setCurrentWidget(page);
  if (auto* frame = page->findChild<TFrameWizard*>()) {
    // Enter presses the Seuraava of the page shown.
    frame->ButtonNext()->setDefault(true);
    // Moving the focus into the frame also lets FocusChanged notice the entry and record the page
    // through FrameEnter.
    frame->FocusFirst();
  }
}

TFrameWizard::TFrameWizard(QObject* owner, QWidget* parent) : TFrame(owner, parent) {
  Layout(this, QBoxLayout::TopToBottom, 0);
  panelAll_ = NamedPanel(this, this, "PanelAll");
  panelAll_->SetBevelOuter(true);
  layout()->addWidget(panelAll_);
  QBoxLayout* all = Layout(panelAll_, QBoxLayout::TopToBottom, 8);

  panelIndent_ = NamedPanel(this, panelAll_, "PanelIndent");
  all->addWidget(panelIndent_, 1);
  QBoxLayout* indent = Layout(panelIndent_, QBoxLayout::TopToBottom, 0);
  memoText_ = new QPlainTextEdit(panelIndent_);
  SetOwner(memoText_, this);
  memoText_->setObjectName("MemoText");
  memoText_->setReadOnly(true);
  memoText_->setFrameShape(QFrame::NoFrame);
  memoText_->setFocusPolicy(Qt::NoFocus);
  // The text keeps its own line breaks; a line longer than the page (a translation may be)
  // goes on below rather than out of sight.
  memoText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memoText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoText_->setBackgroundVisible(false);
  memoText_->viewport()->setAutoFillBackground(false);
  indent->addWidget(memoText_, 1);
  panelExtra_ = NamedPanel(this, panelIndent_, "PanelExtra");
  // The fixed height holds this panel to its controls' size hint; the text above it, with stretch
  // 1, takes the rest.
  panelExtra_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Layout(panelExtra_, QBoxLayout::TopToBottom, 0);
  indent->addWidget(panelExtra_);

  panelButtons_ = NamedPanel(this, panelAll_, "PanelButtons");
  all->addWidget(panelButtons_);
  QBoxLayout* row = Layout(panelButtons_, QBoxLayout::LeftToRight, 0);
  buttonPrev_ = NamedButton(this, panelButtons_, "ButtonPrev", QT_TR_NOOP("Edellinen"),
                            QT_TR_NOOP("Palaa edelliselle sivulle"));
  buttonNext_ = NamedButton(this, panelButtons_, "ButtonNext", QT_TR_NOOP("Seuraava"),
                            QT_TR_NOOP("Siirry seuraavalle sivulle"));
  buttonNext_->setDefault(true);
  buttonCancel_ = NamedButton(this, panelButtons_, "ButtonCancel", QT_TR_NOOP("Peruuta"),
                              QT_TR_NOOP("Lopeta Velhon käyttö"));
  // The kit's cancel button restores what its owner holds: the frame holds no settings.
  buttonCancel_->SetButtonType(obCancel);
  buttonCancel_->setText(tr("Peruuta"));
  buttonCancel_->SetModalResult(2);
  row->addWidget(buttonPrev_);
  row->addWidget(buttonNext_);
  row->addStretch(1);
  row->addWidget(buttonCancel_);

  // The click connections below look these handlers up at each click, so assigning another one
  // later replaces the default step, and an empty one makes the button do nothing.
  OnNext = [this] { ButtonNextClick(); };
  OnPrev = [this] { ButtonPrevClick(); };
  connect(buttonNext_, &TButton::Clicked, this, [this] {
    if (OnNext) OnNext();
  });
  connect(buttonPrev_, &TButton::Clicked, this, [this] {
    if (OnPrev) OnPrev();
  });
  focusConnection_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TFrameWizard::~TFrameWizard() {
  // The base destructor deletes the child widgets, which can still change the focus; cutting the
  // connection first keeps FocusChanged from running on a half-destroyed frame.
  disconnect(focusConnection_);
}

void TFrameWizard::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << ToQ(line);
  memoText_->setPlainText(text.join('\n'));
}

void TFrameWizard::SetLine(int index, const std::string& text) {
  std::vector<std::string> lines = Lines();
  if (static_cast<int>(lines.size()) <= index) lines.resize(static_cast<size_t>(index) + 1);
  lines[static_cast<size_t>(index)] = text;
  SetLines(lines);
}

std::vector<std::string> TFrameWizard::Lines() const {
  std::vector<std::string> lines;
  for (const QString& line : memoText_->toPlainText().split('\n')) lines.push_back(ToStd(line));
  return lines;
}

// setParent hides the control, so its state is read beforehand. A new widget also reports isHidden
// before its first show; only the explicit attribute tells a deliberate hide from that.
void TFrameWizard::AddExtra(QWidget* control) {
  const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
  control->setParent(panelExtra_);
  panelExtra_->layout()->addWidget(control);
  control->setVisible(!hidden);
}

void TFrameWizard::ButtonNextClick() {
  QTabWidget* tabs = WizardPages(Page());
  if (!tabs || tabs->count() == 0) return;
  // The remainder wraps round: on the last of eight pages (7 + 1) % 8 gives 0, the first page.
  ShowWizardPage(tabs->widget((tabs->indexOf(Page()) + 1) % tabs->count()));
}

void TFrameWizard::ButtonPrevClick() {
  QTabWidget* tabs = WizardPages(Page());
  if (!tabs || tabs->count() == 0) return;
  const std::string name = stack_ ? stack_->Pop() : std::string();
  if (name.empty()) {
    // Adding count first keeps the left side from going negative: from page 0 of eight, (0 + 8 -
    // 1) % 8 gives 7.
    ShowWizardPage(tabs->widget((tabs->indexOf(Page()) + tabs->count() - 1) % tabs->count()));
    return;
  }
  for (int i = 0; i < tabs->count(); ++i)
    if (ToStd(tabs->widget(i)->objectName()) == name) return ShowWizardPage(tabs->widget(i));
}

void TFrameWizard::FrameEnter() {
  if (stack_ && Page()) stack_->Push(ToStd(Page()->objectName()));
}

void TFrameWizard::FocusFirst() {
  for (QWidget* w : panelExtra_->findChildren<QWidget*>())
    if (Focusable(w) && w->isVisibleTo(panelExtra_)) return w->setFocus(Qt::TabFocusReason);
  for (QWidget* w : {static_cast<QWidget*>(buttonPrev_), static_cast<QWidget*>(buttonNext_)})
    if (Focusable(w)) return w->setFocus(Qt::TabFocusReason);
  buttonCancel_->setFocus(Qt::TabFocusReason);
}

// Counts one entry per visit: moving between two controls of the frame finds focusInside_ already
// set and records nothing. When the focus goes to another window or leaves the application, the
// flag is kept, so coming back to the same page is no new entry.
void TFrameWizard::FocusChanged(QWidget* now) {
  if (!now || now->window() != window()) return;
  const bool inside = isAncestorOf(now);
  if (inside && !focusInside_) {
    focusInside_ = true;
    FrameEnter();
  }
  focusInside_ = inside;
}
