#include "driver/files/target_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

#include "driver/files/text_io.h"

namespace tralumex {

namespace {

mode_t default_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool follow_links(const std::string& name, std::string& path) {
  path = name;
  // The same bound as the system's: a longer chain is taken for a loop.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0) return true;
    link.resize(static_cast<std::size_t>(n));
    if (link.front() != '/') link.insert(0, folder_of(path));
    path = link;
  }
  return false;
}

TargetFile::~TargetFile() {
  if (fd_ > STDERR_FILENO) ::close(fd_);
  discard();
}

bool TargetFile::open(const std::string& name) {
  // A loop of links leads to no file: nothing is written, and the links stay as they are.
  if (!follow_links(name, path_)) return false;
  struct stat st;
  const bool exists = ::stat(path_.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0;
  }
  // The folder may be writable while the file is not: the file's own permission decides, as
  // for a program that writes into it (the superuser may write anyway).
  if (exists && ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) return false;
  if (!create_temporary()) return false;
  // The new file takes the place of the old one, with its permissions and, where allowed, its
  // owner; a translation is no program, so it never becomes setuid or setgid.
  if (exists) {
    ::fchmod(fd_, st.st_mode & 0777);
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Only the superuser may give a file away; anyone else keeps it as their own.
    }
  } else {
    ::fchmod(fd_, default_mode());
  }
  return true;
}

bool TargetFile::create_temporary() {
  if (create_unnamed()) return true;
  temp_ = folder_of(path_);
  temp_ += ".tralumex-XXXXXX";
  {
    const SignalsHeld held;
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ >= 0) cleanup_.emplace(temp_.c_str());
  }
  if (fd_ < 0) temp_.clear();
  return fd_ >= 0;
}

// A file of no name in the target's folder, given one only to take the target's place, through
// /proc: without /proc, or on a file system that cannot make one, the temporary file is named.
bool TargetFile::create_unnamed() {
  if (::access("/proc/self/fd", X_OK) != 0) return false;
  std::string folder(folder_of(path_));
  if (folder.empty()) folder = ".";
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  unnamed_ = fd_ >= 0;
  return unnamed_;
}

// Links the unnamed file into its folder under a name of its own, which it has only until the
// rename that follows.
bool TargetFile::name_unnamed() {
  const std::string proc_path = "/proc/self/fd/" + std::to_string(fd_);
  const std::string_view folder = folder_of(path_);
  // A name's letters come from a generator seeded with the process id and this object's
  // address; another name is tried when one is taken.
  std::uint64_t seed =
      (static_cast<std::uint64_t>(::getpid()) << 32) ^ reinterpret_cast<std::uintptr_t>(this);
  static constexpr std::string_view letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    std::string name(folder);
    name += ".tralumex-";
    for (int i = 0; i < 6; ++i) name += letters[(seed >> (10 + 6 * i)) % letters.size()];
    const SignalsHeld held;
    if (::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = std::move(name);
      cleanup_.emplace(temp_.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TargetFile::open_standard_output() {
  fd_ = STDOUT_FILENO;
  return true;
}

bool TargetFile::commit() {
  // An unnamed file is named while it is open, since only its descriptor leads to it.
  const bool named = !unnamed_ || name_unnamed();
  unnamed_ = false;
  // Standard output stays open for the rest of the program.
  const bool closed = (fd_ == STDOUT_FILENO || ::close(fd_) == 0) && named;
  fd_ = -1;
  if (temp_.empty()) return closed;
  if (!closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    discard();
    return false;
  }
  cleanup_.reset();
  temp_.clear();
  return true;
}

void TargetFile::discard() {
  if (temp_.empty()) return;
  ::unlink(temp_.c_str());
  cleanup_.reset();
  temp_.clear();
}

}  // namespace tralumex
