#include "char_class.h"
#include "operands/expression.h"

namespace tralumex {

// Hexadecimal numbers end in h and binary ones in b; both become prefixed. Any other number is
// read as its decimal digits, and the grammar joins what follows to them.
bool ExpressionTranslator::read_number(std::string& result) {
  ExpressionState& e = expression_state;
  if (!is_digit(e.expr_char)) return false;
  const std::string_view text = e.expr_buffer;
  // One-ahead reading: the current character stands just before the cursor.
  const std::size_t start = e.expr_cursor - 1;
  std::size_t stop = start;
  while (stop < text.size() && is_hex_digit(text[stop])) ++stop;
  const char after = stop < text.size() ? text[stop] : '\0';
  const char last = text[stop - 1];

  if (after == 'h' || after == 'H') {
    result += '$';
    result.append(text, start, stop - start);
    e.expr_cursor = stop + 1;
    number_end_ = stop + 1;
    next_char();
  } else if ((last == 'b' || last == 'B') && (is_white(after) || after == '\0')) {
    result += '%';
    result.append(text, start, stop - 1 - start);
    e.expr_cursor = stop;
    number_end_ = stop;
    next_char();
  } else {
    read_decimal(result);
  }
  return true;
}

// next_char skips white space, so digits split only by blanks make one number; each run of
// digits after a blank is joined onto the ones before it.
void ExpressionTranslator::read_decimal(std::string& result) {
  ExpressionState& e = expression_state;
  std::size_t joined_from = std::string_view::npos;
  std::size_t last = e.expr_cursor - 1;
  const auto close_join = [&] {
    if (joined_from != std::string_view::npos) {
      result_.lost.push_back({joined_from, last + 1, LostKind::joined_word});
    }
  };
  for (;;) {
    result += e.expr_char;
    last = e.expr_cursor - 1;
    next_char();
    if (!is_digit(e.expr_char)) break;
    if (e.expr_cursor - 1 != last + 1) {
      close_join();
      joined_from = e.expr_cursor - 1;
    }
  }
  close_join();
  number_end_ = last + 1;
  if (e.expr_char == '.') read_fraction(result);
}

// A real number keeps its fraction and exponent exactly as written: "80.0", "2.5E-3".
void ExpressionTranslator::read_fraction(std::string& result) {
  ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  const std::size_t dot = e.expr_cursor - 1;
  std::size_t end = dot + 1;
  if (end >= text.size() || !is_digit(text[end])) return;
  while (end < text.size() && is_digit(text[end])) ++end;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t digits = end + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    std::size_t exponent_end = digits;
    while (exponent_end < text.size() && is_digit(text[exponent_end])) ++exponent_end;
    if (exponent_end > digits) end = exponent_end;
  }
  result.append(text, dot, end - dot);
  e.expr_cursor = end;
  number_end_ = end;
  next_char();
}

}  // namespace tralumex
