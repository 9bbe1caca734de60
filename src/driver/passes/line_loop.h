#pragma once

#include <cstddef>
#include <string_view>

#include "dispatch/translator.h"
#include "state/definitions.h"

namespace tralumex {

class DiagnosticReport;
class LineReader;
class TextWriter;

/// The line loop of one conversion: separates each line's comment, hands the statement text to
/// the translator and completes the output line with the comment. TASM block comments are kept
/// as comment lines.
class LineLoop {
 public:
  /// Translates every line of `source`, the first of which is line `first_line`, and writes the
  /// result to `target`; reports the text it lost to `report`, when one is given.
  void convert_lines(LineReader& source, TextWriter& target, DiagnosticReport* report = nullptr,
                     std::size_t first_line = 1);
  /// Translates the line in `line_state.in_line` (line end included, if it has one) into
  /// `line_state.out_line`.
  void convert_line();

  LineLoop() = default;
  /// A line loop of `vocabulary` whose translator reads `definitions`.
  LineLoop(const Vocabulary& vocabulary, const Definitions& definitions)
      : translator(vocabulary, definitions) {}

  /// True when the line in `line_state.in_line` lies in a COMMENT block, which it may open or
  /// close.
  bool in_comment_block();
  /// The delimiter of the open COMMENT block, or '\0'.
  char comment_delimiter() const { return block_delimiter_; }
  /// Goes on as inside a COMMENT block of `delimiter` (none for '\0').
  void set_comment_delimiter(char delimiter) { block_delimiter_ = delimiter; }
  /// Looks for lines that open a COMMENT block only when `look`: a source found to hold none
  /// need not be searched again.
  void look_for_comment_blocks(bool look) { look_for_blocks_ = look; }
  /// Translates the line in `line_state.in_line` as a statement line.
  void translate_statement();
  /// Makes each line give exactly one line: a comment stays on its statement's line, and a
  /// statement that Orvo would write on several lines is kept as written and reported.
  void keep_line_count(bool keep) {
    same_lines_ = keep;
    translator.keep_line_count(keep);
  }
  /// Where a COMMENT block that `line` opens looks for its closing delimiter, which it stores in
  /// `delimiter`; npos when the line opens none.
  static std::size_t opens_comment_block(std::string_view line, char& delimiter);

  Translator translator;

 private:
  void add_comment();
  void keep_one_line(std::string_view line);

  std::string_view comment;      // the line's comment, from its first ';' on
  char block_delimiter_ = '\0';  // the delimiter of the open COMMENT block, if any
  bool look_for_blocks_ = true;
  bool same_lines_ = false;
};

}  // namespace tralumex
