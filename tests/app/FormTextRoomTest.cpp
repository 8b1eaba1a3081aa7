// Every form the program makes shows each text whole: no label, button, check box, caption or
// field is narrower or lower than its text needs, after the layout has had its way. The suite
// runs once at the desktop's scale and once more at QT_SCALE_FACTOR=1.5 (see tests/CMakeLists).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/AboutBox.h"
#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "options/WizardForm.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/TempDir.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

// The part of w that its parents leave in sight, in w's own coordinates.
QRect RoomInSight(const QWidget* w) {
  QRect room = w->rect();
  QPoint offset;
  // The offset grows into w's position within each parent in turn, so moving that parent's
  // rectangle back by it gives the rectangle in w's coordinates. For a w 100 wide at x = 10 in a
  // parent 80 wide, the parent spans -10 to 69 there, and 70 pixels of w stay in sight. The walk
  // ends at the window, whose own position on the screen must not count.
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
  // The style takes the default mark off the contents only when this feature is set; without it
  // the room would come out too large.
  if (button->isDefault() || button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
  // With TextShowMnemonic the "&" that marks a shortcut key takes no width, just as when the
  // button is drawn.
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
  // Each single arg fills the lowest-numbered marker still left, so the four numbers must follow
  // in this order: the need first, then the room.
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
    // findChildren also goes down into dialogs owned by this window, which are windows of their
    // own and are left out here. Widgets on a tab page that is not current are not visible to the
    // window either, so a caller has to bring up each page before measuring it.
    if (!w->isVisibleTo(window) || w->window() != window) continue;
    QSize room = RoomInSight(w).size();
    QString text;
    QSize need;
    bool fits = true;
    // The order of the cases matters: push buttons and tool buttons are also QAbstractButtons, so
    // they must be picked out before the general case, which is left with check boxes and the
    // like.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      text = label->text();
      if (text.trimmed().isEmpty()) continue;
      // A wrapped label has no single right size: it needs the least width it can wrap to, and
      // then the height its lines take at the width in sight.
      need = label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(room.width()))
                               : label->sizeHint();
    } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
      text = push->text();
      QSize inner;
      // The text is measured against the inside of the button, so the button itself must also be
      // wholly in sight; a parent that cuts off part of it counts as a failure.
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
    } else {
      continue;
    }
    // For push buttons and line edits the verdict is already in fits. The size reported for them
    // is the part of the widget in sight, not the smaller inner room, so a line may show more room
    // than need.
    if (!fits || need.width() > room.width() || need.height() > room.height())
      cut << Describe(w, text, need, room);
  }
  return cut;
}

void ExpectWhole(QWidget* window, const char* name, bool fields = false) {
  // A new tab or page posts its layout and resize events; they have to be handled before sizes are
  // read, or the old geometry would be measured.
  QApplication::processEvents();
  const QStringList cut = CutTexts(window, fields);
  EXPECT_TRUE(cut.isEmpty()) << name << ":\n  " << cut.join("\n  ").toStdString();
}

// Gives each test a folder of demo answers and a small class of two hand-ins in a temporary
// folder, and opens the main window on the former.
class FormTextRoomTest : public OptionsStoreTest {
 protected:
  void SetUp() override {
    OptionsStoreTest::SetUp();
    SetNumberSeparators(".", ",");
    MessageBoxes::SetScripted(true);
    WriteIniString("", "FormUserList-Params", "EditIndexFile", "");
    // Of the two answers listed only t1/sum.c is written below, so the forms meet both a file that
    // is there and one that is missing.
    dir.Write("work/files.txt",
              "=----------------------------------------\r\n= Demo "
              "3\r\n=----------------------------------------\r\n"
              "t1/sum.c = [T1:2] - works for all inputs\r\nt2/notes.txt = [T2:1.5] -\r\n");
    dir.Write("work/t1/sum.c", "int main() { return 0; }\n");
    // The points agree with the index page below: 3 + 1 = 4 for ta, and 1 for tb.
    dir.Write("class/ta/files.txt", "= Demo 1\r\na1.txt = [T1:3] -\r\na2.txt = [T2:1] -\r\n");
    dir.Write("class/tb/files.txt", "= Demo 1\r\nb2.txt = [T2:1] -\r\n");
    index = dir.Write("class/index.html",
                      "1 <a href=\"ta/\">Test Anna</a> = 4<br>\n2 <a href=\"tb/\">Test Beda</a> = 1<br>\n");
  }
  void TearDown() override {
    // The user list is reached through a free function and not held by the fixture. By now the
    // main window, local to the test body, is already gone.
    FreeUserList();
    MessageBoxes::SetScripted(false);
  }

  std::unique_ptr<TFormPlovane> Open() {
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    form->Start({dir / "work"});
    form->show();
    // EXPECT and not ASSERT, since a function that returns a value cannot use the latter.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  TempDir dir;
  std::string index;
};

TEST_F(FormTextRoomTest, TheMainWindowAndTheFileView) {
  auto form = Open();
  ExpectWhole(form.get(), "main window");
  TFormViewFile* view = form->ViewForm();
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  ExpectWhole(view, "file view");
}

TEST_F(FormTextRoomTest, TheOptionsDialogOnBothTabs) {
  auto form = Open();
  TFormOptions& options = form->Options();
  options.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  auto* tabs = options.findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count(); ++i) {
    // Only the current tab is measured, hence the loop. This dialog is the one place where the
    // contents of line edits are checked too.
    tabs->setCurrentIndex(i);
    ExpectWhole(&options, tabs->tabText(i).toUtf8().constData(), true);
  }
  options.hide();
}

TEST_F(FormTextRoomTest, EveryPageOfTheWizard) {
  auto form = Open();
  // Declared after form, so it is destroyed first, while the main window and the options it was
  // given still exist.
  TFormWizard wizard(nullptr, form.get());
  wizard.SetOptions(&form->Options());
  wizard.InitFromOptions();
  wizard.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
  QTabWidget* pages = wizard.PageControl();
  for (int i = 0; i < pages->count(); ++i) {
    ShowWizardPage(pages->widget(i));
    ExpectWhole(&wizard, pages->widget(i)->objectName().toUtf8().constData());
  }
}

TEST_F(FormTextRoomTest, TheUserListAndTheOverview) {
  auto form = Open();
  ShowUserList(*form, index);
  TFormUserList* list = UserList();
  // Stops the test here if no list was made, before the pointer is used; the overview is guarded
  // the same way.
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  ExpectWhole(list, "user list");
  list->ShowOverview();
  ASSERT_NE(list->Overview(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->Overview()));
  ExpectWhole(list->Overview(), "overview");
}

TEST_F(FormTextRoomTest, TheAboutBox) {
  auto form = Open();
  TAboutBox about(nullptr, form.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  ExpectWhole(&about, "about box");
}

}  // namespace
