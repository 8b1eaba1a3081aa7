// Ini files on real files: the profile format and what a write keeps, values that must come
// back exactly, hostile files and names, two programs writing at once, writers killed in the
// middle, the folder lock, and write failures made real with strace and an unprivileged user.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/TextEncoding.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/IniToolValues.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// A value as Windows reads it from what follows "=": blanks around it dropped, then one pair
// of matching single or double quotes.
std::string AsWindowsReads(std::string written) {
  while (!written.empty() && (written.front() == ' ' || written.front() == '\t')) written.erase(0, 1);
  while (!written.empty() && (written.back() == ' ' || written.back() == '\t')) written.pop_back();
  if (written.size() >= 2 && written.front() == written.back() &&
      (written.front() == '"' || written.front() == '\''))
    return written.substr(1, written.size() - 2);
  return written;
}

std::string Unwritable(const std::string& path, const std::string& why) {
  return "Unable to write to " + path + ": " + why;
}

// The error text of a write that must fail, or "" when it did not.
std::string WriteError(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& value) {
  try {
    TIniFile(path).WriteString(section, key, value);
  } catch (const EIniFileError& error) {
    return error.what();
  }
  return "";
}

// ---- the format ----

TEST(IniFileTest, SectionsAndKeysMatchWithoutRegardToCaseAndTheFirstWins) {
  TempDir tmp;
  const std::string path = tmp.Write("case.ini",
                                     "; comment=not an entry\n"
                                     "[Main]\n"
                                     "Key=first\n"
                                     "key=second\n"
                                     "  Spaced Key  =  spaced value  \n"
                                     "[OTHER]\n"
                                     "name=x\n"
                                     "[main]\n"
                                     "Key=from the second [main]\n"
                                     "late=only in the second [main]\n"
                                     "[Broken\n"
                                     "inside=under a header without ']'\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // null: missing
  };
  const Case cases[] = {
      {"Main", "Key", "first"},
      {"MAIN", "KEY", "first"},
      {"main", "key", "first"},
      {"Main", "Spaced Key", "spaced value"},
      {"Other", "Name", "x"},
      {"main", "late", nullptr},
      {"Broken", "inside", "under a header without ']'"},
      {"Main", "inside", nullptr},
      {"Main", "; comment", nullptr},
      {"Mai", "Key", nullptr},
  };
  TIniFile ini(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<missing>"), c.expected ? c.expected : "<missing>");
  }
  const TIniEntries expected = {{"Key", "first"}, {"key", "second"}, {"Spaced Key", "spaced value"}};
  EXPECT_EQ(ini.ReadSectionValues("mAIN"), expected);
}

