#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "driver/report/causes.h"
#include "driver/report/diagnostic_kinds.h"
#include "state/lost_text.h"

namespace tralumex {

/// What kept the first pass from reading an included file.
enum class IncludeFault {
  missing,         ///< no such file
  unreadable,      ///< the file exists but cannot be read, or is no regular file
  too_deep,        ///< the files including each other run deeper than the bound
  built_by_macro,  ///< the name holds '&' or '%': a macro makes it, and it is not looked for
};

/// An included file that the first pass could not find or read.
struct IncludeProblem {
  std::size_t main_line = 0;  ///< the line of the main source that led to it
  std::string source;         ///< the file that holds the INCLUDE, as the user knows it
  std::size_t line = 0;       ///< where the name stands, from 1
  std::size_t column = 0;
  std::string name;  ///< the name as written, without quotes
  IncludeFault fault = IncludeFault::missing;
  std::string reason;  ///< why an unreadable file cannot be read
};

/// One diagnostic of a source, in the order of the source.
struct Diagnostic {
  std::string_view source;  ///< the file it names: the main source or an included file
  std::size_t line = 0;     ///< from 1
  std::size_t column = 0;   ///< from 1, in bytes
  DiagnosticKind kind = DiagnosticKind::untranslated_text;
  std::string text;       ///< the piece as written, or the file's name and the reason
  bool new_line = false;  ///< the first diagnostic of a line that the count counts
  /// The bytes of `text` that name its cause: all but the reason of an unreadable file.
  std::size_t cause_size = std::string::npos;
  /// The keyword of the statement, which names the cause instead of `text` for the kinds whose
  /// text is no name (untranslated or joined text, ignored words...); empty for the others.
  std::string keyword = {};
};

/// Gathers the diagnostics of a piece of the main source, line by line, into `entries()`; a
/// DiagnosticWriter then writes them out in the order of the source.
class DiagnosticReport {
 public:
  explicit DiagnosticReport(std::string_view source_name) : source_name_(source_name) {}

  /// Reports the included files that could not be found or read, each with the line of the
  /// main source that led to it; `problems` must outlive the report.
  void add_include_problems(const std::vector<IncludeProblem>& problems) { problems_ = &problems; }
  /// Starts a piece of the source whose first line is `line`, with no entries.
  void start_at(std::size_t line);
  /// Reports the pieces lost from line `number` (counted from 1), whose text is `line` and
  /// whose statement's keyword is `keyword` (empty for none); the pieces are put in the order of
  /// the line. The include problems of the line follow them.
  void report_line(std::size_t number, std::string_view line, std::string_view keyword,
                   std::vector<LostText>& pieces) {
    if (!pieces.empty() || (problems_ != nullptr && next_problem_ < problems_->size() &&
                            (*problems_)[next_problem_].main_line == number)) {
      report_pieces(number, line, keyword, pieces);
    }
  }

  const std::vector<Diagnostic>& entries() const { return entries_; }

 private:
  void report_pieces(std::size_t number, std::string_view line, std::string_view keyword,
                     std::vector<LostText>& pieces);
  bool report_problems(std::size_t number, bool line_counted);

  std::string source_name_;
  std::vector<Diagnostic> entries_;
  const std::vector<IncludeProblem>* problems_ = nullptr;
  std::size_t next_problem_ = 0;
};

/// Writes the diagnostics of one source in the form that `options` asks for, one line each,
/// and counts the lines of the source that have some told, and their causes when asked. A
/// name unknown to the source is told once, at its first use; a silenced kind is not told.
class DiagnosticWriter {
 public:
  explicit DiagnosticWriter(std::string_view source_name, const DiagnosticOptions& options = {})
      : source_name_(source_name), options_(options) {}

  /// Appends the lines of `entries`, which follow those given before, to `out`.
  void write(const std::vector<Diagnostic>& entries, std::string& out);
  /// Tells a name unknown to the source at every use, not at its first only: where macros
  /// define names, or an include is missing, each use may be one of a name defined there.
  void tell_every_unknown_use() { every_unknown_use_ = true; }
  /// The lines with diagnostics told so far.
  std::size_t lines() const { return lines_; }
  /// The causes of those lines, when the options tally them.
  CauseTally& causes() { return causes_; }
  /// The last line of a report of `lines` lines with lost text, in the text form; empty when
  /// there are none.
  static std::string summary(std::string_view source_name, std::size_t lines) {
    return summary(source_name, lines, DiagnosticFormat::text);
  }
  /// The same in `format`: the gcc form writes the text form's line, which the tools that read
  /// compilers' warnings pass over; the JSON form writes an object with the file and the count.
  static std::string summary(std::string_view source_name, std::size_t lines,
                             DiagnosticFormat format);

 private:
  bool kept(const Diagnostic& entry);
  void append(const Diagnostic& entry, std::string& out) const;

  std::string source_name_;
  DiagnosticOptions options_;
  std::size_t lines_ = 0;
  std::unordered_set<std::string> unknown_names_;  // folded
  bool every_unknown_use_ = false;
  CauseTally causes_;
};

}  // namespace tralumex
