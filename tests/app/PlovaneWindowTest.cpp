// The whole main window through its real widgets: the action table with its menu items, tool
// buttons and keys, what the keys do to the list, the stored view settings, drags out, and the
// hand-in commands run as real processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/AboutBox.h"
#include "app/DragOut.h"
#include "app/HandInRun.h"
#include "app/MissingFiles.h"
#include "app/ThemeIconCache.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/ProgramFile.h"
#include "tests/app/PlovaneWindowTestSupport.h"

namespace fs = std::filesystem;

// Takes the URLs the desktop would open.
class TUrlRecorder : public QObject {
  Q_OBJECT

 public:
  // Filled in the order the URLs arrive, so the size tells how often the desktop was asked to open
  // something.
  QList<QUrl> urls;
 public slots:
  // QDesktopServices calls its handler by name through the meta-object. The method therefore has
  // to be a slot taking one QUrl, and the class needs the moc file included at the end of the
  // source.
  void Open(const QUrl& url) { urls << url; }
};

namespace {

class PlovaneWindowActionsTest : public PlovaneWindowTest {
 protected:
  // The list has two rows, at indexes 3 and 4 after the three title lines. a.txt is written to
  // disk and b.txt is just listed. The tests below count on these indexes and on the text "answer
  // a".
  void SetUp() override {
    PlovaneWindowTest::SetUp();
    dir.Write("files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:1] -\r\nb.txt = [T2:2] -\r\n");
    dir.Write("a.txt", "answer a\n");
  }

