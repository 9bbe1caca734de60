#include "driver/command/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "dispatch/vocabulary.h"
#include "driver/command/options.h"
#include "driver/command/standard_streams.h"
#include "driver/command/suggest_keywords.h"
#include "driver/command/vocabulary_file.h"
#include "driver/files/cleanup.h"
#include "driver/files/target_file.h"
#include "driver/messages.h"
#include "driver/passes/conversion.h"
#include "driver/report/diagnostics.h"
#include "driver/report/summary.h"

namespace tralumex {

namespace {

/// The name that stands for standard input as source and standard output as target.
constexpr std::string_view standard_stream = "-";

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

/// The files of one conversion, as the command line names them.
struct Job {
  std::string source_name;
  std::string target_name;
  const Options* options;
  const Vocabulary* vocabulary;
  const DiagnosticOptions* report;
  ClosedStreams closed;  ///< a closed stream named as source or target is not read or written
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

int fail(std::ostream& messages, std::string_view message, std::string_view name) {
  messages << message << name;
  return failure_status;
}

/// Translates the whole source into the target, telling the lost text on `err`.
ConversionResult convert(int source_fd, const struct stat& source_stat, int target_fd,
                         const Job& job, std::ostream& err) {
  ConversionSettings settings;
  settings.include_dirs = job.options->include_dirs;
  settings.diagnostics = !job.options->no_warnings;
  settings.threads = default_threads();
  settings.vocabulary = job.vocabulary;
  settings.report = *job.report;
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

/// The conversion of the named files, once the command line is known to be right.
int run_job(const Job& job, std::ostream& messages, std::ostream& err) {
  struct stat source_stat;
  bool refused = false;
  const Descriptor source(open_source(job, source_stat, refused));
  if (refused) return fail(messages, messages::write_error, job.target_name);
  if (source.get() < 0) return fail(messages, messages::read_error, job.source_name);

  TargetFile target;
  const bool opened = job.target_name == standard_stream
                          ? !job.closed.output && target.open_standard_output()
                          : target.open(job.target_name);
  if (!opened) return fail(messages, messages::write_error, job.target_name);
  ConversionResult result;
  try {
    result = convert(source.get(), source_stat, target.fd(), job, err);
  } catch (const std::exception&) {
    // Out of memory, or a failure of the system, is a failure to write the target, which is
    // then left as it was.
    return fail(messages, messages::write_error, job.target_name);
  }
  const bool kept = !result.read_failed && !result.write_failed && target.commit();
  // Only now, with the target in place or given up, does the summary end the diagnostics.
  err << DiagnosticWriter::summary(job.source_name, result.lines_with_loss, job.report->format);
  if (job.options->summary) {
    Summary summary;
    summary.add_source(result.lines, result.lines_with_loss, result.causes);
    summary.write(err, job.report->format);
  }
  err << std::flush;
  if (result.read_failed) return fail(messages, messages::read_error, job.source_name);
  if (!kept) return fail(messages, messages::write_error, job.target_name);
  return 0;
}

/// Adds the rows of every file to `vocabulary`; false, with the error told on `err`, at the first
/// wrong one.
bool read_vocabulary_files(const std::vector<std::string>& files, Vocabulary& vocabulary,
                           std::ostream& err) {
  for (const std::string& file : files) {
    std::string error;
    if (!read_vocabulary_file(file, vocabulary, error)) {
      err << error << '\n';
      return false;
    }
  }
  return true;
}

/// The target as given, or derived from the source; standard output for standard input.
std::string target_name_for(const Options& options) {
  if (options.files.size() == 2) return options.files[1];
  const std::string& source = options.files[0];
  return source == standard_stream ? std::string(standard_stream) : derive_target_name(source);
}

/// The program once its streams and signals are set up; returns the exit status.
int run_command(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                const ClosedStreams& closed) {
  Options options;
  WrongOption wrong;
  const bool parsed = parse_options(argc, argv, options, wrong);
  if (parsed && options.help) {
    write_help(out);
    return 0;
  }
  if (parsed && options.version) {
    out << "tralumex " << messages::version << '\n';
    return 0;
  }
  const std::size_t files = options.files.size();
  const bool suggesting = !options.suggest_file.empty();
  DiagnosticOptions report;
  std::string wrong_value;
  const bool values_right = parsed && read_diagnostic_options(options.diagnostics_format,
                                                              options.no_warn, report, wrong_value);
  if (!values_right || (suggesting ? files == 0 : files != 1 && files != 2)) {
    if (!options.quiet) out << messages::banner;
    if (!parsed) {
      out << (wrong.known ? messages::misused_option : messages::unknown_option) << wrong.text
          << '\n';
    } else if (!values_right) {
      out << wrong_value << '\n';
    }
    out << messages::usage;
    return failure_status;
  }
  // A wrong vocabulary file stops the run before any file is opened.
  Vocabulary vocabulary;
  if (!read_vocabulary_files(options.keyword_files, vocabulary, err)) return failure_status;
  if (suggesting) {
    // No target: the vocabulary file is the only thing written, maybe on standard output.
    std::ostream& messages = options.suggest_file == standard_stream ? err : out;
    if (!options.quiet) messages << messages::banner;
    const int status = suggest_keywords(options, vocabulary, report, closed, messages, err);
    if (status == 0 && !options.quiet) messages << messages::closing;
    return status;
  }
  const Job job{options.files[0], target_name_for(options), &options, &vocabulary, &report, closed};
  // With the translation on standard output, the messages go to standard error.
  std::ostream& messages = job.target_name == standard_stream ? err : out;
  if (!options.quiet) messages << messages::banner;
  const int status = run_job(job, messages, err);
  if (status == 0 && !options.quiet) messages << messages::closing;
  return status;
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
  const ConversionSettings settings;
  std::string target;
  Conversion("-", settings).convert(source, target);
  return target;
}

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // Before any file is opened: none may take the place of a closed standard stream.
  ClosedStreams closed;
  if (!open_closed_streams(closed)) return failure_status;
  install_signal_cleanup();
  int status = failure_status;
  try {
    status = run_command(argc, argv, out, err, closed);
  } catch (const std::exception&) {
    // Out of memory outside the conversion: no target was opened yet, or it is in place.
  }
  // Standard output holds the messages, the help or the version: a write that failed there
  // (a closed pipe) fails the run, although a completed target stays.
  if (!out.flush()) {
    err << messages::output_error << std::flush;
    return failure_status;
  }
  return status;
}

}  // namespace tralumex
