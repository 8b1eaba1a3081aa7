// Path texts: slash normalisation, name comparison, folder and name parts, relative paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Each backslash becomes a slash and a run of either kind shrinks to one slash, even when the two
// are mixed: the text /\/\a\/ ends as /a/. A slash at the end is kept, and a double slash at the
// start is shortened like the others.
TEST(PathsTest, NormalizeSlashes) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"files.txt", "files.txt"},
      {"a\\\\b//c", "a/b/c"},
      {"//x", "/x"},
      {"\\", "/"},
      {"/\\/\\a\\/", "/a/"},
      {"/w/demo/", "/w/demo/"},
      {"C:\\w\\demo\\\\files.txt", "C:/w/demo/files.txt"},
      {"t1 x\\a b.txt", "t1 x/a b.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeSlashes(c.path), c.expected) << "path: " << c.path;
}

// The comparison is byte for byte: no case folding, whether ASCII or the UTF-8 pair C3 A4 against
// C3 84, no trimming of a space at the end, and no treating of a backslash as a slash.
TEST(PathsTest, SameFileNameComparesExactly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"files.txt", "files.txt", true},  {"", "", true},
      {"Files.TXT", "files.txt", false}, {"P\xC3\xA4\xC3\xA4te", "P\xC3\x84\xC3\x84te", false},
      {"a.txt", "a.txt ", false},        {"sub/a.txt", "sub\\a.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFileName(c.a, c.b), c.same) << c.a << " | " << c.b;
    // Swapped arguments must give the same answer, so a name that is only the beginning of the
    // other is told apart in either order.
    EXPECT_EQ(SameFileName(c.b, c.a), c.same) << c.b << " | " << c.a;
  }
}

// The split falls just after the last slash, so the folder keeps its slash and a path without one
// has an empty folder.
TEST(PathsTest, FolderAndNameParts) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"/w/demo/files.txt", "/w/demo/", "files.txt"},
      {"files.txt", "", "files.txt"},
      {"/w/demo/", "/w/demo/", ""},
      {"/x", "/", "x"},
      {"/", "/", ""},
      {"", "", ""},
      {"sub/a.txt", "sub/", "a.txt"},
      // A backslash is an ordinary character in a Linux file name.
      {"sub\\a.txt", "", "sub\\a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderPart(c.path), c.folder);
    EXPECT_EQ(FileNamePart(c.path), c.name);
    // Nothing is lost or added by the split: "/w/demo/" and "files.txt" join to the path again
    // without a separator.
    EXPECT_EQ(FolderPart(c.path) + FileNamePart(c.path), c.path);
  }
}

// A dot in a folder, as in v1.2, does not count, nor does the one that starts a hidden file's
// name. Only the last extension goes, so a.tar.gz becomes a.tar.
TEST(PathsTest, WithoutExtensionTakesOnlyTheNamesLastDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/plovane.exe", "/usr/bin/plovane"},
      {"/usr/bin/plovane", "/usr/bin/plovane"},
      {"/opt/v1.2/plovane", "/opt/v1.2/plovane"},
      {"a.tar.gz", "a.tar"},
      {"/home/u/.plovane", "/home/u/.plovane"},
      {"name.", "name"},
      {"", ""},
  };
  for (const auto& [path, stem] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WithoutExtension(path), stem);
  }
}

// The shared leading folders drop out and each folder left over on the folder side costs one "..":
// from /w/demo/ to /x.txt both w and demo are left, which gives ../../x.txt.
TEST(PathsTest, RelativePathOfAbsolutePaths) {
  struct Case {
    const char* folder;
    const char* file;
    const char* expected;
  };
  const Case cases[] = {
      {"/w/demo/", "/w/demo/t1/a.txt", "t1/a.txt"},
      {"/w/demo", "/w/demo/t1/a.txt", "t1/a.txt"},
      {"/w/demo/", "/w/demo/a.txt", "a.txt"},
      {"/w/demo/", "/w/x.txt", "../x.txt"},
      {"/w/demo/", "/x.txt", "../../x.txt"},
      {"/w/demo", "/x.txt", "../../x.txt"},
      {"/w/demo/", "/w/other/b.txt", "../other/b.txt"},
      {"/", "/w/a.txt", "w/a.txt"},
      // A file that names a folder keeps its name, the working folder itself included.
      {"/w/demo/", "/w/demo/t1", "t1"},
      {"/w/demo/", "/w/demo/t1/", "t1"},
      {"/w/demo/", "/w/demo", "../demo"},
      {"/w/demo", "/w/demo/", "../demo"},
      // Cleaned by text alone: "." and ".." go, and a ".." above the root stays at the root.
      {"/w/demo/", "/w/demo/./t1/../b.txt", "b.txt"},
      {"/w/./demo/../demo//", "/w/demo/a.txt", "a.txt"},
      {"/w/demo/", "/../../w/demo/a.txt", "a.txt"},
      // Names are compared whole and exactly.
      {"/w/demo/", "/w/demox/a.txt", "../demox/a.txt"},
      {"/w/Demo/", "/w/demo/a.txt", "../demo/a.txt"},
      // No drives on Linux: a colon belongs to the name.
      {"/w/demo/", "/w/demo/c:/a.txt", "c:/a.txt"},
      {"/w/demo/", "/w/demo/C:\\x.txt", "C:\\x.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " -> " + c.file);
    // Starts as false, so the check below passes only if the call itself sets it.
    bool sameDisk = false;
    EXPECT_EQ(RelativePath(c.folder, c.file, sameDisk), c.expected);
    EXPECT_TRUE(sameDisk);
  }
}

TEST(PathsTest, RelativePathTakesRelativePathsFromTheCurrentFolder) {
  CurrentFolderGuard guard;
  TempDir tmp;
  tmp.MakeFolder("demo/t1");
  // The cases below are resolved against this folder, so the test stops here if it cannot be
  // entered.
  ASSERT_TRUE(SetCurrentFolder(tmp / "demo"));
  // The current folder as the system reports it, which may differ from the text of tmp.
  const std::string here = CurrentFolder();
  // The parent with its slash, which is why the cases append "x.txt" to it directly but put a "/"
  // after here.
  const std::string up = FolderPart(here);

  struct Case {
    std::string folder;
    std::string file;
    std::string expected;
  };
  // Either side may be relative, and an empty folder means the current one. For "t1" and "a.txt"
  // the folder is demo/t1 and the file demo/a.txt, hence one step up.
  const Case cases[] = {
      {".", "t1/a.txt", "t1/a.txt"},        {"./", "a.txt", "a.txt"},
      {"", "t1/a.txt", "t1/a.txt"},         {"t1", "a.txt", "../a.txt"},
      {".", "../x.txt", "../x.txt"},        {here + "/", "t1/a.txt", "t1/a.txt"},
      {"t1/", here + "/a.txt", "../a.txt"}, {up, "t1/a.txt", "demo/t1/a.txt"},
      {".", up + "x.txt", "../x.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.folder + "' -> '" + c.file + "'");
    bool sameDisk = false;
    EXPECT_EQ(RelativePath(c.folder, c.file, sameDisk), c.expected);
    EXPECT_TRUE(sameDisk);
  }
}

}  // namespace
