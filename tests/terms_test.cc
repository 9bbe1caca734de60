/*
 * Gives words straight to translate_term and checks what comes back: whether the word is
 * recognised, what it is rewritten to, and the operand state it leaves, read through
 * dump_expression. load_expression comes first in every test, since it hands over the context in
 * which equates are looked up. The state gathers from word to word within one
 * ExpressionTranslator, so the single-word tables reset it for each row, while the sequence test
 * lets several words build on each other. Two last tests cover a word that ends the text being
 * read and one that asks for storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "expression_dump.h"
#include "operands/expression.h"
#include "test_support.h"

namespace tralumex {
namespace {

using test::dump_expression;
using test::visible;

struct TermCase {
  std::string_view word;
  std::string_view after;  ///< the word as translate_term leaves it
  // The return value of translate_term. False does not mean that nothing changed: "dup" returns
  // false, yet it empties the word and sets a mark.
  bool recognised;
  std::string_view results;  ///< dump_expression afterwards
};

// Expects a translator that has already been given its context by load_expression.
// reset_expression clears the gathered state but keeps that context, or the equate rows below
// would find no names.
void expect_terms(ExpressionTranslator& t, const TermCase& c) {
  SCOPED_TRACE("word: " + visible(c.word));
  t.reset_expression();
  // translate_term rewrites its argument in place, so each row works on a string of its own.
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
      {"seg", "\\", true, "out=\"\" offset"},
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
  const ExprContext context;
  for (const TermCase& c : cases) {
    ExpressionTranslator t;
    // The text is empty because the words come from the table; the call matters for the context it
    // passes.
    t.load_expression("", context);
    expect_terms(t, c);
  }
}

TEST(TranslateTerm, Equates) {
  static constexpr TermCase cases[] = {
      {"COUNT", "!COUNT", true, "out=\"\" equate"},
      // Equate names match in any letter case; a ':' makes another name.
      {"count", "!count", true, "out=\"\" equate"},
      {"COUNT:", "COUNT:", false, "out=\"\" memory"},
      // A register equate stands for its text, whose registers are not read.
      {"R", "ax", true, "out=\"\" equate address"},
      {"ARG1", "[bp+4]", true, "out=\"\" equate address"},
      // Registers are tried before equates.
      {"bx", "bx", true, "out=\"\" base=\"bx\" base"},
  };
  SymbolTable equates;
  equates.add_equate("COUNT", "");
  equates.add_equate("R", "ax");
  equates.add_equate("ARG1", "[bp+4]");
  // If equates were tried before registers, this entry would turn "bx" into "!bx", as COUNT
  // becomes "!COUNT".
  equates.add_equate("bx", "");
  const ExprContext context{&equates, false};
  for (const TermCase& c : cases) {
    ExpressionTranslator t;
    t.load_expression("", context);
    expect_terms(t, c);
  }
}

struct TermSequenceCase {
  std::vector<std::string_view> words;
  std::string_view results;
};

// Some slots add up and others are replaced. Of "bx", "si", "di" the first fills the base, the
// second the index, and the third lengthens the index to "sidi". A later size or segment takes the
// place of the earlier one, so "byte" then "word" leaves ".w". A name after "offset" sets no
// memory mark.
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
    const ExprContext context;
    ExpressionTranslator t;
    t.load_expression("", context);
    for (const std::string_view w : c.words) {
      std::string word(w);
      // The return value is dropped here, as only the state after the last word is compared.
      t.translate_term(word);
    }
    EXPECT_EQ(dump_expression(t), c.results);
  }
}

TEST(TranslateTerm, ParaEndsTheText) {
  const ExprContext context;
  ExpressionTranslator t;
  t.load_expression("PARA PUBLIC 'CODE'", context);
  // Loads the first character, from which read_word starts. read_word then stops on the P of
  // PUBLIC, already past the blank.
  t.next_char();
  std::string word;
  t.read_word(word);
  ASSERT_EQ(word, "PARA");
  ASSERT_EQ(t.state().expr_char, 'P');
  EXPECT_TRUE(t.translate_term(word));
  EXPECT_EQ(word, "");
  // A zero character marks the end of the text, so PUBLIC and 'CODE' are not read any more.
  EXPECT_EQ(t.state().expr_char, '\0');
}

TEST(TranslateTerm, QuestionMarkAsksForAReservation) {
  const ExprContext context;
  ExpressionTranslator t;
  t.load_expression("", context);
  std::string word = "?";
  EXPECT_TRUE(t.translate_term(word));
  EXPECT_EQ(word, "1");
  EXPECT_EQ(dump_expression(t), "out=\"\" reserve");
}

}  // namespace
}  // namespace tralumex
