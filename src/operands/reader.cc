#include "char_class.h"
#include "operands/expression.h"
#include "operands/term_tables.h"

namespace tralumex {

void ExpressionTranslator::load_expression(std::string_view text, const ExprContext& context) {
  context_ = &context;
  words_ = context.words != nullptr ? context.words : &term_word_index();
  whole_text_ = text;
  expression_state.expr_buffer = text;
  expression_state.expr_cursor = 0;
  reset_expression();
}

void ExpressionTranslator::reset_expression() {
  ExpressionState& e = expression_state;
  e.expr_flags = ExprFlags{};
  e.string_quote = 0;
  prefix_word_end_ = std::string_view::npos;
  cut_at_ = std::string_view::npos;
  token_out_end_ = std::string_view::npos;
  result_.lost.clear();
  result_.expr_out.clear();
  result_.size_suffix = {};
  result_.segment_override.clear();
  result_.base_reg.clear();
  result_.index_reg.clear();
  result_.operand_class = OperandClass{};
  result_.dup_seen = false;
  result_.reserve_mode = false;
  result_.address_operand = false;
  result_.far_at = std::string_view::npos;
  result_.size_word = false;
  result_.text_equate = false;
  result_.data_size = 0;
  result_.size_conflict = false;
  result_.size_declared = false;
  result_.name_container = 0;
  result_.constant_bracket = false;
  named_memory_ = false;
  first_name_seen_ = false;
  name_size_ = 0;
  name_container_ = 0;
  in_field_part_ = false;
  drop_offset_mark_ = false;
  field_seen_ = false;
  field_size_ = 0;
  name_conflict_ = false;
  name_declared_ = false;
  operator_name_ = {};
  field_conflict_ = false;
  place_reports_.clear();
}

void ExpressionTranslator::end_text() {
  ExpressionState& e = expression_state;
  // What follows the current character is cut off: it counts as not used.
  if (cut_at_ == std::string_view::npos && e.expr_char != '\0') cut_at_ = e.expr_cursor - 1;
  e.expr_char = '\0';
  if (e.expr_cursor < e.expr_buffer.size()) e.expr_buffer = e.expr_buffer.substr(0, e.expr_cursor);
}

void ExpressionTranslator::read_word(std::string& word) {
  ExpressionState& e = expression_state;
  word.clear();
  word_begin_ = e.expr_cursor - 1;
  if (!result_.operand_class.in_string) take_name_span(word);
  for (;;) {
    const char c = e.expr_char;
    if (result_.operand_class.in_string) {
      if (c == '\0') break;
    } else if (!is_name_char(c) && !is_quote(c) && !(c == '$' && continues_with_dollar(word))) {
      break;
    }
    if (is_quote(c)) {
      read_quote(word);
    } else {
      word += c;
    }
    take_char();
  }
  word_end_ = e.expr_cursor - 1;
  if (is_white(e.expr_char)) next_char();
}

void ExpressionTranslator::note_unused() {
  // "low offset x", "high -1": the operator joins no word, and is written as a name.
  if (operator_name_.second != 0) {
    result_.lost.push_back(
        {operator_name_.first, operator_name_.second, LostKind::untranslated_text});
    operator_name_ = {};
  }
  const ExpressionState& e = expression_state;
  std::size_t from = e.expr_char != '\0' ? e.expr_cursor - 1 : cut_at_;
  if (from == std::string_view::npos) return;
  const std::string_view text = whole_text_;
  while (from < text.size() && is_white(text[from])) ++from;
  const std::size_t end = trailing_space_start(text, from);
  if (from < end) result_.lost.push_back({from, end, LostKind::untranslated_text});
}

// The run of name characters at the current one, taken at once: most words hold nothing else.
void ExpressionTranslator::take_name_span(std::string& word) {
  ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  const std::size_t start = e.expr_cursor - 1;
  if (start >= text.size() || !(is_name_char(e.expr_char) || dollar_begins_name())) return;
  std::size_t end = start + 1;
  while (end < text.size() && (is_name_char(text[end]) || text[end] == '$')) ++end;
  word.append(text, start, end - start);
  e.expr_cursor = end;
  take_char();
}

// A '$' continues a word, and begins one when a name follows it.
bool ExpressionTranslator::continues_with_dollar(const std::string& word) const {
  return !word.empty() || dollar_begins_name();
}

bool ExpressionTranslator::dollar_begins_name() const {
  const ExpressionState& e = expression_state;
  return e.expr_char == '$' && e.expr_cursor < e.expr_buffer.size() &&
         follows_name_dollar(e.expr_buffer[e.expr_cursor]);
}

// A string runs to the next quote of its own kind; a quote without one later in the text opens
// nothing, so no string can outlive the text it stands in.
void ExpressionTranslator::read_quote(std::string& word) {
  ExpressionState& e = expression_state;
  const char c = e.expr_char;
  // Outside data definitions every quote that delimits or stands alone is written as '.
  const char written = context_->data_statement ? c : '\'';
  OperandClass& oc = result_.operand_class;
  if (oc.in_string) {
    // A string in double quotes is written in single ones: a single quote inside it is then
    // doubled, and a doubled double quote, which stands for one, is one.
    const bool requoted = !context_->data_statement && e.string_quote != '\'';
    if (c == e.string_quote && requoted && e.expr_cursor < e.expr_buffer.size() &&
        e.expr_buffer[e.expr_cursor] == c) {
      take_char();
      word += c;
    } else if (c == e.string_quote) {
      oc.in_string = false;
      word += written;
    } else if (requoted && c == '\'') {
      word += c;
      word += c;
    } else {
      word += c;
    }
    return;
  }
  if (e.expr_buffer.find(c, e.expr_cursor) != std::string_view::npos) {
    oc.in_string = true;
    e.string_quote = c;
  }
  word += written;
}

}  // namespace tralumex