TEST(IniFileTest, AWriteChangesOneEntryAndKeepsEveryOtherByte) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
  };
  const Case cases[] = {
      {"a new key goes into its section, before the blank line", "; settings\n\n[A]\nx=1\n\n[B]\ny=2\n", "a",
       "z", "3", "; settings\n\n[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
      {"a new key goes after the section's last entry, so the comment that heads the next section stays "
       "with it",
       "[A]\nx=1\n\n; the colours\n[B]\ny=2\n", "A", "z", "3", "[A]\nx=1\nz=3\n\n; the colours\n[B]\ny=2\n"},
      {"a changed value keeps the file's spelling of the key and the comments",
       "[A]\n; note\nColor=red\n# other\n", "a", "COLOR", "blue", "[A]\n; note\nColor=blue\n# other\n"},
      {"unknown lines and odd spacing stay as they are",
       "garbage line\n[A]\n=no key\nnot an entry\n  x = 1  \ny=1\n", "A", "y", "2",
       "garbage line\n[A]\n=no key\nnot an entry\n  x = 1  \ny=2\n"},
      {"a new section goes to the end after a blank line", "[A]\nx=1\n", "B", "y", "2",
       "[A]\nx=1\n\n[B]\ny=2\n"},
      {"a new section in an empty file", "", "B", "y", "2", "[B]\ny=2\n"},
      {"a file without a final line end gets one", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"the first of two equal sections takes the entry", "[A]\nx=1\n[B]\n[a]\ny=1\n", "A", "z", "1",
       "[A]\nx=1\nz=1\n[B]\n[a]\ny=1\n"},
      {"a header with blanks names the trimmed section", "[ A ]\nx=1\n", "A", "x", "2", "[ A ]\nx=2\n"},
      {"CR LF stays CR LF, in a section and a new one", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "C", "z", "3",
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n"},
      {"CR alone stays CR alone", "[A]\rx=1\r\r[B]\ry=2\r", "A", "z", "3", "[A]\rx=1\rz=3\r\r[B]\ry=2\r"},
      {"the first line end decides, CR alone included", "; x\r[A]\nx=1\r\n", "A", "x", "2",
       "; x\r[A]\rx=2\r"},
      {"Windows-1252 stays Windows-1252", "[A]\r\nName=M\xFCller\r\n", "A", "City", "K\xC3\xB6ln",
       "[A]\r\nName=M\xFCller\r\nCity=K\xF6ln\r\n"},
      {"Windows-1252 that cannot hold the value becomes UTF-8", "[A]\nName=M\xFCller\n", "A", "Greek",
       "\xCE\xA9", "[A]\nName=M\xC3\xBCller\nGreek=\xCE\xA9\n"},
      {"a UTF-8 byte-order mark before Windows-1252 text (a Windows program's line added to a UTF-8 "
       "file) still opens the first section, and stays",
       "\xEF\xBB\xBF[A]\r\nName=M\xFCller\r\n", "A", "City", "K\xC3\xB6ln",
       "\xEF\xBB\xBF[A]\r\nName=M\xFCller\r\nCity=K\xF6ln\r\n"},
      {"and becomes a UTF-8 file with its mark when the code page cannot hold the value",
       "\xEF\xBB\xBF[A]\nName=M\xFCller\n", "A", "Greek", "\xCE\xA9",
       "\xEF\xBB\xBF[A]\nName=M\xC3\xBCller\nGreek=\xCE\xA9\n"},
      {"a UTF-8 byte-order mark stays", "\xEF\xBB\xBF[A]\nx=1\n", "A", "y", "\xC3\xA4",
       "\xEF\xBB\xBF[A]\nx=1\ny=\xC3\xA4\n"},
      {"the same value again leaves the file alone", "[A]\n  x = 1  \n", "A", "x", "1", "[A]\n  x = 1  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string path = tmp.Write("test.ini", c.before);
    const ino_t before = InodeOf(path);
    TIniFile ini(path);
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ReadBytes(path), c.after) << HexBytes(ReadBytes(path));
    EXPECT_EQ(TIniFile(path).ReadString(c.section, c.key, "<missing>"), c.value);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<missing>"), c.value);
    if (c.before == c.after) {
      EXPECT_EQ(InodeOf(path), before) << "rewritten although nothing changed";
    }
    EXPECT_EQ(Listing(tmp.Path()), std::set<std::string>{"test.ini"});
  }
}

// Blanks around a name are not part of it in the file, so they cannot be part of it in a
// write or a read either; otherwise every write of such a name adds another section.
TEST(IniFileTest, BlanksAroundNamesNameTheSameEntry) {
  TempDir tmp;
  const std::string path = tmp / "blanks.ini";
  for (const char* value : {"1", "2"}) {
    TIniFile ini(path);
    ini.WriteString(" Sec ", " key ", value);
    EXPECT_EQ(ini.ReadString(" Sec ", " key ", "<missing>"), value);
    EXPECT_EQ(TIniFile(path).ReadString(" Sec ", " key ", "<missing>"), value);
    EXPECT_EQ(TIniFile(path).ReadString("sec", "KEY", "<missing>"), value);
  }
  EXPECT_EQ(ReadBytes(path), "[Sec]\nkey=2\n");
}

TEST(IniFileTest, AWriteKeepsWhatAnotherWriterWroteSinceTheFileWasRead) {
  TempDir tmp;
  const std::string path = tmp.Write("shared.ini", "[S]\nmine=0\n");
  TIniFile mine(path);
  TIniFile theirs(path);
  EXPECT_EQ(mine.ReadString("S", "mine", ""), "0");  // read before the other write
  theirs.WriteString("S", "theirs", "1");
  mine.WriteString("S", "mine", "2");
  EXPECT_EQ(ReadBytes(path), "[S]\nmine=2\ntheirs=1\n");
  EXPECT_EQ(mine.ReadString("S", "theirs", ""), "1");
}

TEST(IniFileTest, EveryValueComesBackExactlyAndStaysOnOneLine) {
  std::string controls;
  for (int c = 1; c < 32; ++c) controls += static_cast<char>(c);
  controls += '\x7F';
  struct Case {
    const char* name;
    std::string value;
    bool windowsToo = true;  // false: a lookalike of the program's escapes, which Windows reads as written
  };
  const Case cases[] = {
      {"empty", ""},
      {"every control character", controls},
      {"NUL inside", std::string("a\0b", 3)},
      {"NUL alone", std::string(1, '\0')},
      {"CR LF inside", "line 1\r\nline 2"},
      {"line end at the end", "end\n"},
      {"invalid UTF-8", "\xFF\xFE"},
      {"a lead byte alone", "x\xC3"},
      {"an overlong sequence", "\xC0\xAF"},
      {"a cut sequence", "\xE2\x82"},
      {"a surrogate", "\xED\xA0\x80"},
      {"valid UTF-8", "P\xC3\xA4\xC3\xA4te \xE2\x82\xAC \xC2\xA7"},
      {"leading blanks", "  lead"},
      {"trailing blanks", "trail  "},
      {"a leading tab", "\tx"},
      {"blanks only", "   "},
      {"a no-break space in front", "\xC2\xA0x"},
      {"surrounding quotes", "\"quoted\""},
      {"two quotes", "\"\""},
      {"one quote", "\""},
      {"a quote in front only", "\"left"},
      {"an escape lookalike", "\\x41"},
      {"an escape lookalike in quotes", "\"\\x41\""},
      {"an escape lookalike with a control character", "\\x41\x01"},
      {"a short lookalike", "\\x4"},
      {"a path with \\x", "C:\\x41\\y\\"},
      {"an equals sign", "a=b"},
      {"a section lookalike", "[not a section]"},
      {"a comment lookalike", "; not a comment"},
      {"single quotes around", "'quoted'"},
      {"single quotes around blanks", "'  v  '"},
      {"two single quotes", "''"},
      {"mixed quotes", "'x\""},
      {"a Windows path with \\x and a blank", "C:\\Tools\\x64\\bin "},
      {"an escape mark lookalike", "\\:x"},
      {"an escape mark lookalike with a blank", "\\:x "},
      {"an escape mark lookalike in quotes", "\"\\:x\""},
      {"the escape mark itself", "\\:\"x\"", false},
      {"an old escape lookalike with a blank", " \\x41"},
      {"an old control escape lookalike with a blank", " \\x01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string before = "[S]\nbefore=1\nafter=2\n";
    const std::string path = tmp.Write("values.ini", before);
    TIniFile ini(path);
    ini.WriteString("S", "v", c.value);
    const std::string text = ReadBytes(path);
    EXPECT_TRUE(text.starts_with(before) && text.find_first_of("\r\n", before.size()) == text.size() - 1)
        << "the value is not on one line of its own: " << HexBytes(text);
    EXPECT_EQ(HexBytes(ini.ReadString("S", "v", "<missing>")), HexBytes(c.value));
    EXPECT_EQ(HexBytes(TIniFile(path).ReadString("S", "v", "<missing>")), HexBytes(c.value));
    // What Windows can hold, Windows reads back too.
    if (c.windowsToo && IsValidUtf8(c.value) && std::none_of(c.value.begin(), c.value.end(), [](char ch) {
          return (ch >= 0 && ch < ' ') || ch == 0x7F;
        })) {
      EXPECT_EQ(HexBytes(AsWindowsReads(text.substr(before.size() + 2, text.size() - before.size() - 3))),
                HexBytes(c.value));
    }
    // Another entry written later reads the value back from the file and writes it again.
    TIniFile(path).WriteString("S", "later", "3");
    EXPECT_EQ(HexBytes(TIniFile(path).ReadString("S", "v", "<missing>")), HexBytes(c.value));
  }
}

// Files written on Windows, by hand or through the profile functions, read as Windows reads
// them: blanks around the value dropped, one matching pair of quotes removed, backslashes
// kept, and a header without "]" naming the section up to the line end.
TEST(IniFileTest, FilesWrittenOnWindowsReadAsWindowsReadsThem) {
  struct Case {
    const char* name;
    std::string line;  // in section [S]
    std::string expected;
  };
  const Case cases[] = {
      {"a quoted path", "Path=\"C:\\Tools\\x64\\bin\"", "C:\\Tools\\x64\\bin"},
      {"a quoted path with blanks", "Path = \"  C:\\x64\\x41  \" ", "  C:\\x64\\x41  "},
      {"a quoted path with a lower-case escape lookalike", "Path=\" C:\\x1a\"", " C:\\x1a"},
      {"a plain path", "Path=C:\\Tools\\x64\\bin", "C:\\Tools\\x64\\bin"},
      {"single quotes", "K='  v  '", "  v  "},
      {"double quotes", "K=\"  v  \"", "  v  "},
      {"blanks outside the quotes", "K=   'v'   ", "v"},
      {"only one pair goes", "K=\"'v'\"", "'v'"},
      {"and the other way round", "K='\"v\"'", "\"v\""},
      {"quotes that do not match", "K='v\"", "'v\""},
      {"an empty pair", "K=''", ""},
      {"a quote alone", "K='", "'"},
      {"a quote inside", "K=it's", "it's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string path = tmp.Write("windows.ini", "[S]\r\n" + c.line + "\r\n");
    EXPECT_EQ(TIniFile(path).ReadString("S", "Path", TIniFile(path).ReadString("S", "K", "<missing>")),
              c.expected);
  }

  TempDir tmp;
  const std::string path =
      tmp.Write("headers.ini", "[Open\r\na=1\r\n[ Spaced  \r\nb=2\r\n[Closed]\r\nc=3\r\n[Open\r\nd=4\r\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Open", "a", "<missing>"), "1");
  EXPECT_EQ(ini.ReadString("Spaced", "b", "<missing>"), "2");
  EXPECT_EQ(ini.ReadString("Closed", "b", "<missing>"), "<missing>");
  EXPECT_EQ(ini.ReadString("Closed", "c", "<missing>"), "3");
  EXPECT_EQ(ini.ReadString("Open", "d", "<missing>"), "<missing>");  // the first [Open] counts
  ini.WriteString("Spaced", "e", "5");
  EXPECT_EQ(ReadBytes(path),
            "[Open\r\na=1\r\n[ Spaced  \r\nb=2\r\ne=5\r\n[Closed]\r\nc=3\r\n[Open\r\nd=4\r\n");
}

// What earlier versions of the program wrote in their escaped form still reads back, where it
// cannot be a value written on Windows.
TEST(IniFileTest, ValuesInTheEarlierEscapedFormStillReadBack) {
  struct Case {
    const char* name;
    std::string written;
    std::string expected;
  };
  const Case cases[] = {
      {"line breaks", "\"line 1\\x0D\\x0Aline 2\"", "line 1\r\nline 2"},
      {"NUL", "\"a\\x00b\"", std::string("a\0b", 3)},
      {"invalid UTF-8", "\"\\xFF\\xFE\"", "\xFF\xFE"},
      {"a lookalike with blanks", "\"  C:\\x5Cx41\"", "  C:\\x41"},
      {"a Windows path is not one", "\"C:\\Tools\\x64\\bin\"", "C:\\Tools\\x64\\bin"},
      {"nor one with a control escape among others", "\"C:\\x64\\x0D\"", "C:\\x64\\x0D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string path = tmp.Write("old.ini", "[S]\nv=" + c.written + "\n");
    EXPECT_EQ(HexBytes(TIniFile(path).ReadString("S", "v", "<missing>")), HexBytes(c.expected));
  }
}

// A file saved as UTF-16 with its byte-order mark reads as Windows reads it, and a write keeps
// it UTF-16 in the same byte order, every other line as it was.
TEST(IniFileTest, UnicodeFilesFromWindowsReadAndStayUnicode) {
  // "Odd" holds a lone surrogate, which Windows allows and a write must keep.
  const std::string before =
      "; \xE2\x82\xAC\r\n[S]\r\nName=M\xC3\xBCller\r\nFace=\xF0\x9F\x98\x80\r\nOdd=\xED\xA0\x80\r\n";
  const std::string after =
      "; "
      "\xE2\x82\xAC\r\n[S]\r\nName=M\xC3\xB6ller\r\nFace=\xF0\x9F\x98\x80\r\nOdd=\xED\xA0\x80\r\nCity="
      "K\xC3\xB6ln\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    TempDir tmp;
    const std::string path = tmp.Write("unicode.ini", Utf16(before, bigEndian));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "Name", "<missing>"), "M\xC3\xBCller");
    EXPECT_EQ(ini.ReadString("s", "face", "<missing>"), "\xF0\x9F\x98\x80");
    ini.WriteString("S", "Name", "M\xC3\xB6ller");
    ini.WriteString("S", "City", "K\xC3\xB6ln");
    EXPECT_EQ(HexBytes(ReadBytes(path)), HexBytes(Utf16(after, bigEndian)));
    EXPECT_EQ(TIniFile(path).ReadString("S", "City", "<missing>"), "K\xC3\xB6ln");
  }
}

