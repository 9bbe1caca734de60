#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "driver/report/diagnostic_kinds.h"

namespace tralumex {

/// What a diagnostic blames: its kind and the word it names (the statement's first word, the
/// unknown name, the missing file, the text left over...). Words match in any letter case, as
/// TASM names do; the spelling kept is the first one met.
struct Cause {
  DiagnosticKind kind = DiagnosticKind::untranslated_text;
  std::string word;
  std::size_t lines = 0;  ///< the lines of diagnostics it has a share in
};

/// The key that two causes share when they are the same: the kind, then the folded word.
std::string cause_key(DiagnosticKind kind, std::string_view word);

/// The causes of the diagnostics of one source, in the order they were first met, each with the
/// lines it was told on: a line with two diagnostics of one cause counts once for it.
class CauseTally {
 public:
  /// Starts the next line of diagnostics.
  void start_line() { ++line_; }
  /// Counts a diagnostic of the line being read.
  void add(DiagnosticKind kind, std::string_view word);

  const std::vector<Cause>& causes() const { return causes_; }

 private:
  std::vector<Cause> causes_;
  std::vector<std::size_t> last_line_;  // by cause: the last line it was counted on
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t line_ = 0;
};

}  // namespace tralumex
