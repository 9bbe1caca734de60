#pragma once

// ASCII-only character classes. <cctype> is avoided on purpose: it depends on the locale and is
// undefined for negative char values, and every byte from 0x80 up must belong to no class here.

#include <array>
#include <cstdint>
#include <cstring>

namespace tralumex {

/// The classes a byte can belong to, as bits of one table entry.
namespace char_bit {
inline constexpr std::uint8_t white = 1;          ///< the blank and the characters 9 to 13
inline constexpr std::uint8_t digit = 2;          ///< 0 to 9
inline constexpr std::uint8_t letter = 4;         ///< A to Z and a to z
inline constexpr std::uint8_t hex = 8;            ///< a digit, A to F, a to f
inline constexpr std::uint8_t word = 16;          ///< taken into a word by the statement splitter
inline constexpr std::uint8_t name = 32;          ///< continues a name in an expression
inline constexpr std::uint8_t after_dollar = 64;  ///< makes a '$' before it begin a name
inline constexpr std::uint8_t quote = 128;        ///< a single or a double quote
}  // namespace char_bit

inline constexpr std::array<std::uint8_t, 256> char_classes = [] {
  std::array<std::uint8_t, 256> table{};
  const auto add = [&table](char c, std::uint8_t bits) {
    table[static_cast<unsigned char>(c)] |= bits;
  };
  for (char c = '\t'; c <= '\r'; ++c) add(c, char_bit::white);
  add(' ', char_bit::white);
  for (char c = '0'; c <= '9'; ++c)
    add(c, char_bit::digit | char_bit::hex | char_bit::word | char_bit::name);
  for (char c = 'A'; c <= 'Z'; ++c) {
    for (const char l : {c, static_cast<char>(c + 32)}) {
      add(l, char_bit::letter | char_bit::word | char_bit::name | char_bit::after_dollar);
      if (c <= 'F') add(l, char_bit::hex);
    }
  }
  for (const char c : {'=', '$', '_', '%', '?', '@'}) add(c, char_bit::word);
  for (const char c : {'_', '?', '@'}) add(c, char_bit::name | char_bit::after_dollar);
  add('$', char_bit::after_dollar);
  add('\'', char_bit::quote);
  add('"', char_bit::quote);
  return table;
}();

constexpr bool has_class(char c, std::uint8_t bits) {
  return (char_classes[static_cast<unsigned char>(c)] & bits) != 0;
}

constexpr bool is_white(char c) { return has_class(c, char_bit::white); }
constexpr bool is_digit(char c) { return has_class(c, char_bit::digit); }
constexpr bool is_letter(char c) { return has_class(c, char_bit::letter); }
constexpr bool is_hex_digit(char c) { return has_class(c, char_bit::hex); }
constexpr bool is_quote(char c) { return has_class(c, char_bit::quote); }

/// A character that the statement splitter takes into a word.
constexpr bool is_word_char(char c) { return has_class(c, char_bit::word); }

/// A character that continues a name in an expression; '$' continues one too.
constexpr bool is_name_char(char c) { return has_class(c, char_bit::name); }

/// A character after a '$' that makes the '$' begin a name ("$$IF53") rather than stand for the
/// location counter.
constexpr bool follows_name_dollar(char c) { return has_class(c, char_bit::after_dollar); }

constexpr char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

/// fold_case on each of the eight bytes packed in `x` at once.
constexpr std::uint64_t fold_word(std::uint64_t x) {
  // Every byte from 'A' to 'Z' gets its 0x20 bit; no sum carries into the next byte.
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  const std::uint64_t low7 = x & (0x7F * ones);
  const std::uint64_t from_a = low7 + (0x80 - 'A') * ones;
  const std::uint64_t past_z = low7 + (0x80 - 'Z' - 1) * ones;
  const std::uint64_t upper = from_a & ~past_z & ~x & (0x80 * ones);
  return x | (upper >> 2);
}

}  // namespace tralumex

#include <cstddef>
#include <string>
#include <string_view>

namespace tralumex {

/// True when `a` and `b` are equal but for the case of ASCII letters.
constexpr bool equal_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold_case(a[i]) != fold_case(b[i])) return false;
  }
  return true;
}

/// `text` in lower case, as names are compared: a key for a set or a map of names.
inline std::string folded_copy(std::string_view text) {
  std::string key(text);
  for (char& c : key) c = fold_case(c);
  return key;
}

/// `text` without the white space around it.
constexpr std::string_view trim_white(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && is_white(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && is_white(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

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
  const char* p = text.data();
  const std::size_t size = text.size();
  // Most lines hold no `wanted`, or no quote before the first one: a search or three answers
  // them, each over the bytes at once.
  if (!std::is_constant_evaluated() && from < size) {
    const void* hit = std::memchr(p + from, wanted, size - from);
    if (hit == nullptr) return std::string_view::npos;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - p);
    if (std::memchr(p + from, '\'', at - from) == nullptr &&
        std::memchr(p + from, '"', at - from) == nullptr) {
      return at;
    }
  }
  for (std::size_t i = from; i < size; ++i) {
    const char c = p[i];
    if (c == wanted) return i;
    if (is_quote(c)) {
      const std::size_t close = text.find(c, i + 1);
      if (close != std::string_view::npos) i = close;
    }
  }
  return std::string_view::npos;
}

/// Calls `pick(begin, end)` for each run of name characters in `text`, in order, until one
/// returns true; true when one did.
template <class Pick>
bool find_word_if(std::string_view text, Pick pick) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (!is_name_char(text[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && is_name_char(text[pos])) ++pos;
    if (pick(start, pos)) return true;
  }
  return false;
}

}  // namespace tralumex