// ---- bad input ----

TEST(IniFileTest, NamesThatTheFileCannotHoldAreRefused) {
  struct Case {
    const char* name;
    std::string section;
    std::string key;
  };
  const Case cases[] = {
      {"']' in the section", "a]b", "k"},
      {"'=' in the key", "S", "a=b"},
      {"a key like a section", "S", "[k"},
      {"a key like a comment", "S", " ;k"},
      {"a key like a # comment", "S", "#k"},
      {"an empty key", "S", ""},
      {"a blank key", "S", " \t"},
      {"an empty section", "", "k"},
      {"a line break in the key", "S", "a\nb"},
      {"a CR in the section", "S\r", "k"},
      {"NUL in the key", "S", std::string("a\0b", 3)},
      {"invalid UTF-8 in the key", "S", "k\xFF"},
      {"invalid UTF-8 in the section", "S\xC3", "k"},
  };
  TempDir tmp;
  const std::string before = "[S]\nk=1\n";
  const std::string path = tmp.Write("names.ini", before);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WriteError(path, c.section, c.key, "v"),
              Unwritable(path, "the section or key name cannot be stored"));
    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST(IniFileTest, GarbageInTheFileIsReadAroundAndKeptByAWrite) {
  std::string noise(64 * 1024, '\0');
  std::mt19937 random(7);
  for (char& c : noise) {
    c = static_cast<char>(random());
    if (c == '\r') c = ' ';  // the first line end decides the file's: keep it "\n"
  }
  const std::string good = "[Good]\nk=v\n";
  struct Case {
    const char* name;
    std::string garbage;
    const char* section;  // and key: a value that the garbage holds, or null
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {"garbage lines", "\x01\x02 junk\n===\n]]][[\n= value without key\n;\n#\n", nullptr, nullptr, ""},
      {"a header without ']'", "[Broken\nkept=1\n", "Broken", "kept", "1"},
      {"an empty header and a lone '='", "[]\n=\n", nullptr, nullptr, ""},
      {"a 1 MB value", "[Big]\nhuge=" + std::string(1 << 20, 'x') + "\n", "Big", "huge",
       std::string(1 << 20, 'x')},
      {"a 1 MB line without '='", std::string(1 << 20, 'g') + "\n", nullptr, nullptr, ""},
      {"a 100 kB key", "[Long]\n" + std::string(100000, 'k') + "=long key\n", "Long", nullptr, "long key"},
      {"NUL bytes", "[N\0l]\nk\0y=va\0ue\n\0\0\0\n"s, nullptr, nullptr, ""},
      {"invalid UTF-8", "[\xFF\xFE]\nk=\xC3\x28\n", nullptr, nullptr, ""},
      {"64 kB of noise", noise + "\n", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string before = c.garbage + good;
    const std::string path = tmp.Write("garbage.ini", before);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Good", "k", "<missing>"), "v");
    if (c.section) {
      const std::string key = c.key ? c.key : std::string(100000, 'k');
      EXPECT_TRUE(ini.ReadString(c.section, key, "<missing>") == c.expected);
    }
    ini.WriteString("Good", "added", "1");
    EXPECT_TRUE(ReadBytes(path) == before + "added=1\n") << "the garbage did not survive the write";
    EXPECT_EQ(TIniFile(path).ReadString("Good", "added", "<missing>"), "1");
  }
}

// The error names the cause that the system gives, and nothing is left behind.
TEST(IniFileTest, FilesThatCannotBeWrittenFailWithTheirReason) {
  TempDir tmp;
  tmp.Write("file.txt", "x");
  tmp.MakeFolder("folder.ini");
  ASSERT_EQ(mkfifo((tmp / "fifo.ini").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    int error;
  };
  const Case cases[] = {
      {"a name of 10,000 characters", tmp / std::string(10000, 'n'), ENAMETOOLONG},
      {"a folder of 10,000 characters", tmp / (std::string(10000, 'd') + "/x.ini"), ENAMETOOLONG},
      {"a missing folder", tmp / "missing/x.ini", ENOENT},
      {"a path through a regular file", tmp / "file.txt/x.ini", ENOTDIR},
      {"a folder in place of the file", tmp / "folder.ini", EISDIR},
      {"a FIFO in place of the file", tmp / "fifo.ini", EINVAL},
  };
  const auto before = Listing(tmp.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TIniFile(c.path).ReadString("S", "k", "<missing>"), "<missing>");
    // Compared in two parts, so that a failure does not print the long names in full.
    const std::string error = WriteError(c.path, "S", "k", "v");
    const std::string prefix = Unwritable(c.path, "");
    EXPECT_TRUE(error.starts_with(prefix)) << error.substr(0, 80);
    EXPECT_EQ(error.substr(std::min(error.size(), prefix.size())), std::strerror(c.error));
    EXPECT_EQ(Listing(tmp.Path()), before);
    EXPECT_TRUE(Listing(tmp / "folder.ini").empty());
  }
}

// ---- other programs ----

TEST(IniFileTest, AFileAndALinkToItHandledByLinkAndModeKept) {
  TempDir tmp;
  const std::string target = tmp.Write("real/settings.ini", "[S]\nold=1\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string link = tmp / "link.ini";
  fs::create_symlink("real/settings.ini", link);
  TIniFile(link).WriteString("S", "new", "2");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link).string(), "real/settings.ini");
  EXPECT_EQ(ReadBytes(target), "[S]\nold=1\nnew=2\n");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Listing(tmp.Path()), (std::set<std::string>{"link.ini", "real"}));
  EXPECT_EQ(Listing(tmp / "real"), std::set<std::string>{"settings.ini"});
}

