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

// The whole file; false (and bytes empty) when it cannot be read, or is a folder.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file at path with bytes so that it is never torn or empty: a temporary file
// beside it is written, flushed and renamed over it, with the old file's permissions (and
// owner, where allowed). A link at path keeps being a link: its final target is replaced.
// On failure the old file is untouched, no temporary file stays behind, and the result is false.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
