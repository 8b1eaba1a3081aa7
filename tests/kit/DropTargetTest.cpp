// The drop target on real widgets: drags and drops carry QMimeData with file URLs, as a file
// manager sends them, and go to the widget as the window system would deliver them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "kit/Component.h"
#include "kit/DropTarget.h"

namespace {

struct TDropResult {
  bool entered = false;  // the drag was accepted when it entered
  bool dropped = false;  // the drop was accepted
};

// Delivers a drag and its drop at the point of target as the window system does: to the widget
// under the point, or the nearest parent of it that takes drops (a memo box's viewport, say).
// A browser sends a link as a URL and as plain text.
TDropResult Drop(QWidget* target, const QList<QUrl>& urls, QPoint at = QPoint(7, 9),
                 const QString& text = {}) {
  QMimeData data;
  data.setUrls(urls);
  if (!text.isEmpty()) data.setText(text);
  QWidget* window = target->window();
  const QPoint inWindow = target->mapTo(window, at);
  QWidget* site = window->childAt(inWindow);
  while (site && !site->acceptDrops()) site = site->parentWidget();
  if (!site) return {};
  const QPoint point = site->mapFrom(window, inWindow);
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(site, &enter);
  if (!enter.isAccepted()) return {};
  QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QApplication::sendEvent(site, &drop);
  return {true, drop.isAccepted()};
}

QList<QUrl> Files(std::initializer_list<const char*> paths) {
  QList<QUrl> urls;
  for (const char* p : paths) urls << QUrl::fromLocalFile(p);
  return urls;
}

QStringList Names(const TkDragTarget& target) {
  QStringList names;
  target.AddFilesTo(names);
  return names;
}

// A form owning a plain panel (which takes no drops of its own), an edit box and a memo box
// (which take text drops), and a drop target that records every report.
class DropTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form_);
    panel_ = new TPanel(&form_, &form_);
    panel_->setMinimumHeight(60);
    edit_ = new TEdit(&form_, &form_);
    memo_ = new QPlainTextEdit(&form_);
    for (QWidget* w :
         {static_cast<QWidget*>(panel_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(memo_)})
      layout->addWidget(w);
    form_.resize(300, 300);
    layout->activate();
    target_ = new TkDragTarget(&form_);
    target_->SetOnDrop([this](TkDragTarget* sender, const QPoint& pt) {
      EXPECT_EQ(sender, target_);
      points_ << pt;
      reports_ << Names(*sender);
    });
  }

  TForm form_;
  TPanel* panel_ = nullptr;
  TEdit* edit_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  TkDragTarget* target_ = nullptr;
  QList<QPoint> points_;
  QList<QStringList> reports_;
};

TEST_F(DropTargetTest, ADropReportsItsFilesInOrderWithThePoint) {
  EXPECT_FALSE(panel_->acceptDrops());
  target_->SetWindow(panel_);
  EXPECT_EQ(target_->Window(), panel_);
  EXPECT_TRUE(panel_->acceptDrops());

  Drop(panel_, Files({"/tmp/old/x.txt", "/tmp/old/y.txt"}));
  const TDropResult result =
      Drop(panel_, Files({"/home/u/t1/a.txt", "/home/u/b c.pas", "/home/u/ä.txt"}), QPoint(31, 4));
  EXPECT_TRUE(result.entered);
  EXPECT_TRUE(result.dropped);
  const QStringList three{"/home/u/t1/a.txt", "/home/u/b c.pas", "/home/u/ä.txt"};
  ASSERT_EQ(reports_.size(), 2);
  EXPECT_EQ(reports_[1], three) << "the earlier drop is replaced";
  EXPECT_EQ(points_[1], QPoint(31, 4));
  EXPECT_EQ(target_->Count(), 3);
  EXPECT_EQ(target_->Files(2), "/home/u/ä.txt");
  EXPECT_EQ(target_->Files(3), "");
  EXPECT_EQ(target_->Files(-1), "");

  QStringList list{"kept"};
  target_->AddFilesTo(list);
  EXPECT_EQ(list, QStringList{"kept"} + three) << "appended";
}

TEST_F(DropTargetTest, DragsWithoutLocalFilesAreLeftToTheWindow) {
  target_->SetWindow(edit_);
  const QString link = "https://example.org/page.html";
  const TDropResult result = Drop(edit_, {QUrl(link)}, QPoint(2, 2), link);
  EXPECT_TRUE(result.dropped);
  EXPECT_EQ(edit_->text(), link) << "the edit box takes the link as text";
  EXPECT_TRUE(reports_.isEmpty());
  EXPECT_EQ(target_->Count(), 0);

  edit_->clear();
  Drop(edit_, {QUrl("https://example.org/a"), QUrl::fromLocalFile("/tmp/f.txt")}, QPoint(2, 2), "text");
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0], QStringList{"/tmp/f.txt"}) << "only the local file is taken";
  EXPECT_EQ(edit_->text(), "") << "the file drop is the target's, not the edit box's";
}

// A memo box takes drops at its viewport; the target must see them there, and the memo must
// not get the file names as text.
TEST_F(DropTargetTest, AMemoBoxReportsFilesInsteadOfTakingThemAsText) {
  target_->SetWindow(memo_);
  EXPECT_EQ(target_->Window(), memo_);
  const TDropResult result =
      Drop(memo_, Files({"/tmp/a.txt", "/tmp/b.txt"}), QPoint(12, 14), "file:///tmp/a.txt");
  EXPECT_TRUE(result.dropped);
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0], (QStringList{"/tmp/a.txt", "/tmp/b.txt"}));
  EXPECT_EQ(points_[0], memo_->viewport()->mapFrom(memo_, QPoint(12, 14)));
  EXPECT_EQ(memo_->toPlainText(), "");

  target_->SetAccept(false);
  EXPECT_FALSE(Drop(memo_, Files({"/tmp/c.txt"})).dropped);
  EXPECT_EQ(memo_->toPlainText(), "");
  target_->SetWindow(nullptr);
  EXPECT_TRUE(memo_->viewport()->acceptDrops()) << "the memo's own setting is back";
}

