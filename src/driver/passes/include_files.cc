#include "driver/passes/include_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "char_class.h"
#include "driver/files/text_io.h"

namespace tralumex {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

IncludeFinder::Listing& IncludeFinder::listing(const std::string& folder) {
  const auto [known, is_new] = listings_.try_emplace(folder);
  Listing& listing = known->second;
  if (!is_new) return listing;
  if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      listing.starts.push_back(listing.names.size());
      listing.names += entry->d_name;
    }
    ::closedir(dir);
  }
  listing.starts.push_back(listing.names.size());
  return listing;
}

std::string_view IncludeFinder::Listing::entry(std::size_t i) const {
  return std::string_view(names).substr(starts[i], starts[i + 1] - starts[i]);
}

// Of the entries that match `part` without regard to letter case, the first in byte order. A
// folder is looked at a few times by walking its entries, which costs less than hashing them
// all; a folder that many names are looked for in gets a table.
std::string_view IncludeFinder::Listing::find(std::string_view part) {
  const std::size_t count = starts.size() - 1;
  constexpr int walks = 8;
  if (lookups < walks) {
    ++lookups;
    std::string_view best;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view name = entry(i);
      if (equal_folded(name, part) && (best.empty() || name < best)) best = name;
    }
    return best;
  }
  if (first.empty() && count > 0) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view name = entry(i);
      const std::uint32_t index = folded.insert(name);
      if (index == first.size()) {
        first.push_back(name);
      } else if (name < first[index]) {
        first[index] = name;
      }
    }
  }
  const std::int64_t index = folded.index_of(part);
  return index < 0 ? std::string_view() : first[static_cast<std::size_t>(index)];
}

/// The entry of `folder` named `part`: the exact name when it exists, otherwise the first, in
/// byte order, that matches it without regard to letter case; empty when none does.
std::string IncludeFinder::find_entry(const std::string& folder, std::string_view part) {
  const std::string exact = folder + std::string(part);
  if (part == "." || part == ".." || exists(exact)) return std::string(part);
  // Capitals come before small letters: of all the spellings of a name, the one in capitals is
  // the first in byte order, and where it exists no listing is needed to find it.
  std::string capitals(part);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (capitals != part && exists(folder + capitals)) return capitals;
  return std::string(listing(folder).find(part));
}

/// `name`, a path relative to `base`, matched part by part; empty when a part has no entry.
std::string IncludeFinder::resolve_in(std::string base, std::string_view name) {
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

std::string IncludeFinder::find(std::string_view name, std::string_view including_folder,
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

std::string SharedIncludes::find(std::string_view name, std::string_view including_folder,
                                 const std::vector<std::string>& include_dirs) {
  const std::lock_guard lock(mutex_);
  auto [known, is_new] = found_.try_emplace({std::string(including_folder), std::string(name)});
  if (is_new) known->second = finder_.find(name, including_folder, include_dirs);
  return known->second;
}

std::shared_ptr<const IncludedText> SharedIncludes::read(const std::string& path) {
  {
    const std::lock_guard lock(mutex_);
    if (const auto known = texts_.find(path); known != texts_.end()) return known->second;
  }
  // Read outside the lock: another source may read the same file meanwhile, and one of the two
  // texts is kept.
  std::shared_ptr<IncludedText> file;
  struct stat st;
  std::string reason;
  const int fd = open_regular_file(path, st, reason);
  if (fd >= 0 && static_cast<std::size_t>(st.st_size) <= largest_held) {
    file = std::make_shared<IncludedText>();
    file->device = st.st_dev;
    file->inode = st.st_ino;
    std::size_t size = 0;
    for (;;) {
      file->text.resize(size + (1 << 16));
      const ssize_t n = ::read(fd, file->text.data() + size, file->text.size() - size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) file->error = errno;
        break;
      }
      size += static_cast<std::size_t>(n);
    }
    file->text.resize(size);
    // What a failed read cut short is no line.
    if (file->error != 0) file->text.resize(file->text.rfind('\n') + 1);
  }
  if (fd >= 0) ::close(fd);
  const std::lock_guard lock(mutex_);
  return texts_.try_emplace(path, std::move(file)).first->second;
}

void SharedIncludes::settle(std::size_t source, std::vector<IncludeProblem>& problems) {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [&] { return next_ >= source; });
  std::vector<IncludeProblem> kept;
  for (IncludeProblem& problem : problems) {
    if (reported_.emplace(problem.source, problem.line, problem.column, problem.name).second) {
      kept.push_back(std::move(problem));
    }
  }
  problems.swap(kept);
  mark_settled(source);
  lock.unlock();
  settled_.notify_all();
}

void SharedIncludes::skip(std::size_t source) {
  {
    const std::lock_guard lock(mutex_);
    mark_settled(source);
  }
  settled_.notify_all();
}

void SharedIncludes::mark_settled(std::size_t source) {
  // A source settles once; skipping one that did changes nothing.
  if (source < next_) return;
  done_.insert(source);
  while (done_.count(next_) != 0) done_.erase(next_++);
}

}  // namespace tralumex
