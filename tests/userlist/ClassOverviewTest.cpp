// The overview of claims for a small class with known claims in real lists: its cells, totals
// and counts, and its CSV read back by a standard CSV reader.
#include <gtest/gtest.h>

#include "platform/TextEncoding.h"
#include "settings/Numbers.h"
#include "tests/support/TempDir.h"
#include "userlist/ClassOverview.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

class ClassOverviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("class/s1/files.txt",
              "= Demo 1\r\na.txt = [T1:2] -\r\nb.txt = [T2:1.5] -\r\nc.txt = [T1-3:0.5] a range\r\n");
    dir.Write("class/s2/files.txt",
              "= Demo 1\r\na.txt = [T3:1] -\r\nb.txt = [T1:1] -\r\nx.txt = [Ta5:4] -\r\n");
    // s3 has no list at all.
    dir.Write("class/s4/files.txt", "= Demo 1\r\nt.txt = [T2-:1] an open range\r\nnotes.txt = - no task\r\n");
    // No text: a NUL byte in a name.
    dir.Write("class/s5/files.txt", "= Demo 1\r\na.txt" + std::string(1, '\0') + " = [T1:2] -\r\n");
    // UTF-16, with two tasks written without their letter.
    dir.Write("class/s6/files.txt",
              Utf16("= Demo 1\r\na.txt = [T2:1] -\r\nb.txt = [3:2] -\r\nc.txt = [4:1] -\r\n", false));
    index = dir.Write("class/index.html",
                      "1 <a href=\"s1/\">Test Anna</a> = 0<br>\r\n"
                      "2 <a href=\"s2/\">O'Brien \"Bo\", Jr</a> = 0<br>\r\n"
                      "3 <a href=\"s3/\">Test Cecil</a> = 0<br>\r\n"
                      "4 <a href=\"s4/\">Test Öda</a> = 0<br>\r\n"
                      "5 <a href=\"s5/\">Test Eero</a> = 0<br>\r\n"
                      "6 <a href=\"s6/\">Test Fanni</a> = 0<br>\r\n");
  }

  TClassOverview Build() { return BuildOverview(ReadUserIndex(index, kAllGroups).users, index, "files.txt"); }

  TempDir dir;
  std::string index;
};

// The table the overview stands for, as the CSV writes it.
const Table kExpected = {
    {"Number", "Name", "Folder", "1", "2", "3", "a5", "Total", "Note"},
    {"1", "Test Anna", "s1", "2.5", "2", "0.5", "", "4", ""},
    {"2", "O'Brien \"Bo\", Jr", "s2", "1", "", "1", "4", "6", ""},
    {"3", "Test Cecil", "s3", "", "", "", "", "", "list cannot be read: No such file or directory"},
    {"4", "Test Öda", "s4", "", "1", "1", "", "1", ""},
    {"5", "Test Eero", "s5", "", "", "", "", "", "list cannot be read: not a text file"},
    {"6", "Test Fanni", "s6", "", "1", "", "", "1",
     "lines 3, 4: \"[3:2]\", \"[4:1]\" are read as comments; a task is written [T3:2]"},
    {"", "Claimed by", "", "2", "3", "3", "1", "", ""},
};

TEST_F(ClassOverviewTest, CellsTotalsAndCounts) {
  const TClassOverview overview = Build();
  EXPECT_EQ(overview.tasks, (std::vector<std::string>{"1", "2", "3", "a5"}));
  EXPECT_EQ(overview.claimers, (std::vector<int>{2, 3, 3, 1}));
  ASSERT_EQ(overview.rows.size(), 6u);
  for (size_t r = 0; r < overview.rows.size(); ++r) {
    const TOverviewRow& row = overview.rows[r];
    const std::vector<std::string>& want = kExpected[r + 1];
    SCOPED_TRACE(want[1]);
    EXPECT_EQ(row.read, !want[8].starts_with("list cannot be read"));
    ASSERT_EQ(row.cells.size(), 4u);
    for (size_t t = 0; t < 4; ++t) EXPECT_EQ(CellText(row.cells[t]), want[3 + t]) << overview.tasks[t];
    // The list's own sum: the range line counts once.
    if (row.read) {
      EXPECT_EQ(FormatNumber(-1, row.total), want[7]);
    }
    EXPECT_EQ(RowNote(row), want[8]);
  }
}

