#include "char_class.h"
#include "operands/expression.h"

namespace tralumex {

namespace {

char char_at(std::string_view text, std::size_t pos) {
  return pos < text.size() ? text[pos] : '\0';
}

/// A character that would go on with the word it follows.
constexpr bool continues_word(char c) { return is_name_char(c) || c == '$'; }

/// True when "DUP" stands at `pos` as a word of its own, as in "10dup (0)".
bool dup_at(std::string_view text, std::size_t pos) {
  return equal_folded(text.substr(pos, 3), "dup") && !continues_word(char_at(text, pos + 3));
}

bool all_below(std::string_view digits, char limit) {
  for (const char c : digits) {
    if (c >= limit) return false;
  }
  return true;
}

/// Octal digits as upper-case hexadecimal without leading zeros, exact for any length.
void append_octal_as_hex(std::string_view octal, std::string& out) {
  std::string bits;
  for (const char c : octal) {
    const int v = c - '0';
    for (int b = 2; b >= 0; --b) bits += ((v >> b) & 1) != 0 ? '1' : '0';
  }
  const std::size_t first = bits.find('1');
  if (first == std::string::npos) {
    out += '0';
    return;
  }
  bits.erase(0, first);
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                  (bits[i + 3] - '0');
    out += "0123456789ABCDEF"[v];
  }
}

}  // namespace

// Hexadecimal numbers end in h, binary ones in b, octal ones in o or q, decimal ones may end in
// d: the first three become "$" and "%" numbers. A number without a suffix is read as its
// decimal digits, and the grammar joins what follows to them.
bool ExpressionTranslator::read_number(std::string& result) {
  ExpressionState& e = expression_state;
  if (!is_digit(e.expr_char)) return false;
  const std::string_view text = e.expr_buffer;
  // One-ahead reading: the current character stands just before the cursor.
  const std::size_t start = e.expr_cursor - 1;
  std::size_t stop = start;
  while (stop < text.size() && is_hex_digit(text[stop])) ++stop;
  if (const char after = char_at(text, stop); after == 'h' || after == 'H') {
    result += '$';
    result.append(text, start, stop - start);
    end_number(stop + 1);
    return true;
  }
  if (context_->radix != 10 && read_in_radix(result, start)) return true;
  std::size_t digits_end = start;
  while (digits_end < text.size() && is_digit(text[digits_end])) ++digits_end;
  const char suffix = fold_case(char_at(text, digits_end));
  const bool suffixed = suffix == 'b' || suffix == 'd' || suffix == 'o' || suffix == 'q';
  if (suffixed && !dup_at(text, digits_end)) {
    read_suffixed(result, digits_end, suffix);
  } else if (continues_word(suffix) && !dup_at(text, digits_end)) {
    keep_unreadable_number(result, digits_end);
  } else {
    read_decimal(result);
  }
  return true;
}

// A run of digits and word characters that no rule reads as a number is written as it stands,
// and told each time: TASM reads "40400000r" as the bits of a real and "12z" as nothing at
// all, and a tail left to the grammar as a name would be told at its first use only.
void ExpressionTranslator::keep_unreadable_number(std::string& result, std::size_t from) {
  const std::string_view text = expression_state.expr_buffer;
  const std::size_t start = expression_state.expr_cursor - 1;
  std::size_t end = from;
  while (end < text.size() && continues_word(text[end])) ++end;
  result.append(text, start, end - start);
  result_.lost.push_back({start, end, LostKind::untranslated_text});
  end_number(end);
}

// After ".RADIX n" a number without a suffix is read in radix n: 16 writes it as a "$" number,
// 8 and 2 as the octal and binary numbers of their suffixes; any other radix, or digits it does
// not have, leave the number as written, and told. The suffixes that say a radix still do,
// but in radix 16 "b" and "d" are digits. False for a number the other rules read.
bool ExpressionTranslator::read_in_radix(std::string& result, std::size_t start) {
  const std::string_view text = expression_state.expr_buffer;
  const unsigned radix = context_->radix;
  std::size_t end = start;
  while (end < text.size() && (radix == 16 ? is_hex_digit(text[end]) : is_digit(text[end]))) {
    ++end;
  }
  const char suffix = fold_case(char_at(text, end));
  if (suffix == 'o' || suffix == 'q' || (radix != 16 && (suffix == 'b' || suffix == 'd'))) {
    return false;
  }
  const std::string_view digits = text.substr(start, end - start);
  const bool valid =
      !continues_word(suffix) && (radix == 16 || (radix == 8 && all_below(digits, '8')) ||
                                  (radix == 2 && all_below(digits, '2')));
  if (!valid) {
    keep_unreadable_number(result, end);
    return true;
  }
  if (radix == 16) {
    result += '$';
    result += digits;
  } else if (radix == 8) {
    result += '$';
    append_octal_as_hex(digits, result);
  } else {
    result += '%';
    result += digits;
  }
  end_number(end);
  return true;
}

// The digits from the current character to `digits_end`, then the suffix letter. Digits that
// the suffix does not allow, or a suffix that a word goes on after, make no number: the whole
// run is written as it stands and reported.
void ExpressionTranslator::read_suffixed(std::string& result, std::size_t digits_end, char suffix) {
  const std::string_view text = expression_state.expr_buffer;
  const std::size_t start = expression_state.expr_cursor - 1;
  const std::string_view digits = text.substr(start, digits_end - start);
  const std::size_t after = digits_end + 1;
  bool valid = !continues_word(char_at(text, after));
  if (suffix == 'b') valid = valid && all_below(digits, '2');
  if (suffix == 'o' || suffix == 'q') valid = valid && all_below(digits, '8');
  if (!valid) {
    keep_unreadable_number(result, after);
    return;
  }
  if (suffix == 'b') {
    result += '%';
    result += digits;
  } else if (suffix == 'd') {
    result += digits;
  } else {
    result += '$';
    append_octal_as_hex(digits, result);
  }
  end_number(after);
}

void ExpressionTranslator::end_number(std::size_t end) {
  expression_state.expr_cursor = end;
  number_end_ = end;
  next_char();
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
      if (context_->keep_word_gaps) {
        result.append(e.expr_buffer, last + 1, e.expr_cursor - 2 - last);
        continue;
      }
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
  end_number(end);
}

}  // namespace tralumex
