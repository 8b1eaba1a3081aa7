// The main window's tests share this: a store of the test's own, scripted message boxes and
// dialogs, a window started on a folder, and the user's clicks and drops on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "kit/MessageBoxes.h"
#include "options/WizardForm.h"
#include "settings/Numbers.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/TempDir.h"

inline const std::string kSep = TDemoList::kSeparatorLine;

// A click where the user sees the control, once its page has been laid out.
inline void ClickAt(QWidget* w, QPoint at = {}) {
  QApplication::processEvents();
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

// Through the wizard as a student goes: course typed over the one offered, the meeting offered
// (no FTP), the hidden folder typed, OK on the last page.
inline void SetUpInTheWizard(TFormWizard& w, const QString& course, const QString& passwd) {
  w.EditCourseComboBox()->lineEdit()->selectAll();
  QTest::keyClicks(w.EditCourseComboBox(), course);
  for (int page = 0; page < 4; ++page) ClickAt(w.CurrentFrame()->ButtonNext());
  QTest::keyClicks(w.EditPanelPasswd()->Edit(), passwd);
  ClickAt(w.CurrentFrame()->ButtonNext());
  ClickAt(w.CurrentFrame()->ButtonNext());  // "OK"
}

// Runs drive on the modal dialog of type T as soon as it is shown.
template <typename T>
void WhenShown(bool& shown, std::function<void(T&)> drive) {
  QTimer::singleShot(0, [&shown, drive] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    shown = true;
    drive(*dialog);
  });
}

// Each test starts on an empty store of its own, as on a machine where the program never ran.
class PlovaneWindowTest : public OptionsStoreTest {
 protected:
  void SetUp() override {
    OptionsStoreTest::SetUp();
    SetNumberSeparators(".", ",");
    MessageBoxes::SetScripted(true);
  }
  void TearDown() override { MessageBoxes::SetScripted(false); }

  // A window started on the folder, shown and ready for keys.
  std::unique_ptr<TFormPlovane> Open(const std::string& folder) {
    auto form = std::make_unique<TFormPlovane>();
    form->Options().CheckShowWizard()->setChecked(false);
    form->Start({folder});
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  static std::string MemoText(TFormPlovane& form) { return form.MemoFilesTxt()->toPlainText().toStdString(); }

  static void ClickLine(TFormPlovane& form, int line) {
    QPlainTextEdit* memo = form.MemoFilesTxt();
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    const QRect rect = memo->cursorRect(cursor);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center() + QPoint(2, 0));
  }

  static void Drop(QWidget* target, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }

  TempDir dir;
};
