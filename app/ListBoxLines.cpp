// The list box's line operations.
#include "app/ListBoxLines.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

TListBoxLines::TListBoxLines(QPlainTextEdit* memo, TDemoList& list) : memo_(memo), list_(list) {
  connection_ = QObject::connect(
      memo_->document(), &QTextDocument::contentsChange, memo_,
      [this](int position, int removed, int added) { ContentsChange(position, removed, added); });
}

TListBoxLines::~TListBoxLines() {
  QObject::disconnect(connection_);
}

std::vector<std::string> TListBoxLines::ReadAll() const {
  QString text = memo_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
  return SplitListLines(text.toStdString());
}

void TListBoxLines::ReadAllBack() {
  if (updating_) return;
  list_.ViewEdited(ReadAll());
}

// The text box tells which characters changed; the blocks that hold them are the list lines
// that changed, so a keystroke reads one line back, not the whole text. The text box has a
// block for every list line and, after a final line break, an empty one that is no line.
void TListBoxLines::ContentsChange(int position, int, int added) {
  QTextDocument* document = memo_->document();
  const int blocks = document->blockCount();
  const int oldBlocks = std::exchange(blocks_, blocks);
  if (updating_) return;
  const QTextBlock first = document->findBlock(position);
  const QTextBlock last = document->findBlock(position + added);
  const int lineCount = static_cast<int>(list_.Lines().size());
  const bool lastIsNoLine = document->lastBlock().length() <= 1;
  if (!first.isValid() || !last.isValid() || oldBlocks < 1) {
    ReadAllBack();
    return;
  }
  const int from = first.blockNumber();
  const int changedBlocks = last.blockNumber() - from + 1;
  const int oldChangedBlocks = changedBlocks - (blocks - oldBlocks);
  const int removed = std::clamp(std::min(from + oldChangedBlocks, lineCount) - from, 0, lineCount);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(changedBlocks));
  for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber();
       block = block.next()) {
    if (block == document->lastBlock() && lastIsNoLine) break;
    const QString text = block.text();
    // A break inside a block would make two list lines of one view line: read everything then.
    if (text.contains('\r') || text.contains(QChar::LineSeparator) ||
        text.contains(QChar::ParagraphSeparator)) {
      ReadAllBack();
      return;
    }
    lines.push_back(text.toStdString());
  }
  const int expected = blocks - (lastIsNoLine ? 1 : 0);
  if (oldChangedBlocks < 0 || lineCount - removed + static_cast<int>(lines.size()) != expected) {
    ReadAllBack();
    return;
  }
  list_.ViewEditedLines(from, removed, std::move(lines));
}

void TListBoxLines::SetLines(const std::vector<std::string>& lines) {
  // One conversion of the whole text: the view gets it in one piece.
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).push_back('\n');
  const QScopedValueRollback<bool> updating(updating_, true);
  memo_->setPlainText(QString::fromStdString(text));
  memo_->moveCursor(QTextCursor::Start);
}

void TListBoxLines::ReplaceLine(int index, const std::string& text) {
  const QTextBlock block = memo_->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  const QScopedValueRollback<bool> updating(updating_, true);
  cursor.insertText(QString::fromStdString(text));
}

void TListBoxLines::InsertLine(int index, const std::string& text) {
  QTextDocument* document = memo_->document();
  const QTextBlock block = document->findBlockByNumber(index);
  const QScopedValueRollback<bool> updating(updating_, true);
  if (block.isValid()) {
    QTextCursor(block).insertText(QString::fromStdString(text) + '\n');
  } else {
    // After the last line of a text that does not end in a line break.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText('\n' + QString::fromStdString(text));
  }
}

void TListBoxLines::DeleteLine(int index) {
  const QTextBlock block = memo_->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  const QTextBlock next = block.next();
  const QTextBlock previous = block.previous();
  QTextCursor cursor(memo_->document());
  if (next.isValid()) {
    cursor.setPosition(block.position());
    cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
  } else if (previous.isValid()) {
    // The last line of a text without a final line break takes the break before it along.
    cursor.setPosition(previous.position() + previous.length() - 1);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(block.position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  }
  const QScopedValueRollback<bool> updating(updating_, true);
  cursor.removeSelectedText();
}

bool TListBoxLines::SelectWholeLine(int index) {
  const QTextBlock block =
      index < 0 ? memo_->textCursor().block() : memo_->document()->findBlockByNumber(index);
  if (!block.isValid()) return false;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  const QScopedValueRollback<bool> updating(updating_, true);
  memo_->setTextCursor(cursor);
  return true;
}

int TListBoxLines::CaretLine() const {
  return memo_->textCursor().blockNumber();
}
