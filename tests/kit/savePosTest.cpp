// The placement saver on a real form: how a stored placement is applied and kept on the
// primary screen, and when it is written.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "kit/savepos.h"
#include "tests/kit/KitTestSupport.h"

namespace {

// Each form gets a known geometry in its lambda and is then placed in one of two ways: directly by
// ApplyPlacement, or by a TSavePos child that loads when the form is created and writes when it is
// destroyed. The child uses the form's name as its key in the section "Pos".
TEST(savePosTest, APlacementIsAppliedAndKeptOnThePrimaryScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const std::string w = std::to_string(screen.width());
  const std::string h = std::to_string(screen.height());
  struct Case {
    std::string text;
    bool noPos;
    bool noSize;
    // A form wholly off the screen goes to 0 on that axis: -500 + 400 and -100 + 100 leave nothing
    // visible, but -99 + 100 leaves one pixel row, so -99 stays. Fields that are no number keep
    // the form's own value, as 100 and 200 do for "a,20,b,160".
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
    // A new form for each case, so a field left out falls back to this geometry and not to the
    // previous case's.
    TTestForm form("FormPlaced", [](TTestForm& f) { f.setGeometry(100, 90, 200, 150); });
    ApplyPlacement(&form, c.text, c.noPos, c.noSize);
    EXPECT_EQ(QRect(form.x(), form.y(), form.width(), form.height()), c.expected)
        << "'" << c.text << "' noPos " << c.noPos << " noSize " << c.noSize;
  }
  TTestForm offScreen("FormPlaced", [&](TTestForm& f) { f.setGeometry(screen.width() + 10, 5, 200, 150); });
  ApplyPlacement(&offScreen, "", true, true);
  EXPECT_EQ(offScreen.x(), 0) << "a form left on a screen to the right comes back even without a position";
  // Nothing to compare: a null form must simply be accepted.
  ApplyPlacement(nullptr, "1,2,3,4", false, false);
}

TEST(savePosTest, LoadsAtCreationAndWritesAtDestructionUnlessDisabled) {
  const std::string name = TestFormName();
  PutMachineWide("Pos", name, "30,40,250,180");
  const auto build = [](bool enabled) {
    return [enabled](TTestForm& f) {
      auto* savePos = new TSavePos(&f);
      SetName(savePos, "SavePos1");
      savePos->SetEnabled(enabled);
      // The designed geometry, which the loaded placement has to replace.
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
    // The disabled round wrote nothing, so this form loads the machine-wide text again: 250,180
    // comes from there, 60,70 from the move.
    TTestForm form(name, build(true));
    form.move(60, 70);
  }
  EXPECT_EQ(Stored("Pos", name), "60,70,250,180");
}

TEST(savePosTest, WithoutAFormNothingIsLoadedOrMoved) {
  const std::string name = TestFormName();
  PutMachineWide("Pos", "SavePos1", "1,2,3,4");
  TTestForm form(name, [](TTestForm& f) { f.setGeometry(5, 6, 100, 100); });
  {
    TFrame frame(&form, &form);
    auto* savePos = new TSavePos(&frame);
    SetName(savePos, "SavePos1");
    // The frame is created after its form has finished loading, so its controls are loaded by this
    // call.
    FormLoaded(&frame);
    EXPECT_EQ(savePos->Form(), nullptr);
    EXPECT_EQ(savePos->GetAsString(), "");
  }
  EXPECT_EQ(PlacementToText(&form), "5,6,100,100");
}

}  // namespace