  static std::vector<std::string> Names(const QList<QAction*>& actions) {
    std::vector<std::string> names;
    // A separator becomes "-", so one comparison covers both the order of the actions and the gaps
    // between their groups.
    for (QAction* a : actions) names.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
    return names;
  }
};

TEST_F(PlovaneWindowActionsTest, EveryActionHasItsCaptionKeysHintAndPicture) {
  auto form = Open(dir.Path());
  // One row for each action of the window. An action with two shortcuts has both in keys in their
  // order, as in "Ctrl++, Ctrl+=", and an empty string means that none is set.
  struct Row {
    const char* name;
    const char* caption;
    const char* keys;  // portable text, joined by ", "
    const char* hint;
    bool picture;
  } rows[] = {
      {"ActionFileNew", "&New...", "", "Create new file", true},
      {"ActionFileOpen", "&Open...", "F3", "Open new file", true},
      {"ActionFileSave", "&Save", "Ctrl+S", "Save the current file", true},
      {"ActionFilePreview", "&Prev&iew", "Ctrl+I", "Preview file in browser", true},
      {"ActionFileCopyToWWW", "Copy to &WWW", "F9", "Copy all files to WWW", true},
      {"ActionFileTest", "&Test demo", "Ctrl+T", "Test if correctly moved to the WWW", true},
      {"ActionFileExit", "E&xit", "Alt+X", "Exit program", false},
      {"EditUndo1", "&Undo", "Alt+Backspace", "Undo last edit", true},
      {"EditCut1", "Cu&t", "Ctrl+X", "Cut", true},
      {"EditCopy1", "&Copy", "Ctrl+C", "Copy", true},
      {"EditPaste1", "&Paste", "Ctrl+V", "Paste", true},
      {"ActionEditAddLine", "&Insert separator line", "Ctrl+L", "Insert new separator line", true},
      {"ActionAddRow", "Add &row", "Ctrl+R", "Add new row to the end of file", true},
      {"ActionEditDeleteLine", "Delete line", "Ctrl+K", "Delete current line", true},
      {"ActionEditOptions", "&Options...", "F6", "Show options dialog", true},
      {"ActionMoveFirst", "First", "Ctrl+Home", "Move to first line", true},
      {"ActionMovePrior", "Prior", "Ctrl+Up", "Move to previous line", true},
      {"ActionMoveNext", "Next", "Ctrl+Down", "Move to next line", true},
      {"ActionMoveLast", "Last", "Ctrl+End", "Jump to last line", true},
      {"ActionViewFile", "&View file", "F5", "View selected file in separate window", false},
      {"ActionViewToolBar", "View &toolbar", "", "", false},
      {"ActionViewUserList", "View &user list", "Ctrl+U", "", false},
      {"ActionViewNextUser", "Next user", "Ctrl+Shift+Down", "", false},
      {"ActionViewPreviousUser", "Previous user", "Ctrl+Shift+Up", "", false},
      {"ActionViewRandomUser", "View random user", "F2", "", false},
      {"ActionViewFileFont", "File font...", "", "Choose font for file view window", false},
      {"ActionViewFileFontPlus", "Increase font size", "Ctrl++, Ctrl+=", "", false},
      {"ActionViewFileFontMinus", "Decrease font size", "Ctrl+.", "", false},
      {"ActionViewFlipFileCharSet", "Toggle charset", "Ctrl+O", "Change between Ansi and OEM", false},
      {"ActionHelpContents", "&Contents", "F1", "", true},
      {"ActionHelpAbout", "&About...", "", "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QAction* action = form->Action(r.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), r.caption);
    QStringList keys;
    // Portable text gives the same key names whatever the platform or language, so the table can
    // hold fixed strings.
    for (const QKeySequence& k : action->shortcuts()) keys << k.toString(QKeySequence::PortableText);
    EXPECT_EQ(keys.join(", ").toStdString(), r.keys);
    EXPECT_EQ(action->statusTip().toStdString(), r.hint);
    // An action without a tool tip of its own returns its caption instead, so an empty hint cannot
    // be compared with the tool tip.
    if (*r.hint) {
      EXPECT_EQ(action->toolTip().toStdString(), r.hint);
    }
    EXPECT_EQ(!action->icon().isNull(), r.picture) << "a picture from the icon theme";
  }
  // The next window takes the same pictures from the cache the first one wrote.
  QCoreApplication::processEvents();
  // The check comes after a round of the event loop, and it has to hold before the second window
  // is made, or the comparison below would say nothing about the cache.
  ASSERT_TRUE(std::filesystem::exists(ThemeIconCacheFile().toStdString()));
  TFormPlovane next;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const QIcon theme = form->Action(r.name)->icon();
    const QIcon cached = next.Action(r.name)->icon();
    ASSERT_EQ(cached.isNull(), theme.isNull());
    if (!theme.isNull()) {
      // The pixels are compared at 16 by 16 and a fixed ratio of 1.0, so the scale of the screen
      // does not matter and a wrong picture under the right name is noticed.
      EXPECT_EQ(cached.pixmap(QSize(16, 16), 1.0).toImage(), theme.pixmap(QSize(16, 16), 1.0).toImage());
    }
  }
  // The sizes must agree, so an action added to the window fails here until it gets a row in the
  // table above.
  EXPECT_EQ(form->actions().size(), static_cast<qsizetype>(std::size(rows)));
  EXPECT_TRUE(form->Action("ActionViewFile")->isChecked());
  EXPECT_TRUE(form->Action("ActionViewToolBar")->isChecked());

  // The menus do not hold all the actions. Test demo and the four Move actions are on the tool bar
  // instead, while the next, previous and random user and the two font size steps are in neither
  // place and are reached by their keys.
  const std::vector<std::vector<std::string>> menus = {
      {"ActionFileNew", "ActionFileOpen", "ActionFileSave", "-", "ActionFilePreview", "ActionFileCopyToWWW",
       "-", "ActionFileExit"},
      {"EditUndo1", "-", "EditCut1", "EditCopy1", "EditPaste1", "-", "ActionEditAddLine", "ActionAddRow",
       "ActionEditDeleteLine", "-", "ActionEditOptions"},
      {"ActionViewFile", "ActionViewToolBar", "ActionViewUserList", "-", "ActionViewFileFont",
       "ActionViewFlipFileCharSet"},
      {"ActionHelpContents", "-", "ActionHelpAbout"},
  };
  const QList<QAction*> bar = form->menuBar()->actions();
  // Asserted, not just expected, because the loop below indexes four entries.
  ASSERT_EQ(bar.size(), 4);
  const char* captions[] = {"&File", "&Edit", "&View", "&Help"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(bar[i]->text().toStdString(), captions[i]);
    EXPECT_EQ(Names(bar[i]->menu()->actions()), menus[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(Names(form->ToolBar()->actions()), (std::vector<std::string>{"ActionFileNew",
                                                                         "ActionFileOpen",
                                                                         "ActionFileSave",
                                                                         "-",
                                                                         "ActionEditOptions",
                                                                         "EditUndo1",
                                                                         "EditCut1",
                                                                         "EditCopy1",
                                                                         "EditPaste1",
                                                                         "-",
                                                                         "ActionFilePreview",
                                                                         "ActionFileCopyToWWW",
                                                                         "ActionFileTest",
                                                                         "-",
                                                                         "ActionEditAddLine",
                                                                         "ActionAddRow",
                                                                         "ActionEditDeleteLine",
                                                                         "-",
                                                                         "ActionMoveFirst",
                                                                         "ActionMovePrior",
                                                                         "ActionMoveNext",
                                                                         "ActionMoveLast"}));
  EXPECT_EQ(form->StatusPanel(0)->toolTip(), "Line");
  EXPECT_EQ(form->StatusPanel(1)->toolTip(), "Total");
}

// Each key typed in the list on the line "a.txt", in a window of its own.
TEST_F(PlovaneWindowActionsTest, TheKeysActOnTheList) {
  const std::string a = "a.txt = [T1:1] -", b = "b.txt = [T2:2] -";
  // The current line counts from 0. Ctrl+L puts the separator at index 3 and pushes a.txt to 4,
  // yet the current line stays 3, so the file field is empty. After Ctrl+K the same index 3 holds
  // b.txt, which moved up.
  struct Case {
    const char* name;
    QKeyCombination key;
    std::vector<std::string> lines;
    int current;
    const char* file;  // the file name field afterwards
  } cases[] = {
      {"Ctrl+L inserts a separator", Qt::CTRL | Qt::Key_L, {kSep, "= Demo 1", kSep, kSep, a, b}, 3, ""},
      {"Ctrl+R adds a row at the end", Qt::CTRL | Qt::Key_R, {kSep, "= Demo 1", kSep, a, b, "="}, 5, ""},
      {"Ctrl+K deletes the line", Qt::CTRL | Qt::Key_K, {kSep, "= Demo 1", kSep, b}, 3, "b.txt"},
      {"Ctrl+Home goes to the first line", Qt::CTRL | Qt::Key_Home, {kSep, "= Demo 1", kSep, a, b}, 0, ""},
      {"Ctrl+Up goes up", Qt::CTRL | Qt::Key_Up, {kSep, "= Demo 1", kSep, a, b}, 2, ""},
      {"Ctrl+Down goes down", Qt::CTRL | Qt::Key_Down, {kSep, "= Demo 1", kSep, a, b}, 4, "b.txt"},
      {"Ctrl+End goes past the last line", Qt::CTRL | Qt::Key_End, {kSep, "= Demo 1", kSep, a, b}, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case reads files.txt from disk again. No case saves, so the edits of
    // one are gone before the next starts.
    auto form = Open(dir.Path());
    ClickLine(*form, 3);
    ASSERT_EQ(form->EditFile()->text(), "a.txt");
    QTest::keyClick(form->MemoFilesTxt(), c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(form->DemoList().Lines(), c.lines);
    EXPECT_EQ(form->DemoList().CurrentLine(), c.current);
    EXPECT_EQ(form->EditFile()->text().toStdString(), c.file);
    // True for Ctrl+End alone: index 5 lies past a list of five lines, where no row exists and the
    // points read 0. Ctrl+R also ends at 5, but there the list has six lines.
    if (c.current == 5 && c.lines.size() == 5) {
      EXPECT_EQ(form->EditPoints()->text(), "0");
    }
    // The deleted line goes to the clipboard with its newline, so Ctrl+K works as a cut of the
    // whole line.
    if (c.key == (Qt::CTRL | Qt::Key_K)) {
      EXPECT_EQ(QApplication::clipboard()->text().toStdString(), a + "\n");
    }
  }
  auto form = Open(dir.Path());
  // The lower bound of the current line: going up from index 0 has to leave it at 0 and not at -1.
  ClickLine(*form, 0);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(form->DemoList().CurrentLine(), 0) << "Ctrl+Up on the first line stays there";

  // Ctrl+S saves; the modified mark goes.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(form->isWindowModified());
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(form->isWindowModified());
  EXPECT_EQ(ReadBytes(dir / "files.txt"),
            kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n" + a + "\r\n" + b + "\r\n=\r\n");

  // F3 offers the list in the working folder; a file of another name is refused.
  MessageBoxes::QueueFileName(QString::fromStdString(dir / "other.txt"));
  // The recorded text holds the kind of dialog, the folder and the offered name. F3 passes the
  // folder with a slash at its end, hence "/ files.txt", while the dialog for a row's file passes
  // it without one. The pick of other.txt is refused by a second message.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F3);
  EXPECT_EQ(MessageBoxes::TakeShown(),
            QStringList({QString::fromStdString("Open: " + dir.Path() + "/ files.txt"),
                         "Only \"files.txt\" is allowed to open!"}));

  // The edit commands act on the focused field: cut from the comment, paste into the task.
  ClickLine(*form, 3);
  // The same key means different things by focus. With the comment field focused, Ctrl+X has to
  // cut from that field and leave the list's selection alone.
  form->EditComment()->setFocus();
  QTest::keyClicks(form->EditComment(), "good");
  form->EditComment()->selectAll();
  QTest::keyClick(form->EditComment(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(form->EditComment()->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "good");
  form->EditTaskNumber()->setFocus();
  QTest::keyClick(form->EditTaskNumber(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form->EditTaskNumber(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->EditTaskNumber()->text(), "good");
  // The task field takes text that is no number, and the row carries it right after the T. The
  // points stay 1, since just the one field changed.
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [Tgood:1] -");
  // The undo works on the field, and the row follows the field: "good" goes back to 1, and
  // [Tgood:1] becomes [T1:1] again.
  QTest::keyClick(form->EditTaskNumber(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(form->DemoList().Lines()[3], "a.txt = [T1:1] -") << "Alt+Backspace undoes the paste";
}

TEST_F(PlovaneWindowActionsTest, TheFileViewFollowsItsKeysAndComesBackAsItWasLeft) {
  // Declared outside the block because the first window is destroyed at its end. The text is then
  // compared with the font a second window reads back from the stored settings.
  std::string fontText;
  {
    auto form = Open(dir.Path());
    ClickLine(*form, 3);
    TFormViewFile* view = form->ViewForm();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->MemoFile()->toPlainText(), "answer a\n");
    // The start size is read and not assumed, so the steps hold for whatever default font is set.
    // They add up: plus and equal lead to size + 2, and the period takes one off again.
    const int size = view->FileFont().Size;
    const struct {
      QKeyCombination key;
      int size;
    } steps[] = {{Qt::CTRL | Qt::Key_Plus, size + 1},
                 {Qt::CTRL | Qt::Key_Equal, size + 2},
                 {Qt::CTRL | Qt::Key_Period, size + 1}};
    for (const auto& s : steps) {
      SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
      QTest::keyClick(form->MemoFilesTxt(), s.key.key(), s.key.keyboardModifiers());
      EXPECT_EQ(view->FileFont().Size, s.size);
      // The options field repeats the font of the view after each step. It is the text that the
      // second window is compared with later.
      EXPECT_EQ(form->EditFileFont()->text().toStdString(), FontToText(view->FileFont()));
    }
    // The size stands at size + 1 here, so size + 3 steps down end at -2. With a start size of 10
    // that is 11 - 13 = -2.
    for (int i = 0; i < size + 3; ++i)
      QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(view->FileFont().Size, -2) << "no lower limit";
    // Three steps up bring the size from -2 to 1, a positive size again before the font is chosen.
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Plus, Qt::ControlModifier);
    QFont chosen("Monospace", 13);
    // The queued font takes the place of the font dialog, so trigger() returns with size 13
    // already set.
    MessageBoxes::QueueFont(chosen);
    form->Action("ActionViewFileFont")->trigger();
    EXPECT_EQ(view->FileFont().Size, 13);
    fontText = form->EditFileFont()->text().toStdString();

    // Ctrl+O is a toggle: the first press gives the OEM character set and the second comes back to
    // ANSI.
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(view->CharSet(), kOemCharSet);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(view->CharSet(), kAnsiCharSet);

    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F5);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(form->Action("ActionViewFile")->isChecked());
    // The settings left behind differ from the defaults checked in the test above, where both View
    // actions start checked. Had the first window stored nothing, the second would show the view
    // and the tool bar.
    form->Action("ActionViewToolBar")->trigger();
    EXPECT_FALSE(form->ToolBar()->isVisible());
    form->move(40, 50);
    form->resize(600, 420);
  }
  // A second window on the same folder. All it knows of the first is what that one stored, so each
  // check down to the size of 600 by 420 covers the writing as well as the reading.
  auto form = Open(dir.Path());
  EXPECT_FALSE(form->ViewForm()->isVisible());
  EXPECT_FALSE(form->Action("ActionViewFile")->isChecked());
  EXPECT_FALSE(form->ToolBar()->isVisible());
  EXPECT_FALSE(form->Action("ActionViewToolBar")->isChecked());
  EXPECT_EQ(form->EditFileFont()->text().toStdString(), fontText);
  EXPECT_EQ(form->ViewForm()->FileFont().Size, 13);
  EXPECT_EQ(form->pos(), QPoint(40, 50));
  EXPECT_EQ(form->size(), QSize(600, 420));
  // Toggled on again, once: the view shows and the next start shows it too.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F5);
  EXPECT_TRUE(form->ViewForm()->isVisible());
  // The old window has to go first. A plain assignment would build the new window before
  // destroying the old one, and it would read the settings before the old one had left its state.
  form.reset();
  form = Open(dir.Path());
  EXPECT_TRUE(form->ViewForm()->isVisible());
  EXPECT_TRUE(form->Action("ActionViewFile")->isChecked());
  // Closing the file view window itself turns View file off, and so it stays.
  form->ViewForm()->close();
  EXPECT_FALSE(form->Action("ActionViewFile")->isChecked());
  form.reset();
  form = Open(dir.Path());
  EXPECT_FALSE(form->ViewForm()->isVisible());
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F5);
  EXPECT_TRUE(form->ViewForm()->isVisible()) << "one F5 shows it again";
}

// The keys of the commands about the file view work while the user types in it as well.
TEST_F(PlovaneWindowActionsTest, TheFileViewsKeysWorkInTheFileViewItself) {
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  TFormViewFile* view = form->ViewForm();
  view->activateWindow();
  // The file view is a window of its own. Keys reach its text box as they do for a user once the
  // window is active and the box has the focus, so both are set up before the first key.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
  QPlainTextEdit* memo = view->MemoFile();
  memo->setFocus();
  const int size = view->FileFont().Size;
  QTest::keyClick(memo, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(view->CharSet(), kOemCharSet);
  QTest::keyClick(memo, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(view->FileFont().Size, size + 1);
  QTest::keyClick(memo, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(view->FileFont().Size, size);
  // The text is unchanged although four keys went to an editable box, so the commands took them
  // before the box could use them.
  EXPECT_EQ(memo->toPlainText(), "answer a\n") << "the keys typed nothing";
  QTest::keyClick(memo, Qt::Key_F5);
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(form->Action("ActionViewFile")->isChecked());
}

// The window as the program starts it: shown first, then the list opens. The file view comes
// once the window has been painted, with the file, the font and the state asked for before it
// existed, and the window keeps the keyboard.
TEST_F(PlovaneWindowActionsTest, TheFileViewFollowsTheFirstPaintWithWhatWasAskedOfItBefore) {
  // The views are looked for among the application's top-level widgets, not through ViewForm().
  // That way the lookup also works before the view is made and after its window is gone, when
  // there is no form to ask.
  const auto fileViews = [] {
    std::vector<TFormViewFile*> views;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* view = qobject_cast<TFormViewFile*>(top)) views.push_back(view);
    return views;
  };
  std::string fontText;
  {
    auto form = Open(dir.Path());
    // One step up gives a font that differs from the default, so the later comparison shows that
    // the view got the stored font and not just any font.
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_Plus, Qt::ControlModifier);
    fontText = form->EditFileFont()->text().toStdString();
  }
  ASSERT_TRUE(fileViews().empty());
  // Every time a file view is shown.
  struct TShows : QObject {
    // Set back to 0 for each round, then compared with 1 or 0, so a view shown twice or shown
    // briefly and hidden again is noticed.
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<TFormViewFile*>(watched)) ++count;
      // Returning false lets the event go on to its receiver. The filter watches and never stops
      // anything.
      return false;
    }
  } shows;
  // A filter on the application object sees the events of all its widgets, also of views made
  // after this line. It lives on the stack, so it is removed before the test ends.
  qApp->installEventFilter(&shows);
  for (const bool viewOn : {true, false}) {
    SCOPED_TRACE(viewOn ? "View file on" : "View file off");
    shows.count = 0;
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    // Set by hand in each round, since the first round ends with the view closed and View file
    // off. This happens before any view exists, so the window has to remember it, just like the
    // line selected below.
    form->Action("ActionViewFile")->setChecked(viewOn);
    form->show();
    form->activateWindow();
    form->Start({dir.Path()});
    form->DemoList().SelectLine(3);
    // The test has not gone back to the event loop since show(), so the first paint is still to
    // come. The selected line and the font must wait for the view.
    EXPECT_TRUE(fileViews().empty()) << "nothing but the window before its first paint";
    EXPECT_TRUE(form->DemoList().ConfirmSave()) << "a file view not made yet has nothing to save";

    // Waiting runs the event loop, which lets the window paint. Asserted because front() below
    // needs one view to exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileViews().size() == 1; }));
    TFormViewFile* view = fileViews().front();
    EXPECT_EQ(form->ViewForm(), view);
    EXPECT_EQ(view->isVisible(), viewOn);
    EXPECT_EQ(shows.count, viewOn ? 1 : 0) << "off, it does not flash up once";
    // Row 3 was selected before the view existed, so the path and the text show that the earlier
    // request was kept and carried out.
    EXPECT_EQ(view->FilePath(), dir / "a.txt");
    EXPECT_EQ(view->MemoFile()->toPlainText(), "answer a\n");
    EXPECT_EQ(FontToText(view->FileFont()), fontText);
    if (viewOn) {
      // Showing a second window usually takes the keyboard with it, so the main window has to be
      // active again after the view appears.
      EXPECT_TRUE(QTest::qWaitForWindowActive(form.get())) << "the window keeps the keyboard";
      view->close();
      EXPECT_FALSE(form->Action("ActionViewFile")->isChecked()) << "closing it is View file off";
    }
    form.reset();
    EXPECT_TRUE(fileViews().empty()) << "the file view goes with its window";
  }
  qApp->removeEventFilter(&shows);
}

TEST_F(PlovaneWindowActionsTest, HelpOpensThePageBesideTheProgramOrTheInstalledOne) {
  auto form = Open(dir.Path());
  dir.Write("bin/plovane.html", "<p>help</p>");
  // Folder names decide here, not an installed program: for a program in usr/bin the page is
  // expected in usr/share/plovane. The bare tree has no page in either place, which leads to the
  // third case.
  dir.MakeFolder("usr/lib/plovane");
  dir.Write("usr/share/plovane/plovane.html", "<p>installed help</p>");
  dir.MakeFolder("bare/bin");
  const struct {
    const char* name;
    std::string program;
    std::string page;
  } cases[] = {
      {"beside the program", dir / "bin/plovane", dir / "bin/plovane.html"},
      {"installed", dir / "usr/bin/plovane", dir / "usr/share/plovane/plovane.html"},
      {"none: the page beside the program, which the browser reports", dir / "bare/bin/plovane",
       dir / "bare/bin/plovane.html"},
  };
  // The program's path is shared by the whole test process, so it is kept here and put back after
  // the last case.
  const std::string saved = ProgramFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TUrlRecorder recorder;
    // Registered and removed again in each round, because the recorder lives for one round and the
    // desktop service would otherwise keep a pointer to an object that is gone.
    QDesktopServices::setUrlHandler("file", &recorder, "Open");
    SetProgramFile(c.program);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F1);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0].toLocalFile().toStdString(), c.page);
  }
  SetProgramFile(saved);
}

TEST_F(PlovaneWindowActionsTest, TheAboutBoxShowsTheBuildStampAndTheVersion) {
  const EnvGuard tz("TZ", "UTC");
  // The C library may go on with the zone it read earlier, so tzset makes it take the new TZ
  // before the first stamp is formed.
  tzset();
  // The stamp is year, month, day and, after the point, the hour, each with two digits. The 59
  // seconds are dropped, so 03:00:59 gives .03.
  EXPECT_EQ(VersionStamp(1'766'361'600 + 3 * 3600 + 59), "251222.03");  // 2025-12-22 03:00:59
  EXPECT_EQ(VersionStamp(1'766'361'600 + 23 * 3600), "251222.23");
  auto form = Open(dir.Path());
  const std::string saved = ProgramFile();
  const std::string program = dir.Write("bin/plovane", "");
  // Both times of the file, access and modification, are set to 14 o'clock of the same day. The
  // .14 expected in the box shows that the stamp comes from the program file.
  const struct timespec times[2] = {{1'766'361'600 + 14 * 3600, 0}, {1'766'361'600 + 14 * 3600, 0}};
  ::utimensat(AT_FDCWD, program.c_str(), times, 0);
  SetProgramFile(program);
  // Queued before the action is triggered. The box is modal, so trigger() does not return until it
  // is closed, and this code runs in the event loop of the box.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "About");
    EXPECT_TRUE(box->Version()->text().startsWith("251222.14 (version "))
        << box->Version()->text().toStdString();
    // The click ends the box, and with it the trigger() call that is waiting below.
    box->findChild<TButton*>("OKButton")->click();
  });
  form->Action("ActionHelpAbout")->trigger();
  SetProgramFile(saved);
}

// The file dialogs start where Algorithm 3 of the window says and take the picked file.
TEST_F(PlovaneWindowActionsTest, TheFileDialogsStartInTheWorkingFolderAndTakeThePick) {
  dir.Write("t/c.txt", "c");
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  // The name is queued before the click, since the dialog is asked for inside it. The pick enters
  // the row as t/c.txt, relative to the list's folder, and [T1:1] stays as it was.
  MessageBoxes::QueueFileName(QString::fromStdString(dir / "t/c.txt"));
  form->findChild<QPushButton*>("ButtonFiles")->click();
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{QString::fromStdString("Open: " + dir.Path() + " a.txt")});
  EXPECT_EQ(form->DemoList().Lines()[3], "t/c.txt = [T1:1] -");

  // A double click on a line chooses that line's file.
  const QTextBlock block = form->MemoFilesTxt()->document()->findBlockByNumber(4);
  // 20 pixels to the right of the line's start, the double click falls on the file name itself.
  const QPoint at = form->MemoFilesTxt()->cursorRect(QTextCursor(block)).center() + QPoint(20, 0);
  MessageBoxes::QueueFileName(QString::fromStdString(dir / "a.txt"));
  QTest::mouseDClick(form->MemoFilesTxt()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(MessageBoxes::TakeShown(), QStringList{QString::fromStdString("Open: " + dir.Path() + " b.txt")});
  // The double click also makes its line the current one, so the pick goes to b.txt's row and not
  // to row 3 that was chosen before.
  EXPECT_EQ(form->DemoList().CurrentLine(), 4);
  EXPECT_EQ(form->DemoList().Lines()[4], "a.txt = [T2:2] -");

  // New: after the save question, a new list in the folder picked; its name is the list name.
  const std::string other = dir.MakeFolder("other");
  // The two picks above modified the list, so New asks about saving first. The answer No is queued
  // for that question and the file name for the dialog after it.
  MessageBoxes::QueueAnswer(TAnswer::No);
  MessageBoxes::QueueFileName(QString::fromStdString(other + "/whatever.txt"));
  form->Action("ActionFileNew")->trigger();
  const QStringList shown = MessageBoxes::TakeShown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1].toStdString(), "Save: " + dir.Path() + " files.txt");
  // From the picked path just the folder is used. The name whatever.txt is dropped, as the list is
  // called files.txt in any folder.
  EXPECT_EQ(form->DemoList().ListFilePath(), other + "/files.txt");
  EXPECT_EQ(form->DemoList().Lines(), (std::vector<std::string>{kSep, "= Demo 1", kSep, "="}));
  // The new list is in memory and not yet on disk, hence the modified mark at once.
  EXPECT_TRUE(form->isWindowModified());
}

// Leaving the window (another window becomes active) selects the caret's line as a whole, so
// the current line shows which file the other windows are about.
TEST_F(PlovaneWindowActionsTest, LeavingTheWindowSelectsTheCurrentLineWhole) {
  auto form = Open(dir.Path());
  ClickLine(*form, 4);
  QTextCursor caret = form->MemoFilesTxt()->textCursor();
  caret.movePosition(QTextCursor::StartOfBlock);
  // A selection of two characters, "b.", to begin with. The whole line afterwards can then come
  // from the window's reaction alone.
  caret.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
  form->MemoFilesTxt()->setTextCursor(caret);
  ASSERT_EQ(form->MemoFilesTxt()->textCursor().selectedText(), "b.");
  QEvent leave(QEvent::ActivationChange);
  QWidget other;
  other.show();
  other.activateWindow();
  // Another window is made the active one before the event is sent, so that a handler asking
  // whether the form is still active gets the answer no. The event itself is sent by hand and does
  // not depend on the window system.
  QApplication::setActiveWindow(&other);
  QApplication::sendEvent(form.get(), &leave);
  EXPECT_EQ(form->MemoFilesTxt()->textCursor().selectedText(), "b.txt = [T2:2] -");
  EXPECT_EQ(form->DemoList().CurrentLine(), 4);
}

// ---- Drag out

class DragOutTest : public PlovaneWindowActionsTest {
 protected:
  void SetUp() override {
    PlovaneWindowActionsTest::SetUp();
    // A real drag runs its own loop until the mouse button is released. The runner takes its place
    // and notes what would have been offered. It captures the fixture, so TearDown takes it out
    // before the fixture goes.
    SetDragRunner([this](QDrag& drag, Qt::DropActions offered) {
      urls_ << drag.mimeData()->urls();
      actions_ << offered;
    });
  }
  void TearDown() override {
    SetDragRunner({});
    PlovaneWindowActionsTest::TearDown();
  }
  static void Move(QWidget* w, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    // A move event names no button of its own. The buttons held down travel in the separate set,
    // which is what the cases vary.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, keys);
    QApplication::sendEvent(w, &move);
  }
  QList<QUrl> urls_;
  QList<Qt::DropActions> actions_;
};

TEST_F(DragOutTest, TheRightButtonOrAKeyWithTheLeftDragsTheFileOutBeyondNinePixels) {
  auto form = Open(dir.Path());
  ClickLine(*form, 3);
  // Each axis counts by itself. {9, 9} is about 12.7 pixels away in a straight line and still
  // drags nothing, while {10, 0} and {0, 10} do. With the left button a modifier key is needed,
  // since a plain left drag has to go on selecting text.
  struct Case {
    const char* name;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers keys;
    QPoint at;
    bool drags;
  } cases[] = {
      {"plain left drag selects text", Qt::LeftButton, Qt::NoModifier, {40, 30}, false},
      {"right beyond 9 pixels", Qt::RightButton, Qt::NoModifier, {10, 0}, true},
      {"right below 9 pixels", Qt::RightButton, Qt::NoModifier, {0, 10}, true},
      {"right within 9 pixels", Qt::RightButton, Qt::NoModifier, {9, 9}, false},
      {"left with Shift", Qt::LeftButton, Qt::ShiftModifier, {40, 30}, true},
      {"left with Ctrl", Qt::LeftButton, Qt::ControlModifier, {40, 30}, true},
      {"left with Alt", Qt::LeftButton, Qt::AltModifier, {40, 30}, true},
      {"no button", Qt::NoButton, Qt::ShiftModifier, {40, 30}, false},
  };
  const struct {
    const char* name;
    QWidget* widget;
  } controls[] = {{"list", form->MemoFilesTxt()->viewport()},
                  {"file name field", form->EditFile()},
                  {"file view", form->ViewForm()->MemoFile()->viewport()}};
  // The same eight cases run on three widgets that are wired separately, so a rule missing on one
  // of them shows up under its name in the trace.
  for (const auto& control : controls) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(control.name) + ": " + c.name);
      // The URLs are cleared for each case while the offered actions pile up, which is why the
      // check below reads the last entry of actions_.
      urls_.clear();
      Move(control.widget, c.at, c.buttons, c.keys);
      if (c.drags) {
        ASSERT_EQ(urls_.size(), 1);
        EXPECT_EQ(urls_[0].toLocalFile().toStdString(), dir / "a.txt");
        // Copy is the sole action offered, so the receiving program cannot ask for a move and take
        // the file out of the folder.
        EXPECT_EQ(actions_.back(), Qt::CopyAction);
      } else {
        EXPECT_TRUE(urls_.isEmpty());
      }
    }
  }
  urls_.clear();
  // The name is resolved against the list's folder. The test writes no up.txt, so the path is
  // handed out without the file being there, and the .. is already worked out in it.
  form->EditFile()->setText("../up.txt");
  Move(form->MemoFilesTxt()->viewport(), {40, 30}, Qt::RightButton, Qt::NoModifier);
  ASSERT_EQ(urls_.size(), 1);
  EXPECT_EQ(urls_[0].toLocalFile().toStdString(), FolderPart(dir.Path()) + "up.txt")
      << "a file one folder up";
  urls_.clear();
  form->EditFile()->clear();
  Move(form->MemoFilesTxt()->viewport(), {40, 30}, Qt::RightButton, Qt::NoModifier);
  EXPECT_TRUE(urls_.isEmpty()) << "an empty file name drags nothing";
}

// ---- The hand-in commands as real processes

class RunCommandTest : public PlovaneWindowTest {
 protected:
  // The commands get a folder of their own below the temporary one, so what they leave there stays
  // apart from the web folder and the program. The single byte e4 in a.txt is not valid UTF-8 and
  // the line ends are mixed, so a copy that went through text decoding would differ.
  void SetUp() override {
    PlovaneWindowTest::SetUp();
    work_ = dir.MakeFolder("work");
    dir.Write("work/files.txt", kSep + "\r\n= Demo 1\r\n" + kSep + "\r\na.txt = [T1:1] -\r\n");
    dir.Write("work/a.txt", "a\r\nbytes \xe4\n");
    // Records its folder and its words, one a line; "fail" as a word makes it fail loudly.
    Script("work/record",
           "pwd > record.out\nfor w in \"$@\"; do printf '%s\\n' \"$w\" >> record.out; done\n"
           "for w in \"$@\"; do [ \"$w\" = fail ] && { seq 1 20; exit 3; }; done\n"
           "for w in \"$@\"; do [ \"$w\" = flood ] && { head -c 3000000 /dev/zero | tr '\\0' y; echo; "
           "echo last words; exit 5; }; done\nexit 0\n");
  }
  void Script(const std::string& name, const std::string& body) {
    // The script needs its #! line as well as the execute bit set below, since it is started as a
    // program.
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
  }
  std::unique_ptr<TFormPlovane> OpenWork() {
    auto form = Open(work_);
    // The course and the password become folder names in the hand-in tests below:
    // www/ohj/secret/demo1.
    form->Options().EditCourse()->Edit()->setText("ohj");
    form->Options().EditPasswd()->Edit()->setText("secret");
    return form;
  }
  static void WaitForCommands(TFormPlovane& form) {
    // Commands run beside the window, and their end is noticed in the event loop that qWaitFor
    // keeps going. The limit is 10 seconds. The check is an EXPECT, so the caller continues and
    // reports its own findings too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.HandIns().RunningCount() == 0; }, 10000));
  }
  std::string work_;
};

TEST_F(RunCommandTest, TheExpandedWordsArriveAsTheyAreAndNothingElseStarts) {
  auto form = OpenWork();
  // Characters that a shell would act on. They have to arrive as plain text, because the words go
  // to the program without a shell reading them.
  form->Options().EditCourse()->Edit()->setText("a;b|$(touch_pwned)`touch_x`");
  form->Options().EditUser()->Edit()->setText("o\"neil");
  form->Options().EditPreviewCommand()->Edit()->setText("record \"two words\" %COURSE% %USER% end");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_I, Qt::ControlModifier);
  WaitForCommands(*form);
  // The first line is the folder the script ran in, which shows that commands start in the list's
  // folder. Each further line is one word, so "two words" in quotes counts as one.
  EXPECT_EQ(ReadBytes(dir / "work/record.out"),
            work_ + "\ntwo words\na;b|$(touch_pwned)`touch_x`\no\"neil\nend\n");
  EXPECT_FALSE(FileExists(work_ + "/touch_pwned"));
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
  ASSERT_NE(form->HandIns().Last(), nullptr);
  EXPECT_TRUE(form->HandIns().Last()->Succeeded());
}

