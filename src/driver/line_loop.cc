#include "driver/line_loop.h"

#include "char_class.h"
#include "driver/text_io.h"

namespace tralumex {

void LineLoop::convert_lines(LineReader& source, TextWriter& target) {
  LineState& ls = translator.line_state;
  bool first = true;
  while (source.next_line(ls.in_line)) {
    // The first line holds the source's first line end, which decides the target's.
    if (first) target.set_crlf(source.crlf_line_ends());
    first = false;
    convert_line();
    target.write(ls.out_line);
  }
}

void LineLoop::convert_line() {
  LineState& ls = translator.line_state;
  LineFlags& flags = ls.line_flags;
  // A zero byte ends the line's text, line end included, as it would for a C string.
  if (const std::size_t nul = ls.in_line.find('\0'); nul != std::string::npos) {
    ls.in_line.resize(nul);
  }
  flags.return_statement = false;
  flags.proc_statement = false;
  flags.label_taken = false;
  ls.out_line.clear();

  const std::size_t semicolon = find_outside_quotes(ls.in_line, 0, ';');
  comment.clear();
  if (semicolon == std::string::npos) {
    ls.cursor = 0;
    translator.split_statement();
    return;
  }
  comment.assign(ls.in_line, semicolon);
  if (semicolon == 0) {
    ls.out_line = comment;
    return;
  }
  ls.in_line.resize(semicolon);
  ls.cursor = 0;
  translator.split_statement();
  add_comment();
}

void LineLoop::add_comment() {
  LineState& ls = translator.line_state;
  const LineFlags& flags = ls.line_flags;
  // Statements that end in a label, a PROC or a ret put the comment on a line of its own.
  if ((flags.label_taken && ls.target.empty()) || flags.proc_statement || flags.return_statement) {
    ls.out_line += '\n';
  }
  if (!flags.label_taken && flags.no_word) {
    // Only white space or stray characters stood before the comment: they are not kept.
    ls.out_line = comment;
  } else {
    ls.out_line += comment;
  }
}

}  // namespace tralumex
