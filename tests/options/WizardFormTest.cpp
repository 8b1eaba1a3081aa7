// The set-up wizard on real widgets (offscreen), driven by clicks and keys, over a real
// options dialog and the real store in the test's temporary folder.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "options/WizardForm.h"
#include "tests/options/OptionsTestSupport.h"

namespace {

class WizardFormTest : public OptionsStoreTest {
 protected:
  // The wizard on options, shown and active, as RunWizard shows it.
  std::unique_ptr<TFormWizard> Open(TFormOptions& options) {
    auto wizard = std::make_unique<TFormWizard>();
    wizard->SetOptions(&options);
    wizard->InitFromOptions();
    wizard->show();
    wizard->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    return wizard;
  }
  // The wizard that RunWizard shows modally, made active as a desktop makes it; null when none.
  static TFormWizard* ShownWizard() {
    auto* w = qobject_cast<TFormWizard*>(QApplication::activeModalWidget());
    if (!w) return nullptr;
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  // The reason the password page shows while it refuses to go on; empty while it shows none.
  static std::string PasswdReason(const TFormWizard& w) {
    const auto* label = w.findChild<QLabel*>("LabelPasswdReason");
    return label && label->isVisible() ? label->text().toStdString() : std::string();
  }
  static std::string PageName(const TFormWizard& w) {
    return w.PageControl()->tabText(w.PageControl()->currentIndex()).toStdString();
  }
  // A click where the user sees the control, once the page has been laid out.
  static void Click(QWidget* w) {
    QApplication::processEvents();
    // Radio buttons and check boxes take clicks on their indicator and text only.
    const bool indicator = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, indicator ? QPoint(8, w->height() / 2) : w->rect().center());
  }
  // Typing, letters outside ASCII included.
  static void Type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 128)
        QTest::keyClick(w, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // One user action: "N" Seuraava, "Enter" the key in the focused control, "P" Edellinen, "ftp" the FTP box,
  // "radio:I" a click and "dblradio:I" a double click on a type entry, "nr:K" a key typed into the
  // number list and Enter, "pick:K" the entry K picked from the open list with the mouse, "pw:T" and
  // "url:T" typing.
  static void Act(TFormWizard& w, const std::string& action) {
    if (action == "N") return Click(w.CurrentFrame()->ButtonNext());
    if (action == "Enter") return QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (action == "P") return Click(w.CurrentFrame()->ButtonPrev());
    if (action == "ftp") return Click(w.CBFtp());
    const size_t colon = action.find(':');
    const std::string what = action.substr(0, colon);
    const std::string text = action.substr(colon + 1);
    if (what == "radio" || what == "dblradio") {
      QWidget* radio = w.RGTyyppi()->findChildren<QRadioButton*>()[std::stoi(text)];
      Click(radio);
      if (what == "dblradio") QTest::mouseDClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    } else if (what == "pick") {
      w.CBNr()->showPopup();
      // The list takes no release that comes as quickly as the one of the click that opened it.
      QTest::qWait(QApplication::doubleClickInterval() + 50);
      QAbstractItemView* view = w.CBNr()->view();
      const QRect entry = view->visualRect(view->model()->index(std::stoi(text) - 1, 0));
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
      QApplication::processEvents();
      w.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    } else if (what == "nr") {
      w.CBNr()->setFocus();
      QTest::keyClicks(w.CBNr(), QString::fromStdString(text));
      QTest::keyClick(w.CBNr()->view(), Qt::Key_Return);
      // The offscreen platform leaves no window active once the list closes; a desktop's
      // window manager gives the wizard its activation back.
      QApplication::processEvents();
      w.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    } else {
      QWidget* edit = what == "pw" ? w.EditPanelPasswd()->Edit() : w.EditPanelURL()->Edit();
      edit->setFocus();
      QTest::keyClicks(edit, QString::fromStdString(text));
    }
  }
};

// The paths through the wizard: the options before, the clicks and keys, and what the
// options, the Vorna box and the store hold afterwards, then where Edellinen leads.
TEST_F(WizardFormTest, Paths) {
  struct Path {
    const char* name;
    const char* type;
    double nr;
    const char* mode;
    const char* diffEmail;  // stored before, null for none
    std::vector<std::string> actions;
    const char* page;
    const char* plovane;
    const char* passwd;
    const char* endMode;
    const char* endType;
    double endNr;
    const char* vorna;
    bool userSaved;
    bool allSaved;
    std::vector<std::string> prevs;
  } paths[] = {
      // clang-format off
      {"HT with FTP, Enter for Seuraava", "HT", 1, "f", nullptr, {"Enter", "Enter", "N", "url:home/me", "Enter"},
       "HT", "home/me/ohj/", "", "f", "HT", 0, "", true, true, {"Tyyppi"}},
      {"Demo 3 without FTP, blanks and hyphens vanish", "Demo", 3, "", nullptr, {"N", "N", "N", "N", "pw:ki ss-a", "N"},
       "Vorna", "https://www.example.org/users/anna/ohj/kissa", "kissa", "", "Demo", 3,
       "https://www.example.org/users/anna/ohj/kissa", true, false, {"Salasana", "FTP", "Demo", "Tyyppi", "Kurssi"}},
      {"Pääte with FTP", "Pääte", 2, "f", nullptr, {"N", "N", "N", "N", "pw:x9", "N", "url:home/me", "N"},
       "Vorna", "home/me/ohj/x9", "x9", "f", "Pääte", 2, "home/me/ohj/x9", true, false,
       {"URL", "Salasana", "FTP", "Demo", "Tyyppi", "Kurssi"}},
      {"an empty password stays on its page", "Demo", 1, "", nullptr, {"N", "N", "N", "N", "N"},
       "Salasana", "", "", "", "Demo", 1, "", false, false, {"FTP"}},
      {"the flag clear: the password alone", "Demo", 1, "", "0", {"N", "N", "N", "N", "pw:kissa", "N"},
       "Vorna", "kissa", "kissa", "", "Demo", 1, "kissa", true, false, {"Salasana"}},
      {"HT without FTP: the course's address, nothing saved", "HT", 1, "", nullptr, {"N", "N", "N"},
       "HT", "https://www.example.org/users/anna/ohj/", "", "", "HT", 0, "", false, false, {"Tyyppi"}},
      {"HT without FTP, the flag clear", "HT", 1, "", "0", {"N", "N", "N"},
       "HT", "", "", "", "HT", 0, "", false, false, {"Tyyppi"}},
      {"FTP switched off on its page", "Demo", 1, "f", nullptr, {"N", "N", "N", "ftp", "N", "pw:x", "N"},
       "Vorna", "https://www.example.org/users/anna/ohj/x", "x", "", "Demo", 1,
       "https://www.example.org/users/anna/ohj/x", true, false, {"Salasana"}},
      {"a double click on the type and Enter in the number list move on", "HT", 1, "", nullptr,
       {"N", "dblradio:2", "nr:7", "N", "pw:x", "N"}, "Vorna", "https://www.example.org/users/anna/ohj/x", "x", "",
       "Pääte", 7, "https://www.example.org/users/anna/ohj/x", true, false, {"Salasana", "FTP", "Demo", "Tyyppi"}},
      {"number 0 selects nothing and Next gives 0", "Demo", 0, "", nullptr, {"N", "N", "N"},
       "FTP", "", "", "", "Demo", 0, "", false, false, {"Demo"}},
      {"number above 15 selects nothing", "Demo", 16, "", nullptr, {"N", "N", "N"},
       "FTP", "", "", "", "Demo", 0, "", false, false, {"Demo"}},
      {"a type that is no entry stays on its page", "Luento", 1, "", nullptr, {"N", "N", "N"},
       "Tyyppi", "", "", "", "Luento", 1, "", false, false, {"Kurssi"}},
      // clang-format on
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    FreshStore();
    if (p.diffEmail) WriteIniString("", "FormWizard-Params", "CBDiffEmail", p.diffEmail);
    TFormOptions options;
    options.SetMeetingType(p.type);
    options.SetDemoNr(p.nr);
    SetPanelText(options.EditMode(), p.mode);
    auto w = Open(options);
    EXPECT_EQ(PageName(*w), "Kurssi");
    EXPECT_EQ(w->CBFtp()->isChecked(), std::string(p.mode) == "f");
    for (const std::string& action : p.actions) Act(*w, action);
    EXPECT_EQ(PageName(*w), p.page);
    EXPECT_EQ(PanelText(options.EditPlovane()), p.plovane);
    EXPECT_EQ(PanelText(options.EditPasswd()), p.passwd);
    EXPECT_EQ(PanelText(options.EditMode()), p.endMode);
    EXPECT_EQ(options.GetMeetingType(), p.endType);
    EXPECT_EQ(options.GetDemoNr(), p.endNr);
    EXPECT_EQ(w->MemoVorna()->toPlainText().toStdString(), p.vorna);
    EXPECT_EQ(w->LabelTyyppiReason()->isVisible(), std::string(p.type) == "Luento");
    EXPECT_EQ(!PasswdReason(*w).empty(), std::string(p.page) == "Salasana");
    EXPECT_EQ(Stored("P", "EditType"), p.userSaved || p.allSaved ? p.endType : kNotStored);
    EXPECT_EQ(Stored("", "EditCourse"), p.userSaved || p.allSaved ? "ohj" : kNotStored);
    EXPECT_EQ(Stored("P", "EditPlovane"), p.userSaved || p.allSaved ? p.plovane : kNotStored);
    EXPECT_EQ(Stored("M", "EditCommand"),
              p.allSaved ? "Plovane.bat %COURSE% %DEMOTXT% %PASSWD%" : kNotStored);
    std::vector<std::string> prevs;
    for (size_t i = 0; i < p.prevs.size(); ++i) {
      Act(*w, "P");
      prevs.push_back(PageName(*w));
    }
    EXPECT_EQ(prevs, p.prevs);
  }
}

// On every page a single click only chooses; a double click, Enter or "Seuraava" moves on, so
// no page is passed unseen.
TEST_F(WizardFormTest, AClickOnlyChoosesAndEnterADoubleClickOrSeuraavaMovesOn) {
  struct Case {
    const char* name;
    std::vector<std::string> to;  // the way to the page
    std::vector<std::string> actions;
    const char* page;
    const char* type;
    double nr;
  } cases[] = {
      {"a click on a type", {"N"}, {"radio:2"}, "Tyyppi", "Demo", 1},
      {"a click on a type, then Enter", {"N"}, {"radio:2", "Enter"}, "Demo", "Pääte", 1},
      {"a double click on a type", {"N"}, {"dblradio:2"}, "Demo", "Pääte", 1},
      {"a number picked with the mouse", {"N", "N"}, {"pick:7"}, "Demo", "Demo", 1},
      {"a number picked, then Seuraava", {"N", "N"}, {"pick:7", "N"}, "FTP", "Demo", 7},
      {"a number typed and Enter", {"N", "N"}, {"nr:7"}, "FTP", "Demo", 7},
      {"a click on the FTP box", {"N", "N", "N"}, {"ftp"}, "FTP", "Demo", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    TFormOptions options;
    auto w = Open(options);
    for (const std::string& action : c.to) Act(*w, action);
    for (const std::string& action : c.actions) Act(*w, action);
    EXPECT_EQ(PageName(*w), c.page);
    EXPECT_EQ(options.GetMeetingType(), c.type);
    EXPECT_EQ(options.GetDemoNr(), c.nr);
  }
}

// The hidden folder's name is the one thing between a numbered hand-in and anyone who knows
// the course's address: "Seuraava" refuses an empty one, on the page itself.
TEST_F(WizardFormTest, AnEmptyPasswordIsRefusedOnItsPage) {
  TFormOptions options;
  auto w = Open(options);
  for (const char* action : {"N", "N", "N", "N"}) Act(*w, action);
  ASSERT_EQ(PageName(*w), "Salasana");
  for (const char* typed : {"", "- "}) {
    SCOPED_TRACE(typed);
    Act(*w, std::string("pw:") + typed);
    Act(*w, "N");
    EXPECT_EQ(PageName(*w), "Salasana");
    EXPECT_EQ(PasswdReason(*w), "Salasana ei voi olla tyhjä, sillä se on piilotetun hakemiston nimi.");
    EXPECT_EQ(QApplication::focusWidget(), w->EditPanelPasswd()->Edit());
    EXPECT_EQ(Stored("P", "EditPasswd"), kNotStored);
  }
  Act(*w, "pw:x");
  EXPECT_EQ(PasswdReason(*w), "") << "typing a name takes the reason away";
  Act(*w, "N");
  EXPECT_EQ(PageName(*w), "Vorna");
  EXPECT_EQ(Stored("P", "EditPasswd"), "x");
}

// A course chosen on the first page brings its stored answers to the pages after it, so that
// going on through them writes them back, not the other course's.
TEST_F(WizardFormTest, AnotherCourseBringsItsOwnAnswersToTheLaterPages) {
  PutFor("ohj", "EditPasswd", "kissa7");
  PutFor("gko", "EditPasswd", "hiiri");
  PutFor("gko", "EditType", "Pääte");
  PutFor("gko", "EditDemoNr", "3");
  PutFor("gko", "EditMode", "f");
  TFormOptions options;
  options.SetCourseTracking(true);
  auto w = Open(options);
  EXPECT_EQ(PanelText(w->EditPanelPasswd()), "kissa7");
  w->EditCourseComboBox()->lineEdit()->selectAll();
  QTest::keyClicks(w->EditCourseComboBox(), "gko");
  Act(*w, "N");
  EXPECT_EQ(w->TyyppiIndex(), 2);
  EXPECT_EQ(w->CBNr()->currentText(), "3");
  EXPECT_TRUE(w->CBFtp()->isChecked());
  EXPECT_EQ(PanelText(w->EditPanelPasswd()), "hiiri");
}

// The project work keeps its settings apart from the course's demos (under the number 0, as its
// list, whose title names no number, chooses them): choosing it brings them to the pages after
// it, and the answers given there are the ones its list then keeps.
TEST_F(WizardFormTest, TheProjectWorksAnswersGoWhereItsListKeepsThem) {
  PutFor("ohj", "EditDemoNr", "2");
  PutFor("ohjHT", "EditMode", "f");
  PutFor("ohjHT", "EditPlovane", "home/old/ohj/");
  TFormOptions options;
  options.SetCourseTracking(true);
  auto w = Open(options);
  EXPECT_FALSE(w->CBFtp()->isChecked());
  Act(*w, "N");
  Act(*w, "radio:0");
  Act(*w, "N");
  ASSERT_EQ(PageName(*w), "FTP");
  EXPECT_TRUE(w->CBFtp()->isChecked()) << "the project work's own transfer";
  // This time it is copied.
  if (w->CBFtp()->isChecked()) Act(*w, "ftp");
  Act(*w, "N");
  ASSERT_EQ(PageName(*w), "HT");
  // The list made now is the project work's.
  options.SetDemoNr(0);
  EXPECT_EQ(PanelText(options.EditMode()), "");
  EXPECT_EQ(PanelText(options.EditPlovane()), "https://www.example.org/users/anna/ohj/");
  EXPECT_EQ(GlobalReadOrder->Vars().GetVar("%SUBKEY%"), "ohjHT");
  EXPECT_EQ(StoredFor("ohj", "EditDemoNr"), "2") << "the demos keep their number";
}

TEST_F(WizardFormTest, OpensWithTheOptionsAnswers) {
  TFormOptions options;
  // Matches the entry "Pääte" in spite of the small p, which gives index 2.
  options.SetMeetingType("pääte");
  // The list has whole numbers only. 2.5 lies halfway and goes to the even neighbour 2, where
  // plain rounding up would give 3.
  options.SetDemoNr(2.5);
  // The quotes keep "tie a" in one piece, and the comma at the end makes a fourth, empty entry.
  SetPanelText(options.EditCourses(), "ohj, gko,\"tie a\",");
  SetPanelText(options.EditCourse(), "tie a");
  // The hyphen, the blank and the euro sign are removed, which leaves "abcd".
  SetPanelText(options.EditPasswd(), "ab-c d€");
  auto w = Open(options);
  EXPECT_EQ(w->TyyppiIndex(), 2);
  EXPECT_EQ(w->CBNr()->currentText(), "2") << "halves to even";
  EXPECT_FALSE(w->CBFtp()->isChecked());
  QStringList entries;
  for (int i = 0; i < w->EditCourseComboBox()->count(); ++i) entries << w->EditCourseComboBox()->itemText(i);
  EXPECT_EQ(entries, (QStringList{"ohj", "gko", "tie a", ""}));
  EXPECT_EQ(w->EditCourseComboBox()->currentText(), "tie a");
  EXPECT_EQ(PanelText(w->EditPanelPasswd()), "abcd");
  EXPECT_EQ(PanelText(options.EditPasswd()), "abcd") << "filtered in the options too";
  // The first page has no history to go back to.
  EXPECT_FALSE(w->CurrentFrame()->ButtonPrev()->isEnabled());

  // The course box writes the course at once, typed or chosen.
  w->EditCourseComboBox()->lineEdit()->end(false);
  QTest::keyClicks(w->EditCourseComboBox(), "x");
  EXPECT_EQ(PanelText(options.EditCourse()), "tie ax");
  w->EditCourseComboBox()->setCurrentIndex(1);
  EXPECT_EQ(PanelText(options.EditCourse()), "gko");
}

// The filter rewrites the text after a change, and setting the text of a QLineEdit puts the caret
// at the end, so it has to be placed again. It moves on by the characters that were kept: "-z"
// typed at the start of "xy" gives "zxy" with the caret at 1. Digits and the underscore are kept
// as well.
TEST_F(WizardFormTest, ThePasswordFilterKeepsTheCaret) {
  struct Case {
    const char* name;
    const char* start;
    int caret;
    const char* typed;
    const char* text;
    int endCaret;
  } cases[] = {
      {"a blank at the end", "abc", 3, " ", "abc", 3},
      {"a hyphen in the middle", "abcd", 2, "-", "abcd", 2},
      {"letters outside A to Z", "ab", 1, "äÅ€", "ab", 1},
      {"kept and removed mixed", "", 0, "a-b c_9", "abc_9", 5},
      {"at the start", "xy", 0, "-z", "zxy", 1},
  };
  TFormOptions options;
  auto w = Open(options);
  // With the default type Demo, four steps lead from Kurssi over Tyyppi, Demo and FTP to Salasana.
  Act(*w, "N");
  Act(*w, "N");
  Act(*w, "N");
  Act(*w, "N");
  ASSERT_EQ(PageName(*w), "Salasana");
  QLineEdit* edit = w->EditPanelPasswd()->Edit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->setText(c.start);
    // Comes after setText, which leaves the caret at the end.
    edit->setCursorPosition(c.caret);
    // The characters arrive one by one, so the filter works on each intermediate text.
    Type(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text().toStdString(), c.text);
    EXPECT_EQ(edit->cursorPosition(), c.endCaret);
    EXPECT_EQ(PanelText(options.EditPasswd()), c.text);
  }
  edit->clear();
  // A paste brings the whole text in one change, so the filter has to drop several characters at
  // once: "p-a s" becomes "pas".
  QApplication::clipboard()->setText("p-a s");
  edit->paste();
  EXPECT_EQ(edit->text(), "pas") << "pasted";
}

TEST_F(WizardFormTest, AClickOnTheVornaBoxCopiesItsText) {
  TFormOptions options;
  auto w = Open(options);
  for (const char* action : {"N", "N", "N", "N", "pw:kissa", "N"}) Act(*w, action);
  ASSERT_EQ(PageName(*w), "Vorna");
  // Emptied before each way of copying, so that the text of an earlier copy cannot satisfy a later
  // check.
  QApplication::clipboard()->clear();
  // A Qt text box receives the mouse through its viewport, the widget inside its frame, while keys
  // go to the box itself.
  QWidget* box = w->MemoVorna()->viewport();
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  EXPECT_EQ(QApplication::clipboard()->text(), "https://www.example.org/users/anna/ohj/kissa");
  QApplication::clipboard()->clear();
  QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
  EXPECT_EQ(QApplication::clipboard()->text(), "https://www.example.org/users/anna/ohj/kissa");

  // From the keyboard: Tab reaches the box, and Ctrl+C there copies its whole text.
  QApplication::clipboard()->clear();
  // At most six presses, so that a box which Tab cannot reach ends in the failed check below and
  // not in an endless loop.
  for (int i = 0; i < 6 && QApplication::focusWidget() != w->MemoVorna(); ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w->MemoVorna());
  // Nothing is selected by the test before the key, yet the whole text has to arrive.
  QTest::keyClick(w->MemoVorna(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "https://www.example.org/users/anna/ohj/kissa");
  // Neither the clicks nor the keys may leave the page.
  EXPECT_EQ(PageName(*w), "Vorna");
}

// A set-up that is cancelled leaves the options as they were before it, in the fields and in
// the store, however far it got: before anything was stored, after the Vorna page stored the
// user options, and after the HT page stored every setting.
TEST_F(WizardFormTest, ACancelledSetUpLeavesTheOptionsAsTheyWere) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    const char* end;  // "Cancel", "Esc" or "close"
  } cases[] = {
      {"Cancel on Salasana", {"N", "radio:2", "N", "N", "N", "pw:koira"}, "Cancel"},
      {"Esc on Vorna, after the user options were stored",
       {"N", "radio:2", "N", "N", "N", "pw:koira", "N"},
       "Esc"},
      {"closing on HT, after every setting was stored", {"N", "radio:0", "N", "ftp", "N", "N"}, "close"},
  };
  const char* keys[] = {"EditType", "EditDemoNr", "EditPlovane", "EditPasswd", "EditMode"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    TFormOptions options;
    SetPanelText(options.EditCourse(), "ohj");
    SetPanelText(options.EditPasswd(), "kissa");
    SetPanelText(options.EditPlovane(), "kissa");
    options.SetDemoNr(2);
    options.SaveUserOptions();
    const TFormOptions::TFieldValues before = options.FieldValues();
    std::vector<std::string> storedBefore;
    for (const char* key : keys) storedBefore.push_back(StoredFor("ohj", key));
    const std::string courseBefore = Stored("", "EditCourse");

    QTimer::singleShot(0, [&] {
      TFormWizard* w = ShownWizard();
      ASSERT_NE(w, nullptr);
      w->EditCourseComboBox()->setEditText("gko");
      for (const std::string& action : c.actions) Act(*w, action);
      const std::string end = c.end;
      if (end == "Cancel")
        Click(w->CurrentFrame()->ButtonCancel());
      else if (end == "Esc")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      else
        w->close();
    });
    EXPECT_FALSE(RunWizard(options));
    EXPECT_EQ(options.FieldValues(), before);
    EXPECT_EQ(PanelText(options.EditCourse()), "ohj");
    EXPECT_EQ(PanelText(options.EditPasswd()), "kissa");
    EXPECT_EQ(Stored("", "EditCourse"), courseBefore);
    for (size_t i = 0; i < std::size(keys); ++i)
      EXPECT_EQ(StoredFor("ohj", keys[i]), storedBefore[i]) << keys[i];
    // And the hand-in goes where it went before.
    EXPECT_EQ(options.GetTransferWords().words,
              (std::vector<std::string>{"Plovane.bat", "ohj", "demo2", "kissa"}));
  }
}

