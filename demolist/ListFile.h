// The one reader of demo list files: the window, the user list's walks and overview, the index
// writer and the command line all read a list through ReadListFile, so that they read the same
// encodings and refuse the same files for the same reason. Also the note every tool makes of a
// task written without its letter ("[3:2]"), which the line format reads as a comment.
//
// Headless and stateless; a read never changes the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

// The lines of a text: a line ends at CR LF, a lone CR or a lone LF; text after the last
// line break is a line of its own only if it is not empty.
std::vector<std::string> SplitListLines(std::string_view text);

enum class TListFileState {
  Read,
  // Nothing is there (or a folder on the way is missing).
  Missing,
  Folder,
  // A FIFO, a device or a socket: nothing with a whole content to read.
  Special,
  // Bytes that are no text: a NUL character outside what UTF-16 needs for its own (an
  // executable, an image), whatever the encoding.
  NotText,
  // The system refused the read (no permission, an I/O error); error tells why.
  Failed,
};

// Why a list could not be read, kept as what happened, so that each place words it when it
// shows it: "a folder, not a list file", "not a regular file", "not a text file" or the
// system's reason; empty for a list read.
struct TReadFailure {
  TListFileState state = TListFileState::Read;
  // The system's errno for Missing and Failed.
  int error = 0;

  std::string Text() const;
};

struct TListFile {
  TListFileState state = TListFileState::Missing;
  // The system's errno for Missing and Failed.
  int error = 0;
  // For a list that was read: its encoding, its lines as UTF-8, and what the file held.
  TTextEncoding encoding = TTextEncoding::Utf8;
  std::vector<std::string> lines;
  TFileStamp stamp;

  bool Read() const { return state == TListFileState::Read; }
  TReadFailure Failure() const { return {state, error}; }
  // Why the list cannot be read, in the words every tool uses (TReadFailure).
  std::string Reason() const { return Failure().Text(); }
};

// Reads the list file at path: UTF-16 by its byte-order mark, UTF-8 when valid, otherwise
// Windows-1252.
TListFile ReadListFile(const std::string& path);

// A line whose comment begins like a task part written without its letter T, which the line
// format reads as comment text worth nothing.
struct TUnletteredTask {
  int line = 0;         // 1-based
  std::string written;  // the part as written: "[3:2]"
  std::string meant;    // the task part it would be: "[T3:2]"
};

// Whether comment (of a parsed line) begins with such a part: brackets that hold a task such as
// "3", "1-3" or "a5", a ":" and points, perhaps with blanks or a lower-case "t" in front.
// Text in brackets that names no task ("[see below]", "[note: 2]") is an ordinary comment.
bool BeginsLikeTask(std::string_view comment, TUnletteredTask& found);

// "line 4: "[3:2]" is read as a comment; a task is written [T3:2]".
std::string UnletteredWarning(const TUnletteredTask& task);