// A value is one word of the command wherever the template puts it: blanks and quotes in it
// never split it, join it to the next word or shift the words after it.
TEST_F(RunCommandTest, EachValueStaysInTheWordTheTemplatePutsItIn) {
  auto form = OpenWork();
  // The words field is what the script must record, one word a line. In the last case the bare
  // %COURSE% and %PLOVANE% are empty and vanish, the quoted %PLOVANE% and the "" stay as two empty
  // lines, and s follows: "\n\ns\n".
  struct Case {
    const char* name;
    const char* course;
    const char* passwd;
    const char* plovane;
    const char* command;
    std::string words;
  } cases[] = {
      {"blanks", "ohj x", "my secret", " two  blanks ", "record %COURSE% %PASSWD% %PLOVANE%",
       "ohj x\nmy secret\n two  blanks \n"},
      {"quotes", "\"i", "a\"b", "\" end", "record %COURSE% %PASSWD% %PLOVANE% last",
       "\"i\na\"b\n\" end\nlast\n"},
      {"inside a word and inside quotes", "o h", "k\u00e4 \"s", "",
       "record x%COURSE%/%PASSWD% \"a %COURSE%\"", "xo h/k\u00e4 \"s\na o h\n"},
      {"an empty value drops its word, an empty quoted word stays", "", "s", "",
       "record %COURSE% %PLOVANE% \"%PLOVANE%\" \"\" %PASSWD%", "\n\ns\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record of the case before is removed, so a command that did not run cannot pass on old
    // output.
    fs::remove(dir / "work/record.out");
    form->Options().EditCourse()->Edit()->setText(c.course);
    form->Options().EditPasswd()->Edit()->setText(c.passwd);
    form->Options().EditPlovane()->Edit()->setText(c.plovane);
    form->Options().EditPreviewCommand()->Edit()->setText(c.command);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_I, Qt::ControlModifier);
    WaitForCommands(*form);
    EXPECT_EQ(ReadBytes(dir / "work/record.out"), work_ + "\n" + c.words);
  }
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
}

