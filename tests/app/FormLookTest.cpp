// How every form the program makes looks, as a user meets it: each text whole, with no
// label, button, check box, caption or field narrower or lower than its text needs after the
// layout has had its way (checked once at the desktop's scale and once more at
// QT_SCALE_FACTOR=1.5, see tests/CMakeLists, and in a larger font), and each text readable on a
// dark desktop; in the texts as written, in English, in Finnish and in texts 40 % longer than
// any of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <cmath>
#include <functional>
#include <memory>

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "kit/Translations.h"
#include "options/WizardForm.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/app/PlovaneWindowTestSupport.h"
#include "tests/support/TempDir.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

// The part of w that its parents leave in sight, in w's own coordinates.
QRect RoomInSight(const QWidget* w) {
  QRect room = w->rect();
  QPoint offset;
  for (const QWidget* child = w; !child->isWindow(); child = child->parentWidget()) {
    offset += child->pos();
    room &= child->parentWidget()->rect().translated(-offset);
  }
  return room;
}

// A push button's text against the room its style draws it in: the button less its frame and
// the default button's mark (the style's least width for a button is no room the text needs).
bool PushButtonFits(const QPushButton* button, QSize& need, QSize& room) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (button->isDefault() || button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
  need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
  if (!button->icon().isNull()) need += QSize(button->iconSize().width() + 4, 0);
  return need.width() <= room.width() && need.height() <= room.height();
}

// A line edit's text against the room its style leaves for it (its frame, the text margins and
// the box's own two pixels on either side).
bool LineEditFits(const QLineEdit* edit, QSize& need, QSize& room) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth =
      edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QMargins margins = edit->textMargins();
  room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).size() -
         QSize(margins.left() + margins.right() + 4, 0);
  need = QSize(edit->fontMetrics().horizontalAdvance(edit->text()), edit->fontMetrics().height());
  return need.width() <= room.width() && need.height() <= room.height();
}

QString Describe(const QWidget* w, const QString& text, QSize need, QSize room) {
  return QString("%1 %2 \"%3\": needs %4x%5, has %6x%7")
      .arg(w->metaObject()->className(), w->objectName(), text)
      .arg(need.width())
      .arg(need.height())
      .arg(room.width())
      .arg(room.height());
}

// Every visible text of the window that has less room than it needs. With fields, also the
// line edits whose text is cut.
QStringList CutTexts(const QWidget* window, bool fields) {
  QStringList cut;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    QSize room = RoomInSight(w).size();
    QString text;
    QSize need;
    bool fits = true;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      text = label->text();
      if (text.trimmed().isEmpty()) continue;
      need = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                               : label->sizeHint();
    } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
      text = push->text();
      QSize inner;
      fits = PushButtonFits(push, need, inner) && room == push->size();
    } else if (qobject_cast<const QToolButton*>(w)) {
      continue;  // pictures, not texts
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      text = button->text();
      need = button->sizeHint();
    } else if (const auto* panel = qobject_cast<const TPanel*>(w)) {
      text = panel->Caption();
      if (text.trimmed().isEmpty()) continue;
      need = panel->sizeHint();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      text = group->title();
      need = group->minimumSizeHint();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      text = edit->text();
      if (!fields || text.isEmpty()) continue;
      QSize inner;
      fits = LineEditFits(edit, need, inner) && room == edit->size();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      text = combo->currentText();
      need = combo->minimumSizeHint();
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
      // A text that neither wraps nor scrolls sideways shows only as much of a line as fits.
      if (memo->lineWrapMode() != QPlainTextEdit::NoWrap ||
          memo->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        continue;
      room = QSize(memo->viewport()->width() - 2 * qCeil(memo->document()->documentMargin()), 0);
      need = QSize();
      for (const QString& line : memo->toPlainText().split('\n')) {
        const int width = memo->fontMetrics().horizontalAdvance(line);
        if (width > need.width()) need = QSize(width, 0), text = line;
      }
    } else {
      continue;
    }
    if (!fits || need.width() > room.width() || need.height() > room.height())
      cut << Describe(w, text, need, room);
  }
  return cut;
}

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget that fills no background of its own is drawn on.
QColor BackgroundBehind(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
  return w->palette().color(QPalette::Window);
}

