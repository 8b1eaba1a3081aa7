// The placement saver on a real form: how a stored placement is applied and kept on the
// primary screen, and when it is written.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "kit/IniControls.h"
#include "kit/WindowPlacement.h"
#include "tests/kit/KitTestSupport.h"

namespace {

TEST(WindowPlacementTest, APlacementIsAppliedAndKeptOnThePrimaryScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const std::string w = std::to_string(screen.width());
  const std::string h = std::to_string(screen.height());
  struct Case {
    std::string text;
    bool noPos;
    bool noSize;
    QRect expected;
  } cases[] = {
      {"10,20", false, false, {10, 20, 200, 150}},
      {"10,20,300,200", true, false, {100, 90, 300, 200}},
      {"10,20,300,200", false, true, {10, 20, 200, 150}},
      {w + ",20,300,200", false, false, {0, 20, 300, 200}},
      {std::to_string(screen.width() - 1) + ",20,300,200", false, false, {screen.width() - 1, 20, 300, 200}},
      {"20," + h + ",300,200", false, false, {20, 0, 300, 200}},
      {"-500,0,400,300", false, false, {0, 0, 400, 300}},
      {"-100,-99,100,100", false, false, {0, -99, 100, 100}},
      {"a,20,b,160", false, false, {100, 20, 200, 160}},
      {"", false, false, {100, 90, 200, 150}},
      {"", true, true, {100, 90, 200, 150}},
  };
  for (const Case& c : cases) {
    TTestForm form("FormPlaced", [](TTestForm& f) { f.setGeometry(100, 90, 200, 150); });
    ApplyPlacement(&form, c.text, c.noPos, c.noSize);
    EXPECT_EQ(QRect(form.x(), form.y(), form.width(), form.height()), c.expected)
        << "'" << c.text << "' noPos " << c.noPos << " noSize " << c.noSize;
  }
  // A size stored on a larger desktop, or typed into the file, is bounded by the desktop: a
  // window of 100000 by 100000 pixels would take gigabytes of memory and show nothing.
  const QSize desktop = QGuiApplication::primaryScreen()->availableVirtualSize();
  const struct {
    std::string text;
    QSize expected;
  } oversized[] = {
      {"10,20,100000,100000", desktop},
      {"10,20,100000,160", {desktop.width(), 160}},
      {"10,20,300," + std::to_string(desktop.height() + 1), {300, desktop.height()}},
      {"10,20," + std::to_string(desktop.width()) + ",200", {desktop.width(), 200}},
  };
  for (const auto& c : oversized) {
    SCOPED_TRACE(c.text);
    TTestForm form("FormPlaced", [](TTestForm& f) { f.setGeometry(100, 90, 200, 150); });
    ApplyPlacement(&form, c.text, false, false);
    EXPECT_EQ(form.size(), c.expected);
    EXPECT_EQ(form.pos(), QPoint(10, 20));
  }
  TTestForm offScreen("FormPlaced", [&](TTestForm& f) { f.setGeometry(screen.width() + 10, 5, 200, 150); });
  ApplyPlacement(&offScreen, "", true, true);
  EXPECT_EQ(offScreen.x(), 0) << "a form left on a screen to the right comes back even without a position";
  ApplyPlacement(nullptr, "1,2,3,4", false, false);
}

TEST(WindowPlacementTest, LoadsAtCreationAndWritesAtDestructionUnlessDisabled) {
  const std::string name = TestFormName();
  PutMachineWide("Pos", name, "30,40,250,180");
  const auto build = [](bool enabled) {
    return [enabled](TTestForm& f) {
      auto* savePos = new TSavePos(&f);
      SetName(savePos, "SavePos1");
      savePos->SetEnabled(enabled);
      f.setGeometry(5, 5, 100, 100);
    };
  };
  {
    TTestForm form(name, build(false));
    EXPECT_EQ(PlacementToText(&form), "30,40,250,180");
    form.move(60, 70);
  }
  EXPECT_EQ(StoredForUser("Pos", name), kNotStored) << "disabled: loaded, never written";
  {
    TTestForm form(name, build(true));
    form.move(60, 70);
  }
  EXPECT_EQ(Stored("Pos", name), "60,70,250,180");
}

TEST(WindowPlacementTest, WithoutAFormNothingIsLoadedOrMoved) {
  const std::string name = TestFormName();
  // On a frame the saver's key is its own name behind the frame's; a saver that took the
  // frame for its form would use the frame's name.
  const std::string key = "SubFrame.SavePos1";
  PutMachineWide("Pos", key, "1,2,3,4");
  PutMachineWide("Pos", "SubFrame", "1,2,3,4");
  TTestForm form(name, [](TTestForm& f) { f.setGeometry(5, 6, 100, 100); });
  {
    TFrame frame(&form, &form);
    SetName(&frame, "SubFrame");
    frame.setGeometry(7, 8, 50, 40);
    auto* savePos = new TSavePos(&frame);
    SetName(savePos, "SavePos1");
    ASSERT_EQ(savePos->Ini()->ResolveKey(), key);
    FormLoaded(&frame);
    EXPECT_EQ(savePos->Form(), nullptr);
    EXPECT_EQ(savePos->GetAsString(), "");
    EXPECT_EQ(frame.geometry(), QRect(7, 8, 50, 40)) << "the owner is not placed";
    EXPECT_EQ(StoredForUser("Pos", key), kNotStored);
  }
  EXPECT_EQ(StoredForUser("Pos", key), "") << "empty text written under its own key at destruction";
  EXPECT_EQ(PlacementToText(&form), "5,6,100,100");
}

// A form laid out by its layout, as the program's dialogs are.
class TLaidOutForm : public TTestForm {
 public:
  TLaidOutForm(const std::string& name, QWidget* parent, const std::function<void(TTestForm&)>& build)
      : TTestForm(name, [&](TTestForm& f) {
          if (parent) f.setParent(parent, Qt::Dialog);
          auto* layout = new QVBoxLayout(&f);
          layout->addWidget(new QLineEdit(&f));
          build(f);
        }) {}
};

// A shown window to be the dialogs' parent, and the size its dialogs take from their layout.
struct TShownParent {
  QWidget window;
  QSize laidOut;
  TShownParent() {
    window.setGeometry(300, 300, 600, 400);
    window.show();
    TLaidOutForm natural("FormNatural", &window, [](TTestForm&) {});
    natural.show();
    laidOut = natural.size();
  }
};

TEST(WindowPlacementTest, WhatCodeDidNotPlaceIsLeftToQt) {
  TShownParent shown;
  QWidget& parent = shown.window;
  const QSize laidOut = shown.laidOut;

  struct Case {
    const char* label;
    const char* text;
    bool noPos;
    QPoint pos;  // (-1, -1): Qt's own, centred on the parent
    QSize size;  // empty: the layout's
  } cases[] = {
      {"empty text", "", false, {-1, -1}, {}},
      {"position only", "10,20", false, {10, 20}, {}},
      {"NoPos", "10,20,300,200", true, {-1, -1}, {300, 200}},
      {"size only", ",,300,200", false, {-1, -1}, {300, 200}},
  };
  for (const Case& c : cases) {
    TLaidOutForm form("FormApplied", &parent, [](TTestForm&) {});
    ApplyPlacement(&form, c.text, c.noPos, false);
    form.show();
    const QSize size = c.size.isEmpty() ? laidOut : c.size;
    EXPECT_EQ(form.size(), size) << c.label;
    if (c.pos != QPoint(-1, -1)) {
      EXPECT_EQ(form.pos(), c.pos) << c.label;
    } else {
      const QPoint offCentre = form.geometry().center() - parent.geometry().center();
      EXPECT_LE(offCentre.manhattanLength(), 4)
          << c.label << ": Qt centres the dialog on its parent, at " << form.x() << "," << form.y();
    }
  }
}

// A dialog that was never shown reports Qt's stand-in position 0,0 and size 640x480 until it is
// shown; a stored placement is applied all the same, by the placement rules with the size the
// dialog will really have, and Qt does not centre it.
TEST(WindowPlacementTest, AStoredPlacementPlacesANeverShownDialog) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const std::string w = std::to_string(screen.width());
  const std::string h = std::to_string(screen.height());
  TShownParent shown;
  QWidget& parent = shown.window;
  const QSize laidOut = shown.laidOut;
  ASSERT_LT(laidOut.width(), 600);