// Two names of real/settings.ini, and the link that makes them so.
struct NamesOfOneFileCase {
  const char* name;
  std::string link;  // made before the file exists: from, to
  std::string target;
  std::string first, second;
};
const NamesOfOneFileCase kNamesOfOneFile[] = {
    {"a link whose target is not there yet", "link.ini", "real/settings.ini", "link.ini",
     "real/settings.ini"},
    {"a folder reached through a link", "linked", "real", "linked/settings.ini", "real/settings.ini"},
    {"a \"..\" after a linked folder", "linked", "real/sub", "linked/../settings.ini", "real/settings.ini"},
};

// However a file is named and whenever it is opened, before or after it exists, the names
// share one document: what one writes, the others read at once.
TEST(IniFileTest, NamesOfOneFileShareWhatIsRead) {
  for (const NamesOfOneFileCase& c : kNamesOfOneFile) {
    for (const bool firstWrites : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (firstWrites ? ", the first name writes" : ", the second writes"));
      TempDir tmp;
      tmp.MakeFolder("real/sub");
      fs::create_symlink(c.target, tmp / c.link);
      TIniFile first(tmp / c.first);
      TIniFile second(tmp / c.second);
      EXPECT_EQ(first.ReadString("S", "k", "<missing>"), "<missing>");
      EXPECT_EQ(second.ReadString("S", "k", "<missing>"), "<missing>");
      (firstWrites ? first : second).WriteString("S", "k", "1");
      EXPECT_EQ(first.ReadString("S", "k", "<missing>"), "1");
      EXPECT_EQ(second.ReadString("S", "k", "<missing>"), "1");
      (firstWrites ? second : first).WriteString("S", "k", "2");
      EXPECT_EQ(first.ReadString("S", "k", "<missing>"), "2");
      EXPECT_EQ(second.ReadString("S", "k", "<missing>"), "2");
      EXPECT_EQ(ReadBytes(tmp / "real/settings.ini"), "[S]\nk=2\n");
    }
  }
}

