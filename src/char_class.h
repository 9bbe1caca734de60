#pragma once

// ASCII-only character classes. <cctype> is avoided on purpose: it depends on the locale and is
// undefined for negative char values, and every byte from 0x80 up must belong to no class here.

namespace tralumex {

constexpr bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
constexpr bool is_quote(char c) { return c == '\'' || c == '"'; }

/// A character that the statement splitter takes into a word.
constexpr bool is_word_char(char c) {
  return is_letter(c) || is_digit(c) || c == '=' || c == '$' || c == '_' || c == '%' || c == '?' ||
         c == '@';
}

/// A character that continues a name in an expression; '$' continues one too.
constexpr bool is_name_char(char c) {
  return is_letter(c) || is_digit(c) || c == '_' || c == '?' || c == '@';
}

/// A character after a '$' that makes the '$' begin a name ("$$IF53") rather than stand for the
/// location counter.
constexpr bool follows_name_dollar(char c) {
  return is_letter(c) || c == '_' || c == '$' || c == '@' || c == '?';
}

constexpr char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace tralumex

#include <cstddef>
#include <string_view>

namespace tralumex {

/// Start of the white space that ends `text`, but not before `from`.
constexpr std::size_t trailing_space_start(std::string_view text, std::size_t from) {
  std::size_t keep = text.size();
  while (keep > from && is_white(text[keep - 1])) --keep;
  return keep;
}

/// Position of the first `wanted` in `text` from `from` on that stands outside every closed quoted
/// string, or npos. A string runs from a quote to the next quote of the same kind; a quote with no
/// such partner later in the text is an ordinary character.
constexpr std::size_t find_outside_quotes(std::string_view text, std::size_t from, char wanted) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == wanted) return i;
    if (is_quote(c)) {
      const std::size_t close = text.find(c, i + 1);
      if (close != std::string_view::npos) i = close;
    }
  }
  return std::string_view::npos;
}

}  // namespace tralumex