TEST_F(RunCommandTest, CancelRunsNothingAndFailuresAreShown) {
  auto form = OpenWork();
  form->Options().EditTestDemoCommand()->Edit()->setText("record test");
  // A new row makes the list modified. The command then asks about saving first, and Cancel has to
  // stop it before anything starts.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_R, Qt::ControlModifier);
  MessageBoxes::QueueAnswer(TAnswer::Cancel);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1) << "the save question";
  // Last() is null until a first command has been started in this window.
  EXPECT_EQ(form->HandIns().Last(), nullptr);
  EXPECT_FALSE(FileExists(work_ + "/record.out"));

  // The failing script prints the numbers 1 to 20, and the message keeps the last twelve lines, so
  // it begins at 9. The message for the missing program is compared up to the folder name, which
  // differs from run to run.
  struct Case {
    const char* name;
    const char* command;
    std::string message;
  } cases[] = {
      {"a program that is not there", "no-such-program-here a",
       "Can not start \"no-such-program-here\": no such program in the working folder, on PATH or in "},
      {"a program that fails", "record fail",
       "\"record\" ended with exit status "
       "3:\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n18\r\n19\r\n20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->Options().EditTestDemoCommand()->Edit()->setText(c.command);
    // Answering No leaves the list modified, so the save question comes again in each case. That
    // is why the failure is read from the end of the shown texts.
    MessageBoxes::QueueAnswer(TAnswer::No);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
    WaitForCommands(*form);
    QStringList shown = MessageBoxes::TakeShown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().startsWith(QString::fromStdString(c.message))) << shown.back().toStdString();
  }

  // A program that printed a lot: the message shows the end of each of its last lines, short
  // enough to read.
  form->Options().EditTestDemoCommand()->Edit()->setText("record flood");
  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
  WaitForCommands(*form);
  const QStringList shown = MessageBoxes::TakeShown();
  ASSERT_FALSE(shown.isEmpty());
  const QString& flood = shown.back();
  EXPECT_TRUE(flood.startsWith("\"record\" ended with exit status 5:\r\n...yyy"))
      << flood.left(200).toStdString();
  EXPECT_TRUE(flood.endsWith("yyy\r\nlast words")) << flood.right(200).toStdString();
  EXPECT_LT(flood.size(), 1000);
}