  struct Case {
    std::string text;
    QPoint pos;
    QSize size;  // empty: the layout's
  } cases[] = {
      {"0,0,300,200", {0, 0}, {300, 200}},
      {"-500,0,400,300", {0, 0}, {400, 300}},
      {"-50,0,400,300", {-50, 0}, {400, 300}},
      {w + ",0,300,200", {0, 0}, {300, 200}},
      {"0," + h + ",300,200", {0, 0}, {300, 200}},
      {w + "," + h + ",300,200", {0, 0}, {300, 200}},
      {"0,0", {0, 0}, {}},
      {"-600,40", {0, 40}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored '" + c.text + "'");
    const std::string name = TestFormName();
    WriteIniString("", "Pos", name, c.text);
    TLaidOutForm form(name, &parent, [](TTestForm& f) {
      auto* savePos = new TSavePos(&f);
      SetName(savePos, "SavePos1");
    });
    form.show();
    EXPECT_EQ(form.pos(), c.pos) << "at " << form.x() << "," << form.y();
    EXPECT_EQ(form.size(), c.size.isEmpty() ? laidOut : c.size) << form.width() << "x" << form.height();
  }
}

TEST(WindowPlacementTest, ANeverShownFormWritesOnlyWhatCodePlaced) {
  struct Case {
    const char* label;
    std::function<void(QWidget&)> place;
    const char* text;
  } cases[] = {
      {"neither moved nor resized", [](QWidget&) {}, ""},
      {"moved", [](QWidget& f) { f.move(10, 20); }, "10,20"},
      {"resized", [](QWidget& f) { f.resize(300, 200); }, ",,300,200"},
      {"both", [](QWidget& f) { f.setGeometry(10, 20, 300, 200); }, "10,20,300,200"},
  };
  for (const Case& c : cases) {
    const std::string name = TestFormName();
    {
      TLaidOutForm form(name, nullptr, [&](TTestForm& f) {
        auto* savePos = new TSavePos(&f);
        SetName(savePos, "SavePos1");
        c.place(f);
      });
      EXPECT_EQ(PlacementToText(&form), c.text) << c.label;
    }
    EXPECT_EQ(Stored("Pos", name), c.text) << c.label << ": written at destruction";
  }

  // Once shown, the form's own placement counts, though code never set it.
  const std::string name = TestFormName();
  std::string shownText;
  {
    TLaidOutForm form(name, nullptr, [](TTestForm& f) {
      auto* savePos = new TSavePos(&f);
      SetName(savePos, "SavePos1");
    });
    form.show();
    ASSERT_NE(form.size(), QSize(640, 480));
    shownText = std::to_string(form.x()) + "," + std::to_string(form.y()) + "," +
                std::to_string(form.width()) + "," + std::to_string(form.height());
  }
  EXPECT_EQ(Stored("Pos", name), shownText);
}

}  // namespace

