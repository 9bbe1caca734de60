#include <algorithm>

#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

void Translator::emit_plain() {
  LineState& ls = line_state;
  ls.out_line += ls.target;
  // A keyword that ends the line has the line end as separator and as rest: both are written.
  ls.out_line += ls.operand_field;
  // The built-in plain keywords take no operands: text after one is copied as written, and told,
  // since nothing translated it. A row of a vocabulary file copies its operands by design.
  if (ls.keyword_index < 0 || !vocabulary_.is_added(ls.keyword_index)) {
    const std::string_view rest = ls.in_line.substr(ls.cursor);
    const std::size_t begin = rest.find_first_not_of(" \t\n\r\v\f");
    if (begin != std::string_view::npos) {
      lost_text.push_back({ls.cursor + begin, ls.cursor + trailing_space_start(rest, begin),
                           LostKind::untranslated_text});
    }
  }
  append_rest();
}

// The count of a REPT block is a value, written as other values are ("N" is "!N", "10h" is
// "$10"), where the keyword and its separator stay as they stand.
void Translator::translate_repeat_count() {
  LineState& ls = line_state;
  const std::string_view rest = ls.in_line.substr(ls.cursor);
  if (rest.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos) return emit_plain();
  std::string head = ls.target;
  head += ls.operand_field;
  const std::size_t start = ls.cursor;
  if (split_operands() != 1) {
    // "REPT 2, 3" has no meaning: the text stays as written, and is told.
    ls.cursor = start;
    ls.target = head;
    ls.operand_field.clear();
    ls.keyword_index = -1;
    return emit_plain();
  }
  report_names_ = true;
  ls.line_flags.address_operand = true;
  translate_operand(0, OperandRole::destination, TrailingSpace::cut);
  ls.line_flags.address_operand = false;
  ls.out_line += head;
  ls.out_line += ls.operand1;
  ls.out_line += ls.operand_field;
}

void Translator::emit_include() {
  LineState& ls = line_state;
  if (includes_ != nullptr) includes_->on_include(ls.in_line.substr(ls.cursor), ls.cursor);
  // The target text ends with a blank that stands for the separator.
  ls.out_line += ls.target;
  append_rest();
}

void Translator::drop_statement() {
  LineState& ls = line_state;
  // "DATA ends" inside CODE: TASM goes on in CODE, where the translation, which writes no ENDS,
  // goes on in DATA.
  const std::vector<std::size_t>& returns = definitions_.lines.segment_returns;
  if (!returns.empty() && equal_folded(ls.word, "ends") &&
      std::binary_search(returns.begin(), returns.end(), ls.line_number)) {
    tell_text(keyword_offset_, ls.word);
  }
  ls.out_line.clear();
  // Kept, the line end leaves an empty line in place of the statement.
  if (same_lines_ && !ls.in_line.empty() && ls.in_line.back() == '\n') ls.out_line = '\n';
  ls.in_line = ls.in_line.substr(0, ls.cursor);
}

void Translator::append_rest() {
  LineState& ls = line_state;
  ls.out_line.append(ls.in_line, ls.cursor);
  ls.cursor = ls.in_line.size();
}

// Only the data segment register matters: its segment name is kept and the rest dropped.
void Translator::translate_assume() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  const std::size_t start = ls.cursor;
  if (!find_data_register()) {
    ls.out_line = "; assume\t";
    ls.out_line.append(text, start);
    return;
  }
  // The line end is not skipped: without it the next line would be glued onto this one.
  while (ls.cursor < text.size() && text[ls.cursor] != '\n' &&
         (is_white(text[ls.cursor]) || text[ls.cursor] == ':')) {
    ++ls.cursor;
  }
  ls.out_line += "assume \t";
  const std::size_t comma = text.find(',', ls.cursor);
  const std::size_t end = comma == std::string::npos ? text.size() : comma;
  ls.out_line.append(text, ls.cursor, end - ls.cursor);
  // The dropped rest would have carried the line end. When each line must stay one, it gives
  // the white space that ends it, line end and all, so that a comment after it stays apart.
  if (comma != std::string::npos && same_lines_) {
    ls.out_line.append(text, trailing_space_start(text, end));
  } else if (comma != std::string::npos) {
    ls.out_line += '\n';
  }
  ls.cursor = end;
  ls.in_line = text.substr(0, end);
}

// Moves the cursor past the first candidate that reads "ds". A "d" anywhere starts a candidate,
// so a segment name ending in "ds" also counts as the register.
bool Translator::find_data_register() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  while (ls.cursor < text.size()) {
    while (ls.cursor < text.size() && fold_case(text[ls.cursor]) != 'd') ++ls.cursor;
    const std::size_t candidate = ls.cursor;
    while (ls.cursor < text.size() && !is_white(text[ls.cursor]) && text[ls.cursor] != ':' &&
           text[ls.cursor] != ',') {
      ++ls.cursor;
    }
    if (equal_folded(text.substr(candidate, ls.cursor - candidate), "ds")) return true;
  }
  return false;
}

}  // namespace tralumex
