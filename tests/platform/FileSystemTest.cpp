// Existence tests, the current folder, whole-file reads and the atomic write, on real files
// in temporary folders; write failures are made real with strace and an unprivileged user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The setpriv arguments further down spell out the same number, so the two must change together.
constexpr uid_t kNobody = 65534;

// stat follows links, so for a link this describes the target. On failure the test is marked
// failed and the zeroed struct is returned, since ASSERT can not be used in a function with a
// result.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

mode_t ModeOf(const std::string& path) {
  // The mask keeps the set-user-ID, set-group-ID and sticky bits besides the nine permission bits,
  // so a lost 04000 shows up in a comparison.
  return StatOf(path).st_mode & 07777;
}

std::string WriteTool() {
  return ToolsDir() + "/plovane_writetool";
}

// The umask belongs to the whole process and can only be read by setting it. The constructor
// therefore keeps what umask returns, and the destructor puts it back so that later tests create
// files with the usual modes.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : saved_(umask(mask)) {}
  ~UmaskGuard() { umask(saved_); }

 private:
  mode_t saved_;
};

// Text of n bytes in which every byte value occurs and no short period repeats.
std::string Noise(size_t n) {
  std::string bytes(n, '\0');
  // The start value is fixed, so each run gets the same bytes. It must not be zero: shifts and
  // xors turn zero into zero, and the text would be all NUL bytes.
  uint32_t x = 2463534242u;
  for (auto& c : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return bytes;
}

// ---- existence and the current folder ----

TEST(FileSystemTest, ExistenceFollowsLinksAndTellsFilesFromFolders) {
  TempDir tmp;
  tmp.Write("file.txt", "x");
  tmp.MakeFolder("folder");
  // A relative target is resolved from the folder that holds the link, not from the current
  // folder, so these links work wherever the test was started.
  fs::create_symlink("file.txt", tmp / "link-to-file");
  fs::create_symlink("folder", tmp / "link-to-folder");
  fs::create_symlink("missing.txt", tmp / "dangling");
  ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);

  struct Case {
    std::string path;
    bool file;
    bool folder;
  };
  // A fifo counts as a file here, so FileExists is no promise that a read will work; ReadWholeFile
  // refuses one. A final slash asks for a folder, which is why "file.txt/" is neither.
  const Case cases[] = {
      {tmp / "file.txt", true, false},
      {tmp / "folder", false, true},
      {tmp / "folder/", false, true},
      {tmp / "link-to-file", true, false},
      {tmp / "link-to-folder", false, true},
      {tmp / "fifo", true, false},
      {tmp / "dangling", false, false},
      {tmp / "missing.txt", false, false},
      {tmp / "file.txt/inner", false, false},
      {tmp / "file.txt/", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileExists(c.path), c.file);
    EXPECT_EQ(FolderExists(c.path), c.folder);
  }
}

TEST(FileSystemTest, RealPathResolvesLinksAlsoBelowMissingParts) {
  TempDir tmp;
  tmp.MakeFolder("real/sub");
  tmp.Write("real/sub/a.txt", "x");
  fs::create_symlink("real", tmp / "link");
  fs::create_symlink(tmp / "real/sub", tmp / "abs-link");
  // The temporary folder may itself be reached through a link, so the expected paths start from
  // its canonical form.
  const std::string real = fs::canonical(tmp.Path()).string() + "/real";
  struct Case {
    std::string path;
    std::string expected;
  };
  // Parts are resolved from left to right. In link/new/../../link/sub/a.txt, link leads to real,
  // the missing new is entered and left again, the second ".." leaves real for the temporary
  // folder, and link leads back to real, giving real/sub/a.txt.
  const Case cases[] = {
      {tmp / "real/sub/a.txt", real + "/sub/a.txt"},
      {tmp / "link/sub/a.txt", real + "/sub/a.txt"},
      {tmp / "abs-link/a.txt", real + "/sub/a.txt"},
      {tmp / "link/sub/", real + "/sub"},
      {tmp / "link/./sub/../sub/a.txt", real + "/sub/a.txt"},
      {tmp / "link/new/deeper/b.txt", real + "/new/deeper/b.txt"},
      {tmp / "link/new/../sub/a.txt", real + "/sub/a.txt"},
      {tmp / "link/new/../../link/sub/a.txt", real + "/sub/a.txt"},
      // ".." after a link leaves the link's target, not the folder that holds the link.
      {tmp / "abs-link/../sub/a.txt", real + "/sub/a.txt"},
      {tmp / "abs-link/..", real},
      {tmp / "abs-link/../missing.txt", real + "/missing.txt"},
      {"/", "/"},
      {"/..", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RealPath(c.path), c.expected);
  }
}

