// The file view window as a user meets it: real files in a temporary folder, real widgets on
// the offscreen platform, keys typed with QTest, questions answered through the scripted boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "app/FileViewForm.h"
#include "kit/MessageBoxes.h"
#include "kit/WindowPlacement.h"
#include "platform/Paths.h"
#include "settings/IniReadOrder.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kParagraphSeparator = "\xE2\x80\xA9";  // U+2029, a line end to a text document

class FileViewFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxes::SetScripted(true);
    MessageBoxes::TakeShown();
  }
  void TearDown() override { MessageBoxes::SetScripted(false); }

  static std::string Text(const TFormViewFile& form) { return form.MemoFile()->toPlainText().toStdString(); }
  static bool Modified(const TFormViewFile& form) { return form.MemoFile()->document()->isModified(); }
  // The caption as the title bar shows it, the modified mark included.
  static std::string Caption(TFormViewFile& form) {
    form.winId();
    return form.windowHandle()->title().toStdString();
  }

  // Types text at the end of the given line (-1: the last line), as a user does; "\n" is Enter.
  static void TypeAtEndOf(TFormViewFile& form, int line, const QString& text) {
    QPlainTextEdit* memo = form.MemoFile();
    QTextCursor cursor(line < 0 ? memo->document()->lastBlock() : memo->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock);
    memo->setTextCursor(cursor);
    const QStringList parts = text.split('\n');
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
      // A key for each character, as a keyboard that has it sends it.
      for (const QChar ch : parts[i])
        QTest::sendKeyEvent(QTest::Click, memo, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
    }
  }

  // A window showing the file in the character set.
  static std::unique_ptr<TFormViewFile> Show(const std::string& path, int charSet) {
    auto form = std::make_unique<TFormViewFile>();
    form->SetCharSet(charSet);
    form->ShowFile(path, FileNamePart(path));
    return form;
  }

  // Answers the next question and returns what ConfirmSave said.
  static bool ConfirmWith(TFormViewFile& form, TAnswer answer) {
    MessageBoxes::QueueAnswer(answer);
    return form.ConfirmSave();
  }

  TempDir dir;
};

