#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "operands/expression.h"
#include "test_support.h"

namespace tralumex {
namespace {

using test::visible;

struct NumberCase {
  std::string_view text;
  std::string_view result;  ///< empty when no number starts the text
  char next;                ///< expr_char afterwards
  std::size_t cursor;       ///< expr_cursor afterwards
};

template <std::size_t N>
void expect_numbers(const NumberCase (&cases)[N], std::uint8_t radix = 10) {
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("text: " + visible(c.text) + ", radix " + std::to_string(radix));
    ExprContext context;
    context.radix = radix;
    ExpressionTranslator t;
    t.load_expression(c.text, context);
    t.next_char();
    std::string result;
    EXPECT_EQ(t.read_number(result), !c.result.empty());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(t.state().expr_char, c.next);
    EXPECT_EQ(t.state().expr_cursor, c.cursor);
  }
}

TEST(ReadNumber, TranslatesSuffixesIntoPrefixes) {
  static constexpr NumberCase cases[] = {
      {"0FFh,1", "$0FF", ',', 5},
      {"0ffH", "$0ff", '\0', 5},
      {"1Ah+3", "$1A", '+', 4},
      {"12345678h", "$12345678", '\0', 10},
      {"09h", "$09", '\0', 4},
      {"0FFH ,", "$0FF", ',', 6},
      // The h test comes first, so a run ending in b is hexadecimal before it is binary.
      {"1bh", "$1b", '\0', 4},
      {"101b", "%101", '\0', 5},
      {"101b   ", "%101", '\0', 8},
      {"1B ,2", "%1", ',', 4},
      // A suffix is one wherever the character after it cannot go on with the word.
      {"101b,1", "%101", ',', 5},
      {"11B+1", "%11", '+', 4},
      {"101b)", "%101", ')', 5},
      {"64001d", "64001", '\0', 7},
      {"0010D,", "0010", ',', 6},
      {"377o", "$FF", '\0', 5},
      {"0200q", "$80", '\0', 6},
      {"0Q", "$0", '\0', 3},
      {"7777777777777777777777o", "$3FFFFFFFFFFFFFFFF", '\0', 24},
      // Digits the suffix does not allow, or a word going on after it: one run, as written.
      {"12b", "12b", '\0', 4},
      {"189o", "189o", '\0', 5},
      {"101bx", "101bx", '\0', 6},
      {"101b_x,", "101b_x", ',', 7},
      {"21os", "21os", '\0', 5},
      // DUP right after a number is no suffix.
      {"10dup (0)", "10", 'd', 3},
      // Without a suffix the digits are decimal; a word going on after them makes one run, as
      // written (TASM's reals in hexadecimal, "40400000r", among them).
      {"1fb", "1fb", '\0', 4},
      {"40400000r", "40400000r", '\0', 10},
      {"3F800000R,0", "3F800000R", ',', 10},
      {"12z+1", "12z", '+', 4},
      {"123", "123", '\0', 4},
      {"5\t", "5", '\0', 3},
      {" 0Ah", "$0A", '\0', 5},
      // Decimal digits are read with next_char, which skips the blanks between them.
      {"12 34", "1234", '\0', 6},
      {"10 dup (0)", "10", 'd', 4},
  };
  expect_numbers(cases);
}

// After .RADIX a number without a suffix is read in that radix; "h" and "o" still say theirs,
// and in radix 16 "b" and "d" are digits. What the radix cannot read stays as written.
TEST(ReadNumber, ARadixReadsTheNumbersWithoutASuffix) {
  static constexpr NumberCase hex[] = {
      {"10", "$10", '\0', 3},  {"0FF,1", "$0FF", ',', 4}, {"101b", "$101b", '\0', 5},
      {"20h", "$20", '\0', 4}, {"17o", "$F", '\0', 4},    {"12x", "12x", '\0', 4},
  };
  expect_numbers(hex, 16);
  static constexpr NumberCase octal[] = {
      {"17", "$F", '\0', 3},
      {"101b", "%101", '\0', 5},
      {"19", "19", '\0', 3},
      {"10h", "$10", '\0', 4},
  };
  expect_numbers(octal, 8);
  static constexpr NumberCase binary[] = {{"101", "%101", '\0', 4}, {"12", "12", '\0', 3}};
  expect_numbers(binary, 2);
  static constexpr NumberCase other[] = {{"12", "12", '\0', 3}, {"12h", "$12", '\0', 4}};
  expect_numbers(other, 7);
}

TEST(ReadNumber, ConsumesNothingWhenNoDigitStarts) {
  static constexpr NumberCase cases[] = {
      {"FFh", "", 'F', 1}, {"handle", "", 'h', 1}, {"ab", "", 'a', 1},
      {"(1)", "", '(', 1}, {"  $10", "", '$', 3},  {"", "", '\0', 1},
  };
  expect_numbers(cases);
}

}  // namespace
}  // namespace tralumex
