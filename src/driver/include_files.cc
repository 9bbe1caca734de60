#include "driver/include_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include "char_class.h"

namespace tralumex {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

/// The entry of `folder` named `part`: the exact name when it exists, otherwise the first, in
/// byte order, that matches it without regard to letter case; empty when none does.
std::string find_entry(const std::string& folder, std::string_view part) {
  const std::string exact = folder + std::string(part);
  if (part == "." || part == ".." || exists(exact)) return std::string(part);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (equal_folded(name, part) && (best.empty() || name < best)) best = name;
  }
  ::closedir(dir);
  return best;
}

/// `name`, a path relative to `base`, matched part by part; empty when a part has no entry.
std::string resolve_in(std::string base, std::string_view name) {
  if (!base.empty() && base.back() != '/') base += '/';
  std::string path = base;
  while (!name.empty()) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    if (part.empty()) continue;
    const std::string entry = find_entry(path, part);
    if (entry.empty()) return {};
    path += entry;
    if (!name.empty()) path += '/';
  }
  return path == base ? std::string() : path;
}

}  // namespace

std::string_view include_name(std::string_view operand, std::size_t& start) {
  std::size_t begin = 0;
  while (begin < operand.size() && is_white(operand[begin])) ++begin;
  std::size_t end = begin;
  while (end < operand.size() && !is_white(operand[end]) && operand[end] != ';') ++end;
  while (begin < end && is_quote(operand[begin])) ++begin;
  while (end > begin && is_quote(operand[end - 1])) --end;
  start = begin;
  return operand.substr(begin, end - begin);
}

std::string_view folder_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string find_include(std::string_view name, std::string_view including_folder,
                         const std::vector<std::string>& include_dirs) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // A DOS drive or an absolute path names another machine's folders: only the file name counts.
  const bool drive = path.size() >= 2 && is_letter(path[0]) && path[1] == ':';
  if (drive || (!path.empty() && path.front() == '/')) path = path.substr(path.rfind('/') + 1);
  if (drive && path.size() >= 2 && path[1] == ':') path = path.substr(2);
  if (path.empty()) return {};
  std::string found = resolve_in(std::string(including_folder), path);
  for (const std::string& dir : include_dirs) {
    if (!found.empty()) break;
    found = resolve_in(dir, path);
  }
  return found;
}

}  // namespace tralumex
