#include "char_class.h"
#include "nesting_guard.h"
#include "operands/term_tables.h"
#include "translator.h"

namespace tralumex {

namespace {

constexpr bool starts_factor(char c) {
  return is_letter(c) || is_digit(c) || c == '_' || c == '?' || is_quote(c);
}

constexpr bool continues_name(char c) {
  return is_letter(c) || is_digit(c) || c == '_' || c == '?';
}

}  // namespace

void Translator::translate_expression() {
  reset_expression();
  next_char();
  sum_text_.clear();
  parse_sum(sum_text_);
  // Replaces whatever a "?" wrote into expr_out during the parse.
  expression_state.expr_out = sum_text_;
}

bool Translator::next_word_is_register() const {
  const ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  std::size_t pos = std::min(e.expr_cursor, text.size());
  while (pos < text.size() && is_white(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && is_letter(text[pos])) ++pos;
  return is_register(text.substr(start, pos - start));
}

// sum: product { '+' product | '-' product | word [product] | '[' product }
void Translator::parse_sum(std::string& result) {
  ExpressionState& e = expression_state;
  const std::size_t start = result.size();
  parse_product(result);
  for (;;) {
    const char c = e.expr_char;
    if (is_letter(c)) {
      read_word(term_word_);
      const bool recognised = translate_term(term_word_);
      result += term_word_;
      if (recognised) parse_product(result);
    } else if (c == '+' || c == '-') {
      add_operator_part(result, c, start);
    } else if (c == '[') {
      parse_product(result);
    } else {
      return;
    }
  }
}

// A leading '+' and the sign before a part without text (a register) are not written.
void Translator::add_operator_part(std::string& result, char op, std::size_t sum_start) {
  ExpressionState& e = expression_state;
  next_char();
  const std::size_t op_pos = result.size();
  const bool may_write = op == '-' || op_pos > sum_start;
  if (may_write) result += op;
  const std::size_t part_start = result.size();
  parse_product(result);
  if (may_write && (result.size() == part_start || e.expr_flags.segment_pending)) {
    result.erase(op_pos, 1);
  }
  e.expr_flags.segment_pending = false;
}

// product: factor { '*' factor | '/' factor | '\' factor }
void Translator::parse_product(std::string& result) {
  ExpressionState& e = expression_state;
  const std::size_t start = result.size();
  parse_factor(result);
  for (;;) {
    const char c = e.expr_char;
    if (c == '*') {
      result += '*';
      if (next_word_is_register()) {
        // A scale factor written before its register: "2*" goes to the register text.
        const std::size_t moved = result.size() - start >= 2 ? 2 : 1;
        std::string& reg = e.operand_class.has_base ? e.index_reg : e.base_reg;
        reg.assign(result, result.size() - moved, moved);
        result.erase(result.size() - moved);
      }
      next_char();
      parse_factor(result);
    } else if (c == '/' || c == '\\') {
      next_char();
      result += c;
      parse_factor(result);
    } else {
      return;
    }
  }
}

// factor: '(' sum ')' | '[' sum ']' | '$' | number | word { word | number } | operator factor
void Translator::parse_factor(std::string& result) {
  ExpressionState& e = expression_state;
  const char c = e.expr_char;
  if (c == '(' || c == '[') {
    if (nesting_exhausted()) return;
    const NestingGuard guard(nesting_);
    // Parentheses become brackets; brackets only mark a memory reference.
    if (c == '(') {
      result += '[';
    } else {
      e.operand_class.is_memory = true;
    }
    next_char();
    parse_sum(result);
    if (e.expr_char == ']') {
      next_char();
    } else if (e.expr_char == ')') {
      result += ']';
      next_char();
    }
    return;
  }
  if (c == '$') {
    result += '*';
    next_char();
    return;
  }
  if (!starts_factor(c)) return;
  parse_terms(result);
}

void Translator::parse_terms(std::string& result) {
  ExpressionState& e = expression_state;
  std::string& word = term_word_;
  for (;;) {
    if (read_number(result)) return;
    read_word(word);
    const bool operator_word = is_operator_word(word);
    if (!translate_term(word)) {
      if (e.expr_char == '[') {
        // "table[bx]" reads as "table+[bx]".
        e.expr_char = '+';
        --e.expr_cursor;
      } else if (e.expr_char == ':') {
        word += ':';
        next_char();
      }
      result += word;
      // Words and numbers that follow each other without an operator are joined.
      if (continues_name(e.expr_char)) continue;
      return;
    }
    if (e.expr_flags.equate_seen) {
      e.expr_flags.equate_seen = false;
      result += word;
      return;
    }
    if (e.expr_flags.segment_pending) {
      take_segment_operand(result);
      return;
    }
    // Once a register was met, recognised words add no text; a '*' scales the register.
    if (e.operand_class.has_index) {
      attach_scale(e.index_reg);
      return;
    }
    if (e.operand_class.has_base) {
      attach_scale(e.base_reg);
      return;
    }
    if (!operator_word) {
      result += word;
      return;
    }
    // An operator word takes the product after it as its operand.
    if (nesting_exhausted()) return;
    result += word;
    const NestingGuard guard(nesting_);
    parse_product(result);
    return;
  }
}

// What follows a segment register's ':' is the operand; the register's name is not written.
void Translator::take_segment_operand(std::string& result) {
  ExpressionState& e = expression_state;
  if (e.expr_char == ':') next_char();
  if (!read_number(result)) {
    read_word(term_word_);
    if (!translate_term(term_word_)) result += term_word_;
  }
  e.expr_flags.segment_pending = false;
}

bool Translator::nesting_exhausted() {
  if (nesting_ < max_nesting) return false;
  // A construct nested deeper cannot continue the expression: the text ends here.
  end_text();
  return true;
}

void Translator::attach_scale(std::string& reg) {
  if (expression_state.expr_char != '*') return;
  next_char();
  reg += '*';
  read_number(reg);
}

}  // namespace tralumex