namespace {
class TTestMainForm : public TMainForm {
 public:
  explicit TTestMainForm(const std::string& name) {
    setObjectName(QString::fromStdString(name));
    edit = new TEditIni(this, this);
    SetName(edit, "EditKept");
    setCentralWidget(edit);
    auto* savePos = new TSavePos(this);
    SetName(savePos, "SavePos1");
    EndCreate();
  }
  TEditIni* edit;
};
}  // namespace

// A main window keeps its controls and its placement under its own name like any form, and
// Escape leaves it open.
TEST(WindowPlacementTest, AMainFormStoresItsControlsAndPlacementUnderItsName) {
  const std::string name = TestFormName();
  PutMachineWide("Pos", name, "30,40,250,180");
  PutMachineWide(name + "-Params", "EditKept", "kept text");
  {
    TTestMainForm form(name);
    EXPECT_EQ(PlacementToText(&form), "30,40,250,180");
    EXPECT_EQ(form.edit->text(), "kept text");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "Escape does not close a main window";
    form.edit->setText("new text");
    form.move(60, 70);
  }
  EXPECT_EQ(Stored(name + "-Params", "EditKept"), "new text");
  EXPECT_EQ(Stored("Pos", name), "60,70,250,180");
}

// Windows that open side by side on a first start: beside the last one where it fits, else
// where it covers the first (the main window) least, then the others least.
TEST(WindowPlacementTest, AWindowWithoutAPlaceGoesBesideTheOthers) {
  const QRect wide(0, 0, 1280, 800);
  const QRect small(0, 0, 853, 533);
  const QRect main(0, 0, 531, 420), view(535, 0, 442, 420);
  struct Case {
    const char* name;
    QRect available;
    std::vector<QRect> placed;
    QSize frame;
    QPoint expected;
  } cases[] = {
      {"the first, at the top left", QRect(0, 24, 1280, 776), {}, {531, 420}, {0, 24}},
      {"beside the main window", wide, {main}, {442, 420}, {535, 0}},
      {"beside the file view", wide, {main, view}, {272, 447}, {981, 0}},
      {"where it covers the main window least", small, {main}, {442, 420}, {411, 113}},
      {"clear of the main window, over the file view",
       small,
       {main, QRect(411, 113, 442, 420)},
       {272, 447},
       {581, 0}},
      {"larger than the screen", small, {main}, {900, 600}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceBeside(c.available, c.placed, c.frame), c.expected);
  }
}

// The real windows: shown the first time without a stored place, they come up side by side
// on the screen; a stored place wins.
TEST(WindowPlacementTest, WindowsWithoutAStoredPlaceOpenSideBySide) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const std::string stored = TestFormName();
  PutMachineWide("Pos", stored, "40,300");
  const auto beside = [](TTestForm& f) {
    f.resize(200, 150);
    auto* savePos = new TSavePos(&f);
    SetName(savePos, "SavePos1");
    savePos->SetPlaceBeside(true);
  };
  TTestForm first(TestFormName(), beside);
  TTestForm second(TestFormName(), beside);
  TTestForm third(stored, beside);
  for (TTestForm* form : {&first, &second, &third}) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }
  EXPECT_EQ(first.frameGeometry().topLeft(), available.topLeft());
  EXPECT_GT(second.frameGeometry().left(), first.frameGeometry().right()) << "beside it, not over it";
  EXPECT_EQ(second.frameGeometry().top(), first.frameGeometry().top());
  EXPECT_EQ(third.pos(), QPoint(40, 300)) << "the stored place";

  // Shown again later, a window stays where the user left it.
  second.hide();
  second.move(300, 10);
  second.show();
  EXPECT_EQ(second.pos(), QPoint(300, 10));
}
