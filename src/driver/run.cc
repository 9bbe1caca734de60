#include "driver/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "driver/diagnostics.h"
#include "driver/line_loop.h"
#include "driver/messages.h"
#include "driver/target_file.h"
#include "driver/text_io.h"

namespace tralumex {

namespace {

/// Closes a file descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// True when `target_name` names the file described by `source`.
bool is_source(const struct stat& source, const std::string& target_name) {
  struct stat target;
  return ::stat(target_name.c_str(), &target) == 0 && same_file(source, target);
}

int fail(std::ostream& out, std::string_view message, std::string_view name) {
  out << message << name;
  return failure_status;
}

/// How the reading and the writing of a conversion went.
struct Conversion {
  bool read_failed = false;
  bool write_failed = false;
};

/// Translates the whole source into the target, telling the lost text on `err`.
Conversion convert(int source_fd, int target_fd, const std::string& source_name,
                   std::ostream& err) {
  LineReader reader(source_fd);
  TextWriter writer(target_fd);
  LineLoop loop;
  DiagnosticReport report(source_name, err);
  loop.convert_lines(reader, writer, &report);
  report.finish();
  return {reader.failed(), !writer.flush()};
}

}  // namespace

std::string derive_target_name(std::string_view source_name) {
  // Only the file name is cut; the folder part stays as written.
  const std::size_t slash = source_name.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t first = source_name.find_first_not_of('.', name_start);
  const std::size_t cut =
      first == std::string_view::npos ? std::string_view::npos : source_name.find('.', first);
  std::string name(source_name.substr(0, cut));
  name += ".s";
  return name;
}

std::string translate_text(std::string_view source) {
  std::string result;
  LineReader reader(source);
  TextWriter writer(result);
  LineLoop loop;
  loop.convert_lines(reader, writer);
  return result;
}

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  out << messages::banner;
  if (argc != 2 && argc != 3) {
    out << messages::usage;
    return failure_status;
  }
  const std::string source_name = argv[1];
  const std::string target_name = argc == 3 ? argv[2] : derive_target_name(source_name);

  // The target is compared before the source is opened: opening a FIFO would wait for a writer.
  struct stat source_stat;
  const bool source_known = ::stat(source_name.c_str(), &source_stat) == 0;
  if (source_known && S_ISDIR(source_stat.st_mode)) {
    return fail(out, messages::read_error, source_name);
  }
  if (source_known && is_source(source_stat, target_name)) {
    return fail(out, messages::write_error, target_name);
  }
  const Descriptor source(::open(source_name.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0 || ::fstat(source.get(), &source_stat) != 0 ||
      S_ISDIR(source_stat.st_mode)) {
    return fail(out, messages::read_error, source_name);
  }
  // Opening the source itself for writing would destroy it before it is read.
  if (is_source(source_stat, target_name)) return fail(out, messages::write_error, target_name);

  TargetFile target;
  if (!target.open(target_name)) return fail(out, messages::write_error, target_name);
  Conversion result;
  try {
    result = convert(source.get(), target.fd(), source_name, err);
  } catch (const std::bad_alloc&) {
    // Out of memory is a failure to write the target, which is then left as it was.
    return fail(out, messages::write_error, target_name);
  }
  if (result.read_failed) return fail(out, messages::read_error, source_name);
  if (result.write_failed || !target.commit()) return fail(out, messages::write_error, target_name);
  out << messages::closing;
  return 0;
}

}  // namespace tralumex
