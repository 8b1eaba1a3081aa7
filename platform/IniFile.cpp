#include "platform/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Translation.h"

namespace {

// How long a write waits for another program that holds the folder's lock.
constexpr int kLockWaitMilliseconds = 5000;

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// Blanks around a name are not part of it in the file, so they are not part of it here either.
// Reads look entries up by it, so it is built in one allocation.
std::string IndexKey(std::string_view section, std::string_view key) {
  section = TrimView(section);
  key = TrimView(key);
  std::string result;
  result.reserve(section.size() + key.size() + 1);
  result.append(section).append(1, '\n').append(key);
  UpperAsciiInPlace(result);
  return result;
}

// Writers that reach the file through a link in another folder must share one lock: the one of
// the folder that really holds the file.
std::string LockFolder(const std::string& fileName) {
  return FolderPart(RealPath(fileName));
}

// Opens the program's own escaped form of a value, which is quoted after the mark:
// \:"line 1\x0D\x0Aline 2". Windows never writes it, so a value written there is never decoded.
constexpr std::string_view kEscapeMark = "\\:";

// Blanks at the ends of a value are dropped when it is read, unless it is quoted.
bool HasBlankEnd(std::string_view value) {
  return !value.empty() && (static_cast<unsigned char>(value.front()) <= ' ' ||
                            static_cast<unsigned char>(value.back()) <= ' ');
}

bool HasQuotePair(std::string_view value) {
  return value.size() >= 2 && value.front() == value.back() &&
         (value.front() == '"' || value.front() == '\'');
}

// "\xHH" inside the value stands for one byte, here and in no other form.
bool IsEscapeAt(std::string_view text, size_t i) {
  return text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
         IsHex(text[i + 3]);
}

std::string Unescape(std::string_view inner) {
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    if (IsEscapeAt(inner, i)) {
      out += static_cast<char>(HexValue(inner[i + 2]) * 16 + HexValue(inner[i + 3]));
      i += 3;
    } else {
      out += inner[i];
    }
  }
  return out;
}

// Control characters, bytes that are no UTF-8 and backslashes that would read as an escape,
// as "\xHH".
std::string Escape(std::string_view value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < value.size();) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    const size_t length = Utf8SequenceLength(value, i);
    if (length == 0 || IsControl(c) || IsEscapeAt(value, i)) {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
      ++i;
    } else {
      out.append(value.substr(i, length));
      i += length;
    }
  }
  return out;
}

bool NeedsEscape(std::string_view value) {
  for (const char c : value)
    if (IsControl(static_cast<unsigned char>(c))) return true;
  return !IsValidUtf8(value);
}

// The form that earlier versions of the program wrote: every value with a control character,
// bytes that are no UTF-8, blanks at an end or surrounding double quotes was quoted, with
// those bytes escaped. A quoted value is read in that form only when it is exactly what they
// would have written for it, which a value written on Windows practically never is.
std::string EarlierForm(std::string_view value) {
  const bool quote = NeedsEscape(value) || HasBlankEnd(value) ||
                     (value.size() >= 2 && value.front() == '"' && value.back() == '"');
  return quote ? "\"" + Escape(value) + "\"" : std::string(value);
}

}  // namespace

// The text of an ini file's bytes, and how to write it back.
// UTF-16 files (with their byte-order mark, as Windows saves them) are read as Windows reads
// them and written back in their own byte order.
struct TIniFile::TEncoding {
  TTextEncoding text = TTextEncoding::Utf8;
  // A UTF-8 mark in front of text that is not UTF-8 (a Windows program added an 8-bit line to
  // a UTF-8 file): the mark is not part of the first line, and is written back as it was.
  bool markBefore8Bit = false;

  std::string Decode(std::string_view bytes) {
    const std::string_view mark = ByteOrderMark(TTextEncoding::Utf8Bom);
    markBefore8Bit = bytes.starts_with(mark) && !IsValidUtf8(bytes);
    if (markBefore8Bit) bytes.remove_prefix(mark.size());
    return DecodeText(bytes, text);
  }
  std::string Encode(std::string_view utf8) const {
    std::string out;
    if (EncodeText(utf8, text, out))
      return markBefore8Bit ? std::string(ByteOrderMark(TTextEncoding::Utf8Bom)) + out : out;
    // Text that the 8-bit code page cannot hold makes the file UTF-8; a mark stays one.
    EncodeText(utf8, markBefore8Bit ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8, out);
    return out;
  }
};

std::string UnwritableText(const std::string& fileName, const std::string& why) {
  return FillIn(Translation::translate("TIniFile", "Unable to write to %1: %2"), {fileName, why});
}