// A strict reader of RFC 4180: fields quoted or bare, CR LF after every record, no stray quotes.
bool ReadCsv(const std::string& text, Table& table, std::string& error) {
  table.clear();
  size_t i = 0;
  while (i < text.size()) {
    std::vector<std::string> record;
    while (true) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        for (++i;; ++i) {
          if (i >= text.size()) return error = "unterminated quote", false;
          if (text[i] != '"') {
            field += text[i];
          } else if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        }
      } else {
        for (; i < text.size() && text[i] != ',' && text[i] != '\r'; ++i) {
          if (text[i] == '"' || text[i] == '\n')
            return error = "stray quote or LF at " + std::to_string(i), false;
          field += text[i];
        }
      }
      record.push_back(field);
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      if (text.compare(i, 2, "\r\n") != 0)
        return error = "record not ended by CR LF at " + std::to_string(i), false;
      i += 2;
      break;
    }
    table.push_back(record);
  }
  return true;
}

// Python's csv module, when there is a Python: each field ended by US, each record by RS.
bool ReadCsvWithPython(const std::string& path, Table& table, std::string& output) {
  const char* script =
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:\n"
      "    for row in csv.reader(f, strict=True):\n"
      "        sys.stdout.write(''.join(field + '\\x1f' for field in row) + '\\x1e')\n";
  if (RunProcess({"python3", "-c", script, path}, &output) != 0) return false;
  table.clear();
  std::vector<std::string> record;
  std::string field;
  for (const char c : output) {
    if (c == '\x1f') {
      record.push_back(field);
      field.clear();
    } else if (c == '\x1e') {
      table.push_back(record);
      record.clear();
    } else {
      field += c;
    }
  }
  return true;
}

TEST_F(ClassOverviewTest, CsvReadsBackAsTheSameTable) {
  for (const char* separator : {".", ","}) {
    SCOPED_TRACE(std::string("the user's decimal separator is ") + separator);
    SetNumberSeparators(separator, std::string(separator) == "," ? "." : ",");
    const std::string csv = OverviewCsv(Build());
    SetNumberSeparators(".", ",");
    EXPECT_TRUE(IsValidUtf8(csv));
    Table table;
    std::string error;
    ASSERT_TRUE(ReadCsv(csv, table, error)) << error << "\n" << csv;
    EXPECT_EQ(table, kExpected);

    const std::string path = dir.Write("overview.csv", csv);
    std::string output;
    if (ReadCsvWithPython(path, table, output))
      EXPECT_EQ(table, kExpected);
    else
      std::cout << "python3 not run (" << output << "): the strict reader alone checked the CSV\n";
  }
}

// Names, folders and tasks come from the students. A spreadsheet runs a cell that begins with
// "=", "+", "-" or "@" as a formula (=cmd|' /C calc'!A0 starts a program), so such a text
// cell is written with a "'" in front, which the spreadsheet shows as plain text; numbers the
// overview writes itself stay as they are.
TEST_F(ClassOverviewTest, TextThatASpreadsheetWouldRunIsWrittenAsText) {
  TempDir own;
  own.Write("c/=1+1/files.txt", "x.txt = [T=cmd|calc:1] -\r\ny.txt = [T@sum:2] -\r\n");
  own.Write("c/+plain/files.txt", "x.txt = [T1:-1.5] -\r\n");
  const std::string page = own.Write("c/index.html",
                                     "-5 <a href=\"=1+1/\">=HYPERLINK(\"http://x\") Eve</a> = 0<br>\r\n"
                                     "2 <a href=\"+plain/\">-Minus @at</a> = 0<br>\r\n");
  const std::string csv =
      OverviewCsv(BuildOverview(ReadUserIndex(page, kAllGroups).users, page, "files.txt"));
  Table table;
  std::string error;
  ASSERT_TRUE(ReadCsv(csv, table, error)) << error << "\n" << csv;
  EXPECT_EQ(table, (Table{
                       {"Number", "Name", "Folder", "1", "'=cmd|calc", "'@sum", "Total", "Note"},
                       {"-5", "'=HYPERLINK(\"http://x\") Eve", "'=1+1", "", "1", "2", "3", ""},
                       {"2", "'-Minus @at", "'+plain", "-1.5", "", "", "-1.5", ""},
                       {"", "Claimed by", "", "1", "1", "1", "", ""},
                   }));
}

}  // namespace