TEST(FileSystemTest, CurrentFolderIsSetAndReadBack) {
  // The current folder is shared by the whole process, so it has to be put back for the tests that
  // follow.
  CurrentFolderGuard guard;
  TempDir tmp;
  tmp.MakeFolder("sub");
  const std::string real = fs::canonical(tmp.Path()).string();

  struct Case {
    std::string path;
    std::string expected;
  };
  // The order of the rows matters: ".." is taken from the folder the row before it has set, so it
  // leads from sub back to the temporary folder.
  const Case cases[] = {
      {tmp.Path(), real},
      {tmp / "sub/", real + "/sub"},
      {"..", real},
      {"/", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(SetCurrentFolder(c.path));
    EXPECT_EQ(CurrentFolder(), c.expected);
  }

  // The rows above end in "/", so a known folder is set again. Each refused path must leave it
  // unchanged.
  ASSERT_TRUE(SetCurrentFolder(tmp.Path()));
  tmp.Write("file.txt", "x");
  const std::string refused[] = {tmp / "missing", tmp / "file.txt", ""};
  for (const std::string& path : refused) {
    SCOPED_TRACE("refused: " + path);
    EXPECT_FALSE(SetCurrentFolder(path));
    EXPECT_EQ(CurrentFolder(), real);
  }
}

// ---- reading ----

TEST(FileSystemTest, ReadsWholeFilesExactly) {
  TempDir tmp;
  std::string everyByte;
  // The counter is an int because a char can not reach 256, and the loop would never end.
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The text with NUL bytes needs its length of 4 spelled out; built from the literal alone it
  // would stop after "a".
  const Case cases[] = {
      {"empty", ""},
      {"text with line ends", "= Demo 1\r\nt1/a.txt = [T1:2] -\r\nlast"},
      {"NUL bytes", std::string("a\0b\0", 4)},
      {"every byte value", everyByte},
      {"10 MB", Noise(10 * 1024 * 1024)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp.Write(c.name, c.bytes);
    // The old content must be replaced, not added to: for the empty file the result has to be ""
    // and not "stale".
    std::string bytes = "stale";
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which can be 10 MB
    // each; the sizes are printed instead.
    EXPECT_TRUE(bytes == c.bytes) << "read " << bytes.size() << " bytes of " << c.bytes.size();
  }
  // Files of the kernel report no size and must still be read to their end.
  std::string status;
  // A reader that took the reported size of 0 as the length would return an empty text here and
  // still claim success.
  EXPECT_TRUE(ReadWholeFile("/proc/self/status", status));
  EXPECT_NE(status.find("Umask:"), std::string::npos);
}

TEST(FileSystemTest, ReadRefusesWhatIsNoReadableFile) {
  TempDir tmp;
  tmp.Write("file.txt", "x");
  tmp.MakeFolder("folder");
  fs::create_symlink("missing.txt", tmp / "dangling");
  // Nobody writes to this fifo, so a reader that opened it in the usual blocking way would hang
  // the test. /dev/zero in the list below is a similar trap: it has no end.
  ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);
  const std::string refused[] = {
      tmp / "missing.txt",
      tmp / "folder",
      tmp / "dangling",
      tmp / "file.txt/inner",
      tmp / "fifo",
      "/dev/zero",
      // A regular file whose read fails with EIO: nothing is mapped at its offset 0.
      "/proc/self/mem",
      "",
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    std::string bytes = "stale";
    EXPECT_FALSE(ReadWholeFile(path, bytes));
    // A failed read must empty the buffer, so that a caller who ignores the result does not go on
    // with older content.
    EXPECT_EQ(bytes, "");
  }
}

TEST(FileSystemTest, ReadRefusesAFileWithoutReadPermission) {
  TempDir tmp;
  const std::string path = tmp.Write("secret.txt", "secret");
  ASSERT_EQ(chmod(path.c_str(), 0000), 0);
  // Root reads anything, so the read runs in a child that has given up root where it had it.
  ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group is changed first: once the user id is no longer root, the process may not change
    // its group any more.
    if (geteuid() == 0 &&
        (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(3);
    std::string bytes = "stale";
    const bool read = ReadWholeFile(path, bytes);
    // _exit ends the child without running destructors; a normal return would let the child's copy
    // of tmp delete the folder under the parent and run the remaining tests twice.
    _exit(read ? 1 : bytes.empty() ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child ended by a signal has no exit status, so this is checked before the number is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was read, 2: bytes not emptied, 3: could not drop root";
}

// ---- writing ----

TEST(FileSystemTest, WritesNewFilesWithTheModeTheUmaskGives) {
  TempDir tmp;
  struct Case {
    std::string name;
    mode_t umask;
    mode_t mode;
  };
  // The expected modes are 0666 without the bits of the umask: 022 leaves 0644, 077 leaves 0600
  // and 002 leaves 0664. The last name has 255 bytes, the usual limit on Linux, so a temporary
  // name can not simply be a longer one.
  const Case cases[] = {
      {"files.txt", 022, 0644},
      {"private.txt", 077, 0600},
      {"group.txt", 002, 0664},
      {".hidden", 022, 0644},
      {"name with blanks: and a colon", 022, 0644},
      {"P\xC3\xA4\xC3\xA4te.txt", 022, 0644},
      // The temporary file's name is built from this one and must still fit.
      {std::string(255, 'n'), 022, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size() > 40 ? "name of " + std::to_string(c.name.size()) + " bytes" : c.name);
    // A folder for each case lets the listing below demand exactly one name, which also reveals a
    // temporary file left behind.
    const TempDir folder;
    const UmaskGuard mask(c.umask);
    const std::string path = folder / c.name;
    EXPECT_TRUE(WriteFileAtomic(path, "= Demo 1\r\n"));
    EXPECT_EQ(ReadBytes(path), "= Demo 1\r\n");
    EXPECT_EQ(ModeOf(path), c.mode);
    EXPECT_EQ(Listing(folder.Path()), std::set<std::string>{c.name});
  }
}

TEST(FileSystemTest, ReplacingAFileKeepsItsMode) {
  // The set-user-ID bit of 04755 is the hardest to keep, because Linux can clear it when a file is
  // written or changes its owner. The mode therefore has to be in force after those steps.
  const mode_t modes[] = {0640, 0600, 0755, 0604, 04755};
  for (const mode_t mode : modes) {
    // The number is printed in decimal, so a failure for 0640 reads "mode 416".
    SCOPED_TRACE("mode " + std::to_string(mode));
    TempDir tmp;
    const std::string path = tmp.Write("files.txt", "old content\r\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    // The inode is taken before the write. While the old file still exists a new one can not share
    // its number, so a different inode afterwards proves that another file was moved into place.
    const ino_t oldInode = StatOf(path).st_ino;
    EXPECT_TRUE(WriteFileAtomic(path, "new\r\n"));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_NE(StatOf(path).st_ino, oldInode) << "written in place, not replaced";
    EXPECT_EQ(Listing(tmp.Path()), std::set<std::string>{"files.txt"});
  }
}

// The write and the store's test of a file agree, for root too: no write bit at all is the
// read-only mark, and such a file is left as it is.
TEST(FileSystemTest, WriteAgreesWithIsFileWritable) {
  struct Case {
    mode_t mode;
    bool writable;
  };
  // 0020 has a write bit, so it is not marked read-only, but the bit is the group's: the owner may
  // not write while root may, hence the test of the user id. 0200 shows that a file need not be
  // readable to be replaced.
  const Case cases[] = {
      {0644, true},  {0200, true},  {0020, geteuid() == 0}, {0444, false},
      {0400, false}, {0000, false}, {04555, false},
  };
  for (const Case& c : cases) {
    char mode[16];
    std::snprintf(mode, sizeof mode, "mode %04o", static_cast<unsigned>(c.mode));
    SCOPED_TRACE(mode);
    TempDir tmp;
    const std::string path = tmp.Write("files.txt", "old");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(IsFileWritable(path), c.writable);
    // Clearing errno keeps a value left by an earlier call from passing as the EACCES expected
    // below.
    errno = 0;
    EXPECT_EQ(WriteFileAtomic(path, "new"), c.writable);
    if (!c.writable) {
      EXPECT_EQ(errno, EACCES);
      EXPECT_EQ(ModeOf(path), c.mode);
      // Without read permission, as with mode 0000, ReadBytes would fail for anyone but root. The
      // mode is opened up only after it has been compared.
      ASSERT_EQ(chmod(path.c_str(), 0600), 0);
      EXPECT_EQ(ReadBytes(path), "old");
    }
    EXPECT_EQ(Listing(tmp.Path()), std::set<std::string>{"files.txt"});
  }
}

TEST(FileSystemTest, ReplacingAFileKeepsItsOwnerWhereAllowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may keep another user's ownership";
  TempDir tmp;
  const std::string path = tmp.Write("files.txt", "old");
  ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  // 0640 is not what a new file gets under the common umask 022, so a mode that was not carried
  // over would be noticed.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_TRUE(WriteFileAtomic(path, "new"));
  const struct stat st = StatOf(path);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(FileSystemTest, WritingThroughALinkReplacesItsFinalTarget) {
  struct Link {
    const char* name;
    // A leading '@' stands for the temporary folder, whose path is not known when the table is
    // written.
    const char* target;
  };
  struct Case {
    const char* name;
    std::vector<Link> links;  // made in order; the write goes to the first
    const char* finalTarget;  // relative to the temporary folder
    bool targetExists;
  };
  const Case cases[] = {
      {"relative link", {{"list.txt", "real.txt"}}, "real.txt", true},
      {"absolute link", {{"list.txt", "@/real.txt"}}, "real.txt", true},
      {"chain of links", {{"list.txt", "middle"}, {"middle", "other/real.txt"}}, "other/real.txt", true},
      {"link into another folder", {{"list.txt", "other/real.txt"}}, "other/real.txt", true},
      {"link out of a folder", {{"other/list.txt", "../real.txt"}}, "real.txt", true},
      {"dangling link", {{"list.txt", "other/new.txt"}}, "other/new.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    tmp.MakeFolder("other");
    const std::string target = tmp / c.finalTarget;
    if (c.targetExists) {
      tmp.Write(c.finalTarget, "old");
      ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    }
    std::vector<std::pair<std::string, std::string>> made;
    for (const Link& link : c.links) {
      std::string to = link.target;
      // For "@/real.txt" substr(1) leaves "/real.txt", which is put behind the folder's path to
      // make an absolute target.
      if (to.starts_with('@')) to = tmp.Path() + to.substr(1);
      fs::create_symlink(to, tmp / link.name);
      made.emplace_back(tmp / link.name, to);
    }
    const auto rootBefore = Listing(tmp.Path());
    const auto otherBefore = Listing(tmp / "other");

    // The dangling link makes the write create a file, and this mask fixes its mode at 0644.
    // Existing targets keep their 0640.
    const UmaskGuard mask(022);
    EXPECT_TRUE(WriteFileAtomic(made.front().first, "new"));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ModeOf(target), c.targetExists ? 0640u : 0644u);
    // A writer that renamed its temporary file onto the given path would turn the link into a
    // plain file. Every link of a chain must still be a link with its old text: list.txt to
    // middle, and middle to other/real.txt.
    for (const auto& [link, to] : made) {
      EXPECT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link).string(), to) << link;
    }
    // Nothing but the created target is new, in either folder.
    auto rootExpected = rootBefore;
    auto otherExpected = otherBefore;
    // The new name belongs to the folder that holds the target: "other/new.txt" has a parent path,
    // so new.txt is added to the listing of other and not to that of the temporary folder.
    if (!c.targetExists)
      (fs::path(c.finalTarget).has_parent_path() ? otherExpected : rootExpected)
          .insert(fs::path(target).filename().string());
    EXPECT_EQ(Listing(tmp.Path()), rootExpected);
    EXPECT_EQ(Listing(tmp / "other"), otherExpected);
  }
}

TEST(FileSystemTest, WriteRefusesPathsThatCannotHoldAFile) {
  TempDir tmp;
  tmp.Write("file.txt", "keep");
  tmp.MakeFolder("folder");
  fs::create_symlink("loop-b", tmp / "loop-a");
  fs::create_symlink("loop-a", tmp / "loop-b");
  fs::create_symlink("folder", tmp / "link-to-folder");
  ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
  };
  // Some of these would not fail by themselves. A rename can replace a fifo, so its type has to be
  // tested, and "new/" must not be shortened to a file called new.
  const Case refused[] = {
      {"missing folder", tmp / "missing/file.txt"},
      {"through a regular file", tmp / "file.txt/inner"},
      {"a folder", tmp / "folder"},
      {"a link to a folder", tmp / "link-to-folder"},
      {"a name with a final slash", tmp / "new/"},
      {"a folder ending in dot-dot", tmp / "folder/.."},
      {"a loop of links", tmp / "loop-a"},
      {"a FIFO", tmp / "fifo"},
      {"empty path", ""},
  };
  const auto before = Listing(tmp.Path());
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WriteFileAtomic(c.path, "new"));
    EXPECT_EQ(Listing(tmp.Path()), before);
    // The link to a folder leads in here, so a temporary file made beside a wrongly resolved
    // target would show up in this listing.
    EXPECT_TRUE(Listing(tmp / "folder").empty());
    EXPECT_EQ(ReadBytes(tmp / "file.txt"), "keep");
  }
}

// A leftover of a killed writer goes; a temporary file whose writer still holds its lock,
// and whatever only looks like one, stays.
TEST(FileSystemTest, RemoveStaleTempFilesTakesOnlyWhatNoWriterHolds) {
  TempDir tmp;
  const std::string path = tmp.Write("files.txt", "list");
  // A leftover's name is a dot, the name of the list, ".plovane-" and six characters. The
  // lookalikes each miss one part of that: another ending, three characters, another list or no
  // leading dot.
  tmp.Write(".files.txt.plovane-Ab12Cd", "left by a killed writer");
  const std::string held = tmp.Write(".files.txt.plovane-Zz90yX", "being written");
  // The mode of a list that only its owner may write: the leftover is still opened for its lock.
  ASSERT_EQ(chmod(tmp.Write(".files.txt.plovane-Wr0nly", "left").c_str(), 0200), 0);
  const std::set<std::string> lookalikes = {".files.txt.backup", ".files.txt.plovane-abc",
                                            ".other.txt.plovane-Ab12Cd", "files.txt.plovane-Ab12Cd"};
  for (const std::string& name : lookalikes) tmp.Write(name, "mine");
  // The folder and the link carry fully matching names, so they are spared for their type alone.
  // Opening the link would reach files.txt, the very list that must stay.
  tmp.MakeFolder(".files.txt.plovane-Folder");
  fs::create_symlink("files.txt", tmp / ".files.txt.plovane-Link00");

  // The lock of a writer in this process conflicts as one in another process would.
  const int writer = open(held.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // flock ties a lock to the opened file, not to the process, so a second open of the same file
  // meets the lock even here. The locks of fcntl belong to the process and would not conflict.
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  RemoveStaleTempFiles(path);
  std::set<std::string> expected = lookalikes;
  expected.insert(
      {"files.txt", ".files.txt.plovane-Zz90yX", ".files.txt.plovane-Folder", ".files.txt.plovane-Link00"});
  EXPECT_EQ(Listing(tmp.Path()), expected);
  EXPECT_EQ(ReadBytes(held), "being written");

  // Once its writer is gone, the file is a leftover too.
  close(writer);
  // Closing the only descriptor released the lock. The name alone did not protect the file, so the
  // same call now removes it.
  RemoveStaleTempFiles(path);
  expected.erase(".files.txt.plovane-Zz90yX");
  EXPECT_EQ(Listing(tmp.Path()), expected);
  EXPECT_EQ(ReadBytes(path), "list");
}

TEST(FileSystemTest, TenMegabytesRoundTrip) {
  TempDir tmp;
  const std::string bytes = Noise(10 * 1024 * 1024);
  const std::string path = tmp / "big.bin";
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes + "tail"));  // and once more over the first
  std::string read;
  ASSERT_TRUE(ReadWholeFile(path, read));
  // The second text is four bytes longer, 10485764 in all, so a result that mixes the two writes
  // or keeps the first length is noticed.
  EXPECT_TRUE(read == bytes + "tail") << "read " << read.size() << " bytes";
}

