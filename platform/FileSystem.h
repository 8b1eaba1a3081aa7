// The file system as the headless layers use it: existence tests, the current folder, and
// whole-file reads and safe whole-file writes. No operation throws; failures are results.
#pragma once

#include <string>
#include <string_view>

// Something that is not a folder exists at path (links followed).
bool FileExists(const std::string& path);
// A folder exists at path (links followed).
bool FolderExists(const std::string& path);

// The process's current folder, without a final separator (except for "/"); empty if unknown.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

// The real location of path: absolute, every link resolved, "." and ".." gone, a ".." taken
// as the kernel takes it (after a link, the parent of the link's target). Where the end of
// path does not exist (yet), its longest existing leading part is resolved and the rest is
// added as written, cleaned lexically. Two paths name one file or folder exactly when their
// real locations are equal.
std::string RealPath(const std::string& path);

// The whole file; false (and bytes empty, errno telling why) when it cannot be read or is no
// regular file.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// As ReadWholeFile, but a read that fails part-way leaves in bytes what was read before the
// error: false then, with errno telling why. The file is read in pieces, so a large file that
// fails late keeps most of itself.
bool ReadFileUntilError(const std::string& path, std::string& bytes);

// Replaces the file at path with bytes so that it is never torn or empty: a temporary file
// beside it is written, flushed and renamed over it, with the old file's permissions (and
// owner, where allowed). A file that IsFileWritable calls read-only is refused (EACCES).
// A link at path keeps being a link: its final target is replaced. On failure the old file
// is untouched, no temporary file stays behind, the result is false and errno tells why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Removes the temporary files that writers of path killed during WriteFileAtomic left beside
// it. Safe at any time: a writer holds a lock on its temporary file for as long as the file
// has its name, so a running writer's file, in this program or another, stays.
void RemoveStaleTempFiles(const std::string& path);

// The file exists and may be written: it has a write bit (none at all is the read-only mark,
// which root respects too), the user has write access, and may replace it in its folder, as
// WriteFileAtomic does.
bool IsFileWritable(const std::string& path);

// What a file held when this program last read or wrote it, so that a later write can tell
// whether another program has changed, replaced or made the file meanwhile. An empty stamp
// knows no file.
class TFileStamp {
 public:
  TFileStamp() = default;
  TFileStamp(const std::string& path, std::string_view bytes);
  // The file at path is gone, or still holds what this stamp saw there.
  bool StillHolds(const std::string& path) const;
  // The stamp was taken of the file at path.
  bool Knows(const std::string& path) const { return known_ && path == path_; }

 private:
  std::string path_;
  size_t size_ = 0;
  size_t hash_ = 0;
  bool known_ = false;
};

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateFolders(const std::string& path);

// An exclusive lock on a folder that writers of the files in it share, held while the object
// lives. It waits for another holder as long as the holders keep changing the folder, and up to
// the given time after their last change; a holder that dies releases it.
// Where the folder cannot be opened for reading or the file system has no locks, it counts
// as taken, since there is nothing to wait for.
class TFolderLock {
 public:
  TFolderLock(const std::string& folder, int waitMilliseconds);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  bool Locked() const { return locked_; }

 private:
  int fd_ = -1;
  bool locked_ = false;
};