TEST_F(FileViewFormTest, ShowsAFileInItsOwnEncodingOrAsCodePage850) {
  struct Case {
    const char* name;
    std::string bytes;
    int charSet;
    std::string shown;
  };
  const Case cases[] = {
      {"UTF-8", "P\xC3\xA4\xC3\xA4te\r\nx", kAnsiCharSet, "P\xC3\xA4\xC3\xA4te\nx"},
      {"UTF-8 with a byte-order mark", kBom + "P\xC3\xA4\n", kAnsiCharSet, "P\xC3\xA4\n"},
      {"Windows-1252", "P\xE4\xE4te \x80\n", kAnsiCharSet, "P\xC3\xA4\xC3\xA4te \xE2\x82\xAC\n"},
      {"code page 850", "P\x84\x84te \xB3", kOemCharSet, "P\xC3\xA4\xC3\xA4te \xE2\x94\x82"},
      {"UTF-8 shown as code page 850", "\xC3\xA4", kOemCharSet, "\xE2\x94\x9C\xC3\xB1"},
      {"lone CRs end lines too", "a\rb\r\rc", kAnsiCharSet, "a\nb\n\nc"},
      {"UTF-16 with its byte-order mark", "\xFF\xFEP\0\xE4\0\r\0\n\0\x0A\x01"s, kAnsiCharSet,
       "P\xC3\xA4\n\xC4\x8A"},
      {"UTF-16 big-endian", "\xFE\xFF\0a\0\r\x0D\x0A"s, kAnsiCharSet, "a\n\xE0\xB4\x8A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("a.txt", c.bytes);
    const auto form = Show(path, c.charSet);
    EXPECT_EQ(HexBytes(Text(*form)), HexBytes(c.shown));
    EXPECT_EQ(Caption(*form), path);
    EXPECT_EQ(form->FilePath(), path);
    EXPECT_FALSE(form->MemoFile()->isReadOnly());
    EXPECT_FALSE(Modified(*form));
  }
}

// A save writes what the user changed and leaves every other byte as it was: line ends of
// every kind, NULs, bytes that are no UTF-8, a last line left without an end, a byte-order
// mark. Every line the user wrote ends in the file's own line end, the last one included.
TEST_F(FileViewFormTest, BytesTheUserDidNotTouchAreWrittenBackUnchanged) {
  struct Case {
    const char* name;
    std::string bytes;
    int charSet;
    int line;  // typed at the end of this line; -1 the last
    QString typed;
    std::string saved;
    std::string again;  // saved once more after "!" is typed at the end of the last line
  };
  const Case cases[] = {
      {"mixed line ends, edit in the middle", "a\r\nb\nc\rd\r\n", kAnsiCharSet, 1, "X", "a\r\nbX\nc\rd\r\n",
       "a\r\nbX\nc\rd\r\n!\r\n"},
      {"a line typed after the last line end", "alpha\r\n", kAnsiCharSet, -1, "beta", "alpha\r\nbeta\r\n",
       "alpha\r\nbeta!\r\n"},
      {"no UTF-8: Windows-1252 with unassigned bytes and NULs", "\x81\x8D\0\xE4\r\nz\n\x8F\x90\x9D\0"s,
       kAnsiCharSet, 1, "\u00E4", "\x81\x8D\0\xE4\r\nz\xE4\n\x8F\x90\x9D\0"s,
       "\x81\x8D\0\xE4\r\nz\xE4\n\x8F\x90\x9D\0!\r\n"s},
      {"a new line in the middle of a mixed file", "a\r\nb\nc\r\n", kAnsiCharSet, 0, "\nnew",
       "a\r\nnew\r\nb\nc\r\n", "a\r\nnew\r\nb\nc\r\n!\r\n"},
      {"the last line edited where the file had no final line end", "a\nb", kAnsiCharSet, -1, "X", "a\nbX\n",
       "a\nbX!\n"},
      {"a line added after a last line without an end", "a\r\nb", kAnsiCharSet, -1, "\nc", "a\r\nb\r\nc\r\n",
       "a\r\nb\r\nc!\r\n"},
      {"byte-order mark", kBom + "a\nb\n", kAnsiCharSet, 0, "\u00F6", kBom + "a\xC3\xB6\nb\n",
       kBom + "a\xC3\xB6\nb\n!\n"},
      {"a paragraph separator inside a line", "a" + kParagraphSeparator + "b\nc\n", kAnsiCharSet, 0, "X",
       "a" + kParagraphSeparator + "bX\nc\n", "a" + kParagraphSeparator + "bX\nc\n!\n"},
      {"UTF-8 file edited as code page 850", "\xC3\xA4\r\nb\r\n", kOemCharSet, 1, "\u00E4",
       "\xC3\xA4\r\nb\x84\r\n", "\xC3\xA4\r\nb\x84\r\n!\r\n"},
      {"Windows-1252 file given a character it has no byte for becomes UTF-8", "\xE4\nb\n", kAnsiCharSet, 1,
       "\u0100", "\xC3\xA4\nb\xC4\x80\n", "\xC3\xA4\nb\xC4\x80\n!\n"},
      // "\u010A" holds the byte 10 and "\u0D00" the byte 13: neither ends a line.
      {"UTF-16 with units that hold the bytes of line ends", "\xFF\xFE\x0A\x01\r\0\n\0\0\x0D"s, kAnsiCharSet,
       0, "\u00E4\nb", "\xFF\xFE\x0A\x01\xE4\0\r\0\n\0b\0\r\0\n\0\0\x0D"s,
       "\xFF\xFE\x0A\x01\xE4\0\r\0\n\0b\0\r\0\n\0\0\x0D!\0\r\0\n\0"s},
      {"UTF-16 without any line end gets CR LF",
       "\xFF\xFE"
       "a\0"s,
       kAnsiCharSet, -1, "\nc",
       "\xFF\xFE"
       "a\0\r\0\n\0c\0\r\0\n\0"s,
       "\xFF\xFE"
       "a\0\r\0\n\0c\0!\0\r\0\n\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("a.txt", c.bytes);
    const auto form = Show(path, c.charSet);
    TypeAtEndOf(*form, c.line, c.typed);
    EXPECT_TRUE(Modified(*form));
    EXPECT_TRUE(ConfirmWith(*form, TAnswer::Yes));
    EXPECT_EQ(HexBytes(ReadBytes(path)), HexBytes(c.saved));
    EXPECT_FALSE(Modified(*form));
    // The saved file is what the window now holds: a second edit starts from it.
    TypeAtEndOf(*form, -1, "!");
    EXPECT_TRUE(ConfirmWith(*form, TAnswer::Yes));
    EXPECT_EQ(HexBytes(ReadBytes(path)), HexBytes(c.again));
  }
}

TEST_F(FileViewFormTest, TypedScandinavianLettersAreStoredInTheCodeOfTheCharacterSet) {
  struct Case {
    const char* name;
    int charSet;
    const char* file;  // null: no file yet
    std::string saved;
  };
  const Case cases[] = {
      {"OEM, new file", kOemCharSet, nullptr, "\x9A\x8F\x8E\x99\x81\x86\x84\x94\r\n"},
      {"OEM, Windows-1252 file", kOemCharSet, "\xE4", "\xE4\x9A\x8F\x8E\x99\x81\x86\x84\x94\r\n"},
      {"ANSI, Windows-1252 file", kAnsiCharSet, "\xE4", "\xE4\xDC\xC5\xC4\xD6\xFC\xE5\xE4\xF6\r\n"},
      {"ANSI, new file is UTF-8", kAnsiCharSet, nullptr,
       "\xC3\x9C\xC3\x85\xC3\x84\xC3\x96\xC3\xBC\xC3\xA5\xC3\xA4\xC3\xB6\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "typed.txt";
    std::filesystem::remove(path);
    if (c.file) dir.Write("typed.txt", c.file);
    const auto form = Show(path, c.charSet);
    TypeAtEndOf(*form, -1, "\u00DC\u00C5\u00C4\u00D6\u00FC\u00E5\u00E4\u00F6");
    EXPECT_TRUE(ConfirmWith(*form, TAnswer::Yes));
    EXPECT_EQ(HexBytes(ReadBytes(path)), HexBytes(c.saved));
  }
}

// The character set changes what the bytes look like, never the bytes, edits included.
TEST_F(FileViewFormTest, ToggleCharSetReShowsTheSameBytes) {
  const std::string path = dir.Write("a.txt", "a\xE4\r\n");
  TFormViewFile form;
  form.ShowFile(path, "a.txt");
  TypeAtEndOf(form, 0, "\u00F6");
  form.ToggleCharSet();
  EXPECT_EQ(form.CharSet(), kOemCharSet);
  EXPECT_EQ(Text(form), "a\xC3\xB5\xC3\xB7\n");  // E4 and F6 as code page 850 shows them
  EXPECT_TRUE(Modified(form));
  form.ToggleCharSet();
  EXPECT_EQ(form.CharSet(), kAnsiCharSet);
  EXPECT_EQ(Text(form), "a\xC3\xA4\xC3\xB6\n");
  EXPECT_TRUE(ConfirmWith(form, TAnswer::Yes));
  EXPECT_EQ(HexBytes(ReadBytes(path)), HexBytes("a\xE4\xF6\r\n"));
}

TEST_F(FileViewFormTest, AMissingFileShowsFileNotFoundAndTypingCreatesIt) {
  const std::string path = dir / "new.txt";
  TFormViewFile form;
  form.ShowFile(path, "new.txt");
  EXPECT_EQ(Text(form), "File not found");
  EXPECT_EQ(Caption(form), path);
  EXPECT_FALSE(Modified(form));
  EXPECT_FALSE(form.MemoFile()->isReadOnly());
  EXPECT_TRUE(form.ConfirmSave());
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty()) << "an unmodified placeholder asks nothing";

  // A click into the text takes the placeholder away and leaves nothing to save.
  QTest::mouseClick(form.MemoFile()->viewport(), Qt::LeftButton);
  EXPECT_EQ(Text(form), "");
  EXPECT_FALSE(Modified(form));
  TypeAtEndOf(form, 0, "new\nfile");
  EXPECT_TRUE(ConfirmWith(form, TAnswer::Yes));
  EXPECT_EQ(ReadBytes(path), "new\r\nfile\r\n") << "a new file ends its lines as the list does";

  // Typing straight into the placeholder replaces it too.
  const std::string other = dir / "other.txt";
  form.ShowFile(other, "other.txt");
  EXPECT_EQ(Text(form), "File not found");
  TypeAtEndOf(form, 0, "x");
  EXPECT_EQ(Text(form), "x");
  EXPECT_TRUE(ConfirmWith(form, TAnswer::Yes));
  EXPECT_EQ(ReadBytes(other), "x\r\n");
  // Text that an input method composes replaces it as well.
  form.ShowFile(dir / "composed.txt", "composed.txt");
  QInputMethodEvent composed;
  composed.setCommitString("\u00E4");
  QApplication::sendEvent(form.MemoFile(), &composed);
  EXPECT_EQ(Text(form), "\xC3\xA4");
  MessageBoxes::QueueAnswer(TAnswer::No);
  // A folder cannot be read either.
  form.ShowFile(dir.MakeFolder("sub"), "sub");
  EXPECT_EQ(Text(form), "File not found");

  // A file that was read is the file, even when it holds just these words (a program's output).
  const std::string output = dir.Write("output.txt", "File not found");
  form.ShowFile(output, "output.txt");
  QTest::mouseClick(form.MemoFile()->viewport(), Qt::LeftButton);
  EXPECT_EQ(Text(form), "File not found");
  TypeAtEndOf(form, 0, "!");
  EXPECT_EQ(Text(form), "File not found!");
  EXPECT_TRUE(ConfirmWith(form, TAnswer::Yes));
  EXPECT_EQ(ReadBytes(output), "File not found!\r\n");
}

// The caption names the file a save writes, with the modified mark while there are edits;
// Ctrl+S in the window saves them there and then.
TEST_F(FileViewFormTest, CtrlSSavesTheEditsAndTheCaptionShowsTheModifiedMark) {
  TFormViewFile form;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QPlainTextEdit* memo = form.MemoFile();
  const std::string path = dir.Write("a.txt", "alpha\r\n");
  form.ShowFile(path, "a.txt");
  EXPECT_EQ(Caption(form), path);
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, "beta");
  EXPECT_EQ(Caption(form), path + "*");
  QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(path), "alpha\r\nbeta\r\n");
  EXPECT_FALSE(Modified(form));
  EXPECT_EQ(Caption(form), path);
  EXPECT_EQ(Text(form), "alpha\nbeta") << "the keys typed nothing";
  // Without edits there is nothing to save: what another program wrote stays.
  dir.Write("a.txt", "theirs\n");
  QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(path), "theirs\n");
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty());
  // A file not there yet is made by the save.
  const std::string missing = dir / "new.txt";
  form.ShowFile(missing, "new.txt");
  EXPECT_EQ(Caption(form), missing);
  QTest::keyClicks(memo, "hello");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "world");
  QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(missing), "hello\r\nworld\r\n");
  EXPECT_EQ(Caption(form), missing);
  // Edits dropped or saved on the way to a line without a file leave no mark behind.
  for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
    form.ShowFile(missing, "new.txt");
    QTest::keyClicks(memo, "!");
    ASSERT_EQ(Caption(form), missing + "*");
    MessageBoxes::QueueAnswer(answer);
    EXPECT_TRUE(form.ShowFile(dir.Path() + "/", ""));
    EXPECT_EQ(Caption(form), "File view");
  }
}