// Every enabled, visible text of the window whose colour stands out from its background less
// than the contrast of ordinary text asks for (4.5).
QStringList FaintTexts(const QWidget* window) {
  QStringList faint;
  const auto check = [&](const QWidget* w, const QString& text, const QColor& fg, const QColor& bg) {
    if (Contrast(fg, bg) < 4.5)
      faint << QString("%1 %2 \"%3\": %4 on %5")
                   .arg(w->metaObject()->className(), w->objectName(), text, fg.name(), bg.name());
  };
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->window() != window || !w->isEnabled()) continue;
    const QPalette& p = w->palette();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (!label->text().trimmed().isEmpty())
        check(w, label->text(), p.color(w->foregroundRole()), BackgroundBehind(w));
    } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
      check(w, push->text(), p.color(QPalette::ButtonText), p.color(QPalette::Button));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      if (!button->text().isEmpty() && !qobject_cast<const QToolButton*>(w))
        check(w, button->text(), p.color(QPalette::WindowText), BackgroundBehind(w));
    } else if (const auto* panel = qobject_cast<const TPanel*>(w)) {
      if (!panel->Caption().trimmed().isEmpty())
        check(w, panel->Caption(), p.color(QPalette::WindowText), BackgroundBehind(w));
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      check(w, group->title(), p.color(QPalette::WindowText), BackgroundBehind(w));
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
      const bool filled = memo->viewport()->autoFillBackground() || memo->backgroundVisible();
      check(w, memo->toPlainText().left(20), p.color(QPalette::Text),
            filled ? memo->viewport()->palette().color(QPalette::Base) : BackgroundBehind(w));
    } else if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) {
      check(w, "", p.color(QPalette::Text), p.color(QPalette::Base));
    }
  }
  return faint;
}

// The dark palette a dark desktop gives a program in the Fusion style.
QPalette DarkPalette() {
  QPalette p(QColor(45, 45, 48));
  p.setColor(QPalette::Window, QColor(45, 45, 48));
  p.setColor(QPalette::WindowText, QColor(230, 230, 230));
  p.setColor(QPalette::Base, QColor(30, 30, 32));
  p.setColor(QPalette::Text, QColor(230, 230, 230));
  p.setColor(QPalette::Button, QColor(60, 60, 64));
  p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  return p;
}

// Every text 40 % longer, with accented letters in it: the forms that show these whole have
// room for a language that takes more words than English or Finnish.
class TLongerTexts : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
    static const QString kAccented = QStringLiteral("ÅÄÖÉÜàéîõü");
    QStringList lines = QString::fromUtf8(source).split('\n');
    for (QString& line : lines) {
      const bool crLf = line.endsWith('\r');
      if (crLf) line.chop(1);
      const qsizetype extra = (line.size() * 2 + 4) / 5;
      for (qsizetype i = 0; i < extra; ++i) line += kAccented[i % kAccented.size()];
      if (crLf) line += '\r';
    }
    return lines.join('\n');
  }
};

