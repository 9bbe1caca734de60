#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "expression_dump.h"
#include "test_support.h"
#include "translator.h"

namespace tralumex {
namespace {

using testing::dump_expression;
using testing::visible;

struct TermCase {
  std::string_view word;
  std::string_view after;  ///< the word as translate_term leaves it
  bool recognised;
  std::string_view results;  ///< dump_expression afterwards
};

void expect_terms(Translator& t, const TermCase& c) {
  SCOPED_TRACE("word: " + visible(c.word));
  t.reset_expression();
  std::string word(c.word);
  EXPECT_EQ(t.translate_term(word), c.recognised);
  EXPECT_EQ(word, c.after);
  EXPECT_EQ(dump_expression(t), c.results);
}

TEST(TranslateTerm, SingleWords) {
  static constexpr TermCase cases[] = {
      {"or", "|", true, "out=\"\""},
      {"XOR", "^", true, "out=\"\""},
      {"And", "&", true, "out=\"\""},
      {"not", "~", true, "out=\"\""},
      {"Mod", "%", true, "out=\"\""},
      {"shr", ">", true, "out=\"\""},
      {"SHL", "<", true, "out=\"\""},
      {"ptr", "", true, "out=\"\""},
      {"far", "", true, "out=\"\""},
      {"NEAR", "", true, "out=\"\""},
      {"short", "", true, "out=\"\" suffix=\".s\""},
      {"DWORD", "", true, "out=\"\" suffix=\".l\""},
      {"word", "", true, "out=\"\" suffix=\".w\""},
      {"Byte", "", true, "out=\"\" suffix=\".b\""},
      {"offset", ":", true, "out=\"\" offset"},
      {"seg", "\\", true, "out=\"\""},
      // DUP is left to the data translator and makes no memory operand.
      {"dup", "", false, "out=\"\" dup"},
      {"'abc'", "'abc'", true, "out=\"\""},
      {"AX", "AX", true, "out=\"\" base=\"AX\" base"},
      {"bh", "bh", true, "out=\"\" suffix=\".b\" base=\"bh\" base"},
      {"DL", "DL", true, "out=\"\" suffix=\".b\" base=\"DL\" base"},
      {"sp", "sp", true, "out=\"\" base=\"sp\" base"},
      {"esi", "esi", true, "out=\"\" base=\"esi\" base"},
      {"cr0", "cr0", true, "out=\"\" base=\"cr0\" base"},
      {"TR5", "TR5", true, "out=\"\" base=\"TR5\" base"},
      {"CR4", "CR4", false, "out=\"\" memory"},
      {"ip", "ip", false, "out=\"\" memory"},
      {"ES", "ES", true, "out=\"\" segment=\"ES\" segment pending"},
      {"gs", "gs", true, "out=\"\" segment=\"gs\" segment pending"},
      {"msg", "msg", false, "out=\"\" memory"},
      // Keywords match whole words only.
      {"org", "org", false, "out=\"\" memory"},
      {"bytes", "bytes", false, "out=\"\" memory"},
      // A double-quoted string reaches translate_term only in a data definition.
      {"\"abc\"", "\"abc\"", false, "out=\"\" memory"},
      {"", "", false, "out=\"\" memory"},
  };
  for (const TermCase& c : cases) {
    Translator t;
    expect_terms(t, c);
  }
}

TEST(TranslateTerm, Equates) {
  static constexpr TermCase cases[] = {
      {"COUNT", "!COUNT", true, "out=\"\" equate"},
      // Equate names match exactly.
      {"count", "count", false, "out=\"\" memory"},
      {"COUNT:", "COUNT:", false, "out=\"\" memory"},
      // A register equate stands for its text, whose registers are not read.
      {"R", "ax", true, "out=\"\" equate address"},
      {"ARG1", "[bp+4]", true, "out=\"\" equate address"},
      // Registers are tried before equates.
      {"bx", "bx", true, "out=\"\" base=\"bx\" base"},
  };
  for (const TermCase& c : cases) {
    Translator t;
    t.equates.add("COUNT", "");
    t.equates.add("R", "ax");
    t.equates.add("ARG1", "[bp+4]");
    t.equates.add("bx", "");
    expect_terms(t, c);
  }
}

struct TermSequenceCase {
  std::vector<std::string_view> words;
  std::string_view results;
};

TEST(TranslateTerm, WordsOfOneTranslationAddUp) {
  const TermSequenceCase cases[] = {
      // First and second mean the order met, not the roles.
      {{"bx", "si"}, "out=\"\" base=\"bx\" index=\"si\" base index"},
      {{"si", "bx"}, "out=\"\" base=\"si\" index=\"bx\" base index"},
      {{"bx", "si", "di"}, "out=\"\" base=\"bx\" index=\"sidi\" base index"},
      {{"offset", "msg"}, "out=\"\" offset"},
      {{"byte", "word"}, "out=\"\" suffix=\".w\""},
      {{"word", "al"}, "out=\"\" suffix=\".b\" base=\"al\" base"},
      {{"es", "ds"}, "out=\"\" segment=\"ds\" segment pending"},
  };
  for (const TermSequenceCase& c : cases) {
    std::string trace = "words:";
    for (const std::string_view w : c.words) trace += " " + std::string(w);
    SCOPED_TRACE(trace);
    Translator t;
    t.reset_expression();
    for (const std::string_view w : c.words) {
      std::string word(w);
      t.translate_term(word);
    }
    EXPECT_EQ(dump_expression(t), c.results);
  }
}

TEST(TranslateTerm, ParaEndsTheText) {
  Translator t;
  t.load_expression("PARA PUBLIC 'CODE'");
  t.reset_expression();
  t.next_char();
  std::string word;
  t.read_word(word);
  ASSERT_EQ(word, "PARA");
  ASSERT_EQ(t.expression_state.expr_char, 'P');
  EXPECT_TRUE(t.translate_term(word));
  EXPECT_EQ(word, "");
  EXPECT_EQ(t.expression_state.expr_char, '\0');
}

struct ReserveCase {
  std::string_view keyword;  ///< line_state.word
  std::string_view pending;  ///< pending_item before
  bool second;               ///< a '?' was met before in this statement
  std::string_view target;   ///< line_state.target afterwards
  std::string_view expr_out;
  std::string_view word;  ///< the '?' as translate_term leaves it
};

TEST(TranslateTerm, QuestionMarkRewritesTheStatementIntoAReservation) {
  static constexpr ReserveCase cases[] = {
      {"DW", "", false, "ds.w  ", "\tds.w  ", "1"},
      {"DW", "10", false, "ds.w  ", "\tds.w  10", ""},
      // A later '?' of the same statement leaves the text built so far alone.
      {"DW", "", true, "ds.w  ", "earlier", "1"},
      {"DD", "", false, "ds.l  ", "\tds.l  ", "1"},
      {"db", "", false, "ds.b  ", "\tds.b  ", "1"},
      {"dB", "4", false, "ds.b  ", "\tds.b  4", ""},
      // Any other keyword keeps its target.
      {"=", "", false, "set", "\tset", "1"},
  };
  for (const ReserveCase& c : cases) {
    SCOPED_TRACE("keyword: " + std::string(c.keyword) + " pending: " + std::string(c.pending) +
                 (c.second ? " (second ?)" : ""));
    Translator t;
    t.reset_expression();
    t.line_state.word = c.keyword;
    t.line_state.target = "set";
    t.line_state.operand_field = "\t";
    t.expression_state.pending_item = c.pending;
    if (c.second) {
      t.expression_state.expr_out = "earlier";
      t.expression_state.expr_flags.reserve_mode = true;
    }
    std::string word = "?";
    EXPECT_TRUE(t.translate_term(word));
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(t.line_state.target, c.target);
    EXPECT_EQ(t.expression_state.expr_out, c.expr_out);
    EXPECT_EQ(t.expression_state.pending_item, "");
    EXPECT_TRUE(t.expression_state.expr_flags.reserve_mode);
    EXPECT_FALSE(t.expression_state.expr_flags.directive_due);
    EXPECT_FALSE(t.expression_state.operand_class.is_memory);
  }
}

}  // namespace
}  // namespace tralumex
