// The numeric edit box: the character filter, the cleaning of changed text, and Value.
#include "kit/EditDouble.h"

#include <algorithm>
#include <cmath>

#include "settings/Numbers.h"

std::optional<QString> FilterNumberChar(QChar c, const QString& text, int position) {
  const QString separator = QString::fromStdString(DecimalSeparator());
  const char16_t u = c.unicode();
  if (u == 3 || u == 8 || u == 9 || u == 22 || u == 24)
    return QString(c);  // copy, backspace, tab, paste, cut
  // The locale's own separator must pass too, or cleaning a text SetValue wrote would drop it.
  if (u == ',' || u == '.' || QString(c) == separator) {
    if (text.contains(separator)) return std::nullopt;
    return separator;
  }
  if (u == 'E' || u == 'e') {
    if (text.contains(QChar('e'), Qt::CaseInsensitive)) return std::nullopt;
    return QString(c);
  }
  if (u == '-') {
    if (position == 1) return QString(c);
    const int before = position - 2;
    if (before >= 0 && before < text.size() && (text[before] == 'e' || text[before] == 'E'))
      return QString(c);
    return std::nullopt;
  }
  if (u >= '0' && u <= '9') return QString(c);
  return std::nullopt;
}

TEditDouble::TEditDouble(QObject* owner, QWidget* parent) : TEdit(owner, parent) {
  check_.reset(CreateCheck());
  SetValue(0);
}

TEditDouble::~TEditDouble() {
  check_.reset();
}

TCheckLegal* TEditDouble::CreateCheck() {
  auto* check = new TCheckLimit(this);
  check->SetWarningColor(Qt::red);
  check->SetShowHint(true);
  check->SetValueSource([this] { return GetValue(); });
  return check;
}

void TEditDouble::StoreValue(double x) {
  value_ = x;
  if (check_) check_->Validate();
}

void TEditDouble::ValueFromText(const QString& text) {
  StoreValue(ParseDoubleDef(text.toStdString(), value_));
}

void TEditDouble::SetValue(double x) {
  if (x != 0 && value_ != 0 && std::fabs(x - value_) / std::fabs(x) < 1e-5) return;
  setText(FloatText(x));
  StoreValue(x);
}

// Only characters typed as text are filtered. Keys without text (arrows, Delete) and control
// combinations (Ctrl+V, Ctrl+Z, Enter, Esc) keep their editing and dialog meaning; whatever
// text they bring in is cleaned by Change.
void TEditDouble::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool character = typed.size() == 1 && typed[0].isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  if (!character) {
    TEdit::keyPressEvent(event);
    return;
  }
  // The character goes where the selection starts, whichever end the caret is at.
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  const std::optional<QString> accepted = FilterNumberChar(typed[0], text(), caret + 1);
  if (!accepted) {
    event->accept();
    return;
  }
  if (*accepted == typed) {
    TEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent converted(event->type(), event->key(), event->modifiers(), *accepted, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
  TEdit::keyPressEvent(&converted);
  event->setAccepted(converted.isAccepted());
}

// Setting the clean text runs this again, and only that second run, on a clean text, reports
// the change, so handlers never see a text the box does not keep. Each character is judged
// where it would land in the clean text, so what the cleaning drops before a sign or an
// exponent does not move the rules. The editing control characters that the key filter lets
// through are keys, not text: none of them stays in the box.
void TEditDouble::Change() {
  const QString current = text();
  QString clean;
  // Both marks come only from a paste (typing lets one separator in): the last is the decimal
  // separator, and the others, which grouped the digits, go.
  for (const QChar ch : QString::fromStdString(DropGroupingMarks(current.toStdString()))) {
    if (ch.unicode() < 0x20) continue;
    if (const std::optional<QString> c = FilterNumberChar(ch, clean, static_cast<int>(clean.size()) + 1))
      clean += *c;
  }
  if (clean != current) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = selectionLength();
    setText(clean);
    const int from = std::min(start, static_cast<int>(clean.size()));
    const int kept = std::min(length, static_cast<int>(clean.size()) - from);
    if (kept > 0)
      setSelection(from, kept);
    else
      setCursorPosition(from);
    return;
  }
  ValueFromText(current);
  TEdit::Change();
  emit Changed();
}