// RunWizard gives true for OK on the last page and false for Cancel, Esc or closing; the
// wizard's own settings outlive it, the course it read never goes back.
TEST_F(WizardFormTest, RunWizardAndItsOwnSettings) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    const char* end;  // "OK", "Cancel", "Esc" or "close"
    bool result;
  } cases[] = {
      {"OK on Vorna", {"N", "N", "N", "N", "pw:x", "N"}, "OK", true},
      {"OK on HT", {"N", "radio:0", "N", "N"}, "OK", true},
      {"Cancel", {"N"}, "Cancel", false},
      {"Esc", {"N", "N"}, "Esc", false},
      {"closing the window", {}, "close", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStore();
    WriteIniString("", "FormWizard-Params", "EditCourse", "stored course");
    TFormOptions options;
    SetPanelText(options.EditCourse(), "tie");
    bool driven = false;
    QTimer::singleShot(0, [&] {
      TFormWizard* w = ShownWizard();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->EditCourseComboBox()->currentText(), "tie")
          << "the options' course replaces the stored one";
      for (const std::string& action : c.actions) Act(*w, action);
      Act(*w, "url:home/x");
      driven = true;
      const std::string end = c.end;
      if (end == "OK") {
        EXPECT_EQ(w->CurrentFrame()->ButtonNext()->text(), "OK");
        Click(w->CurrentFrame()->ButtonNext());
      } else if (end == "Cancel") {
        Click(w->CurrentFrame()->ButtonCancel());
      } else if (end == "Esc") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      } else {
        w->close();
      }
    });
    EXPECT_EQ(RunWizard(options), c.result);
    EXPECT_TRUE(driven);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_EQ(qobject_cast<TFormWizard*>(top), nullptr) << "destroyed";
    EXPECT_EQ(Stored("", "URL", "FormWizard-Params"), "home/x");
    EXPECT_EQ(Stored("", "EditCourse", "FormWizard-Params"), "stored course");
    EXPECT_EQ(PanelText(options.EditCourse()), "tie") << "Cancel undoes nothing";
  }
  // The next run finds the home page root again.
  TFormOptions options;
  TFormWizard w;
  w.SetOptions(&options);
  w.InitFromOptions();
  EXPECT_EQ(PanelText(w.EditPanelURL()), "home/x");
  EXPECT_TRUE(w.CBDiffEmail()->isChecked());
  EXPECT_FALSE(w.CBDiffEmail()->isVisible());
}

