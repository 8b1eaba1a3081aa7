// The file view window: showing, editing and saving the answer file of the current line.
#include "app/FileViewForm.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QTextBlock>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "demolist/DemoList.h"
#include "kit/MessageBoxes.h"
#include "kit/WindowPlacement.h"
#include "platform/FileSystem.h"

namespace {

const char* const kNotFound = QT_TRANSLATE_NOOP("TFormViewFile", "File not found");
// Every caption holds the place of the modified mark, which only a file's edits fill.
const char* const kNoFileCaption = QT_TRANSLATE_NOOP("TFormViewFile", "File view[*]");

// Characters that a text document takes as the end of a line. Inside a line they are shown as
// characters of the private use area and written back as themselves.
struct TStandIn {
  char16_t real;
  char16_t shown;
};
constexpr TStandIn kStandIns[] = {{0x2029, 0xF8FD}, {0xFDD0, 0xF8FE}, {0xFDD1, 0xF8FF}};

QString ToShown(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  for (const TStandIn& s : kStandIns) text.replace(QChar(s.real), QChar(s.shown));
  return text;
}

std::string FromShown(QString text) {
  for (const TStandIn& s : kStandIns) text.replace(QChar(s.shown), QChar(s.real));
  return text.toStdString();
}

// Which line of the file each line of the text stands for: the same line when its text is
// unchanged, the line it replaces when it was edited, none when it was added.
struct TLink {
  int line = -1;
  bool same = false;
};

// Lines above this many pairs between the first and the last change are not matched one by
// one: the whole stretch counts as replaced, line by line in order.
constexpr size_t kMaxMatchCells = 4'000'000;

std::vector<TLink> AlignLines(const std::vector<QString>& before, const std::vector<QString>& after) {
  const size_t n = before.size();
  const size_t m = after.size();
  size_t head = 0;
  while (head < n && head < m && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail]) ++tail;

  // The matched pairs in order: the common head, the longest common run of lines in the
  // middle, the common tail.
  std::vector<std::pair<size_t, size_t>> matches;
  for (size_t i = 0; i < head; ++i) matches.emplace_back(i, i);
  const size_t rows = n - head - tail;
  const size_t cols = m - head - tail;
  if (rows > 0 && cols > 0 && (rows + 1) * (cols + 1) <= kMaxMatchCells) {
    // common[i][j]: the longest common run of before[head+i..] and after[head+j..].
    std::vector<uint32_t> common((rows + 1) * (cols + 1), 0);
    const auto at = [&](size_t i, size_t j) -> uint32_t& { return common[i * (cols + 1) + j]; };
    for (size_t i = rows; i-- > 0;)
      for (size_t j = cols; j-- > 0;)
        at(i, j) =
            before[head + i] == after[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    size_t i = 0;
    size_t j = 0;
    while (i < rows && j < cols) {
      if (before[head + i] == after[head + j]) {
        matches.emplace_back(head + i++, head + j++);
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  for (size_t k = tail; k > 0; --k) matches.emplace_back(n - k, m - k);

  std::vector<TLink> links(m);
  size_t nextBefore = 0;
  size_t nextAfter = 0;
  const auto pairGap = [&](size_t endBefore, size_t endAfter) {
    for (size_t i = nextBefore, j = nextAfter; i < endBefore && j < endAfter; ++i, ++j)
      links[j] = {static_cast<int>(i), false};
  };
  for (const auto& [i, j] : matches) {
    pairGap(i, j);
    links[j] = {static_cast<int>(i), true};
    nextBefore = i + 1;
    nextAfter = j + 1;
  }
  pairGap(n, m);
  return links;
}

// The encoding of one line of a file in the encoding: the same, without a byte-order mark.
TTextEncoding LineEncoding(TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf8Bom ? TTextEncoding::Utf8 : encoding;
}

std::vector<QString> BlockTexts(const QPlainTextEdit& memo) {
  std::vector<QString> texts;
  texts.reserve(static_cast<size_t>(memo.document()->blockCount()));
  for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) texts.push_back(b.text());
  return texts;
}

}  // namespace

TFormViewFile::TFormViewFile(QObject* owner, QWidget* parent, bool visible) : TForm(owner, parent) {
  setObjectName("FormViewFile");
  setWindowTitle(tr(kNoFileCaption));
  // A window beside the main window: closing the main window ends the program while it shows.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Narrower than designed, so that the main window, this window and the user list fit side by
  // side on a screen of 1280 pixels; it first opens beside the main window.
  resize(440, 393);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  panelFile_ = new TPanel(this, this);
  panelFile_->setObjectName("PanelFile");
  panelFile_->SetBevelOuter(false);
  panelFile_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(panelFile_);

  auto* inner = new QVBoxLayout(panelFile_);
  inner->setContentsMargins(1, 1, 1, 1);
  memoFile_ = new QPlainTextEdit(panelFile_);
  SetOwner(memoFile_, this);
  memoFile_->setObjectName("MemoFile");
  memoFile_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoFile_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoFile_->setFrameStyle(QFrame::NoFrame);
  inner->addWidget(memoFile_);
  memoFile_->installEventFilter(this);
  memoFile_->viewport()->installEventFilter(this);
  // The caption's "[*]" shows the mark while the text holds edits.
  connect(memoFile_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);

  auto* save = new QAction(tr("Save"), this);
  save->setObjectName("ActionSaveFile");
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save, &QAction::triggered, this, &TFormViewFile::ActionSaveFileExecute);
  addAction(save);

  TFont font = TFont::FromQFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), QColor());
  font.Color = kColorWindowText;
  SetFileFont(font);

  auto* savePos = new TSavePos(this);
  SetName(savePos, "SavePos1");
  savePos->SetPlaceBeside(true);
  EndCreate();
  if (visible) show();
}