// A name opened before the file existed may write after another name has created the file,
// without reading first: every name then reads what it wrote.
TEST(IniFileTest, AWriteThroughANameOpenedBeforeTheFileExistedIsReadByEveryName) {
  for (const NamesOfOneFileCase& c : kNamesOfOneFile) {
    for (const bool firstCreates : {true, false}) {
      SCOPED_TRACE(std::string(c.name) +
                   (firstCreates ? ", the first name creates" : ", the second creates"));
      TempDir tmp;
      tmp.MakeFolder("real/sub");
      fs::create_symlink(c.target, tmp / c.link);
      TIniFile first(tmp / c.first);
      TIniFile second(tmp / c.second);
      (firstCreates ? first : second).WriteString("S", "k", "1");
      (firstCreates ? second : first).WriteString("S", "k", "2");
      EXPECT_EQ(first.ReadString("S", "k", "<missing>"), "2");
      EXPECT_EQ(second.ReadString("S", "k", "<missing>"), "2");
      EXPECT_EQ(ReadBytes(tmp / "real/settings.ini"), "[S]\nk=2\n");
    }
  }
}

// Both write at the same time, one through a link from another folder: the lock that keeps
// them apart must be the file's, wherever a writer finds the file.
TEST(IniFileTest, TwoProgramsWritingAtOnceLoseNothing) {
  TempDir tmp;
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  const std::string path = tmp.Write("data/shared.ini", "; two writers\n");
  fs::create_directories(tmp / "elsewhere");
  fs::create_symlink("../data/shared.ini", tmp / "elsewhere/link.ini");
  constexpr int kKeys = 500;
  TChildProcess first({IniTool(), "ini-keys", path, "S", "a", std::to_string(kKeys)});
  TChildProcess second({IniTool(), "ini-keys", tmp / "elsewhere/link.ini", "S", "b", std::to_string(kKeys)});
  std::string output;
  EXPECT_EQ(first.Wait(&output), 0) << output;
  EXPECT_EQ(second.Wait(&output), 0) << output;

  TIniFile ini(path);
  int lost = 0;
  for (const char* prefix : {"a", "b"})
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = prefix + std::to_string(i);
      if (ini.ReadString("S", key, "<missing>") != "v-" + key) ++lost;
    }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(ini.ReadSectionValues("S").size(), 2u * kKeys) << "entries written twice";
  EXPECT_TRUE(ReadBytes(path).starts_with("; two writers\n\n[S]\n"));
  EXPECT_EQ(Listing(tmp / "data"), std::set<std::string>{"shared.ini"});
}