// The administrator's site settings in the ini file next to the program: the users' web
// address and the example host of the URL page.
TEST_F(WizardFormTest, TheSiteSettingsAndTheLook) {
  std::ofstream(temp_ / "bin1/plovane.ini") << "[FormOptions-Params]\n"
                                               "WWW=https://www.uni.example/~%USER%/%COURSE%/%PASSWD%\n"
                                               "[FormWizard-Params]\n"
                                               "HomeHost=https://koti.uni.example\n";
  TFormOptions options;
  SetPanelText(options.EditPasswd(), "kissa");
  EXPECT_EQ(options.GetWwwUrl(), "https://www.uni.example/~anna/ohj/kissa");
  options.SetMeetingType("HT");
  SetPanelText(options.EditMode(), "f");
  auto w = Open(options);
  for (const char* action : {"N", "N", "N"}) Act(*w, action);
  ASSERT_EQ(PageName(*w), "URL");
  EXPECT_EQ(w->CurrentFrame()->Lines(),
            (std::vector<std::string>{"Koska käytät FTP-siirtoa, sinun pitää kirjoittaa tarkkaan se kone ja ",
                                      "URL joka on kotisivujesi juurihakemisto. Esimerkiksi:", "", "",
                                      "https://koti.uni.example/~anna"}));

  EXPECT_EQ(w->windowTitle(), "Plovane Velho");
  EXPECT_EQ(w->objectName(), "FormWizard");
  EXPECT_EQ(w->palette().color(QPalette::Window), QColor(255, 255, 128));
  EXPECT_EQ(w->font().pixelSize(), 19);
  EXPECT_EQ(w->MemoVorna()->palette().color(QPalette::Base), QColor(128, 255, 255));
  EXPECT_EQ(w->MemoVorna()->height(), 30);
  EXPECT_TRUE(w->MemoVorna()->isReadOnly());
  const std::vector<std::string> pages{"Kurssi", "Tyyppi", "Demo", "FTP", "Salasana", "URL", "Vorna", "HT"};
  ASSERT_EQ(w->PageControl()->count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w->PageControl()->tabText(i).toStdString(), pages[i]);
  EXPECT_FALSE(w->PageControl()->tabBar()->isVisible());
  TFrameWizard* frame = w->CurrentFrame();
  EXPECT_EQ(frame->ButtonPrev()->text(), "Edellinen");
  EXPECT_EQ(frame->ButtonPrev()->toolTip(), "Palaa edelliselle sivulle");
  EXPECT_EQ(frame->ButtonNext()->text(), "Seuraava");
  EXPECT_EQ(frame->ButtonNext()->toolTip(), "Siirry seuraavalle sivulle");
  EXPECT_TRUE(frame->ButtonNext()->isDefault());
  EXPECT_EQ(frame->ButtonCancel()->toolTip(), "Lopeta Velhon käyttö");
  EXPECT_TRUE(frame->ButtonCancel()->Cancel());
  // Keys of the wizard's own settings carry no frame's name.
  EXPECT_EQ(w->EditPanelURL()->Ini()->ResolveKey(), "URL");
  EXPECT_EQ(w->EditPanelURL()->Ini()->ResolveSection(), "FormWizard-Params");
  EXPECT_EQ(w->EditCourse()->Ini()->ResolveKey(), "EditCourse");
  EXPECT_FALSE(w->EditCourse()->Ini()->AutoSave());
  EXPECT_EQ(w->CBDiffEmail()->Ini()->ResolveKey(), "CBDiffEmail");
  EXPECT_EQ(w->CBFtp()->Ini()->ResolveIniName(), "-");
  EXPECT_EQ(w->EditPanelPasswd()->Ini()->ResolveIniName(), "-");
}