namespace {

// Names that the file could not give back as they were written.
void CheckName(const std::string& fileName, std::string_view section, std::string_view key) {
  const auto bad = [](std::string_view name) {
    for (const char c : name)
      if (IsControl(static_cast<unsigned char>(c))) return true;
    return TrimText(name).empty();
  };
  const std::string trimmedKey = TrimText(key);
  // A name that is no UTF-8 would make the whole file read as another encoding.
  if (bad(section) || bad(key) || !IsValidUtf8(section) || !IsValidUtf8(key) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      trimmedKey.front() == '[' || trimmedKey.front() == ';' || trimmedKey.front() == '#')
    throw EIniFileError(UnwritableText(
        fileName, Translation::translate("TIniFile", "the section or key name cannot be stored")));
}

}  // namespace

// Plain where that reads back, quoted where blanks or quotes at the ends would be lost (both
// this program and Windows then take the value without its quotes), and in the escaped form
// only for what no ini file can hold plainly.
std::string TIniDocument::EncodeValue(std::string_view value) {
  if (!NeedsEscape(value)) {
    const bool quote = HasQuotePair(value) || HasBlankEnd(value);
    std::string plain = quote ? "\"" + std::string(value) + "\"" : std::string(value);
    // A few texts look like an escaped value; those take the escaped form themselves.
    if (DecodeValue(plain) == value) return plain;
  }
  return std::string(kEscapeMark) + "\"" + Escape(value) + "\"";
}

// As Windows reads it (one matching pair of single or double quotes removed), except for the
// program's own escaped form.
std::string TIniDocument::DecodeValue(std::string_view written) {
  if (written.starts_with(kEscapeMark) && written.size() >= kEscapeMark.size() + 2 &&
      written[kEscapeMark.size()] == '"' && written.back() == '"')
    return Unescape(written.substr(kEscapeMark.size() + 1, written.size() - kEscapeMark.size() - 2));
  if (!HasQuotePair(written)) return std::string(written);
  const std::string_view inner = written.substr(1, written.size() - 2);
  if (written.front() == '"' && inner.find("\\x") != std::string_view::npos) {
    std::string earlier = Unescape(inner);
    if (earlier != inner && EarlierForm(earlier) == written) return earlier;
  }
  return std::string(inner);
}

void TIniDocument::Parse(std::string_view text) {
  lines_.clear();
  lineEnd_ = "\n";
  bool endSeen = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    TLine line;
    line.text = std::string(text.substr(start, end - start));
    size_t next = end;
    if (end < text.size()) {
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      if (!endSeen) lineEnd_ = crlf ? "\r\n" : std::string(1, text[end]);
      endSeen = true;
      next = end + (crlf ? 2 : 1);
    }
    const std::string trimmed = TrimText(line.text);
    if (!trimmed.empty() && trimmed.front() == '[') {
      // Without its "]", a header names the section up to the line end.
      line.kind = TKind::Section;
      line.name = TrimText(std::string_view(trimmed).substr(1, trimmed.find(']') - 1));
    } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
      const size_t equals = trimmed.find('=');
      if (equals != std::string::npos && equals > 0) {
        line.kind = TKind::Entry;
        line.name = TrimText(std::string_view(trimmed).substr(0, equals));
        line.value = DecodeValue(TrimText(std::string_view(trimmed).substr(equals + 1)));
      }
    }
    lines_.push_back(std::move(line));
    start = next;
  }
  Index();
}

void TIniDocument::Index() {
  entries_.clear();
  std::unordered_map<std::string, bool> seenSections;
  std::string section;
  bool active = false;  // inside the first section of its name
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TLine& line = lines_[i];
    if (line.kind == TKind::Section) {
      section = line.name;
      active = seenSections.emplace(UpperAscii(section), true).second;
    } else if (line.kind == TKind::Entry && active) {
      entries_.emplace(IndexKey(section, line.name), i);
    }
  }
}

std::string TIniDocument::Text() const {
  std::string out;
  for (const TLine& line : lines_) {
    out += line.text;
    out += lineEnd_;
  }
  return out;
}

const std::string* TIniDocument::Find(std::string_view section, std::string_view key) const {
  const auto found = entries_.find(IndexKey(section, key));
  return found == entries_.end() ? nullptr : &lines_[found->second].value;
}

int TIniDocument::FindSection(std::string_view section) const {
  const std::string wanted = UpperAscii(TrimText(section));
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == TKind::Section && UpperAscii(lines_[i].name) == wanted) return static_cast<int>(i);
  return -1;
}

void TIniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string name = TrimText(key);
  TLine entry;
  entry.kind = TKind::Entry;
  entry.value = std::string(value);
  const auto found = entries_.find(IndexKey(section, name));
  if (found != entries_.end()) {
    TLine& line = lines_[found->second];
    // The same value again keeps the line as it is written, and so the whole file.
    if (line.value == value) return;
    line.text = line.name + "=" + EncodeValue(value);
    line.value = entry.value;
    return;
  }
  entry.name = name;
  entry.text = name + "=" + EncodeValue(value);
  const int header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && !TrimText(lines_.back().text).empty()) lines_.push_back(TLine{});
    TLine line;
    line.kind = TKind::Section;
    line.name = TrimText(section);
    line.text = "[" + line.name + "]";
    lines_.push_back(std::move(line));
    lines_.push_back(std::move(entry));
  } else {
    // After the section's last entry, so that the blank line and the comments before the next
    // section stay with it; in a section without entries, after its last line that is not blank.
    size_t at = static_cast<size_t>(header) + 1;
    bool entrySeen = false;
    for (size_t i = at; i < lines_.size() && lines_[i].kind != TKind::Section; ++i) {
      if (lines_[i].kind == TKind::Entry) {
        entrySeen = true;
        at = i + 1;
      } else if (!entrySeen && !TrimText(lines_[i].text).empty()) {
        at = i + 1;
      }
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  }
  Index();
}

TIniEntries TIniDocument::SectionValues(std::string_view section) const {
  TIniEntries result;
  const int header = FindSection(section);
  if (header < 0) return result;
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size() && lines_[i].kind != TKind::Section; ++i)
    if (lines_[i].kind == TKind::Entry) result.emplace_back(lines_[i].name, lines_[i].value);
  return result;
}

namespace {
// Files that writes of this process have created; a name that did not lead to a file may
// lead to another place once one exists (a link that had no target yet).
unsigned g_filesCreated = 0;
}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {
  Bind();
}

unsigned TIniFile::FilesCreated() {
  return g_filesCreated;
}

// One document per file, found by the file's real location, which also names a file that does
// not exist yet.
void TIniFile::Bind() {
  static std::map<std::string, std::weak_ptr<TShared>> files;
  std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<TShared>& entry = files[RealPath(fileName_)];
  shared_ = entry.lock();
  if (!shared_) {
    shared_ = std::make_shared<TShared>();
    entry = shared_;
  }
  absent_ = !FileExists(fileName_);
  createdSeen_ = g_filesCreated;
}

TIniFile::TShared& TIniFile::Shared() {
  if (absent_ && createdSeen_ != g_filesCreated) Bind();
  return *shared_;
}

TIniDocument& TIniFile::Document() {
  TShared& shared = Shared();
  if (!shared.loaded) {
    shared.loaded = true;
    std::string bytes;
    TEncoding encoding;
    if (ReadWholeFile(fileName_, bytes)) shared.document.Parse(encoding.Decode(bytes));
  }
  return shared.document;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, const std::string& def) {
  const std::string* value = Document().Find(section, key);
  return value ? *value : def;
}

long TIniFile::ReadInteger(std::string_view section, std::string_view key, long def) {
  const std::string text = TrimText(ReadString(section, key, ""));
  std::string_view digits = text;
  int base = 10;
  if (digits.starts_with('$')) {
    digits.remove_prefix(1);
    base = 16;
  } else if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  }
  if (digits.empty() || digits.front() == ' ' || (base == 16 && !IsHex(digits.front()))) return def;
  const std::string number(digits);
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(number.c_str(), &end, base);
  if (errno != 0 || end != number.c_str() + number.size()) return def;
  return value;
}

TIniEntries TIniFile::ReadSectionValues(std::string_view section) {
  return Document().SectionValues(section);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  CheckName(fileName_, section, key);
  const TFolderLock lock(LockFolder(fileName_), kLockWaitMilliseconds);
  if (!lock.Locked())
    throw EIniFileError(UnwritableText(
        fileName_, Translation::translate("TIniFile", "the file is locked by another program")));
  // Holding the lock, every temporary file of this one belongs to a writer that was killed.
  RemoveStaleTempFiles(fileName_);

  // What another program wrote since this one read the file must survive this write.
  std::string bytes;
  TEncoding encoding;
  TIniDocument document;
  const bool existed = ReadWholeFile(fileName_, bytes);
  if (existed) {
    document.Parse(encoding.Decode(bytes));
  } else if (errno != ENOENT) {
    throw EIniFileError(UnwritableText(fileName_, std::strerror(errno)));
  }
  const std::string before = document.Text();
  document.Set(section, key, value);
  const std::string text = document.Text();
  if (text != before) {
    if (!WriteFileAtomic(fileName_, encoding.Encode(text)))
      throw EIniFileError(UnwritableText(fileName_, std::strerror(errno)));
    if (!existed) {
      ++g_filesCreated;
      Bind();
    }
  }
  TShared& shared = Shared();
  shared.document = std::move(document);
  shared.loaded = true;
}