// The window's Copy to WWW runs the shipped Plovane.bat, found in the program's library folder.
class HandInWindowTest : public RunCommandTest {
 protected:
  void SetUp() override {
    RunCommandTest::SetUp();
    // The built scripts are linked into the folder of the program file in use. The window then
    // finds Plovane.bat there under its plain name, and changes to the built files need no
    // copying.
    const std::string built = FolderPart(ProgramPath());
    const std::string library = FolderPart(ProgramFile());
    for (const char* name : {"Plovane.bat", "testaademo.bat", "plovane-handin.sh", "plovane"})
      fs::create_symlink(built + "/" + name, library + "/" + name);
  }
  // A member, so the variable is set before SetUp and holds for the whole test. The commands
  // inherit it and write below the temporary folder. dir belongs to a base class and is therefore
  // ready when this initializer runs.
  EnvGuard www_{"PLOVANE_WWW_DIR", dir / "www"};
};

TEST_F(HandInWindowTest, CopyToWwwHandsInByteForByteOrShowsWhyNot) {
  auto form = OpenWork();
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  ASSERT_NE(form->HandIns().Last(), nullptr);
  EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
  // The folder is built from the course, the password and the number of the meeting: ohj, secret
  // and demo1 from the title "= Demo 1". The list itself is handed in along with the files it
  // names.
  EXPECT_EQ(ReadBytes(dir / "www/ohj/secret/demo1/a.txt"), ReadBytes(dir / "work/a.txt"));
  EXPECT_EQ(ReadBytes(dir / "www/ohj/secret/demo1/files.txt"), ReadBytes(dir / "work/files.txt"));
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());

  // A web folder that cannot be written (a plain file there, which stops root as well as any
  // user): the script's own words reach the user.
  fs::remove_all(dir / "www");
  dir.Write("www", "no folder\n");
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  QStringList shown = MessageBoxes::TakeShown();
  ASSERT_EQ(shown.size(), 1);
  // The number of the status is left open. What counts is that the script's name and its own line,
  // which begins with "Plovane.bat:", reach the message.
  EXPECT_TRUE(shown[0].startsWith("\"Plovane.bat\" ended with exit status ")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains("Plovane.bat:")) << shown[0].toStdString();
}

