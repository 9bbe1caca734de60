#include "driver/command/job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "char_class.h"
#include "driver/files/target_file.h"
#include "driver/files/text_io.h"
#include "driver/messages.h"
#include "driver/passes/conversion.h"
#include "driver/report/diagnostics.h"

namespace tralumex {

namespace {

/// Closes a file descriptor when it goes out of scope, unless it is a standard stream.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ > 2) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool is_pipe(const struct stat& st) { return S_ISFIFO(st.st_mode); }

/// True when the target named in `job` is the file described by `source`. A pipe pair is never
/// the same file: reading one end and writing the other is what a filter does.
bool target_is_source(const struct stat& source, const Job& job) {
  struct stat target;
  const bool known = job.target_name == standard_stream
                         ? ::fstat(STDOUT_FILENO, &target) == 0
                         : ::stat(job.target_name.c_str(), &target) == 0;
  if (!known || (is_pipe(source) && is_pipe(target) && job.target_name == standard_stream)) {
    return false;
  }
  return source.st_dev == target.st_dev && source.st_ino == target.st_ino;
}

/// Translates the whole source into the target, telling the lost text on `err`.
ConversionResult convert(int source_fd, const struct stat& source_stat, int target_fd,
                         const Job& job, std::ostream& err) {
  ConversionSettings settings;
  settings.include_dirs = job.options->include_dirs;
  settings.diagnostics = !job.options->no_warnings;
  settings.threads = job.threads;
  settings.vocabulary = job.vocabulary;
  settings.shared_includes = job.shared_includes;
  settings.source_index = job.source_index;
  settings.same_lines = job.options->same_lines;
  if (job.report != nullptr) settings.report = *job.report;
  settings.report.tallied = job.options->summary;
  Conversion conversion(job.source_name, settings);
  return conversion.convert(source_fd, {source_stat.st_dev, source_stat.st_ino}, target_fd, err);
}

/// Opens the source; -1 when it cannot be read or is the target itself (`refused` tells which).
int open_source(const Job& job, struct stat& st, bool& refused) {
  if (job.source_name == standard_stream) {
    if (job.closed.input) return -1;
    refused = ::fstat(STDIN_FILENO, &st) == 0 && target_is_source(st, job);
    return refused ? -1 : STDIN_FILENO;
  }
  // The target is compared before the source is opened: opening a FIFO would wait for a writer.
  const bool known = ::stat(job.source_name.c_str(), &st) == 0;
  refused = known && !S_ISDIR(st.st_mode) && target_is_source(st, job);
  if (refused || (known && S_ISDIR(st.st_mode))) return -1;
  const int fd = ::open(job.source_name.c_str(), O_RDONLY | O_CLOEXEC);
  // A folder opens on some systems but can never be read as a source.
  if (fd >= 0 && (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  refused = fd >= 0 && target_is_source(st, job);
  if (refused) ::close(fd);
  return refused ? -1 : fd;
}

/// `path` as make reads a name: a blank or '#' after a backslash, a '$' doubled.
std::string make_name(std::string_view path) {
  std::string name;
  for (const char c : path) {
    if (c == ' ' || c == '\t' || c == '#') name += '\\';
    if (c == '$') name += '$';
    name += c;
  }
  return name;
}

/// Writes `target`.d: a rule that makes `target` depend on its source and the files its first
/// pass read, and an empty rule for each of those, so that a deleted one breaks no build.
bool write_make_rule(const std::string& target, std::string_view source,
                     const std::vector<std::string>& included) {
  std::string rule = make_name(target) + ":";
  // Standard input is no file that make could look at: the rule names only what it included.
  if (source != standard_stream) {
    rule += ' ';
    rule += make_name(source);
  }
  for (const std::string& file : included) {
    rule += " \\\n ";
    rule += make_name(file);
  }
  rule += '\n';
  for (const std::string& file : included) {
    rule += '\n';
    rule += make_name(file);
    rule += ":\n";
  }
  TargetFile file;
  return file.open(target + ".d") && write_all(file.fd(), rule.data(), rule.size()) &&
         file.commit();
}

}  // namespace

int run_job(const Job& job, std::ostream& messages, std::ostream& err, JobCounts* counts) {
  struct stat source_stat;
  bool refused = false;
  const Descriptor source(open_source(job, source_stat, refused));
  if (refused) return fail_with(messages, messages::write_error, job.target_name);
  if (source.get() < 0) return fail_with(messages, messages::read_error, job.source_name);

  TargetFile target;
  const bool opened = job.target_name == standard_stream
                          ? !job.closed.output && target.open_standard_output()
                          : target.open(job.target_name);
  if (!opened) return fail_with(messages, messages::write_error, job.target_name);
  ConversionResult result;
  try {
    result = convert(source.get(), source_stat, target.fd(), job, err);
  } catch (const std::exception&) {
    // Out of memory, or a failure of the system, is a failure to write the target, which is
    // then left as it was.
    return fail_with(messages, messages::write_error, job.target_name);
  }
  const bool kept = !result.read_failed && !result.write_failed && target.commit();
  // Only now, with the target in place or given up, does the summary end the diagnostics.
  err << DiagnosticWriter::summary(
             job.source_name, result.lines_with_loss,
             job.report != nullptr ? job.report->format : DiagnosticFormat::text)
      << std::flush;
  if (counts != nullptr) {
    counts->converted = true;
    counts->lines = result.lines;
    counts->lines_with_loss = result.lines_with_loss;
    counts->causes = std::move(result.causes);
  }
  if (result.read_failed) return fail_with(messages, messages::read_error, job.source_name);
  if (!kept) return fail_with(messages, messages::write_error, job.target_name);
  // The make rule only beside a target in place: a rule for a failed one would be a lie.
  if (job.options->depfiles && job.target_name != standard_stream &&
      !write_make_rule(job.target_name, job.source_name, result.included)) {
    return fail_with(messages, messages::write_error, job.target_name + ".d");
  }
  return 0;
}

int fail_with(std::ostream& messages, std::string_view message, std::string_view name) {
  messages << message << name;
  return failure_status;
}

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

bool looks_like_source(std::string_view name) {
  for (const std::string_view ending : {".asm", ".inc", ".mac", ".equ"}) {
    if (name.size() >= ending.size() &&
        equal_folded(name.substr(name.size() - ending.size()), ending)) {
      return true;
    }
  }
  return false;
}

}  // namespace tralumex
