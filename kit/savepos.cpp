/*
 * Turns a form's geometry into one line of text and back, for an ini saver that reaches it through
 * the AsString property. Loaded() finds the form and starts the load; the destructor saves while
 * enabled_ is set. Without a form the text is empty and applying it does nothing.
 */
#include "kit/savepos.h"

#include <QGuiApplication>
#include <QScreen>

#include "settings/kdouble.h"

std::string PlacementToText(const QWidget* form) {
  if (!form) return {};
  return std::to_string(form->x()) + "," + std::to_string(form->y()) + "," + std::to_string(form->width()) +
         "," + std::to_string(form->height());
}

void ApplyPlacement(QWidget* form, const std::string& text, bool noPos, bool noSize) {
  if (!form) return;
  std::string rest = text;
  int left = form->x();
  int top = form->y();
  // Both position fields are cut even under noPos, so that rest starts at the width.
  const int newLeft = CutIntField(rest, ",", left);
  const int newTop = CutIntField(rest, ",", top);
  if (!noPos) {
    left = newLeft;
    top = newTop;
  }
  int width = form->width();
  int height = form->height();
  if (!noSize) {
    width = CutIntField(rest, ",", width);
    height = CutIntField(rest, ",", height);
    form->resize(width, height);
    // The form may refuse a size (its minimum); the checks below use what it took.
    width = form->width();
    height = form->height();
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
  // On a 1920-wide screen a left of 1920 becomes 0; with width 400, -400 becomes 0 but -399 stays.
  if (screen && left >= screenSize.width()) left = 0;
  if (screen && top >= screenSize.height()) top = 0;
  if (left + width <= 0) left = 0;
  if (top + height <= 0) top = 0;
  form->move(left, top);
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
  // A save name set earlier wins over the form's name.
  if (ini_->SaveName().empty()) ini_->SetSaveName(ComponentName(owner));
  // Needs form_ set, since SetAsString applies the text to it.
  ini_->LoadOnce();
}