// Only the part of the name as the list writes it after its last "\" or ":" is examined.
TEST_F(FileViewFormTest, ANameThatIsEmptyOrBeginsWithDollarIsNeverRead) {
  dir.Write("$a.txt", "secret");
  dir.Write("t1/$a.txt", "in t1");
  dir.Write("a$.txt", "dollar inside");
  dir.Write("$t1/a.txt", "under a dollar folder");
  struct Case {
    std::string name;
    std::string file;   // below the folder
    const char* shown;  // null: nothing shown, read-only, no caption
  };
  const Case cases[] = {
      {"", "", nullptr},
      {"$a.txt", "$a.txt", nullptr},
      {"t1\\$a.txt", "t1/$a.txt", nullptr},
      {"c:$a.txt", "$a.txt", nullptr},
      {"t1\\", "t1", nullptr},
      {"t1/$a.txt", "t1/$a.txt", "in t1"},
      {"$t1/a.txt", "$t1/a.txt", nullptr},
      {"a$.txt", "a$.txt", "dollar inside"},
      {"$missing.txt", "$missing.txt", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.name + "'");
    TFormViewFile form;
    form.ShowFile(dir.Path() + "/" + c.file, c.name);
    EXPECT_EQ(Text(form), c.shown ? c.shown : "");
    EXPECT_EQ(form.MemoFile()->isReadOnly(), !c.shown);
    EXPECT_EQ(Caption(form), c.shown ? dir.Path() + "/" + c.file : "File view");
    if (c.shown) continue;
    TypeAtEndOf(form, 0, "typed");
    EXPECT_EQ(Text(form), "");
    EXPECT_FALSE(Modified(form));
  }
}