// The texts as written (the main window's English, the wizard's Finnish), the program's two
// languages, and the longer texts.
class FormLookTest : public PlovaneWindowTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    PlovaneWindowTest::SetUp();
    if (GetParam() == "longer") {
      QCoreApplication::installTranslator(&longer_);
    } else if (GetParam() != "written") {
      ASSERT_TRUE(UseTranslations(QString::fromStdString(GetParam()),
                                  qEnvironmentVariable("PLOVANE_BUILD_DIR") + "/translations"));
    }
    WriteIniString("", "FormUserList-Params", "EditIndexFile", "");
    // A list with a title, an answer that is there and one that is missing.
    dir.Write("work/files.txt",
              kSep + "\r\n= Demo 3\r\n" + kSep +
                  "\r\nt1/sum.c = [T1:2] - works for all inputs\r\nt2/notes.txt = [T2:1.5] -\r\n");
    dir.Write("work/t1/sum.c", "int main() { return 0; }\n");
    dir.Write("class/ta/files.txt", "= Demo 1\r\na1.txt = [T1:3] -\r\na2.txt = [T2:1] -\r\n");
    dir.Write("class/tb/files.txt", "= Demo 1\r\nb2.txt = [T2:1] -\r\n");
    index = dir.Write("class/index.html",
                      "1 <a href=\"ta/\">Test Anna</a> = 4<br>\n2 <a href=\"tb/\">Test Beda</a> = 1<br>\n");
  }
  void TearDown() override {
    FreeUserList();
    QCoreApplication::removeTranslator(&longer_);
    DropTranslations();
    PlovaneWindowTest::TearDown();
  }

  // Shows every form the program makes in turn, every tab and every page of them, and runs
  // check on each as it is shown; fields says whether its edit boxes show default values.
  using TCheck = std::function<void(QWidget* window, const std::string& name, bool fields)>;
  void ForEveryForm(const TCheck& check) {
    const auto shown = [&](QWidget* window, const std::string& name, bool fields = false) {
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
      QApplication::processEvents();
      check(window, name, fields);
    };
    auto form = Open(dir / "work");
    shown(form.get(), "main window");
    shown(form->ViewForm(), "file view");

    TFormOptions& options = form->Options();
    options.show();
    for (int i = 0; i < options.PageControl1()->count(); ++i) {
      options.PageControl1()->setCurrentIndex(i);
      shown(&options, "options, " + options.PageControl1()->tabText(i).toStdString(), true);
    }
    options.hide();

    TFormWizard wizard(nullptr, form.get());
    wizard.SetOptions(&options);
    wizard.InitFromOptions();
    for (int i = 0; i < wizard.PageControl()->count(); ++i) {
      ShowWizardPage(wizard.PageControl()->widget(i));
      shown(&wizard, "wizard, " + wizard.PageControl()->widget(i)->objectName().toStdString());
    }
    wizard.hide();

    ShowUserList(*form, index);
    ASSERT_NE(UserList(), nullptr);
    shown(UserList(), "user list");
    UserList()->ShowOverview();
    ASSERT_NE(UserList()->Overview(), nullptr);
    shown(UserList()->Overview(), "overview");

    TAboutBox about(nullptr, form.get());
    shown(&about, "about box");
  }

  std::string index;
  TLongerTexts longer_;
};

TEST_P(FormLookTest, EveryTextHasTheRoomItNeeds) {
  ForEveryForm([](QWidget* window, const std::string& name, bool fields) {
    const QStringList cut = CutTexts(window, fields);
    EXPECT_TRUE(cut.isEmpty()) << name << ":\n  " << cut.join("\n  ").toStdString();
  });
}

// A desktop set to a larger font (a quarter larger, as for "large text") at the same scale:
// the forms' designed sizes give way to what their texts need.
TEST_P(FormLookTest, EveryTextHasTheRoomItNeedsInALargerFont) {
  const QFont saved = QApplication::font();
  QFont larger = saved;
  larger.setPointSizeF(saved.pointSizeF() * 1.25);
  QApplication::setFont(larger);
  ForEveryForm([](QWidget* window, const std::string& name, bool fields) {
    const QStringList cut = CutTexts(window, fields);
    EXPECT_TRUE(cut.isEmpty()) << name << ":\n  " << cut.join("\n  ").toStdString();
  });
  QApplication::setFont(saved);
}

// A dark desktop gives dark windows with light text: the wizard's light yellow pages and its
// cyan address box keep dark text, and the red of a missing file is a light one.
TEST_P(FormLookTest, OnADarkDesktopEveryTextStandsOutFromItsBackground) {
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(DarkPalette());
  ForEveryForm([](QWidget* window, const std::string& name, bool) {
    const QStringList faint = FaintTexts(window);
    EXPECT_TRUE(faint.isEmpty()) << name << ":\n  " << faint.join("\n  ").toStdString();
    if (auto* form = qobject_cast<TFormPlovane*>(window)) {
      form->UpdateMissingFiles();
      const QList<QTextEdit::ExtraSelection> marks = form->MemoFilesTxt()->extraSelections();
      ASSERT_EQ(marks.size(), 1) << "the line of the missing file";
      EXPECT_GE(Contrast(marks[0].format.foreground().color(),
                         form->MemoFilesTxt()->palette().color(QPalette::Base)),
                4.5);
    }
  });
  QApplication::setPalette(saved);
}

INSTANTIATE_TEST_SUITE_P(Languages, FormLookTest, testing::Values("written", "en", "fi", "longer"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