// ---- Showing a file

TFormViewFile::TFileLines TFormViewFile::SplitFile(const std::string& bytes) const {
  TFileLines file;
  std::string_view rest = bytes;
  if (Oem()) {
    file.encoding = TTextEncoding::CodePage850;
  } else {
    (void)DecodeText(bytes, file.encoding);
    file.prefix = ByteOrderMark(file.encoding);
    rest.remove_prefix(file.prefix.size());
  }
  const TTextEncoding lineEncoding = LineEncoding(file.encoding);
  // Line ends are found among the characters' code units: in UTF-16 a byte 10 or 13 is often
  // half of another character.
  const bool utf16 = file.encoding == TTextEncoding::Utf16Le || file.encoding == TTextEncoding::Utf16Be;
  const size_t unit = utf16 ? 2 : 1;
  const auto codeAt = [&](size_t pos) -> unsigned {
    if (pos + unit > rest.size()) return 0;
    const auto byte = [&](size_t i) -> unsigned { return static_cast<unsigned char>(rest[i]); };
    if (!utf16) return byte(pos);
    return file.encoding == TTextEncoding::Utf16Be ? (byte(pos) << 8) | byte(pos + 1)
                                                   : (byte(pos + 1) << 8) | byte(pos);
  };
  size_t start = 0;
  for (size_t pos = 0;; pos += unit) {
    const bool atEnd = pos + unit > rest.size();
    if (!atEnd && codeAt(pos) != '\n' && codeAt(pos) != '\r') continue;
    if (atEnd) pos = rest.size();  // half a unit at the end belongs to the last line
    file.lines.emplace_back(rest.substr(start, pos - start));
    file.shown.push_back(ToShown(DecodeTextAs(file.lines.back(), lineEncoding)));
    if (atEnd) break;
    const size_t endLength = codeAt(pos) == '\r' && codeAt(pos + unit) == '\n' ? 2 * unit : unit;
    file.ends.emplace_back(rest.substr(pos, endLength));
    pos += endLength - unit;
    start = pos + unit;
  }
  return file;
}

void TFormViewFile::ShowLines(const TFileLines& file) {
  QString text;
  for (size_t i = 0; i < file.shown.size(); ++i) {
    if (i > 0) text += '\n';
    text += file.shown[i];
  }
  memoFile_->setPlainText(text);
  SetModified(false);
}

