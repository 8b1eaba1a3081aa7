// Path texts as the file system of Linux sees them: one separator, exact names, no drives.
#include "platform/Paths.h"

#include <filesystem>
#include <vector>

#include "platform/FileSystem.h"

namespace {

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

// The names along a path made absolute and lexically cleaned, without the root. A final
// separator adds no empty name, so "/w/demo/" and "/w/demo" give the same names.
std::vector<std::string> Names(std::string_view path) {
  std::vector<std::string> names;
  for (const auto& part : std::filesystem::path(AbsolutePath(path))) {
    const std::string name = part.string();
    if (!name.empty() && name != "/") names.push_back(name);
  }
  return names;
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
  std::string text(path);
  if (!text.starts_with(kPathSeparator)) {
    // A relative path is taken as it stands when the current folder is unknown; both sides
    // of a comparison then still share the same unknown start.
    const std::string current = CurrentFolder();
    if (!current.empty()) text = current + kPathSeparator + text;
  }
  text = std::filesystem::path(text).lexically_normal().string();
  if (text.size() > 1 && text.back() == kPathSeparator) text.pop_back();
  return text;
}

std::string NormalizeSlashes(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    if (!IsSlash(c))
      out += c;
    else if (out.empty() || out.back() != kPathSeparator)
      out += kPathSeparator;
  }
  return out;
}

bool SameFileName(std::string_view a, std::string_view b) {
  return a == b;
}

std::string FolderPart(std::string_view path) {
  const size_t slash = path.rfind(kPathSeparator);
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
  const size_t slash = path.rfind(kPathSeparator);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithoutExtension(std::string_view path) {
  const std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string(path);
  return std::string(path.substr(0, path.size() - (name.size() - dot)));
}

std::string RelativePath(std::string_view folder, std::string_view file, bool& sameDisk) {
  // Linux has one tree; a ":" is part of a name and says nothing about drives.
  sameDisk = true;
  const std::vector<std::string> from = Names(folder);
  const std::vector<std::string> to = Names(file);

  // Only the folders of file take part in the common start, never its own name: a file that
  // names the working folder itself comes out as "../name", not as an empty path.
  const size_t fileFolders = to.empty() ? 0 : to.size() - 1;
  size_t common = 0;
  while (common < from.size() && common < fileFolders && SameFileName(from[common], to[common])) ++common;

  std::string out;
  const auto add = [&out](std::string_view name) {
    if (!out.empty()) out += kPathSeparator;
    out += name;
  };
  for (size_t i = common; i < from.size(); ++i) add("..");
  for (size_t i = common; i < to.size(); ++i) add(to[i]);
  return out;
}
