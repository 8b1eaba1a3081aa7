#include "kit/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "settings/Numbers.h"

namespace {

// The leading field as an integer, cut off text; nothing when it is missing or no integer.
// A field that was read gives the same value whatever default is offered.
std::optional<int> CutPlacementField(std::string& text) {
  std::string copy = text;
  const int value = CutIntField(text, ",", 0);
  return CutIntField(copy, ",", 1) == value ? std::optional<int>(value) : std::nullopt;
}

// The size the form has, or, for a form never shown nor resized, the size Qt will fit it to
// when it is shown (until then it reports a stand-in size).
QSize SizeOnScreen(const QWidget* form) {
  if (form->windowHandle() || form->testAttribute(Qt::WA_Resized)) return form->size();
  const QSize hint = form->sizeHint();
  if (!hint.isValid()) return form->size();
  return hint.expandedTo(form->minimumSizeHint())
      .expandedTo(form->minimumSize())
      .boundedTo(form->maximumSize());
}

}  // namespace

std::string PlacementToText(const QWidget* form) {
  if (!form) return {};
  const bool shown = form->windowHandle() != nullptr;
  const bool placed = shown || form->testAttribute(Qt::WA_Moved);
  const bool sized = shown || form->testAttribute(Qt::WA_Resized);
  if (!placed && !sized) return {};
  const std::string position = placed ? std::to_string(form->x()) + "," + std::to_string(form->y()) : ",";
  if (!sized) return position;
  return position + "," + std::to_string(form->width()) + "," + std::to_string(form->height());
}

void ApplyPlacement(QWidget* form, const std::string& text, bool noPos, bool noSize) {
  if (!form) return;
  std::string rest = text;
  const std::optional<int> readLeft = CutPlacementField(rest);
  const std::optional<int> readTop = CutPlacementField(rest);
  const std::optional<int> readWidth = CutPlacementField(rest);
  const std::optional<int> readHeight = CutPlacementField(rest);
  if (!noSize && (readWidth || readHeight)) {
    QSize stored(readWidth.value_or(form->width()), readHeight.value_or(form->height()));
    // A size from a larger desktop, or typed into the file, never outgrows this one: a form
    // of 100000 pixels squared would take gigabytes for its picture and show nothing.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      stored = stored.boundedTo(screen->availableVirtualSize());
    form->resize(stored);
  }
  // The form may refuse a size (its minimum); the checks below use what it took.
  const QSize size = SizeOnScreen(form);
  const int width = size.width();
  const int height = size.height();
  int left = form->x();
  int top = form->y();
  // A stored position is applied even where it equals the current one: a form never shown
  // reports 0,0 for a position that is not yet decided, and only a move keeps Qt from
  // centring it.
  const bool positionRead = !noPos && (readLeft || readTop);
  if (positionRead) {
    left = readLeft.value_or(left);
    top = readTop.value_or(top);
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
  if (screen && left >= screenSize.width()) left = 0;
  if (screen && top >= screenSize.height()) top = 0;
  if (left + width <= 0) left = 0;
  if (top + height <= 0) top = 0;
  if (positionRead || left != form->x() || top != form->y()) form->move(left, top);
}

TSavePos::TSavePos(QObject* owner) : QObject(owner), TComponentHooks(this) {
  SetOwner(this, owner);
  ini_ = std::make_unique<TIniSave>(this);
  ini_->SetAutoSave(true);
  ini_->SetPropName("AsString");
  ini_->SetIniSection("Pos");
}

TSavePos::~TSavePos() {
  if (enabled_ && ini_) ini_->Save();
  ini_.reset();
}

std::string TSavePos::GetAsString() const {
  return PlacementToText(form_);
}

void TSavePos::SetAsString(const std::string& text) {
  ApplyPlacement(form_, text, noPos_, noSize_);
}

void TSavePos::Loaded() {
  form_ = nullptr;
  QObject* owner = ::Owner(this);
  if (!IsForm(owner)) return;
  form_ = static_cast<QWidget*>(owner);
  if (ini_->SaveName().empty()) ini_->SetSaveName(ComponentName(owner));
  ini_->LoadOnce();
}
