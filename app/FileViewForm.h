// The file view window ("FormViewFile"): shows the answer file of the demo list's current line
// beside the main window and lets the user edit and save it (Ctrl+S, or Yes when the window is
// left). The bytes of every line the user did not change are written back exactly as they were
// read, whatever the shown encoding. The caption is the file's path with the modified mark.
//
// The main window creates and owns it (the constructor shows it unless told it starts
// hidden), calls ShowFile whenever its current line is loaded or rewritten, ConfirmSave before
// anything that replaces the list or runs a command, sets the font and the character set, and
// watches MemoFile() for drags.
// GUI thread only.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "kit/Component.h"
#include "kit/FontText.h"
#include "platform/TextEncoding.h"

// The character sets of the file view's font: ANSI shows a file in its own encoding (UTF-8
// when valid, else Windows-1252); OEM shows and writes it as code page 850, so that a
// Scandinavian letter typed on the keyboard is stored in its OEM code (ä as 0x84).
constexpr int kAnsiCharSet = 0;
constexpr int kOemCharSet = 255;

class TFormViewFile : public TForm {
  Q_OBJECT

 public:
  // Shown at once, unless its owner says it starts hidden (View file off).
  explicit TFormViewFile(QObject* owner = nullptr, QWidget* parent = nullptr, bool visible = true);

  // Shows the file at path, after ConfirmSave: false when that says no, and then nothing
  // changes. nameAsInList is the answer file's name as the list writes it: when the part after
  // its last "\" or ":" is empty or begins with "$", no file is read and the window is emptied,
  // made read-only and captioned "File view". A file that cannot be read shows "File not
  // found"; the caption is the path either way, and names the file a save writes.
  virtual bool ShowFile(const std::string& path, const std::string& nameAsInList);
  // Whether the caller may go on: an unmodified text says yes at once; otherwise the user is
  // asked whether to save. Yes saves (a failure is shown, and the answer is then no), No drops
  // the edits, Cancel or closing the box says no.
  bool ConfirmSave();
  // Removes the "File not found" placeholder, so that what is typed becomes the new file.
  void ClearNotFound();
  // Ctrl+S in the window: saves the edits, if there are any, without a question first.
  void ActionSaveFileExecute();

  // kAnsiCharSet or kOemCharSet; another value counts as ANSI. A change re-shows the text in
  // the new character set, the bytes the text stands for unchanged, edits included.
  int CharSet() const { return charSet_; }
  void SetCharSet(int charSet);
  // OEM becomes ANSI, anything else OEM.
  void ToggleCharSet();
  // The text's font (face, size, style, colour); initially the desktop's fixed-pitch font.
  const TFont& FileFont() const { return fileFont_; }
  void SetFileFont(const TFont& font);

  // The path of the file shown, as the caption shows it; empty when no file is shown.
  const std::string& FilePath() const { return filePath_; }
  QPlainTextEdit* MemoFile() const { return memoFile_; }
  TPanel* PanelFile() const { return panelFile_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A file's bytes cut into lines as the text shows them: the lines' bytes, the line ends
  // between them ("\n", "\r\n" or "\r"), and each line's text in the shown encoding.
  struct TFileLines {
    TTextEncoding encoding = TTextEncoding::Utf8;
    std::string prefix;  // a UTF-8 byte-order mark, which the text does not show
    std::vector<std::string> lines;
    std::vector<std::string> ends;
    std::vector<QString> shown;
  };

  bool Oem() const { return charSet_ == kOemCharSet; }
  TFileLines SplitFile(const std::string& bytes) const;
  // The bytes a save writes: the lines the user left as they were keep their bytes and line
  // ends, the others are encoded in the file's encoding (UTF-8 when it has no byte for one of
  // their characters, and then the whole file is written as UTF-8).
  // Every line the user did not join to the next ends in a line end, the last one included:
  // its own, else the file's first (CR LF in a file that has none). Only a last line the file
  // itself left without one, and the user did not change, stays so; and with lastEnd false
  // the last line gets none, for the text shown again in another character set.
  std::string ComposeBytes(bool lastEnd = true) const;
  void ShowLines(const TFileLines& file);
  void ShowNoFile();
  // The text's modified flag, and the caption's mark with it.
  void SetModified(bool modified);
  bool Save();
  void MemoFileClick();
  void MemoFileKeyPress();

  TPanel* panelFile_ = nullptr;
  QPlainTextEdit* memoFile_ = nullptr;
  std::string filePath_;
  // The file as it is on disk, as last read or written; empty when it could not be read.
  std::string diskBytes_;
  bool fileRead_ = false;
  TFileLines file_;
  int charSet_ = kAnsiCharSet;
  TFont fileFont_;
};
