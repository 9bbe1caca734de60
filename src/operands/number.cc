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
    next_char();
  } else if ((last == 'b' || last == 'B') && (is_white(after) || after == '\0')) {
    result += '%';
    result.append(text, start, stop - 1 - start);
    e.expr_cursor = stop;
    next_char();
  } else {
    // next_char skips white space, so digits split only by blanks make one number.
    do {
      result += e.expr_char;
      next_char();
    } while (is_digit(e.expr_char));
  }
  return true;
}

}  // namespace tralumex
