#include "driver/command/suggest_keywords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <utility>

#include "char_class.h"
#include "dispatch/vocabulary.h"
#include "driver/command/job.h"
#include "driver/command/options.h"
#include "driver/command/standard_streams.h"
#include "driver/files/target_file.h"
#include "driver/files/text_io.h"
#include "driver/messages.h"
#include "driver/passes/conversion.h"
#include "driver/passes/include_files.h"
#include "driver/report/summary.h"

namespace tralumex {

namespace {

/// A source being read; a named file is closed at the end.
class Source {
 public:
  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source() {
    if (fd_ > STDERR_FILENO) ::close(fd_);
  }

  /// Opens `name`, '-' for standard input; false when it cannot be read. `st` then describes it.
  bool open(const std::string& name, const ClosedStreams& closed) {
    if (name == standard_stream) {
      fd_ = closed.input ? -1 : STDIN_FILENO;
      return fd_ >= 0 && ::fstat(fd_, &st_) == 0;
    }
    // A folder is never read as a source; it is told apart before a FIFO could make open wait.
    if (::stat(name.c_str(), &st_) == 0 && S_ISDIR(st_.st_mode)) return false;
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0 && ::fstat(fd_, &st_) == 0 && !S_ISDIR(st_.st_mode);
  }
  int fd() const { return fd_; }
  const struct stat& status() const { return st_; }

 private:
  int fd_ = -1;
  struct stat st_ = {};
};

/// The device and inode of the regular file that `name` writes, if it exists already.
std::optional<std::pair<dev_t, ino_t>> written_file(const std::string& name) {
  struct stat st;
  const bool known =
      name == standard_stream ? ::fstat(STDOUT_FILENO, &st) == 0 : ::stat(name.c_str(), &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) return std::nullopt;
  return std::make_pair(st.st_dev, st.st_ino);
}

}  // namespace

std::string suggested_vocabulary(const std::map<std::string, std::string>& macros,
                                 const Summary& summary) {
  std::string text(messages::suggestion_head);
  std::vector<std::string_view> skipped;
  for (const auto& [key, name] : macros) {
    // A macro named like a built-in keyword is translated as that keyword already, and a name
    // that no row can hold would make the file unreadable.
    if (builtin_vocabulary().find(name) >= 0 || !Vocabulary::is_keyword_text(name)) {
      skipped.push_back(name);
      continue;
    }
    text += name;
    text += ' ';
    text += name;
    text += " plain\n";
  }
  if (!skipped.empty()) {
    text += messages::suggestion_skipped;
    for (const std::string_view name : skipped) {
      text += ";   ";
      text += name;
      text += '\n';
    }
  }
  bool unknown = false;
  for (const Summary::Entry* entry : summary.ranked()) {
    if (entry->cause.kind != DiagnosticKind::unknown_statement) continue;
    if (!unknown) text += messages::suggestion_unknown;
    unknown = true;
    text += ';';
    Summary::append_counts(text, entry->cause.lines, entry->sources);
    text += ": ";
    text += entry->cause.word;
    text += '\n';
  }
  return text;
}

int suggest_keywords(const Options& options, const Vocabulary& vocabulary,
                     const DiagnosticOptions& report, const ClosedStreams& closed,
                     std::ostream& messages, std::ostream& err) {
  const std::string& file = options.suggest_file;
  // The vocabulary file may not take the place of a source it is made from.
  const auto file_identity = written_file(file);
  TargetFile target;
  const bool opened =
      file == standard_stream ? !closed.output && target.open_standard_output() : target.open(file);
  if (!opened) return fail_with(messages, messages::write_error, file);

  ConversionSettings settings;
  settings.include_dirs = options.include_dirs;
  settings.diagnostics = !options.no_warnings;
  settings.threads = options.jobs != 0 ? options.jobs : default_threads();
  settings.vocabulary = &vocabulary;
  settings.report = report;
  // The diagnostics are only counted: what they name goes into the file.
  settings.report.written = false;
  settings.report.tallied = true;
  settings.macro_names = true;

  std::map<std::string, std::string> macros;  // by folded name, as first spelt
  Summary summary;
  // Sources one after the other, an include missing from several told once.
  SharedIncludes shared_includes;
  settings.shared_includes = &shared_includes;
  try {
    for (std::size_t i = 0; i < options.files.size(); ++i) {
      const std::string& name = options.files[i];
      settings.source_index = i;
      Source source;
      if (!source.open(name, closed)) return fail_with(messages, messages::read_error, name);
      const struct stat& st = source.status();
      if (file_identity && S_ISREG(st.st_mode) &&
          *file_identity == std::make_pair(st.st_dev, st.st_ino)) {
        return fail_with(messages, messages::write_error, file);
      }
      Conversion conversion(name, settings);
      ConversionResult result = conversion.convert(source.fd(), {st.st_dev, st.st_ino}, -1, err);
      if (result.read_failed) return fail_with(messages, messages::read_error, name);
      for (std::string& macro : result.macro_names) {
        macros.try_emplace(folded_copy(macro), std::move(macro));
      }
      summary.add_source(result.lines, result.lines_with_loss, result.causes);
    }
    const std::string text = suggested_vocabulary(macros, summary);
    if (!write_all(target.fd(), text.data(), text.size()) || !target.commit()) {
      return fail_with(messages, messages::write_error, file);
    }
  } catch (const std::exception&) {
    // Out of memory: the file is left as it was.
    return fail_with(messages, messages::write_error, file);
  }
  if (options.summary) summary.write(err, report.format);
  err << std::flush;
  return 0;
}

}  // namespace tralumex