// Killed anywhere, even between writing the new file and renaming it, a writer leaves the old
// or the new state. A killed writer cannot remove its temporary file: such a
// ".name.plovane-XXXXXX" stays behind until the next write clears it; it is never mistaken for
// the file.
TEST(IniFileTest, AKilledWriterLeavesTheFileAsBeforeOrAfterItsLastWrite) {
  TempDir tmp;
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  const std::string head = "; kept\r\n[Other]\r\nx=1\r\n\r\n[Loop]\r\nvalue=";
  const auto state = [&head](long n) { return head + (n ? LoopValue(n) : "") + "\r\n"; };
  const std::string path = tmp.Write("files.ini", state(0));
  const std::regex temporary(R"(\.files\.ini\.plovane-[A-Za-z0-9]{6})");

  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, 10000);  // microseconds
  long last = 0;
  int progressed = 0;
  size_t stale = 0;
  for (int round = 0; round < 250; ++round) {
    {
      TChildProcess writer({IniTool(), "ini-loop", path, "Loop", "value"});
      std::string line;
      ASSERT_TRUE(writer.ReadLine(line) && line == "started") << line;
      usleep(static_cast<useconds_t>(delay(random)));
      writer.Kill(SIGKILL);
      std::string output;
      ASSERT_EQ(writer.Wait(&output), -1) << "the writer ended by itself: " << output;
    }
    const std::string text = ReadBytes(path);
    ASSERT_TRUE(text.starts_with(head)) << "round " << round << ": torn file of " << text.size() << " bytes";
    const size_t end = text.find('\r', head.size());
    const long n = LoopValueNumber(text.substr(head.size(), end - head.size()));
    ASSERT_TRUE(text == state(n)) << "round " << round << ": torn file of " << text.size() << " bytes";
    ASSERT_GE(n, last) << "round " << round << ": an older state came back";
    if (n > last) ++progressed;
    last = n;
    stale = 0;
    for (const std::string& name : Listing(tmp.Path()))
      if (name != "files.ini") {
        ASSERT_TRUE(std::regex_match(name, temporary)) << "round " << round << ": unexpected file " << name;
        ++stale;
      }
  }
  EXPECT_GT(progressed, 0) << "no writer got as far as a write before it was killed";
  // Each write clears what the killed one before it left, so at most the last one's remains,
  // and the next write clears that too.
  EXPECT_LE(stale, 1u);
  EXPECT_EQ(WriteError(path, "Loop", "value", "done"), "");
  EXPECT_EQ(Listing(tmp.Path()), std::set<std::string>{"files.ini"});
  RecordProperty("rounds_with_progress", progressed);
}

