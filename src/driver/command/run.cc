#include "driver/command/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

#include "dispatch/vocabulary.h"
#include "driver/command/batch.h"
#include "driver/command/job.h"
#include "driver/command/keyword_list.h"
#include "driver/command/options.h"
#include "driver/command/standard_streams.h"
#include "driver/command/suggest_keywords.h"
#include "driver/command/vocabulary_file.h"
#include "driver/files/cleanup.h"
#include "driver/messages.h"
#include "driver/passes/conversion.h"
#include "driver/report/diagnostics.h"
#include "driver/report/summary.h"

namespace tralumex {

namespace {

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
  // Like --help, the listing needs no file name and passes over those given.
  if (parsed && options.list_keywords) {
    Vocabulary vocabulary;
    if (!read_vocabulary_files(options.keyword_files, vocabulary, err)) return failure_status;
    write_keyword_list(vocabulary, out);
    return 0;
  }
  const std::size_t files = options.files.size();
  const bool batch = !options.output_dir.empty();
  const bool suggesting = !options.suggest_file.empty();
  // In a batch every name is a source, and standard input has no name to put under the folder.
  const bool names_right = suggesting ? files > 0
                           : batch
                               ? files > 0 && std::find(options.files.begin(), options.files.end(),
                                                        standard_stream) == options.files.end()
                               : files == 1 || files == 2;
  DiagnosticOptions report;
  std::string wrong_value;
  const bool values_right = parsed && read_diagnostic_options(options.diagnostics_format,
                                                              options.no_warn, report, wrong_value);
  if (!values_right || !names_right) {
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
  Job job;
  job.options = &options;
  job.vocabulary = &vocabulary;
  job.report = &report;
  job.closed = closed;
  job.threads = options.jobs != 0 ? options.jobs : default_threads();
  if (batch) {
    if (!options.quiet) out << messages::banner;
    const int status = run_batch(options, job, out, err);
    if (status == 0 && !options.quiet) out << messages::closing;
    return status;
  }
  job.source_name = options.files[0];
  job.target_name = target_name_for(options);
  // With the translation on standard output, the messages go to standard error.
  std::ostream& messages = job.target_name == standard_stream ? err : out;
  if (!options.quiet) messages << messages::banner;
  // A second name that is an existing source is far more likely a slip than a wish to lose it.
  struct stat st;
  if (files == 2 && looks_like_source(job.target_name) &&
      ::stat(job.target_name.c_str(), &st) == 0) {
    messages << messages::target_looks_like_source << job.target_name
             << messages::give_another_target;
    return failure_status;
  }
  JobCounts counts;
  const int status = run_job(job, messages, err, &counts);
  if (options.summary && counts.converted) {
    Summary summary;
    summary.add_source(counts.lines, counts.lines_with_loss, counts.causes);
    summary.write(err, report.format);
    err << std::flush;
  }
  if (status == 0 && !options.quiet) messages << messages::closing;
  return status;
}

}  // namespace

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