// Setting a text may reset the document's flag without a word; the caption follows it here.
void TFormViewFile::SetModified(bool modified) {
  memoFile_->document()->setModified(modified);
  setWindowModified(modified);
}

void TFormViewFile::ShowNoFile() {
  memoFile_->clear();
  SetModified(false);
  memoFile_->setReadOnly(true);
  filePath_.clear();
  diskBytes_.clear();
  fileRead_ = false;
  file_ = SplitFile("");
  setWindowTitle(tr(kNoFileCaption));
}

bool TFormViewFile::ShowFile(const std::string& path, const std::string& nameAsInList) {
  if (!ConfirmSave()) return false;
  const size_t cut = nameAsInList.find_last_of("\\:");
  const std::string name = cut == std::string::npos ? nameAsInList : nameAsInList.substr(cut + 1);
  if (name.empty() || name.front() == '$') {
    ShowNoFile();
    return true;
  }
  memoFile_->setReadOnly(false);
  std::string bytes;
  const bool read = ReadWholeFile(path, bytes);
  // The main window shows the file again after every keystroke in the line; an unchanged
  // file keeps its place in the text.
  const bool unchanged =
      read && fileRead_ && path == filePath_ && bytes == diskBytes_ && !memoFile_->document()->isModified();
  filePath_ = path;
  setWindowTitle(LiteralTitle(QString::fromStdString(path)) + "[*]");
  if (unchanged) return true;
  diskBytes_ = read ? std::move(bytes) : std::string();
  fileRead_ = read;
  file_ = SplitFile(diskBytes_);
  if (read) {
    ShowLines(file_);
  } else {
    memoFile_->setPlainText(tr(kNotFound));
    SetModified(false);
  }
  return true;
}

// Only the placeholder goes: a file that was read is kept, even one that holds just its words.
void TFormViewFile::ClearNotFound() {
  if (fileRead_ || memoFile_->document()->blockCount() != 1 || memoFile_->toPlainText() != tr(kNotFound))
    return;
  memoFile_->clear();
  SetModified(false);
}

// ---- Saving

std::string TFormViewFile::ComposeBytes(bool lastEnd) const {
  const std::vector<QString> blocks = BlockTexts(*memoFile_);
  const std::vector<TLink> links = AlignLines(file_.shown, blocks);
  const TTextEncoding encoding = LineEncoding(file_.encoding);
  // A line's bytes: the file's byte-order mark belongs in front of the first line only.
  const auto encodeLine = [encoding](const std::string& text, std::string& line) {
    if (!EncodeText(text, encoding, line)) return false;
    line.erase(0, ByteOrderMark(encoding).size());
    return true;
  };
  // A file with no line end of its own, a new one included, gets those of the list.
  std::string crLf;
  encodeLine("\r\n", crLf);
  const std::string defaultEnd = file_.ends.empty() ? crLf : file_.ends.front();
  const auto endAfter = [&](size_t j) -> std::string {
    const int line = links[j].line;
    const bool ended = line >= 0 && static_cast<size_t>(line) < file_.ends.size();
    if (j + 1 == blocks.size()) {
      // An empty last line is the place after the last line end; a line the file left without
      // an end stays so while the user leaves it alone.
      if (!lastEnd || blocks[j].isEmpty() || (links[j].same && !ended)) return "";
    }
    return ended ? file_.ends[static_cast<size_t>(line)] : defaultEnd;
  };
  std::string bytes = file_.prefix;
  bool encoded = true;
  for (size_t j = 0; j < blocks.size() && encoded; ++j) {
    if (links[j].same) {
      bytes += file_.lines[static_cast<size_t>(links[j].line)];
    } else {
      std::string line;
      encoded = encodeLine(FromShown(blocks[j]), line);
      bytes += line;
    }
    bytes += endAfter(j);
  }
  if (encoded) return bytes;
  // A character the file's code page has no byte for: the whole file becomes UTF-8, every
  // character kept.
  bytes.clear();
  for (size_t j = 0; j < blocks.size(); ++j) bytes += FromShown(blocks[j]) + endAfter(j);
  return bytes;
}