// Only the program's own temporary files are cleared; a user's files that look alike stay.
TEST(IniFileTest, TheCleanUpLeavesTheUsersLookalikeFiles) {
  TempDir tmp;
  const std::string path = tmp.Write("x.ini", "[S]\nk=1\n");
  const std::set<std::string> users = {".x.ini.backup", ".x.ini.plovane-abc", ".x.ini.plovane-abcdefg",
                                       "x.ini.plovane-abcdef"};
  for (const std::string& name : users) tmp.Write(name, "mine");
  tmp.Write(".x.ini.plovane-Ab12Cd", "left by a killed writer");
  TIniFile ini(path);
  ini.WriteString("S", "k", "2");
  std::set<std::string> expected = users;
  expected.insert("x.ini");
  EXPECT_EQ(Listing(tmp.Path()), expected);
}

TEST(IniFileTest, ALockLeftByAKilledProgramIsRecovered) {
  TempDir tmp;
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  const std::string path = tmp.Write("locked.ini", "[S]\nk=old\n");
  {
    TChildProcess holder({IniTool(), "hold-lock", tmp.Path(), "60000"});
    std::string line;
    ASSERT_TRUE(holder.ReadLine(line));
    ASSERT_EQ(line, "locked");
    holder.Kill(SIGKILL);
    EXPECT_EQ(holder.Wait(), -1);
  }
  EXPECT_EQ(WriteError(path, "S", "k", "new"), "");
  EXPECT_EQ(ReadBytes(path), "[S]\nk=new\n");
}

// A short hold only delays the write; a long one fails it after the wait, with the old file
// kept. The file is reached through a link from another folder: the lock is the file's own.
TEST(IniFileTest, AHeldLockDelaysAWriteAndThenFailsIt) {
  TempDir tmp;
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  const std::string folder = tmp.MakeFolder("data");
  const std::string path = tmp.Write("data/locked.ini", "[S]\nk=old\n");
  const std::string link = tmp / "link.ini";
  fs::create_symlink("data/locked.ini", link);
  {
    TChildProcess holder({IniTool(), "hold-lock", folder, "300"});
    std::string line;
    ASSERT_TRUE(holder.ReadLine(line));
    ASSERT_EQ(line, "locked");
    EXPECT_EQ(WriteError(link, "S", "k", "after a short wait"), "");
    EXPECT_EQ(holder.Wait(), 0);
  }
  EXPECT_EQ(ReadBytes(path), "[S]\nk=after a short wait\n");

  TChildProcess holder({IniTool(), "hold-lock", folder, "60000"});
  std::string line;
  ASSERT_TRUE(holder.ReadLine(line));
  ASSERT_EQ(line, "locked");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WriteError(link, "S", "k", "never"), Unwritable(link, "the file is locked by another program"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900)) << "it did not wait";
  EXPECT_EQ(ReadBytes(path), "[S]\nk=after a short wait\n");
  EXPECT_EQ(Listing(folder), std::set<std::string>{"locked.ini"});
}