// A course that holds a blank, or that reads like a mode word, is still the course: the copy
// goes into its folder and nowhere else.
// A student's week: the wizard sets up a course other than the one offered, the list is
// handed in the next day after a restart, the hidden folder is changed in the options, and each
// time Test demo finds what Copy to WWW wrote, where it wrote it.
TEST_F(HandInWindowTest, WhatTestDemoChecksIsWhatCopyToWwwWroteAcrossRuns) {
  // Without a list in the folder Start brings up the wizard, which is where the course and the
  // password are entered here.
  fs::remove(dir / "work/files.txt");
  {
    auto form = std::make_unique<TFormPlovane>();
    bool shown = false;
    // Arranged before Start, because the wizard is shown inside that call. The flag proves that it
    // really appeared, since the steps would otherwise be skipped without a word.
    WhenShown<TFormWizard>(shown, [](TFormWizard& w) { SetUpInTheWizard(w, "gko", "hiiri"); });
    form->Start({work_});
    ASSERT_TRUE(shown);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Drop(form->MemoFilesTxt()->viewport(), {dir / "work/a.txt"});
    // Saved before the block ends, as the next run has to find the list on disk together with the
    // stored course and password.
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_S, Qt::ControlModifier);
  }
  Restart();
  auto form = std::make_unique<TFormPlovane>();
  // No folder is named this time. With /p the window goes back to the list of the run before, as
  // the check of the list's path below shows.
  form->Start({"/p"});
  form->show();
  // Copies first and tests second, both with the folder given. The copy is compared byte for byte,
  // so Test demo has something real to find.
  const auto handInAndTest = [&](const std::string& hidden) {
    SCOPED_TRACE(hidden);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
    WaitForCommands(*form);
    ASSERT_NE(form->HandIns().Last(), nullptr);
    EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
    EXPECT_EQ(ReadBytes(dir / ("www/gko/" + hidden + "/demo1/a.txt")), ReadBytes(dir / "work/a.txt"));
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_T, Qt::ControlModifier);
    WaitForCommands(*form);
    ASSERT_NE(form->HandIns().Last(), nullptr);
    EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
    // Two files: a.txt and the list files.txt itself.
    EXPECT_NE(form->HandIns().Last()->Output().find("all 2 files are the same"), std::string::npos)
        << form->HandIns().Last()->Output();
    // The receipt says where the files were read back from.
    std::string receipt;
    // Receipts are deleted once they are read. The second call, with hiiri2, then sees its own
    // receipt and cannot pass or fail on the one from hiiri.
    for (const std::string& name : Listing(work_)) {
      if (!name.starts_with("handin-receipt-")) continue;
      receipt = ReadBytes(work_ + "/" + name);
      fs::remove(work_ + "/" + name);
    }
    EXPECT_NE(receipt.find("Read from: " + (dir / ("www/gko/" + hidden + "/demo1")) + "\n"),
              std::string::npos)
        << receipt;
  };
  EXPECT_EQ(form->DemoList().ListFilePath(), work_ + "/files.txt");
  handInAndTest("hiiri");

  bool shown = false;
  // Arranged before F6, since the options are shown inside the key press. end(false) puts the
  // cursor after the old text without selecting it, so the typed 2 turns hiiri into hiiri2.
  WhenShown<TFormOptions>(shown, [](TFormOptions& options) {
    options.EditPasswd()->Edit()->end(false);
    QTest::keyClicks(options.EditPasswd()->Edit(), "2");
    ClickAt(options.ButtonOK());
  });
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F6);
  ASSERT_TRUE(shown);
  // The new folder name has to reach both commands. If one of them still used hiiri, the copy
  // would be missing here or the receipt would name the other place.
  handInAndTest("hiiri2");
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
}