bool TFormViewFile::Save() {
  const std::string bytes = ComposeBytes();
  // What another program wrote since the file was shown (or made while "File not found" was)
  // is replaced only when the user says so.
  const TFileStamp stamp = fileRead_ ? TFileStamp(filePath_, diskBytes_) : TFileStamp();
  if (!MayReplace(filePath_, stamp, [this](const std::string& question) {
        return MessageBoxes::AskYesNo(this, QString::fromStdString(question));
      }))
    return false;
  if (!WriteFileAtomic(filePath_, bytes)) {
    MessageBoxes::Tell(
        this, tr("Can not save the file: %1\r\n%2")
                  .arg(QString::fromStdString(filePath_), QString::fromStdString(std::strerror(errno))));
    return false;
  }
  diskBytes_ = bytes;
  fileRead_ = true;
  file_ = SplitFile(diskBytes_);
  SetModified(false);
  return true;
}

void TFormViewFile::ActionSaveFileExecute() {
  if (memoFile_->document()->isModified()) Save();
}

bool TFormViewFile::ConfirmSave() {
  if (!memoFile_->document()->isModified()) return true;
  const QString question = tr("File \"%1\" modified!\r\n Save?").arg(QString::fromStdString(filePath_));
  switch (MessageBoxes::AskYesNoCancel(this, question)) {
    case TAnswer::Yes:
      return Save();
    case TAnswer::No:
      return true;
    case TAnswer::Cancel:
      return false;
  }
  return false;
}

// ---- Font and character set

void TFormViewFile::SetFileFont(const TFont& font) {
  fileFont_ = font;
  QFont qfont = font.ToQFont();
  // A face the desktop lacks ("Courier New") falls back to its fixed-pitch face.
  qfont.setStyleHint(QFont::TypeWriter);
  memoFile_->setFont(qfont);
  QPalette palette = memoFile_->palette();
  palette.setColor(QPalette::Text, font.ToQColor());
  memoFile_->setPalette(palette);
}

void TFormViewFile::SetCharSet(int charSet) {
  const bool wasOem = Oem();
  charSet_ = charSet;
  if (Oem() == wasOem || filePath_.empty()) return;
  const bool modified = memoFile_->document()->isModified();
  const std::string shownBytes = modified ? ComposeBytes(false) : diskBytes_;
  file_ = SplitFile(diskBytes_);
  if (!modified && !fileRead_) return;  // the placeholder stays
  const int position = memoFile_->textCursor().position();
  ShowLines(modified ? SplitFile(shownBytes) : file_);
  SetModified(modified);
  QTextCursor cursor = memoFile_->textCursor();
  cursor.setPosition(std::min(position, memoFile_->document()->characterCount() - 1));
  memoFile_->setTextCursor(cursor);
}

void TFormViewFile::ToggleCharSet() {
  SetCharSet(Oem() ? kAnsiCharSet : kOemCharSet);
}

// ---- Events of the text

void TFormViewFile::MemoFileClick() {
  ClearNotFound();
}

// The table that turns typed Scandinavian letters into their OEM codes is the code page
// itself: an OEM text holds characters that are written as code page 850.
void TFormViewFile::MemoFileKeyPress() {
  ClearNotFound();
}

bool TFormViewFile::eventFilter(QObject* watched, QEvent* event) {
  // Text composed by an input method (dead keys, compose sequences) arrives without a key
  // press, and text dropped on the placeholder without a click: neither may land in it.
  const QEvent::Type type = event->type();
  if (watched == memoFile_ && (type == QEvent::KeyPress || type == QEvent::InputMethod)) MemoFileKeyPress();
  if (watched == memoFile_->viewport() && (type == QEvent::MouseButtonPress || type == QEvent::Drop))
    MemoFileClick();
  return TForm::eventFilter(watched, event);
}
