#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "state/lost_text.h"

namespace tralumex {

/// Tells the user where the translation of one source lost text: one line for each piece, in the
/// form that editors and build tools read, and a count of such lines at the end.
class DiagnosticReport {
 public:
  DiagnosticReport(std::string_view source_name, std::ostream& err);
  DiagnosticReport(const DiagnosticReport&) = delete;
  DiagnosticReport& operator=(const DiagnosticReport&) = delete;

  /// Reports the pieces lost from line `number` (counted from 1), whose text is `line`; the
  /// pieces are put in the order of the line.
  void report_line(std::size_t number, std::string_view line, std::vector<LostText>& pieces);
  /// Writes the count of lines with lost text, if there were any, and flushes.
  void finish();

 private:
  void flush();

  std::string source_name_;
  std::ostream& err_;
  std::string buffer_;
  std::size_t lines_ = 0;
};

}  // namespace tralumex