TEST_F(HandInWindowTest, ACourseWithABlankOrAModeWordIsHandedInUnderItsName) {
  auto form = OpenWork();
  // The values hold a blank, quotes, a letter outside ASCII and characters special to a shell. The
  // folder name must match each of them exactly, so a value that was split or quoted twice would
  // end in another folder.
  for (const char* course : {"i x", "ohj \"2\"", "k\u00e4 s;|x"}) {
    SCOPED_TRACE(course);
    form->Options().EditCourse()->Edit()->setText(course);
    QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
    WaitForCommands(*form);
    ASSERT_NE(form->HandIns().Last(), nullptr);
    EXPECT_TRUE(form->HandIns().Last()->Succeeded()) << form->HandIns().Last()->Output();
    EXPECT_EQ(ReadBytes(dir / ("www/" + std::string(course) + "/secret/demo1/a.txt")),
              ReadBytes(dir / "work/a.txt"));
  }
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
}

TEST_F(HandInWindowTest, MissingFilesAreMarkedCountedAndAskedAboutFirst) {
  dir.Write("work/files.txt",
            kSep + "\r\n= Demo 1\r\n" + kSep +
                "\r\na.txt = [T1:1] -\r\ngone.txt = [T2:1] -\r\nsub/lost.txt = [T3:1] -\r\n");
  auto form = OpenWork();
  // The check runs after the window has opened, so the test waits for the count instead of reading
  // it straight away.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->MissingCount() == 2; }, 5000))
      << "checked once the window is up";
  EXPECT_EQ(form->StatusPanel(2)->text(), "2 missing");
  std::vector<int> marked;
  for (const auto& mark : form->MemoFilesTxt()->extraSelections())
    marked.push_back(mark.cursor.blockNumber());
  // The marks are block numbers from 0. a.txt at 3 exists, so 4 and 5 are left for gone.txt and
  // sub/lost.txt.
  EXPECT_EQ(marked, (std::vector<int>{4, 5}));

  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  EXPECT_EQ(MessageBoxes::TakeShown(),
            QStringList{"2 listed files do not exist: gone.txt, sub/lost.txt. Hand in anyway?"});
  EXPECT_EQ(form->HandIns().Last(), nullptr) << "No runs nothing";

  MessageBoxes::QueueAnswer(TAnswer::Yes);
  // With Yes the command does start, and the script then refuses the incomplete list. a.txt exists
  // and still is not copied, so nothing is handed in halfway.
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  WaitForCommands(*form);
  const QStringList shown = MessageBoxes::TakeShown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].startsWith("\"Plovane.bat\" ended with exit status ")) << shown[1].toStdString();
  EXPECT_FALSE(FileExists(dir / "www/ohj/secret/demo1/a.txt"));

  // A file that appears is no longer missing once the list is checked again.
  dir.Write("work/gone.txt", "here\n");
  // The file was made outside the window, so the test asks for a new check itself. One of the two
  // names is left.
  form->UpdateMissingFiles();
  EXPECT_EQ(form->StatusPanel(2)->text(), "1 missing");
}