// The pages' texts say what to do on this desktop, in whole words with single blanks, and the
// Cancel button speaks Finnish as the rest of the wizard does.
TEST_F(WizardFormTest, ThePagesTexts) {
  TFormOptions options;
  TFormWizard w;
  w.SetOptions(&options);
  w.InitFromOptions();
  const std::vector<std::string> vorna{
      "Olet valmis aloittamaan Plovane:n käytön.  ",
      "Lue seuraava huolella ja paina sitten OK.",
      "OK:n painamisen jälkeen raahaa tehtäviä files.txt-alueelle vaikkapa  ",
      "tiedostonhallinnasta. Merkitse kustakin tehtävästä tehtävän numero ja ",
      "pistemäärä, paljonko tehtävästä ansaitset.",
      "",
      "Muista kirjoittaa Vornan kohtaan Plovane seuraava teksti.  ",
      "Voit kopioida sen klikkaamalla leikepöydälle ja liimata ",
      "sitten Vornassa Plovane-ruutuun.",
      ""};
  EXPECT_EQ(w.Frame(w.Page("TabSheetVorna"))->Lines(), vorna);
  EXPECT_EQ(w.Frame(w.Page("TabSheetHT"))->Lines(),
            (std::vector<std::string>{"Olet valmis aloittamaan Plovane:n käytön. Raahaa ",
                                      "harjoitustyöhön kuuluvia tehtäviä seuraavana tulevalle alueelle ",
                                      "vaikkapa tiedostonhallinnasta.  "}));
  EXPECT_EQ(w.Frame(w.Page("TabSheetPasswd"))->Lines().at(2),
            "Salasanaan vain niitä merkkejä, jotka kelpaavat tiedoston nimeen.");
  for (int i = 0; i < w.PageControl()->count(); ++i) {
    TFrameWizard* frame = w.Frame(w.PageControl()->widget(i));
    SCOPED_TRACE(frame->objectName().toStdString());
    for (std::string line : frame->Lines()) {
      while (line.ends_with(' ')) line.pop_back();
      EXPECT_EQ(line.find("  "), std::string::npos) << line;
      EXPECT_EQ(line.find("Explorer"), std::string::npos) << line;
    }
    EXPECT_EQ(frame->ButtonCancel()->text(), "Peruuta");
  }
}

}  // namespace