// ---- real failures in a process of its own ----

TEST(FileSystemTest, FailingSystemCallsLeaveTheOldFileIntact) {
  TempDir tmp;
  ASSERT_EQ(access(WriteTool().c_str(), X_OK), 0) << "missing " << WriteTool();
  // The reason is empty when faults can be injected; otherwise it becomes the text of the skipped
  // test.
  if (const std::string why = WhyNoFaultInjection(); !why.empty()) GTEST_SKIP() << why;

  struct Case {
    const char* name;
    const char* inject;
    bool written;
  };
  // Without "when" each matching call fails. "when=2" lets the first fsync, that of the file, pass
  // and fails the second, that of the folder. The rename is listed under three names because the
  // system call behind it depends on the platform.
  const Case cases[] = {
      {"disk full while writing", "inject=write:error=ENOSPC", false},
      {"flushing the file fails", "inject=fsync:error=EIO", false},
      {"the mode cannot be set", "inject=fchmod:error=EPERM", false},
      {"the rename fails", "inject=rename,renameat,renameat2:error=EIO", false},
      // The folder is flushed after the rename: the file is already safe.
      {"flushing the folder fails", "inject=fsync:error=EIO:when=2", true},
  };
  for (const Case& c : cases) {
    // Both starting points matter: over an old file its content and mode must survive, and without
    // one a failure must leave the folder empty.
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", over an old file" : ", new file"));
      const TempDir folder;
      const std::string path = folder / "files.txt";
      if (existing) {
        folder.Write("files.txt", "old content\r\n");
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
      }
      std::string output;
      // The write runs in the separate tool, so the injected errors do not reach the test's own
      // calls. The tool ends with 0 for a finished write and with 1 for a failed one.
      const int status = RunWithFault(c.inject, {WriteTool(), path, "new content\r\n"}, &output);
      EXPECT_EQ(status, c.written ? 0 : 1) << output;
      if (c.written) {
        EXPECT_EQ(ReadBytes(path), "new content\r\n");
      } else if (existing) {
        EXPECT_EQ(ReadBytes(path), "old content\r\n");
        EXPECT_EQ(ModeOf(path), 0640u);
      }
      // No temporary file stays behind, and a failed new file is not created either.
      EXPECT_EQ(Listing(folder.Path()),
                existing || c.written ? std::set<std::string>{"files.txt"} : std::set<std::string>{});
    }
  }
}

