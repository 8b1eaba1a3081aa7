// Path texts: slash normalisation, folder and name parts, relative paths and the comparison
// of file names as the platform's file system makes it (exactly, on Linux). Pure text work,
// except that a relative path is first made absolute against the current folder.
#pragma once

#include <string>
#include <string_view>

// The platform's folder separator.
inline constexpr char kPathSeparator = '/';

// Every "\" and "/" becomes "/", and every run of them becomes one.
std::string NormalizeSlashes(std::string_view path);

// Whether two file names (or paths) name the same file by the file system's rule for letter case.
bool SameFileName(std::string_view a, std::string_view b);

// The folder part of a path, with its final separator ("" when the path has none), and the
// name after the last separator.
std::string FolderPart(std::string_view path);
std::string FileNamePart(std::string_view path);
// path without the extension of its name (from the name's last "."); a name whose only "."
// comes first (".plovane") has none.
std::string WithoutExtension(std::string_view path);

// path made absolute against the current folder and cleaned of "." and ".." lexically (links
// are not resolved), without a final separator. Unchanged when the current folder is unknown.
std::string AbsolutePath(std::string_view path);

// The path of file as seen from folder: the common leading folders dropped, "../" once for
// each remaining folder of folder, then the rest of file. Both are taken as absolute (a
// relative one against the current folder) and cleaned of "." and ".." lexically; links are
// not resolved. sameDisk tells whether the two can be related at all (always on Linux, where
// there are no drives); when it is false the file's path comes back unchanged.
std::string RelativePath(std::string_view folder, std::string_view file, bool& sameDisk);