// Many missing files: the question names the first ten and counts the rest, so it stays
// short enough to read and answer.
TEST_F(HandInWindowTest, TheQuestionAboutManyMissingFilesNamesTheFirstTen) {
  std::string list = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n";
  // 500 rows, of which none0 to none9 are named in the question, leaving 500 - 10 = 490 for the
  // count. The full number has to be there at F9, although the test does not wait for the missing
  // count first.
  for (int i = 0; i < 500; ++i) list += "none" + std::to_string(i) + ".txt = [T1:1] -\r\n";
  dir.Write("work/files.txt", list);
  auto form = OpenWork();
  MessageBoxes::QueueAnswer(TAnswer::No);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_F9);
  EXPECT_EQ(
      MessageBoxes::TakeShown(),
      QStringList{"500 listed files do not exist: none0.txt, none1.txt, none2.txt, none3.txt, none4.txt, "
                  "none5.txt, none6.txt, none7.txt, none8.txt, none9.txt and 490 more. Hand in anyway?"});
  EXPECT_EQ(form->HandIns().Last(), nullptr);
}

// Only the lines in sight are marked, so a long list draws quickly; lines that come into
// sight get their marks.
TEST_F(HandInWindowTest, OnlyTheMissingLinesInSightAreMarked) {
  std::string list = kSep + "\r\n= Demo 1\r\n" + kSep + "\r\n";
  for (int i = 0; i < 60; ++i) list += "none" + std::to_string(i) + ".txt = [T1:1] -\r\n";
  dir.Write("work/files.txt", list);
  auto form = OpenWork();
  // 200 pixels are too low for 60 rows. The count covers the whole list all the same, and just the
  // drawn marks depend on the height.
  form->resize(form->width(), 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->MissingCount() == 60; }, 5000));
  // The number of rows that fit depends on the font, so the test asks for some but not all, and
  // then for more after the window has grown.
  const qsizetype inSight = form->MemoFilesTxt()->extraSelections().size();
  EXPECT_GT(inSight, 0);
  EXPECT_LT(inSight, 60);
  form->resize(form->width(), 1000);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->MemoFilesTxt()->extraSelections().size() > inSight; }, 5000));
}

// Typing changes the marks of the lines it changes, and lines put in or taken out move the
// marks of those after them along.
TEST_F(HandInWindowTest, AnEditMarksTheLinesItChangesAndMovesTheOthersAlong) {
  dir.Write("work/files.txt", kSep + "\r\n= Demo 1\r\n" + kSep +
                                  "\r\na.txt = [T1:1] -\r\ngone.txt = [T2:1] -\r\nlost.txt = [T3:1] -\r\n");
  auto form = OpenWork();
  // Reads the line numbers from the marks' own cursors, in the order the window keeps them. The
  // comparisons below therefore expect ascending numbers.
  const auto marked = [&] {
    std::vector<int> lines;
    for (const auto& mark : form->MemoFilesTxt()->extraSelections())
      lines.push_back(mark.cursor.blockNumber());
    return lines;
  };
  // Each step waits for the marks it expects, as they are brought up to date after the edit and
  // not necessarily within it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{4, 5}; }, 5000));
  // Line 3 is taken out: the two missing files are now lines 3 and 4.
  form->DemoList().SelectLine(3);
  QTest::keyClick(form->MemoFilesTxt(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{3, 4}; }, 5000));
  // The first of them is renamed to a file that exists.
  form->DemoList().SelectLine(3);
  // Setting the field rewrites row 3, formerly gone.txt, to a file that exists. Its mark goes,
  // while the mark of lost.txt at 4 has to stay.
  form->EditFile()->setText("a.txt");
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{4}; }, 5000));
  EXPECT_EQ(form->MissingCount(), 1);
  // And back to a name that does not.
  form->EditFile()->setText("nowhere.txt");
  EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{3, 4}; }, 5000));
  EXPECT_EQ(form->StatusPanel(2)->text(), "2 missing");
}

// Whatever the edits, the marks after an edit are those a look at every file gives.
TEST(MissingFilesTest, AfterAnyEditTheMarksAreThoseOfAFreshCheck) {
  TempDir dir;
  const std::vector<std::string>& types = MeetingTypeEntries();
  for (const char* name : {"a.txt", "b.txt", "sub/c.txt"}) dir.Write(name, "x");
  // A mix of files that exist, files that do not, a title and an empty row. Titles and empty rows
  // name no file, and inserting them moves the marks of the rows below.
  const std::vector<std::string> rows{"a.txt = [T1:1] -",
                                      "gone.txt = [T1:1] -",
                                      "b.txt = [T2:1] -",
                                      "sub/c.txt = [T3:1] -",
                                      "sub/none.txt = [T3:1] -",
                                      "= Demo 1",
                                      "="};
  // A fixed seed repeats the same edits on each run with the same library, so a failing step can
  // be found again by its number in the trace.
  std::mt19937 random(7);
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::vector<std::string> lines{rows[0], rows[1], rows[5]};
  TMissingFiles missing;
  missing.Check(lines, dir.Path(), types);
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    // One more than the number of lines, so an insert can also go to the end. For the other two
    // edits that position changes nothing, which also tries the call with an unchanged list. The
    // list may even become empty, and pick(1) then gives 0.
    const size_t at = pick(lines.size() + 1);
    switch (pick(3)) {
      case 0:
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), rows[pick(rows.size())]);
        break;
      case 1:
        if (at < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default:
        if (at < lines.size()) lines[at] = rows[pick(rows.size())];
        break;
    }
    // The call gets the new lines and no word about what was edited, and it builds on the result
    // of the call before. Any slip would carry over into later steps, so the comparison is made
    // after each one.
    missing.CheckEdited(lines, dir.Path(), types);
    // The yardstick keeps nothing between calls. The files on disk do not change during the loop,
    // so a difference can come from the edits alone.
    const std::vector<bool> fresh = MissingFileLines(lines, dir.Path(), types);
    ASSERT_EQ(missing.Lines(), fresh);
    ASSERT_EQ(missing.Count(), std::count(fresh.begin(), fresh.end(), true));
  }
  // In another folder every file is looked at again.
  TempDir other;
  // The lines are the same as in the last step and the folder is new and empty. Results kept for
  // the first folder must not be used again here.
  missing.CheckEdited(lines, other.Path(), types);
  EXPECT_EQ(missing.Lines(), MissingFileLines(lines, other.Path(), types));
}

}  // namespace

#include "PlovaneWindowTest.moc"