// ---- real failures in a process of its own ----

TEST(IniFileTest, FailingSystemCallsFailTheWriteWithTheSystemsMessage) {
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;
  struct Case {
    const char* name;
    std::string inject;
    int error;
  };
  const Case cases[] = {
      {"disk full while writing", "inject=write:error=ENOSPC:when=", ENOSPC},  // at the file's first write
      {"flushing the file fails", "inject=fsync:error=EIO:when=1", EIO},
      {"the rename fails", "inject=rename,renameat,renameat2:error=EIO", EIO},
  };
  const std::string before = "; kept\r\n[S]\r\nold=1\r\n";
  for (const Case& c : cases) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", over an old file" : ", new file"));
      TempDir tmp;
      const std::string path = tmp / "files.ini";
      if (existing) {
        tmp.Write("files.ini", before);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
      }
      std::string inject = c.inject;
      if (inject.ends_with("when=")) {
        const TempDir dryRun;
        if (existing) dryRun.Write("files.ini", before);
        const int n = NumberOfFirstWriteTo("/.files.ini.",
                                           {IniTool(), "ini-write", dryRun / "files.ini", "S", "new", "2"});
        ASSERT_GT(n, 0) << "the dry run wrote no temporary file";
        inject += std::to_string(n);
      }
      std::string output;
      EXPECT_EQ(RunWithFault(inject, {IniTool(), "ini-write", path, "S", "new", "2"}, &output), 1) << output;
      EXPECT_EQ(output, Unwritable(path, std::strerror(c.error)) + "\n");
      if (existing) {
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(ModeOf(path), 0640u);
      }
      EXPECT_EQ(Listing(tmp.Path()), existing ? std::set<std::string>{"files.ini"} : std::set<std::string>{})
          << "a temporary or lock file stayed behind";
    }
  }
}

// A file system that cannot lock a folder (NFS, where an exclusive lock needs a file open for
// writing, refuses it on a folder with EBADF; others answer EINVAL or ENOSYS) holds no lock of
// another program either: the write goes ahead, and is still made by an atomic rename.
TEST(IniFileTest, AFileSystemWithoutFolderLocksStillTakesWrites) {
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;
  for (const char* error : {"EBADF", "EINVAL", "ENOSYS", "ENOLCK"}) {
    SCOPED_TRACE(error);
    TempDir tmp;
    const std::string path = tmp.Write("files.ini", "; kept\n[S]\nold=1\n");
    std::string output;
    EXPECT_EQ(RunWithFault("inject=flock:error="s + error, {IniTool(), "ini-write", path, "S", "new", "2"},
                           &output),
              0)
        << output;
    EXPECT_EQ(ReadBytes(path), "; kept\n[S]\nold=1\nnew=2\n");
    EXPECT_EQ(Listing(tmp.Path()), std::set<std::string>{"files.ini"});
  }
  // NFS also refuses an exclusive lock on a file open for reading only, which is how a
  // killed writer's leftover is first opened: the leftover still goes (the second flock is
  // the leftover's, the first the folder's).
  TempDir tmp;
  const std::string path = tmp.Write("files.ini", "[S]\nold=1\n");
  tmp.Write(".files.ini.plovane-Ab12Cd", "left by a killed writer");
  std::string output;
  EXPECT_EQ(RunWithFault("inject=flock:error=EBADF:when=2", {IniTool(), "ini-write", path, "S", "new", "2"},
                         &output),
            0)
      << output;
  EXPECT_EQ(Listing(tmp.Path()), std::set<std::string>{"files.ini"});
}

TEST(IniFileTest, AnUnprivilegedUserGetsTheErrorForWhatItMayNotWrite) {
  ASSERT_EQ(access(IniTool().c_str(), X_OK), 0) << "missing " << IniTool();
  if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  // The other user must pass through the temporary folder and run its own copy of the tool.
  const std::string tool = IniToolForNobody(tmp.Path());
  const std::string folder = tmp.MakeFolder("root");  // root's, 0755
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const std::string before = "[S]\nk=old\n";
  const std::string existing = tmp.Write("root/existing.ini", before);
  ASSERT_EQ(chmod(existing.c_str(), 0644), 0);

  for (const std::string& path : {existing, tmp / "root/new.ini"}) {
    SCOPED_TRACE(path);
    auto argv = AsNobody();
    argv.insert(argv.end(), {tool, "ini-write", path, "S", "k", "new"});
    std::string output;
    EXPECT_EQ(RunProcess(argv, &output), 1) << output;
    EXPECT_EQ(output, Unwritable(path, std::strerror(EACCES)) + "\n");
    EXPECT_EQ(ReadBytes(existing), before);
    EXPECT_EQ(Listing(folder), std::set<std::string>{"existing.ini"});
  }
}

}  // namespace
