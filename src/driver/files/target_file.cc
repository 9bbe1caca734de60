#include "driver/files/target_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool TargetFile::open_standard_output() {
  fd_ = STDOUT_FILENO;
  return true;
}

bool TargetFile::commit() {
  // Standard output stays open for the rest of the program.
  const bool closed = fd_ == STDOUT_FILENO || ::close(fd_) == 0;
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
