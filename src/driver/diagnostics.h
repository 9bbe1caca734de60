#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "driver/first_pass.h"
#include "state/lost_text.h"

namespace tralumex {

/// Tells the user where the translation of one source lost text: one line for each piece, in the
/// form that editors and build tools read. The lines gather in `text()`; the caller writes them
/// out, chunk by chunk, and ends with `summary`.
class DiagnosticReport {
 public:
  explicit DiagnosticReport(std::string_view source_name) : source_name_(source_name) {}

  /// Reports the included files that could not be found or read, each with the line of the
  /// main source that led to it; `problems` must outlive the report.
  void add_include_problems(const std::vector<IncludeProblem>& problems) { problems_ = &problems; }
  /// Starts a piece of the source whose first line is `line`: the text and the count empty.
  void start_at(std::size_t line);
  /// Reports the pieces lost from line `number` (counted from 1), whose text is `line`; the
  /// pieces are put in the order of the line. The include problems of the line follow them.
  void report_line(std::size_t number, std::string_view line, std::vector<LostText>& pieces) {
    if (!pieces.empty() || (problems_ != nullptr && next_problem_ < problems_->size() &&
                            (*problems_)[next_problem_].main_line == number)) {
      report_pieces(number, line, pieces);
    }
  }

  const std::string& text() const { return text_; }
  /// The lines with lost text reported since the start.
  std::size_t lines() const { return lines_; }

  /// The last line of a report of `lines` lines with lost text; empty when there are none.
  static std::string summary(std::string_view source_name, std::size_t lines);

 private:
  void report_pieces(std::size_t number, std::string_view line, std::vector<LostText>& pieces);
  bool report_problems(std::size_t number);
  void start_line(std::string_view source, std::size_t line, std::size_t column);

  std::string source_name_;
  std::string text_;
  std::size_t lines_ = 0;
  const std::vector<IncludeProblem>* problems_ = nullptr;
  std::size_t next_problem_ = 0;
};

}  // namespace tralumex