TEST_F(FileViewFormTest, ShowingAnotherFileAsksToSaveTheEditsFirst) {
  struct Case {
    TAnswer answer;
    std::string savedA;
    std::string shown;
    bool aStillShown;
  };
  const Case cases[] = {
      {TAnswer::Yes, "a\nedit\n", "b", false},
      {TAnswer::No, "a\n", "b", false},
      {TAnswer::Cancel, "a\n", "a\nedit", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    const std::string a = dir.Write("a.txt", "a\n");
    const std::string b = dir.Write("b.txt", "b");
    TFormViewFile form;
    form.ShowFile(a, "a.txt");
    TypeAtEndOf(form, -1, "edit");
    MessageBoxes::QueueAnswer(c.answer);
    form.ShowFile(b, "b.txt");
    EXPECT_EQ(MessageBoxes::TakeShown(),
              QStringList{QString::fromStdString("File \"" + a + "\" modified!\r\n Save?")});
    EXPECT_EQ(ReadBytes(a), c.savedA);
    EXPECT_EQ(Text(form), c.shown);
    EXPECT_EQ(Caption(form), c.aStillShown ? a + "*" : b);
    EXPECT_EQ(Modified(form), c.aStillShown);
  }
}

TEST_F(FileViewFormTest, ShowingTheSameFileAgainAsksAndNoReloadsItFromDisk) {
  const std::string path = dir.Write("a.txt", "one\n");
  TFormViewFile form;
  form.ShowFile(path, "a.txt");
  QTextCursor cursor = form.MemoFile()->textCursor();
  cursor.setPosition(2);
  form.MemoFile()->setTextCursor(cursor);
  form.ShowFile(path, "a.txt");
  EXPECT_TRUE(MessageBoxes::TakeShown().isEmpty()) << "nothing to save";
  EXPECT_EQ(form.MemoFile()->textCursor().position(), 2) << "an unchanged file keeps its place";
  TypeAtEndOf(form, 0, " edited");
  dir.Write("a.txt", "changed on disk\n");
  MessageBoxes::QueueAnswer(TAnswer::No);
  form.ShowFile(path, "a.txt");
  EXPECT_EQ(MessageBoxes::TakeShown().size(), 1);
  EXPECT_EQ(Text(form), "changed on disk\n");
  EXPECT_FALSE(Modified(form));
  EXPECT_EQ(ReadBytes(path), "changed on disk\n");
}

// An answer file that another program changed or made while the window showed it is replaced
// only when the user says so; No keeps both the file and the edits.
TEST_F(FileViewFormTest, ASaveAsksBeforeReplacingWhatAnotherProgramWrote) {
  struct Case {
    const char* name;
    bool existedWhenShown;
    const char* meanwhile;  // what the other program leaves; nullptr: it deletes the file
    const char* question;   // nullptr when none is asked
  };
  const Case cases[] = {
      {"changed by another program", true, "theirs\n", "\" was changed by another program!\r\n Overwrite?"},
      {"made while File not found was shown", false, "theirs\n", "\" exists!\r\n Overwrite?"},
      {"deleted by another program", true, nullptr, nullptr},
      {"left as it was", true, "mine\n", nullptr},
  };
  for (const Case& c : cases) {
    for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
      SCOPED_TRACE(std::string(c.name) + (answer == TAnswer::Yes ? ", Yes" : ", No"));
      const std::string path = dir / "a.txt";
      std::filesystem::remove(path);
      if (c.existedWhenShown) dir.Write("a.txt", "mine\n");
      TFormViewFile form;
      form.ShowFile(path, "a.txt");
      form.ClearNotFound();
      TypeAtEndOf(form, -1, "edit");
      if (c.meanwhile)
        dir.Write("a.txt", c.meanwhile);
      else
        std::filesystem::remove(path);
      MessageBoxes::SetScripted(true);  // no answer is left over from the case before
      MessageBoxes::QueueAnswer(TAnswer::Yes);
      MessageBoxes::QueueAnswer(answer);
      const bool replaced = !c.question || answer == TAnswer::Yes;
      EXPECT_EQ(form.ConfirmSave(), replaced);
      QStringList shown{QString::fromStdString("File \"" + path + "\" modified!\r\n Save?")};
      if (c.question) shown << QString::fromStdString("File \"" + path + c.question);
      EXPECT_EQ(MessageBoxes::TakeShown(), shown);
      const std::string edited = c.existedWhenShown ? "mine\nedit\n" : "edit\r\n";
      EXPECT_EQ(ReadBytes(path), replaced ? edited : c.meanwhile);
      EXPECT_EQ(Modified(form), !replaced) << "refused, the edits stay to be saved";
    }
  }
}