namespace {

// Every "[section] key" of the ini files below folder, each line "file: [section] key", sorted.
std::vector<std::string> StoredKeys(const std::string& folder) {
  std::vector<std::string> keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".ini") continue;
    // Relative to the folder, so that the lines do not contain the temporary path and can be
    // compared with fixed texts.
    const std::string file = std::filesystem::relative(entry.path(), folder).string();
    std::ifstream in(entry.path());
    // Declared per file, so that a section never carries over into the next one.
    std::string line, section;
    while (std::getline(in, line)) {
      // The line is kept with its brackets, which is where those in the result come from. Lines
      // that are neither a section nor hold a "=" are left out, and a key ends at the first "=".
      if (line.starts_with("["))
        section = line;
      else if (const size_t eq = line.find('='); eq != std::string::npos)
        keys.push_back(file + ": " + section + " " + line.substr(0, eq));
    }
  }
  // The iterator gives the files in no fixed order.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// What the options dialog and the wizard write, section by section and key by key, with the
// read order's file each lands in: a renamed control or a misplaced owner changes this table.
TEST_F(WizardFormTest, EverythingTheyStore) {
  {
    TFormOptions options;
    options.UpdateSubKey();
    options.SetMeetingType("HT");
    SetPanelText(options.EditMode(), "f");
    auto w = Open(options);
    for (const char* action : {"N", "N", "N", "url:home/me", "N"}) Act(*w, action);
    ASSERT_EQ(PageName(*w), "HT");
  }
  const std::vector<std::string> expected{
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormOptions-Params] CBShowOptions",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormOptions-Params] CBShowWizard",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormOptions-Params] EditCourse",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormOptions-Params] EditLanguage",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormOptions-Params] EditPath",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormOptions-Params] EditUser",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [FormWizard-Params] URL",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [Pos] FormOptions",
      "HKEY_CURRENT_USER/software/ruvio/plovane.ini: [Pos] FormWizard",
      "HKEY_CURRENT_USER/software/ruvio/plovane/ohjHT.ini: [FormOptions-Params] EditDemoNr",
      "HKEY_CURRENT_USER/software/ruvio/plovane/ohjHT.ini: [FormOptions-Params] EditMode",
      "HKEY_CURRENT_USER/software/ruvio/plovane/ohjHT.ini: [FormOptions-Params] EditPasswd",
      "HKEY_CURRENT_USER/software/ruvio/plovane/ohjHT.ini: [FormOptions-Params] EditPlovane",
      "HKEY_CURRENT_USER/software/ruvio/plovane/ohjHT.ini: [FormOptions-Params] EditType",
      "plovane.ini: [FormOptions-Params] EditCommand",
      "plovane.ini: [FormOptions-Params] EditCourses",
      "plovane.ini: [FormOptions-Params] EditFTPCommand",
      "plovane.ini: [FormOptions-Params] EditFileName",
      "plovane.ini: [FormOptions-Params] EditPreviewCommand",
      "plovane.ini: [FormOptions-Params] EditTestDemoCommand",
      "plovane.ini: [FormOptions-Params] WWW",
  };
  std::vector<std::string> stored = StoredKeys(temp_ / "registry1");
  for (const std::string& key : StoredKeys(temp_ / "bin1")) stored.push_back(key);
  EXPECT_EQ(stored, expected);
}

}  // namespace
