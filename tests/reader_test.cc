#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "test_support.h"
#include "translator.h"

namespace tralumex {
namespace {

using testing::visible;

struct ReadWordCase {
  std::string_view text;
  bool data_statement;
  std::string_view word;
  char next;           ///< expr_char afterwards
  std::size_t cursor;  ///< expr_cursor afterwards
};

TEST(ReadWord, ReadsOneWordAndSkipsTheBlanksAfterIt) {
  static constexpr ReadWordCase cases[] = {
      {"abc,1", false, "abc", ',', 4},
      {"abc  +1", false, "abc", '+', 6},
      {"_x?1 y", false, "_x?1", 'y', 6},
      // Nothing starts a word here: nothing is consumed.
      {"[bx]", false, "", '[', 1},
      {"", false, "", '\0', 1},
      // Bytes from 0x80 up are no letters.
      {"ab\x82z", false, "ab", '\x82', 3},
      {"'abc',1", false, "'abc'", ',', 6},
      {"'a',\"b\"", false, "'a'", ',', 4},
      {"''", false, "''", '\0', 3},
      // Inside a string every character belongs to the word, blanks included.
      {"\"a b\"", false, "'a b'", '\0', 6},
      {"\"a b\"", true, "\"a b\"", '\0', 6},
      {"'a b'", false, "'a b'", '\0', 6},
      {"'a b'", true, "'a b'", '\0', 6},
      // The other kind of quote is content and is copied as written.
      {"\"it's\"", false, "'it's'", '\0', 7},
      {"\"it's\"", true, "\"it's\"", '\0', 7},
      {"'say \"hi\"',1", false, "'say \"hi\"'", ',', 11},
      {"'\"'", false, "'\"'", '\0', 4},
      // A quote with no partner later is an ordinary word character.
      {"it's", false, "it's", '\0', 5},
      {"'", false, "'", '\0', 2},
      {"\"abc", false, "'abc", '\0', 5},
      {"\"abc", true, "\"abc", '\0', 5},
      {"a\"b c", false, "a'b", 'c', 5},
      {"'a'b'", false, "'a'b'", '\0', 6},
  };
  for (const ReadWordCase& c : cases) {
    SCOPED_TRACE("text: " + visible(c.text) + (c.data_statement ? " (data)" : ""));
    Translator t;
    t.line_state.line_flags.data_statement = c.data_statement;
    t.load_expression(c.text);
    t.next_char();
    std::string word = "stale";
    t.read_word(word);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(t.expression_state.expr_char, c.next);
    EXPECT_EQ(t.expression_state.expr_cursor, c.cursor);
    EXPECT_FALSE(t.expression_state.operand_class.in_string);
  }
}

TEST(ReadWord, StringNeverCarriesIntoTheNextText) {
  Translator t;
  t.load_expression("\"a b");
  t.next_char();
  std::string word;
  t.read_word(word);
  EXPECT_EQ(word, "'a");
  EXPECT_EQ(t.expression_state.expr_char, 'b');

  t.load_expression("c d\"");
  t.next_char();
  t.read_word(word);
  EXPECT_EQ(word, "c");
  EXPECT_EQ(t.expression_state.expr_char, 'd');
}

struct NextCharCase {
  std::string_view text;
  char next;
  std::size_t cursor;
};

TEST(NextChar, SkipsWhiteSpaceAndStopsOnePastTheEnd) {
  static constexpr NextCharCase cases[] = {
      {"", '\0', 1},          {"   ", '\0', 4}, {" \t\r\n\v\f", '\0', 7},
      {" \t\r\v\fx", 'x', 6}, {"a b", 'a', 1},  {"\x82", '\x82', 1},
  };
  for (const NextCharCase& c : cases) {
    SCOPED_TRACE("text: " + visible(c.text));
    Translator t;
    t.load_expression(c.text);
    t.next_char();
    EXPECT_EQ(t.expression_state.expr_char, c.next);
    EXPECT_EQ(t.expression_state.expr_cursor, c.cursor);
  }
}

TEST(ResetExpression, ClearsTheResultsAndKeepsTheReaderAndSourceOperand) {
  for (const bool source_operand : {false, true}) {
    SCOPED_TRACE(source_operand ? "source_operand set" : "source_operand clear");
    Translator t;
    t.load_expression("ab cd");
    t.next_char();
    t.next_char();
    ExpressionState& e = t.expression_state;
    e.expr_out = "out";
    e.size_suffix = ".w";
    e.segment_override = "es";
    e.base_reg = "bx";
    e.index_reg = "si";
    e.pending_item = "10";
    e.expr_flags = {source_operand, true, false, true, true, true, true, true};
    e.operand_class = {true, true, true, true, true};

    t.reset_expression();

    EXPECT_EQ(e.expr_out, "");
    EXPECT_EQ(e.size_suffix, "");
    EXPECT_EQ(e.segment_override, "");
    EXPECT_EQ(e.base_reg, "");
    EXPECT_EQ(e.index_reg, "");
    EXPECT_EQ(e.expr_flags.source_operand, source_operand);
    EXPECT_FALSE(e.expr_flags.segment_pending);
    EXPECT_TRUE(e.expr_flags.directive_due);
    EXPECT_FALSE(e.expr_flags.new_line_due);
    EXPECT_FALSE(e.expr_flags.reserve_mode);
    EXPECT_FALSE(e.expr_flags.dup_seen);
    EXPECT_FALSE(e.expr_flags.equate_seen);
    EXPECT_FALSE(e.expr_flags.offset_seen);
    EXPECT_FALSE(e.operand_class.in_string);
    EXPECT_FALSE(e.operand_class.has_segment);
    EXPECT_FALSE(e.operand_class.is_memory);
    EXPECT_FALSE(e.operand_class.has_base);
    EXPECT_FALSE(e.operand_class.has_index);
    // The reader position and the data translator's item stay for the caller.
    EXPECT_EQ(e.expr_buffer, "ab cd");
    EXPECT_EQ(e.expr_char, 'b');
    EXPECT_EQ(e.expr_cursor, 2u);
    EXPECT_EQ(e.pending_item, "10");
  }
}

}  // namespace
}  // namespace tralumex