// A save that fails tells the system's reason, stops what asked and leaves the file as it was.
TEST_F(FileViewFormTest, AFailedSaveTellsWhyAndLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
  };
  const std::string readOnly = dir.Write("ro.txt", "old\r\n");
  std::filesystem::permissions(readOnly,
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const Case cases[] = {
      {"read-only file", readOnly, "Permission denied"},
      {"missing folder", dir / "gone/new.txt", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = ReadBytes(c.path);
    TFormViewFile form;
    form.ShowFile(c.path, "x.txt");
    TypeAtEndOf(form, 0, "typed");
    MessageBoxes::TakeShown();
    EXPECT_FALSE(ConfirmWith(form, TAnswer::Yes));
    EXPECT_EQ(MessageBoxes::TakeShown(),
              (QStringList{QString::fromStdString("File \"" + c.path + "\" modified!\r\n Save?"),
                           QString::fromStdString("Can not save the file: " + c.path + "\r\n" + c.reason)}));
    EXPECT_EQ(ReadBytes(c.path), before);
    EXPECT_TRUE(Modified(form)) << "the edits are still there to save elsewhere";
    // Showing another file stops there too, and keeps the edits.
    MessageBoxes::QueueAnswer(TAnswer::Yes);
    form.ShowFile(dir / "other.txt", "other.txt");
    EXPECT_EQ(Caption(form), c.path + "*");
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"ro.txt"}) << "nothing half-written stays behind";
}

