#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "driver/command/options.h"
#include "driver/command/standard_streams.h"
#include "driver/report/causes.h"

namespace tralumex {

class SharedIncludes;
class Vocabulary;
struct DiagnosticOptions;

/// Exit status of every failure.
inline constexpr int failure_status = 255;

/// The name that stands for standard input as source and standard output as target.
inline constexpr std::string_view standard_stream = "-";

/// The files of one conversion, as the command line names them, and how it runs.
struct Job {
  std::string source_name;
  std::string target_name;
  const Options* options = nullptr;
  const Vocabulary* vocabulary = nullptr;
  const DiagnosticOptions* report = nullptr;  ///< how diagnostics are told; null: as text
  ClosedStreams closed;     ///< a closed stream named as source or target is not read or written
  std::size_t threads = 1;  ///< workers of its conversion
  SharedIncludes* shared_includes = nullptr;  ///< what the sources of the run share, or null
  std::size_t source_index = 0;               ///< its place among the run's sources
};

/// What a job's translation adds to the summary of its run.
struct JobCounts {
  bool converted = false;  ///< false when the source was never translated
  std::size_t lines = 0;
  std::size_t lines_with_loss = 0;
  CauseTally causes;
};

/// Translates the job's source into its target: the messages (read and write errors) go to
/// `messages`, the diagnostics and their count to `err`. Returns the exit status; `counts`, when
/// given, receives what the summary needs (the causes only if the options ask for a summary).
int run_job(const Job& job, std::ostream& messages, std::ostream& err, JobCounts* counts = nullptr);

/// Writes `message` and `name` on `messages`; returns the exit status of a failure.
int fail_with(std::ostream& messages, std::string_view message, std::string_view name);

/// The target name used when none is given: the source name cut at its first '.' that follows a
/// character other than '.', then ".s".
std::string derive_target_name(std::string_view source_name);

/// True when `name` ends like the name of a source: ".asm", ".inc", ".mac" or ".equ", in any
/// letter case.
bool looks_like_source(std::string_view name);

}  // namespace tralumex
