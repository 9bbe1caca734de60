#include "char_class.h"
#include "translator.h"

namespace tralumex {

void Translator::load_expression(std::string_view text) {
  expression_state.expr_buffer.assign(text);
  expression_state.expr_cursor = 0;
}

void Translator::reset_expression() {
  ExpressionState& e = expression_state;
  ExprFlags& f = e.expr_flags;
  f.directive_due = true;
  f.segment_pending = false;
  f.new_line_due = false;
  f.reserve_mode = false;
  f.offset_seen = false;
  // These three would otherwise carry one operand's reading into the next one.
  f.dup_seen = false;
  f.equate_seen = false;
  e.operand_class = OperandClass{};
  e.string_quote = 0;
  e.size_suffix = {};
  e.expr_out.clear();
  e.segment_override.clear();
  e.base_reg.clear();
  e.index_reg.clear();
}

void Translator::take_char() {
  ExpressionState& e = expression_state;
  const std::size_t size = e.expr_buffer.size();
  e.expr_char = e.expr_cursor < size ? e.expr_buffer[e.expr_cursor] : '\0';
  if (e.expr_cursor <= size) ++e.expr_cursor;
}

void Translator::next_char() {
  do {
    take_char();
  } while (is_white(expression_state.expr_char));
}

void Translator::end_text() {
  ExpressionState& e = expression_state;
  e.expr_char = '\0';
  if (e.expr_cursor < e.expr_buffer.size()) e.expr_buffer.resize(e.expr_cursor);
}

void Translator::read_word(std::string& word) {
  ExpressionState& e = expression_state;
  word.clear();
  for (;;) {
    const char c = e.expr_char;
    if (e.operand_class.in_string) {
      if (c == '\0') break;
    } else if (!is_letter(c) && !is_digit(c) && c != '_' && c != '?' && !is_quote(c)) {
      break;
    }
    if (is_quote(c)) {
      read_quote(word);
    } else {
      word += c;
    }
    take_char();
  }
  if (is_white(e.expr_char)) next_char();
}

// A string runs to the next quote of its own kind; a quote without one later in the text opens
// nothing, so no string can outlive the text it stands in.
void Translator::read_quote(std::string& word) {
  ExpressionState& e = expression_state;
  const char c = e.expr_char;
  // Outside data definitions every quote that delimits or stands alone is written as '.
  const char written = line_state.line_flags.data_statement ? c : '\'';
  OperandClass& oc = e.operand_class;
  if (oc.in_string) {
    if (c == e.string_quote) {
      oc.in_string = false;
      word += written;
    } else {
      word += c;
    }
    return;
  }
  if (e.expr_buffer.find(c, e.expr_cursor) != std::string::npos) {
    oc.in_string = true;
    e.string_quote = c;
  }
  word += written;
}

}  // namespace tralumex
