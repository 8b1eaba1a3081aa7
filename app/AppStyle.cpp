// The program's style, the desktop's with drawn overflow pictures, and its icon.
#include "app/AppStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <algorithm>

namespace {

// Two chevrons pointing the way the hidden buttons are: right for a horizontal bar, down for
// a vertical one, in the colour of button text.
class TChevronIconEngine : public QIconEngine {
 public:
  explicit TChevronIconEngine(Qt::Orientation orientation) : orientation_(orientation) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QApplication::palette();
    const QColor colour =
        palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
    const qreal side = std::min(rect.width(), rect.height());
    const qreal unit = side / 8;
    QPainterPath path;
    for (int i = 0; i < 2; ++i) {
      const qreal at = unit * (2 + 3 * i);
      if (orientation_ == Qt::Horizontal) {
        path.moveTo(at, unit * 2);
        path.lineTo(at + unit * 1.5, unit * 4);
        path.lineTo(at, unit * 6);
      } else {
        path.moveTo(unit * 2, at);
        path.lineTo(unit * 4, at + unit * 1.5);
        path.lineTo(unit * 6, at);
      }
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    painter->setPen(QPen(colour, std::max<qreal>(1, unit), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(path);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return picture;
  }

  QIconEngine* clone() const override { return new TChevronIconEngine(orientation_); }

 private:
  Qt::Orientation orientation_;
};

class TProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton) return QIcon(new TChevronIconEngine(Qt::Horizontal));
    if (which == SP_ToolBarVerticalExtensionButton) return QIcon(new TChevronIconEngine(Qt::Vertical));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void UseProgramStyle() {
  // Without a base, the proxy takes the style the desktop asks for.
  QApplication::setStyle(new TProgramStyle);
  QApplication::setWindowIcon(ProgramIcon());
  // The task bar finds the desktop entry, and with it the installed icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("plovane"));
}

QIcon ProgramIcon() {
  return QIcon(QStringLiteral(":/plovane/plovane.svg"));
}
