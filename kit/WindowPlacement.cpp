#include "kit/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "settings/Numbers.h"

namespace {

// The side-by-side windows in the order they were first shown.
std::vector<QPointer<QWidget>> g_besideWindows;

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

TAppliedPlacement ApplyPlacement(QWidget* form, const std::string& text, bool noPos, bool noSize) {
  if (!form) return {};
  std::string rest = text;
  const std::optional<int> readLeft = CutPlacementField(rest);
  const std::optional<int> readTop = CutPlacementField(rest);
  const std::optional<int> readWidth = CutPlacementField(rest);
  const std::optional<int> readHeight = CutPlacementField(rest);
  const bool sizeRead = !noSize && (readWidth || readHeight);
  if (sizeRead) {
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
  return {positionRead, sizeRead};
}

QPoint PlaceBeside(const QRect& available, const std::vector<QRect>& placed, const QSize& frame) {
  if (placed.empty()) return available.topLeft();
  // Between windows, so that their edges do not run into each other.
  constexpr int kGap = 4;
  const auto clampX = [&](int x) {
    return std::max(available.left(), std::min(x, available.right() + 1 - frame.width()));
  };
  const auto clampY = [&](int y) {
    return std::max(available.top(), std::min(y, available.bottom() + 1 - frame.height()));
  };
  const QPoint wanted(placed.back().right() + 1 + kGap, placed.back().top());
  std::vector<int> xs{available.left(), available.right() + 1 - frame.width(), wanted.x()};
  std::vector<int> ys{available.top(), available.bottom() + 1 - frame.height(), wanted.y()};
  for (const QRect& r : placed) {
    xs.insert(xs.end(), {r.right() + 1 + kGap, r.left() - kGap - frame.width(), r.left()});
    ys.insert(ys.end(), {r.bottom() + 1 + kGap, r.top() - kGap - frame.height(), r.top()});
  }
  const auto covered = [&](const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.isEmpty() ? 0LL : static_cast<long long>(both.width()) * both.height();
  };
  QPoint best;
  long long bestFirst = -1, bestOthers = 0, bestDistance = 0;
  for (int x : xs)
    for (int y : ys) {
      const QRect here(QPoint(clampX(x), clampY(y)), frame);
      const long long first = covered(here, placed.front());
      long long others = 0;
      for (size_t i = 1; i < placed.size(); ++i) others += covered(here, placed[i]);
      const long long distance = static_cast<long long>((here.topLeft() - wanted).manhattanLength());
      if (bestFirst < 0 || first < bestFirst || (first == bestFirst && others < bestOthers) ||
          (first == bestFirst && others == bestOthers && distance < bestDistance)) {
        best = here.topLeft();
        bestFirst = first;
        bestOthers = others;
        bestDistance = distance;
      }
    }
  return best;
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
  const TAppliedPlacement applied = ApplyPlacement(form_, text, noPos_, noSize_);
  positionStored_ = positionStored_ || applied.position;
  sizeStored_ = sizeStored_ || applied.size;
}

void TSavePos::Loaded() {
  form_ = nullptr;
  QObject* owner = ::Owner(this);
  if (!IsForm(owner)) return;
  form_ = static_cast<QWidget*>(owner);
  if (ini_->SaveName().empty()) ini_->SetSaveName(ComponentName(owner));
  ini_->LoadOnce();
  form_->installEventFilter(this);
}

// A show comes before the window is on the screen: a place set now is where it first appears.
bool TSavePos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_ && event->type() == QEvent::Show && placeBeside_ && !std::exchange(shownOnce_, true)) {
    std::vector<QRect> placed;
    QMargins frame;
    const QScreen* screen = nullptr;
    for (const QPointer<QWidget>& other : g_besideWindows) {
      if (!other || other == form_ || !other->isVisible()) continue;
      if (!screen) screen = other->screen();
      placed.push_back(other->frameGeometry());
      // Its own frame is not there before it is on the screen: the others' stands in for it.
      if (frame.isNull())
        frame = QMargins(other->geometry().left() - other->frameGeometry().left(),
                         other->geometry().top() - other->frameGeometry().top(),
                         other->frameGeometry().right() - other->geometry().right(),
                         other->frameGeometry().bottom() - other->geometry().bottom());
    }
    if (!screen) screen = form_->screen();
    if (!positionStored_ && screen) {
      const QRect available = screen->availableGeometry();
      QSize size = SizeOnScreen(form_);
      // The first window is seen whole, also on a screen smaller than its size.
      if (placed.empty() && (size.width() > available.width() || size.height() > available.height())) {
        size = size.boundedTo(available.size());
        form_->resize(size);
      }
      const QPoint at = PlaceBeside(available, placed, size.grownBy(frame));
      form_->move(at);
      // A move to where Qt already has the window (0,0 before it is first shown) reaches no
      // one, and the window manager would choose the place: the window itself is told.
      if (QWindow* window = form_->windowHandle()) window->setFramePosition(at);
    }
    std::erase_if(g_besideWindows, [](const QPointer<QWidget>& gone) { return !gone; });
    g_besideWindows.push_back(form_);
  }
  return QObject::eventFilter(watched, event);
}
