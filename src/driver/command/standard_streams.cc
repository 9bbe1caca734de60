#include "driver/command/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tralumex {

namespace {

/// Opens descriptor `fd` on /dev/null when it is closed; false when it stays closed.
bool open_if_closed(int fd, bool& was_closed) {
  was_closed = ::fcntl(fd, F_GETFD) < 0 && errno == EBADF;
  if (!was_closed) return true;
  // The lower descriptors are open, so the new one is `fd` itself.
  const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (opened == fd || opened < 0) return opened == fd;
  const bool moved = ::dup2(opened, fd) == fd;
  ::close(opened);
  return moved;
}

}  // namespace

bool open_closed_streams(ClosedStreams& closed) {
  return open_if_closed(STDIN_FILENO, closed.input) &&
         open_if_closed(STDOUT_FILENO, closed.output) &&
         open_if_closed(STDERR_FILENO, closed.error);
}

}  // namespace tralumex
