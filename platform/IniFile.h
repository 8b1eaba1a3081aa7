// Ini files in the Windows profile format: "[Section]" lines and "Key=Value" entries, sections
// and keys matched without regard to letter case, the first of equal names winning.
//
// A TIniFile reads its file once, on first use, and answers reads from memory; all TIniFile
// objects of one process on the same file (by its real location, however it is named and
// whether or not it exists yet) share what was read, so a write through one is seen by the
// others at once (another program's writes are seen after the next write). Every write
// locks the file's folder, reads the file again, changes the one entry and replaces the file
// atomically, so a second running program loses nothing and a crash never tears the file.
// Comments, unknown lines and the order of entries stay as they stand.
//
// Files written on Windows read as Windows reads them: blanks around keys and values dropped,
// one matching pair of single or double quotes removed, a header without "]" naming the
// section up to the line end, a UTF-16 file with its byte-order mark read (and written back)
// as UTF-16. A value that holds a control character or bytes that are not UTF-8 is written in
// the program's own escaped form, \:"...", with such bytes as "\xHH", so that no value can
// break the file; Windows never writes that form, so none of its values is decoded as one.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/TextEncoding.h"

// A write that failed; what() is the text shown to the user.
class EIniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of a write that failed, as shown to the user: "Unable to write to <file>: <why>".
std::string UnwritableText(const std::string& fileName, const std::string& why);

using TIniEntries = std::vector<std::pair<std::string, std::string>>;

// The parsed text of one ini file.
class TIniDocument {
 public:
  void Parse(std::string_view text);
  // The text again: every line as it was read, but changed entries, each line ended with the
  // file's own line end (the first one it used: CR LF, LF or CR alone; "\n" for a new file).
  std::string Text() const;
  // The value of the key in the section, or null.
  const std::string* Find(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Every entry of the first section of that name, in file order.
  TIniEntries SectionValues(std::string_view section) const;

  // A value as written after "=", and back.
  static std::string EncodeValue(std::string_view value);
  static std::string DecodeValue(std::string_view written);

 private:
  enum class TKind { Other, Section, Entry };
  struct TLine {
    std::string text;
    TKind kind = TKind::Other;
    std::string name;   // section name or key
    std::string value;  // entries: the decoded value
  };
  void Index();
  int FindSection(std::string_view section) const;

  std::vector<TLine> lines_;
  std::string lineEnd_ = "\n";
  // "SECTION\nKEY" in upper case -> the line of the first such entry of the first such section.
  std::unordered_map<std::string, size_t> entries_;
};

class TIniFile {
 public:
  explicit TIniFile(std::string fileName);
  const std::string& FileName() const { return fileName_; }
  // How many files the writes of this process have created so far; a name that led to no
  // file is worth looking up again when this has changed.
  static unsigned FilesCreated();

  std::string ReadString(std::string_view section, std::string_view key, const std::string& def);
  // An integer in decimal, or hexadecimal after "$" or "0x"; def for anything else.
  long ReadInteger(std::string_view section, std::string_view key, long def);
  TIniEntries ReadSectionValues(std::string_view section);
  // Throws EIniFileError when the file cannot be written; the file then stays as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // A write is on disk when WriteString returns, so closing a file has nothing to flush.

 private:
  struct TShared {
    bool loaded = false;
    TIniDocument document;
  };
  struct TEncoding;
  void Bind();
  // The document shared with the other names of the file, chosen again first when the name
  // may now lead elsewhere: reads and writes alike must reach the file's own.
  TShared& Shared();
  TIniDocument& Document();

  std::string fileName_;
  std::shared_ptr<TShared> shared_;
  // The file did not exist when shared_ was chosen; it is chosen again once a file has been
  // created, since the name may then lead elsewhere.
  bool absent_ = false;
  unsigned createdSeen_ = 0;
};
