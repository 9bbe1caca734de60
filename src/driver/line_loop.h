#pragma once

#include <cstddef>
#include <string_view>

#include "dispatch/translator.h"

namespace tralumex {

class DiagnosticReport;
class LineReader;
class TextWriter;

/// The line loop of one conversion: separates each line's comment, hands the statement text to
/// the translator and completes the output line with the comment. TASM block comments are kept
/// as comment lines.
class LineLoop {
 public:
  /// Translates every line of `source` and writes the result to `target`; reports the text it
  /// lost to `report`, when one is given.
  void convert_lines(LineReader& source, TextWriter& target, DiagnosticReport* report = nullptr);
  /// Translates the line in `line_state.in_line` (line end included, if it has one) into
  /// `line_state.out_line`.
  void convert_line();

  Translator translator;

 private:
  bool in_comment_block();
  void add_comment();

  std::string_view comment;      // the line's comment, from its first ';' on
  char block_delimiter_ = '\0';  // the delimiter of the open COMMENT block, if any
};

}  // namespace tralumex
