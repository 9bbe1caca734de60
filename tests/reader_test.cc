#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "operands/expression.h"
#include "test_support.h"

namespace tralumex {
namespace {

using test::visible;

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
      // The other kind of quote is content: copied as written, but doubled where the string
      // is written in single quotes; a doubled double quote stands for one.
      {"\"it's\"", false, "'it''s'", '\0', 7},
      {"\"a\"\"b\"", false, "'a\"b'", '\0', 7},
      {"\"a\"\"b\"", true, "\"a\"\"b\"", '\0', 7},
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
    const ExprContext context{nullptr, c.data_statement};
    ExpressionTranslator t;
    t.load_expression(c.text, context);
    t.next_char();
    std::string word = "stale";
    t.read_word(word);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(t.state().expr_char, c.next);
    EXPECT_EQ(t.state().expr_cursor, c.cursor);
    EXPECT_FALSE(t.result().operand_class.in_string);
  }
}

TEST(ReadWord, StringNeverCarriesIntoTheNextText) {
  const ExprContext context;
  ExpressionTranslator t;
  t.load_expression("\"a b", context);
  t.next_char();
  std::string word;
  t.read_word(word);
  EXPECT_EQ(word, "'a");
  EXPECT_EQ(t.state().expr_char, 'b');

  t.load_expression("c d\"", context);
  t.next_char();
  t.read_word(word);
  EXPECT_EQ(word, "c");
  EXPECT_EQ(t.state().expr_char, 'd');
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
    const ExprContext context;
    ExpressionTranslator t;
    t.load_expression(c.text, context);
    t.next_char();
    EXPECT_EQ(t.state().expr_char, c.next);
    EXPECT_EQ(t.state().expr_cursor, c.cursor);
  }
}

TEST(ResetExpression, ClearsTheResultsAndKeepsTheReader) {
  SymbolTable equates;
  equates.add_equate("COUNT", "");
  const ExprContext context{&equates, false};
  ExpressionTranslator t;
  t.load_expression("ab cd", context);
  t.next_char();
  t.next_char();
  // Words that set every flag and result of a translation.
  for (const char* text : {"offset", "es", "COUNT", "dup", "?", "msg", "byte", "bx", "si"}) {
    std::string word = text;
    t.translate_term(word);
  }
  ExpressionResult& r = t.mutable_result();
  r.expr_out = "out";
  r.address_operand = true;
  r.operand_class.in_string = true;

  t.reset_expression();

  EXPECT_EQ(r.expr_out, "");
  EXPECT_EQ(r.size_suffix, "");
  EXPECT_EQ(r.segment_override, "");
  EXPECT_EQ(r.base_reg, "");
  EXPECT_EQ(r.index_reg, "");
  EXPECT_FALSE(r.dup_seen);
  EXPECT_FALSE(r.reserve_mode);
  EXPECT_FALSE(r.address_operand);
  EXPECT_FALSE(r.operand_class.in_string);
  EXPECT_FALSE(r.operand_class.has_segment);
  EXPECT_FALSE(r.operand_class.is_memory);
  EXPECT_FALSE(r.operand_class.has_base);
  EXPECT_FALSE(r.operand_class.has_index);
  const ExprFlags& f = t.state().expr_flags;
  EXPECT_FALSE(f.segment_pending);
  EXPECT_FALSE(f.equate_seen);
  EXPECT_FALSE(f.offset_seen);
  // The reader position stays for the caller.
  EXPECT_EQ(t.state().expr_buffer, "ab cd");
  EXPECT_EQ(t.state().expr_char, 'b');
  EXPECT_EQ(t.state().expr_cursor, 2u);
}

}  // namespace
}  // namespace tralumex
