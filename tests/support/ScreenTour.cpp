// The picture tour: starts the program's windows on a sample list and a sample class, as a
// student and a teacher meet them on a first start, and writes a picture of every form into
// a folder, so that whoever changes a form looks at it. scripts/screenshots runs it on a
// virtual screen with a window manager, at each scale and in a light and a dark palette.
//
// Usage: plovane_screentour OUTDIR PREFIX [light|dark] [en|fi]
// The pictures are OUTDIR/PREFIX-NN-name.png. The settings, the sample files and the caches
// are in a temporary folder of its own, as in the tests. The program's translations are those
// of the build folder in $PLOVANE_BUILD_DIR.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/AboutBox.h"
#include "app/AppStyle.h"
#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "kit/StoreErrors.h"
#include "kit/Translations.h"
#include "options/WizardForm.h"
#include "platform/Locale.h"
#include "settings/IniReadOrder.h"
#include "settings/Numbers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEnvironment.h"
#include "userlist/OverviewForm.h"
#include "userlist/UserListForm.h"

namespace {

QString g_out;
QString g_prefix;
int g_number = 0;

// Lets the window manager map, place and draw what was shown.
void Settle(int ms = 400) {
  QTest::qWait(ms);
}

// The screen's picture of the rectangle (the window manager's frame included).
void Save(const QString& name, const QRect& rect) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPixmap picture = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
  const QString path =
      QString("%1/%2-%3-%4.png").arg(g_out, g_prefix).arg(++g_number, 2, 10, QChar('0')).arg(name);
  if (!picture.save(path)) std::fprintf(stderr, "plovane_screentour: cannot write %s\n", qPrintable(path));
}

void SaveScreen(const QString& name) {
  Save(name, QGuiApplication::primaryScreen()->geometry());
}

// The window in front, then its picture.
void SaveWindow(const QString& name, QWidget* window) {
  window->raise();
  window->activateWindow();
  Settle();
  Save(name, window->frameGeometry());
}

// A message box's picture: the box is taken and closed once it is up.
void SaveMessage(const QString& name, const std::function<void()>& show) {
  QTimer::singleShot(500, [name] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    Save(name, box->frameGeometry());
    box->close();
  });
  show();
  Settle(100);
}

// The dark palette a dark desktop gives a Qt program in the Fusion style.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), disabled(130, 130, 130);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, disabled);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Link, QColor(90, 160, 240));
  p.setColor(QPalette::Highlight, QColor(42, 110, 200));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Light, window.lighter(150));
  p.setColor(QPalette::Midlight, window.lighter(125));
  p.setColor(QPalette::Mid, window.darker(120));
  p.setColor(QPalette::Dark, window.darker(150));
  p.setColor(QPalette::Shadow, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, disabled);
  return p;
}

// A student's working folder: a list with a title, two answers and one file that is missing.
std::string SampleWork(const TempDir& dir) {
  dir.Write("work/files.txt",
            "=----------------------------------------\r\n"
            "= Demo 3\r\n"
            "=----------------------------------------\r\n"
            "t1/sum.c = [T1:2] - works for all inputs\r\n"
            "t2/notes.txt = [T2:1.5] - the proof of part b\r\n"
            "t3/graph.py = [T3:1] - draws the graph\r\n"
            "=\r\n");
  dir.Write("work/t1/sum.c",
            "#include <stdio.h>\n\n/* Sums the numbers it reads. */\nint main(void) {\n"
            "  double x, sum = 0;\n  while (scanf(\"%lf\", &x) == 1) sum += x;\n"
            "  printf(\"%g\\n\", sum);\n  return 0;\n}\n");
  dir.Write("work/t2/notes.txt", "Part b: the sum of the first n odd numbers is n^2.\n");
  return dir / "work";
}

// A teacher's class: three students' folders and their index.
std::string SampleClass(const TempDir& dir) {
  dir.Write("class/aa/files.txt",
            "= Demo 3\r\na1.c = [T1:2] -\r\na2.txt = [T2:1.5] -\r\na3.py = [T3:1] -\r\n");
  dir.Write("class/bb/files.txt", "= Demo 3\r\nb1.c = [T1:1] -\r\nb3.py = [T3:2] -\r\n");
  dir.Write("class/cc/files.txt", "= Demo 3\r\nc2.txt = [T2:0.5] -\r\n");
  return dir.Write("class/index.html",
                   "1 <a href=\"aa/\" ryhma=r1>Aalto Anna</a> = 4.5<br>\n"
                   "2 <a href=\"bb/\" ryhma=r1>Berg Bertil</a> = 3<br>\n"
                   "3 <a href=\"cc/\" ryhma=r2>Carlsson Cecilia</a> = 0.5<br>\n");
}

