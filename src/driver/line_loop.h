#pragma once

#include <string>

#include "dispatch/translator.h"

namespace tralumex {

class LineReader;
class TextWriter;

/// The line loop of one conversion: separates each line's comment, hands the statement text to
/// the translator and completes the output line with the comment.
class LineLoop {
 public:
  /// Translates every line of `source` and writes the result to `target`.
  void convert_lines(LineReader& source, TextWriter& target);
  /// Translates the line in `line_state.in_line` (line end included, if it has one) into
  /// `line_state.out_line`.
  void convert_line();

  Translator translator;

 private:
  void add_comment();

  std::string comment;  // the line's comment, from its first ';' on
};

}  // namespace tralumex