TEST_F(DropTargetTest, AcceptOffRefusesTheNextDropAtOnce) {
  target_->SetWindow(panel_);
  Drop(panel_, Files({"/tmp/a.txt"}));
  target_->SetAccept(false);
  EXPECT_FALSE(panel_->acceptDrops());
  const TDropResult refused = Drop(panel_, Files({"/tmp/b.txt"}));
  EXPECT_FALSE(refused.entered);
  EXPECT_FALSE(refused.dropped);
  EXPECT_EQ(reports_.size(), 1);
  EXPECT_EQ(target_->Files(0), "/tmp/a.txt") << "the last drop's names stay";

  target_->SetAccept(true);
  EXPECT_TRUE(Drop(panel_, Files({"/tmp/c.txt"})).dropped);
  EXPECT_EQ(target_->Files(0), "/tmp/c.txt");
}

TEST_F(DropTargetTest, MovingTheWindowUnhooksTheFirst) {
  target_->SetWindow(panel_);
  target_->SetAccept(false);
  target_->SetWindow(edit_);
  EXPECT_FALSE(panel_->acceptDrops()) << "the panel's own setting is back";
  EXPECT_FALSE(edit_->acceptDrops()) << "Accept holds for the new window";
  target_->SetAccept(true);

  Drop(panel_, Files({"/tmp/on-panel.txt"}));
  EXPECT_TRUE(reports_.isEmpty()) << "the panel is no longer watched";
  EXPECT_TRUE(Drop(edit_, Files({"/tmp/on-edit.txt"})).dropped);
  ASSERT_EQ(reports_.size(), 1);
  EXPECT_EQ(reports_[0], QStringList{"/tmp/on-edit.txt"});

  target_->SetWindow(nullptr);
  EXPECT_TRUE(edit_->acceptDrops()) << "an edit box takes text drops of its own";
  Drop(edit_, Files({"/tmp/again.txt"}));
  EXPECT_EQ(reports_.size(), 1);
}

TEST_F(DropTargetTest, TheTargetLetsGoOfADestroyedWindow) {
  target_->SetWindow(panel_);
  delete panel_;
  EXPECT_EQ(target_->Window(), nullptr);
  target_->SetAccept(false);  // nothing left to touch
  target_->SetWindow(edit_);
  delete target_;
  EXPECT_TRUE(edit_->acceptDrops()) << "a target that goes first unhooks its window";
  Drop(edit_, Files({"/tmp/late.txt"}));
  EXPECT_TRUE(reports_.isEmpty());
}

// A file manager offers a move while Shift is held, or as the only action; a move may make it
// delete the student's file, so the target takes every drop as a copy or not at all.
TEST_F(DropTargetTest, FileDropsAreTakenAsCopiesOnly) {
  target_->SetWindow(panel_);
  QMimeData data;
  data.setUrls(Files({"/tmp/answer.txt"}));
  struct Case {
    const char* label;
    Qt::DropActions offered;
    Qt::KeyboardModifiers keys;
    bool taken;
  } cases[] = {
      {"copy or move, Shift held", Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, true},
      {"copy or move, no key", Qt::CopyAction | Qt::MoveAction, Qt::NoModifier, true},
      {"every action, Ctrl+Shift", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
       Qt::ControlModifier | Qt::ShiftModifier, true},
      {"move only", Qt::MoveAction, Qt::NoModifier, false},
      {"link only", Qt::LinkAction, Qt::NoModifier, false},
  };
  const QPoint at(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reports_.clear();
    QDragEnterEvent enter(at, c.offered, &data, Qt::LeftButton, c.keys);
    QApplication::sendEvent(panel_, &enter);
    QDragMoveEvent move(at, c.offered, &data, Qt::LeftButton, c.keys);
    QApplication::sendEvent(panel_, &move);
    QDropEvent drop(at, c.offered, &data, Qt::LeftButton, c.keys);
    drop.setAccepted(false);
    QApplication::sendEvent(panel_, &drop);
    for (const QDropEvent* event :
         {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
      SCOPED_TRACE(event->type());
      EXPECT_EQ(event->isAccepted(), c.taken);
      if (c.taken) {
        EXPECT_EQ(event->dropAction(), Qt::CopyAction);
      }
    }
    EXPECT_EQ(reports_.size(), c.taken ? 1 : 0);
  }
}

// A file URL may name its host; this machine's is a local path, any other machine's none.
TEST_F(DropTargetTest, AFileUrlWithAHostIsLocalOnlyForThisMachine) {
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  target_->SetWindow(panel_);
  struct Case {
    QString url;
    QStringList files;
  } cases[] = {
      {"file://localhost/tmp/a.txt", {"/tmp/a.txt"}},
      {"file://LocalHost/tmp/b%20c.txt", {"/tmp/b c.txt"}},
      {"file:///tmp/c.txt", {"/tmp/c.txt"}},
      {QString("file://%1/tmp/d.txt").arg(host), {"/tmp/d.txt"}},
      {"file://fileserver.example.org/tmp/e.txt", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    reports_.clear();
    const TDropResult result = Drop(panel_, {QUrl(c.url)});
    EXPECT_EQ(result.dropped, !c.files.isEmpty());
    EXPECT_EQ(reports_.value(0).join("|").toStdString(), c.files.join("|").toStdString());
  }
}

}  // namespace