TEST(FileSystemTest, AnUnprivilegedUserCannotReplaceWhatItMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  TempDir tmp;
  ASSERT_EQ(access(WriteTool().c_str(), X_OK), 0) << "missing " << WriteTool();
  // The groups are cleared because a supplementary group kept from root could still grant access
  // through the group bits.
  const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  {
    // A trial run of "true" tells a system that forbids the switch from a failing write, so the
    // test is skipped there instead of reporting wrong results.
    auto probe = asNobody;
    probe.push_back("true");
    std::string output;
    if (const int status = RunProcess(probe, &output); status != 0)
      GTEST_SKIP() << "setpriv cannot switch to user 65534 here (exit status " << status << "): " << output;
  }

  // mkdtemp makes the temporary folder 0700; the other user must be able to pass through it
  // and to run its own copy of the tool from there.
  ASSERT_EQ(chmod(tmp.Path().c_str(), 0755), 0);
  const std::string tool = tmp / "plovane_writetool";
  fs::copy_file(WriteTool(), tool);
  ASSERT_EQ(chmod(tool.c_str(), 0755), 0);

  struct Case {
    const char* name;
    const char* file;  // in a folder the user may not write ("locked") or may ("open")
    bool existing;
    mode_t mode;
    uid_t owner;
    bool written;
  };
  // Replacing a file needs the right to write the file as well as its folder. The user even owns
  // readonly.txt and could rename over it, but without a write bit it must stay. For new files the
  // mode and owner columns are not used.
  const Case cases[] = {
      // The file itself is writable, but no new file can be made beside it.
      {"writable file in a folder the user cannot write", "locked/files.txt", true, 0666, 0, false},
      {"new file in a folder the user cannot write", "locked/new.txt", false, 0, 0, false},
      {"read-only file in a writable folder", "open/readonly.txt", true, 0444, kNobody, false},
      {"new file in a writable folder", "open/new.txt", false, 0, 0, true},
      // The user may write the file, but not give it back to root: written, owner changes.
      {"someone else's writable file in a writable folder", "open/shared.txt", true, 0666, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string locked = tmp.MakeFolder("locked");
    const std::string open = tmp.MakeFolder("open");
    // chmod sets the modes regardless of the umask, which would otherwise take the write bits for
    // others from the open folder.
    ASSERT_EQ(chmod(locked.c_str(), 0755), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    const std::string path = tmp / c.file;
    if (c.existing) {
      tmp.Write(c.file, "old content");
      ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    }
    const std::string folder = fs::path(path).parent_path().string();
    const auto before = Listing(folder);

    auto argv = asNobody;
    argv.insert(argv.end(), {tool, path, "new content"});
    std::string output;
    EXPECT_EQ(RunProcess(argv, &output), c.written ? 0 : 1) << output;

    auto expected = before;
    // Inserting a name that is already in the set changes nothing, so one line serves both new and
    // replaced files.
    if (c.written) expected.insert(fs::path(path).filename().string());
    EXPECT_EQ(Listing(folder), expected) << "a temporary file stayed behind, or the file is missing";
    if (c.written) {
      EXPECT_EQ(ReadBytes(path), "new content");
      // The file put in place was made by the unprivileged user, so shared.txt passes from root to
      // that user while its mode 0666 is kept.
      EXPECT_EQ(StatOf(path).st_uid, kNobody);
      if (c.existing) {
        EXPECT_EQ(ModeOf(path), c.mode);
      }
    } else if (c.existing) {
      EXPECT_EQ(ReadBytes(path), "old content");
      EXPECT_EQ(StatOf(path).st_uid, c.owner);
      EXPECT_EQ(ModeOf(path), c.mode);
    }
    // Both folders are removed so that the next case starts with empty ones and its listing holds
    // no earlier files.
    fs::remove_all(locked);
    fs::remove_all(open);
  }
}

}  // namespace