// The wizard's pages as a student who hands in by FTP goes through them: course, type, number,
// transfer, hidden folder, home page, the text for Vorna; then the last page of project work.
void TourWizard(TFormPlovane& form) {
  TFormWizard wizard(nullptr, &form);
  wizard.SetOptions(&form.Options());
  wizard.InitFromOptions();
  wizard.show();
  Settle();
  const auto next = [&] {
    wizard.CurrentFrame()->ButtonNext()->click();
    Settle(100);
  };
  const auto save = [&] { SaveWindow("wizard-" + wizard.CurrentPage()->objectName(), &wizard); };
  for (int page = 0; page < 3; ++page) {
    save();
    next();
  }
  wizard.findChild<QCheckBox*>("CBFtp")->setChecked(true);
  save();
  next();
  wizard.findChild<TEditPanel*>("EditPanelPasswd")->Edit()->setText("kettu42");
  save();
  next();
  wizard.findChild<TEditPanel*>("EditPanelURL")->Edit()->setText("https://home.example.org/~anna");
  save();
  next();
  save();
  ShowWizardPage(wizard.Page("TabSheetHT"));
  save();
  wizard.hide();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: plovane_screentour OUTDIR PREFIX [light|dark] [en|fi]\n");
    return 2;
  }
  RelocateTestEnvironment();
  // The student of the pictures.
  setenv("USERNAME", "anna", 1);
  g_out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  g_prefix = QString::fromLocal8Bit(argv[2]);
  const bool dark = argc > 3 && std::string(argv[3]) == "dark";
  const QString language = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString("en");

  DefineProgramReadOrders(*GlobalReadOrder);
  SetNumberSeparators(".", ",");
  QApplication app(argc, argv);
  QApplication::setApplicationName("plovane");
  UseProgramStyle();
  if (dark) QApplication::setPalette(DarkPalette());
  AskStoreErrorsInMessageBoxes(*GlobalReadOrder);
  if (!UseTranslations(language, qEnvironmentVariable("PLOVANE_BUILD_DIR") + "/translations"))
    std::fprintf(stderr, "plovane_screentour: no translations for %s\n", qPrintable(language));
  const auto tr = [](const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
  };

  TempDir dir;
  const std::string work = SampleWork(dir);
  const std::string index = SampleClass(dir);

  // The first start: the main window, the file view and the user list.
  TFormPlovane form;
  form.Options().CheckShowWizard()->setChecked(false);
  form.show();
  form.Start({work});
  Settle(600);
  // The first answer of the list is the current line: the file view shows it.
  form.DemoList().SelectLine(3);
  ShowUserList(form, index);
  Settle(800);
  SaveScreen("first-start");

  SaveWindow("main-window", &form);
  SaveWindow("file-view", form.ViewForm());
  SaveWindow("user-list", UserList());
  UserList()->ShowOverview();
  Settle();
  SaveWindow("overview", UserList()->Overview());
  UserList()->Overview()->hide();

  TFormOptions& options = form.Options();
  options.show();
  Settle();
  SaveWindow("options-user", &options);
  options.PageControl1()->setCurrentIndex(1);
  SaveWindow("options-admin", &options);
  options.hide();

  TourWizard(form);

  TAboutBox about(nullptr, &form);
  about.show();
  SaveWindow("about", &about);
  about.hide();

  SaveMessage("message-error", [&] {
    MessageBoxes::Tell(&form, tr("TDemoList", "Can not save the file: %1\r\n%2")
                                  .arg(QString::fromStdString(work) + "/files.txt", "Permission denied"));
  });
  SaveMessage("message-notice", [&] {
    MessageBoxes::Tell(&form, tr("TFormUserList", "No student to pick."), MessageBoxes::TMessageKind::Notice);
  });
  SaveMessage("message-question", [&] {
    MessageBoxes::AskYesNoCancel(
        &form,
        tr("TDemoList", "File \"%1\" modified!\r\n Save?").arg(QString::fromStdString(work) + "/files.txt"));
  });
  SaveMessage("message-store-error", [&] {
    MessageBoxes::AskYesToAllCancel(
        &form, tr("TIniReadOrder", "%1\nStop showing errors?")
                   .arg(tr("TIniFile", "Unable to write to %1: %2")
                            .arg("plovane.ini", tr("TIniFile", "the file is locked by another program"))));
  });

  // Leave as a user does: nothing is asked, since nothing was changed.
  FreeUserList();
  return 0;
}
