// The search for a character outside quoted strings, which finds every line's comment: its quick
// answer for lines without quotes must be the one the walk through the quotes gives.

#include "char_class.h"

#include <gtest/gtest.h>

#include <string_view>

#include "test_support.h"

namespace tralumex::test {
namespace {

TEST(FindOutsideQuotes, FirstCharacterOutsideClosedStrings) {
  constexpr std::size_t none = std::string_view::npos;
  struct Row {
    std::string_view text;
    std::size_t from;
    char wanted;
    std::size_t at;
  };
  static constexpr Row rows[] = {
      {"mov ax, bx ; c", 0, ';', 11},
      {"mov ax, bx", 0, ';', none},
      {"", 0, ';', none},
      {"db 'a;b' ; c", 0, ';', 9},
      {"db \"a;b\", 'c' ; d", 0, ';', 14},
      {"db 'it''s' ; x", 0, ';', 11},
      {"db \"'\" ; x", 0, ';', 7},
      {"db 'a;b", 0, ';', 5},  // a quote that never closes quotes nothing
      {"db 'a' ; 'b'", 0, ';', 7},
      {"x ; 'y' ; z", 0, ';', 2},
      {"a;b;c", 2, ';', 3},
      {"a;b", 3, ';', none},
      {"a, 'b,c', d", 0, ',', 1},
      {"'b,c', d", 0, ',', 5},
      {"say 'x' \"y\"", 0, '"', 8},
      {"\"a'\" 'b", 0, '\'', 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(visible(row.text) + " from " + std::to_string(row.from));
    EXPECT_EQ(find_outside_quotes(row.text, row.from, row.wanted), row.at);
  }
  // The same answers at compile time, where the walk alone runs.
  static_assert(find_outside_quotes("db 'a;b' ; c", 0, ';') == 9);
  static_assert(find_outside_quotes("mov ax ; c", 0, ';') == 7);
}

}  // namespace
}  // namespace tralumex::test
