#include "driver/passes/line_loop.h"

#include "char_class.h"
#include "driver/files/text_io.h"
#include "driver/report/diagnostics.h"

namespace tralumex {

void LineLoop::convert_lines(LineReader& source, TextWriter& target, DiagnosticReport* report,
                             std::size_t first_line) {
  LineState& ls = translator.line_state;
  for (std::size_t number = first_line; source.next_line(ls.in_line); ++number) {
    ls.line_number = number;
    convert_line();
    target.write(ls.out_line);
    if (report != nullptr)
      report->report_line(number, ls.in_line, translator.statement_keyword(), translator.lost_text);
  }
}

void LineLoop::convert_line() {
  LineState& ls = translator.line_state;
  if (in_comment_block()) {
    // Prose inside a block comment stays a comment, untranslated.
    translator.lost_text.clear();
    ls.out_line = ';';
    ls.out_line += ls.in_line;
    return;
  }
  if (!same_lines_) return translate_statement();
  const std::string_view line = ls.in_line;
  translate_statement();
  keep_one_line(line);
}

// Several lines, such as the rept block of a DUP or a data list that switches between defined
// and reserved items, cannot be joined: Orvo has no statement separator, and ';' would make the
// rest a comment. Such a statement stays as written, and is reported.
void LineLoop::keep_one_line(std::string_view line) {
  LineState& ls = translator.line_state;
  const std::size_t lf = ls.out_line.find('\n');
  const bool line_end = !line.empty() && line.back() == '\n';
  const bool one_line =
      line_end ? lf != std::string::npos && lf + 1 == ls.out_line.size() : lf == std::string::npos;
  if (one_line) return;
  ls.in_line = line;
  ls.out_line.assign(line);
  const std::size_t semicolon = find_outside_quotes(line, 0, ';');
  const std::size_t end = semicolon == std::string_view::npos ? line.size() : semicolon;
  std::size_t begin = 0;
  while (begin < end && is_white(line[begin])) ++begin;
  translator.lost_text.clear();
  translator.lost_text.push_back(
      {begin, trailing_space_start(line.substr(0, end), begin), LostKind::untranslated_text});
}

void LineLoop::translate_statement() {
  LineState& ls = translator.line_state;
  LineFlags& flags = ls.line_flags;
  flags.return_statement = false;
  flags.proc_statement = false;
  flags.label_taken = false;
  ls.out_line.clear();
  translator.lost_text.clear();
  const std::size_t semicolon = find_outside_quotes(ls.in_line, 0, ';');
  comment = {};
  if (semicolon == std::string::npos) {
    ls.cursor = 0;
    translator.split_statement();
    return;
  }
  comment = ls.in_line.substr(semicolon);
  if (semicolon == 0) {
    ls.out_line = comment;
    return;
  }
  ls.in_line = ls.in_line.substr(0, semicolon);
  ls.cursor = 0;
  translator.split_statement();
  add_comment();
}

// A block runs from a line whose first word is COMMENT, followed by a delimiter character, to the
// first line that holds the delimiter again, counted from just after the first one.
bool LineLoop::in_comment_block() {
  const std::string_view line = translator.line_state.in_line;
  std::size_t rest = 0;
  if (block_delimiter_ == '\0') {
    if (!look_for_blocks_) return false;
    rest = opens_comment_block(line, block_delimiter_);
    if (rest == std::string_view::npos) return false;
  }
  if (line.find(block_delimiter_, rest) != std::string_view::npos) block_delimiter_ = '\0';
  return true;
}

std::size_t LineLoop::opens_comment_block(std::string_view line, char& delimiter) {
  std::size_t pos = 0;
  while (pos < line.size() && is_white(line[pos])) ++pos;
  if (pos >= line.size() || fold_case(line[pos]) != 'c') return std::string_view::npos;
  constexpr std::string_view keyword = "COMMENT";
  if (!equal_folded(line.substr(pos, keyword.size()), keyword)) return std::string_view::npos;
  pos += keyword.size();
  if (pos >= line.size() || !is_white(line[pos])) return std::string_view::npos;
  while (pos < line.size() && is_white(line[pos])) ++pos;
  if (pos >= line.size()) return std::string_view::npos;
  delimiter = line[pos];
  return pos + 1;
}

void LineLoop::add_comment() {
  LineState& ls = translator.line_state;
  const LineFlags& flags = ls.line_flags;
  // A statement copied as written keeps its comment where it stood.
  if (flags.comment_in_place) {
    ls.out_line += comment;
    return;
  }
  // Statements that end in a label, a PROC or a ret put the comment on a line of its own; when
  // each line must stay one, it follows them after a blank.
  if ((flags.label_taken && ls.target.empty()) || flags.proc_statement || flags.return_statement) {
    if (!same_lines_) {
      ls.out_line += '\n';
    } else if (!ls.out_line.empty() && !is_white(ls.out_line.back())) {
      ls.out_line += ' ';
    }
  }
  if (!flags.label_taken && flags.no_word) {
    // Only white space or stray characters stood before the comment: they are not kept.
    ls.out_line = comment;
  } else {
    ls.out_line += comment;
  }
}

}  // namespace tralumex
