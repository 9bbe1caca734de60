// Preloaded into the program by the tests to make the system fail where it seldom does. Each
// fault is asked for by an environment variable:
//   TRALUMEX_FAIL_READ_AFTER=N    after N bytes of any file other than the standard streams, read
//                                 gives EIO;
//   TRALUMEX_FAIL_THREADS_AFTER=N after N threads, no thread starts (EAGAIN, as under a process
//                                 limit);
//   TRALUMEX_LIST_FOLDERS_ONCE=1  a folder that was opened for listing once cannot be opened so
//                                 again;
//   TRALUMEX_LIST_NO_FOLDER=1     no folder can be opened for listing;
//   TRALUMEX_NO_UNNAMED_FILES=1   no file of no name can be made (EOPNOTSUPP, as on a file system
//                                 that has none);
//   TRALUMEX_FAIL_LINKAT=1        no file can be linked to a name (EPERM).

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

/// The number in the environment variable `name`, or -1 when it is not set.
long limit_from(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::atol(text) : -1;
}

template <class Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
  using Read = ssize_t (*)(int, void*, std::size_t);
  static const Read real_read = next_definition<Read>("read");
  static const long limit = limit_from("TRALUMEX_FAIL_READ_AFTER");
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

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Create real_create = next_definition<Create>("pthread_create");
  static const long limit = limit_from("TRALUMEX_FAIL_THREADS_AFTER");
  static long started = 0;
  if (limit >= 0 && started >= limit) return EAGAIN;
  ++started;
  return real_create(thread, attributes, start, argument);
}

namespace {

/// A folder opened for listing; the list stays plain C, so that the shim brings no C++ library
/// of its own into the program.
struct Listed {
  char* name;
  Listed* next;
};

/// True when `name` was listed before; notes it otherwise.
bool listed_before(const char* name) {
  static pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  static Listed* listed = nullptr;
  pthread_mutex_lock(&mutex);
  bool found = false;
  for (const Listed* l = listed; l != nullptr && !found; l = l->next)
    found = strcmp(l->name, name) == 0;
  if (!found) {
    auto* entry = static_cast<Listed*>(std::malloc(sizeof(Listed)));
    *entry = {strdup(name), listed};
    listed = entry;
  }
  pthread_mutex_unlock(&mutex);
  return found;
}

}  // namespace

extern "C" DIR* opendir(const char* name) {
  using Open = DIR* (*)(const char*);
  static const Open real_open = next_definition<Open>("opendir");
  static const bool once = limit_from("TRALUMEX_LIST_FOLDERS_ONCE") > 0;
  static const bool never = limit_from("TRALUMEX_LIST_NO_FOLDER") > 0;
  if (never || (once && listed_before(name))) {
    errno = EMFILE;
    return nullptr;
  }
  return real_open(name);
}

extern "C" int open(const char* path, int flags, ...) {
  using Open = int (*)(const char*, int, ...);
  static const Open real_open = next_definition<Open>("open");
  static const bool no_unnamed = limit_from("TRALUMEX_NO_UNNAMED_FILES") > 0;
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (no_unnamed && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real_open(path, flags, mode);
}

extern "C" int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  using Link = int (*)(int, const char*, int, const char*, int);
  static const Link real_link = next_definition<Link>("linkat");
  static const bool fail = limit_from("TRALUMEX_FAIL_LINKAT") > 0;
  if (fail) {
    errno = EPERM;
    return -1;
  }
  return real_link(from_folder, from, to_folder, to, flags);
}
