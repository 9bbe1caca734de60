// Preloaded into the program by the tests: makes reading fail midway through the source. After
// TRALUMEX_FAIL_READ_AFTER bytes of any file other than the standard streams, read gives EIO.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
  using Read = ssize_t (*)(int, void*, std::size_t);
  static const Read real_read = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  static const char* limit_text = std::getenv("TRALUMEX_FAIL_READ_AFTER");
  static const long limit = limit_text != nullptr ? std::atol(limit_text) : -1;
  static long done = 0;
  if (limit < 0 || fd <= 2) return real_read(fd, buffer, size);
  if (done >= limit) {
    errno = EIO;
    return -1;
  }
  const std::size_t allowed = static_cast<std::size_t>(limit - done);
  const ssize_t n = real_read(fd, buffer, size < allowed ? size : allowed);
  if (n > 0) done += n;
  return n;
}