TEST_F(FileViewFormTest, StartsAsFileViewWithTheFixedFontAndTakesTheFontItIsGiven) {
  TFormViewFile form;
  EXPECT_EQ(form.objectName(), "FormViewFile");
  EXPECT_EQ(Caption(form), "File view");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.MemoFile()->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  EXPECT_EQ(form.MemoFile()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(form.ConfirmSave());

  TFont font;
  ASSERT_TRUE(FontFromText("Courier New;14;1;$FF", font));
  form.SetFileFont(font);
  EXPECT_EQ(form.FileFont(), font);
  EXPECT_EQ(form.MemoFile()->font().pointSize(), 14);
  EXPECT_TRUE(form.MemoFile()->font().bold());
  EXPECT_EQ(form.MemoFile()->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(FileViewFormTest, ThePlacementIsStoredUnderPosAndComesBack) {
  std::string placement;
  {
    TFormViewFile form;
    form.move(120, 140);
    form.resize(300, 220);
    placement = PlacementToText(&form);
  }
  EXPECT_EQ(ReadIniString("", "Pos", "FormViewFile", ""), placement);
  TFormViewFile again;
  EXPECT_EQ(PlacementToText(&again), placement);
  EXPECT_EQ(again.size(), QSize(300, 220));
}

}  // namespace
