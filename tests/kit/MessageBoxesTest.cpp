// The real message boxes: what they show is the text as it is, whatever a file name in it holds,
// with the icon of the message's kind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "kit/MessageBoxes.h"
#include "tests/support/TempDir.h"

namespace {

// Answers the box that the call opens, after noting the text format, text and icon of its
// message.
struct TBoxWatch {
  Qt::TextFormat format = Qt::AutoText;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool seen = false;

  void AnswerNextBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      format = box->textFormat();
      text = box->text();
      icon = box->icon();
      box->button(button)->click();
    });
  }
};

// Each box shows its text as it is, whatever a file name in it holds, with the icon of its
// kind: a question, an error of the settings store, an error, a notice.
TEST(MessageBoxesTest, EachBoxShowsItsTextAsWrittenWithTheIconOfItsKind) {
  MessageBoxes::SetScripted(false);
  const QString text = "File \"/tmp/<b>x</b>/a.txt\" modified!\r\n Save?";
  const QString shown = "File \"/tmp/<b>x</b>/a.txt\" modified!\n Save?";
  const struct {
    const char* name;
    QMessageBox::StandardButton button;
    std::function<void()> ask;
    QMessageBox::Icon icon;
  } cases[] = {
      {"Yes/No/Cancel", QMessageBox::Cancel, [&] { MessageBoxes::AskYesNoCancel(nullptr, text); },
       QMessageBox::Question},
      {"Yes/No", QMessageBox::No, [&] { MessageBoxes::AskYesNo(nullptr, text); }, QMessageBox::Question},
      {"Yes to all/Cancel", QMessageBox::Cancel, [&] { MessageBoxes::AskYesToAllCancel(nullptr, text); },
       QMessageBox::Critical},
      {"error", QMessageBox::Ok, [&] { MessageBoxes::Tell(nullptr, text); }, QMessageBox::Warning},
      {"notice", QMessageBox::Ok,
       [&] { MessageBoxes::Tell(nullptr, text, MessageBoxes::TMessageKind::Notice); },
       QMessageBox::Information},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBoxWatch watch;
    watch.AnswerNextBox(c.button);
    c.ask();
    ASSERT_TRUE(watch.seen);
    EXPECT_EQ(watch.format, Qt::PlainText);
    EXPECT_EQ(watch.text, shown);
    EXPECT_EQ(watch.icon, c.icon);
  }
}

// The real file and folder dialogs, answered as a user does: a name typed into the save dialog
// gets the suffix it lacks, the folder dialog gives the folder typed, and Cancel gives nothing.
TEST(MessageBoxesTest, TheRealDialogsGiveWhatTheUserChose) {
  MessageBoxes::SetScripted(false);
  TempDir dir;
  const QString folder = QString::fromStdString(dir.MakeFolder("class"));
  const auto save = [&] {
    return MessageBoxes::SaveFileName(nullptr, "Export CSV", folder, "overview.csv", "CSV files (*.csv)",
                                      "csv");
  };
  const auto pickFolder = [&] {
    return MessageBoxes::FolderName(nullptr, "Make index", QString::fromStdString(dir.Path()));
  };
  const struct {
    const char* name;
    std::function<QString()> ask;
    QString typed;  // empty: Cancel
    QString chosen;
  } cases[] = {
      {"a name without its suffix", save, "marks", folder + "/marks.csv"},
      {"a name with another suffix", save, "marks.txt", folder + "/marks.txt"},
      {"the save dialog cancelled", save, "", ""},
      {"a folder", pickFolder, folder, folder},
      {"the folder dialog cancelled", pickFolder, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (c.typed.isEmpty() || !name) {
        EXPECT_TRUE(c.typed.isEmpty()) << "the dialog has no name field";
        dialog->reject();
        return;
      }
      name->setText(c.typed);
      QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(c.ask(), c.chosen);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
