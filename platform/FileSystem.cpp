// Files on POSIX: existence, the current folder, whole-file reads, and writes that replace a
// file in one rename so that a crash or a full disk never leaves it torn.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#include "platform/Paths.h"

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// Room in a NAME_MAX (255) name for the "." in front and the ".plovane-XXXXXX" after it.
constexpr size_t kMaxTempStem = 255 - 1 - 15;

bool StatOf(const std::string& path, struct stat& st) {
  return stat(path.c_str(), &st) == 0;
}

bool ReadLink(const std::string& path, std::string& link) {
  std::string buffer(256, '\0');
  while (true) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      link.swap(buffer);
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The file that a write to path must replace: the end of the chain of links at path, or path
// itself. A dangling link gives the name it points to, so that the write creates it there.
// A relative link is joined to the folder of the link as written; the kernel resolves the
// rest exactly as it does when it follows the link.
bool FinalTarget(const std::string& path, std::string& target) {
  target = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link;
    if (!ReadLink(target, link) || link.empty()) return false;
    target = link.front() == '/' ? link : FolderPart(target) + link;
  }
  return false;
}

// The process's file-creation mask. /proc tells it without changing it; the fallback sets and
// restores it, which another thread creating a file at that instant could notice.
mode_t CurrentUmask() {
  std::string status;
  if (ReadWholeFile("/proc/self/status", status)) {
    constexpr std::string_view kKey = "\nUmask:";
    if (const size_t at = status.find(kKey); at != std::string::npos) {
      const char* value = status.c_str() + at + kKey.size();
      char* end = nullptr;
      const unsigned long mask = std::strtoul(value, &end, 8);
      if (end != value) return static_cast<mode_t>(mask & 0777);
    }
  }
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing would spin forever; the disk is as good as full.
    if (n <= 0) return false;
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFd(int fd) {
  int result;
  do result = fsync(fd);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

// Gives the new file what the old one had, or for a new file what creating it directly
// would have given.
bool TakeOverMode(int fd, bool replacing, const struct stat& old) {
  if (!replacing) return fchmod(fd, 0666 & ~CurrentUmask()) == 0;
  // Owner before mode, since a change of owner clears the set-id bits.
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only a privileged process may give a file away: for a user saving someone else's file
    // this is the normal case, and the save goes on with the user as owner.
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

// Whether the file st describes at target may be written: it has a write bit (none at all is
// the read-only mark, which root respects too) and the user has write access. errno tells why not.
bool MayWriteFile(const std::string& target, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

void SyncFolderOf(const std::string& target) {
  const std::string folder = FolderPart(target).empty() ? "." : FolderPart(target);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncFd(fd);
  close(fd);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return StatOf(path, st) && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return StatOf(path, st) && S_ISDIR(st.st_mode);
}

std::string CurrentFolder() {
  std::string buffer(256, '\0');
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  if (!buffer.starts_with('/')) return {};
  return buffer;
}

bool SetCurrentFolder(const std::string& path) {
  return chdir(path.c_str()) == 0;
}

std::string RealPath(const std::string& path) {
  // Not cleaned lexically first: a ".." after a link leads out of the link's target, as the
  // kernel takes it, not back to the folder that holds the link.
  std::string absolute = path;
  if (!absolute.starts_with('/')) {
    const std::string current = CurrentFolder();
    if (current.empty()) return AbsolutePath(path);
    absolute = current + "/" + path;
  }
  // Resolve the longest leading part that exists; what follows it cannot hold a link.
  std::string head = absolute;
  std::string tail;
  while (true) {
    if (char* real = realpath(head.c_str(), nullptr)) {
      std::string result(real);
      std::free(real);
      if (tail.empty()) return result;
      const std::string joined = AbsolutePath(result == "/" ? "/" + tail : result + "/" + tail);
      // A ".." in the missing part steps back out of it, perhaps into folders that exist.
      const bool stepsBack = ("/" + tail + "/").find("/../") != std::string::npos;
      return stepsBack ? RealPath(joined) : joined;
    }
    const size_t slash = head.find_last_of('/');
    if (slash == std::string::npos || head == "/") return AbsolutePath(absolute);
    tail = tail.empty() ? head.substr(slash + 1) : head.substr(slash + 1) + "/" + tail;
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

bool ReadFileUntilError(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Non-blocking only so that opening a FIFO does not wait for a writer; such a thing is
  // refused below with folders and devices, which have no whole content to read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    ok = false;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  std::string content;
  size_t used = 0;
  if (ok) {
    // One byte more than the size, so that the usual file ends with the first short read;
    // files that grow or report no size (as in /proc) take more rounds.
    constexpr size_t kPiece = size_t{1} << 16;
    content.resize(static_cast<size_t>(st.st_size) + 1);
    while (true) {
      if (used == content.size()) content.resize(content.size() * 2);
      const ssize_t n = read(fd, content.data() + used, std::min(content.size() - used, kPiece));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      used += static_cast<size_t>(n);
    }
  }
  // errno tells the caller why the read failed; closing must not change it.
  const int error = errno;
  close(fd);
  content.resize(used);
  bytes.swap(content);
  errno = error;
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  if (ReadFileUntilError(path, bytes)) return true;
  const int error = errno;
  bytes.clear();
  errno = error;
  return false;
}

namespace {
// The name of a temporary file for target, up to the six characters mkstemp fills in. The
// program's own mark in it keeps a user's ".name.backup" from ever looking like one.
constexpr std::string_view kTempMark = ".plovane-";
std::string TempPrefix(const std::string& target) {
  return FolderPart(target) + "." + FileNamePart(target).substr(0, kMaxTempStem) + std::string(kTempMark);
}

// Creates the temporary file for target and takes the lock on it that tells a running writer
// from a killed one. The descriptor, or -1 with errno. A leftover's remover takes the same
// lock before it unlinks; a file it removed before the lock was ours has no name any more, and
// another is made.
int CreateLockedTemp(const std::string& target, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempPrefix(target) + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    int locked;
    do locked = flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    // A file system that cannot lock the file cannot tell; its leftovers are never removed
    // (see below), since the remover cannot take the lock there either.
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const auto fail = [](int error) {
    errno = error;
    return false;
  };
  std::string target;
  if (!FinalTarget(path, target)) return fail(errno ? errno : ELOOP);
  const std::string name = FileNamePart(target);
  if (name.empty() || name == "." || name == "..") return fail(EISDIR);

  struct stat old {};
  const bool replacing = StatOf(target, old);
  // ENOENT is a new file; anything else (a path through a regular file, a folder that cannot
  // be searched) cannot be written.
  if (!replacing && errno != ENOENT) return false;
  // The rename could replace a file that the user made read-only as long as its folder is
  // writable; a save must respect that as writing into the file would. Folders, devices and
  // FIFOs are never swapped for a regular file.
  if (replacing && !S_ISREG(old.st_mode)) return fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
  if (replacing && !MayWriteFile(target, old)) return false;

  std::string temp;
  const int fd = CreateLockedTemp(target, temp);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && TakeOverMode(fd, replacing, old) && SyncFd(fd);
  int error = ok ? 0 : (errno ? errno : ENOSPC);
  // The lock lives as long as one descriptor of the file is open: this second one keeps it
  // over the close below and the rename.
  const int lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lockFd < 0 && ok) {
    ok = false;
    error = errno;
  }
  // Some file systems report a failed write-back only here.
  if (close(fd) != 0 && errno != EINTR && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) unlink(temp.c_str());
  if (lockFd >= 0) close(lockFd);
  if (!ok) return fail(error);
  // The new content is safe; a folder that cannot be flushed only delays the name change.
  SyncFolderOf(target);
  return true;
}

void RemoveStaleTempFiles(const std::string& path) {
  std::string target;
  if (!FinalTarget(path, target)) return;
  const std::string prefix = FileNamePart(TempPrefix(target));
  const std::string folder = FolderPart(target).empty() ? "." : FolderPart(target);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const auto isTempChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  };
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    bool temp = true;
    for (const char c : name.substr(prefix.size())) temp = temp && isTempChar(c);
    if (!temp) continue;
    const std::string file = FolderPart(target) + std::string(name);
    // Any open file takes a lock; a leftover keeps the mode of the file it was to replace.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES) fd = open(file.c_str(), O_WRONLY | kFlags);
    if (fd < 0) continue;
    // A writer that still runs holds the lock, so only a leftover's can be taken; where no
    // lock can be had at all nothing is certain, and the file stays. The name must still be
    // this file when it goes.
    struct stat st, named;
    bool locked = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno == EBADF) {
      // NFS takes an exclusive lock only on a file open for writing.
      close(fd);
      fd = open(file.c_str(), O_WRONLY | kFlags);
      if (fd < 0) continue;
      locked = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    if (locked && lstat(file.c_str(), &named) == 0 && named.st_ino == st.st_ino && named.st_dev == st.st_dev)
      unlink(file.c_str());
    close(fd);
  }
  closedir(dir);
}

bool IsFileWritable(const std::string& path) {
  struct stat st;
  if (!StatOf(path, st) || !MayWriteFile(path, st)) return false;
  // A file is written by replacing it, which needs its folder.
  std::string target;
  if (!FinalTarget(path, target)) return false;
  const std::string folder = FolderPart(target).empty() ? "." : FolderPart(target);
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

TFileStamp::TFileStamp(const std::string& path, std::string_view bytes)
    : path_(path), size_(bytes.size()), hash_(std::hash<std::string_view>{}(bytes)), known_(true) {}

bool TFileStamp::StillHolds(const std::string& path) const {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
  if (!Knows(path)) return false;
  std::string bytes;
  // A file that cannot be read now may hold anything.
  return ReadWholeFile(path, bytes) && bytes.size() == size_ && std::hash<std::string_view>{}(bytes) == hash_;
}

bool CreateFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return !path.empty();
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0 && !CreateFolders(folder.substr(0, slash))) return false;
  return mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && FolderExists(folder));
}

TFolderLock::TFolderLock(const std::string& folder, int waitMilliseconds) {
  fd_ = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // A folder we may not read can still be written, and a missing one makes the write itself
    // fail with its true reason; there is nothing to wait for either way.
    locked_ = true;
    return;
  }
  // The lock belongs to the open folder, so the kernel drops it when its holder dies. The wait
  // counts from the holders' last change of the folder: other writers that keep writing are
  // waited for, however long their run takes; a holder that hangs is given up on.
  const auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  };
  const auto changed = [this] {
    struct stat st {};
    fstat(fd_, &st);
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  };
  long long since = now();
  long long lastChange = changed();
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      locked_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      // Only EWOULDBLOCK says that another program holds the lock. Any other answer comes from
      // a file system that cannot lock a folder (NFS refuses it with EBADF, since its locks
      // need a file open for writing; others answer ENOLCK, EOPNOTSUPP, EINVAL or ENOSYS):
      // no other program holds one there either, so there is nothing to wait for.
      locked_ = true;
      return;
    }
    if (const long long change = changed(); change != lastChange) {
      lastChange = change;
      since = now();
    }
    if (now() - since >= waitMilliseconds) return;
    usleep(2 * 1000);
  }
}

TFolderLock::~TFolderLock() {
  if (fd_ >= 0) close(fd_);
}
