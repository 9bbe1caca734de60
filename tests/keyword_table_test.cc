// Keyword lookup: the row a word finds, the target text it copies, and the sorted index agreeing
// with a plain scan of the rows in stored order.

#include "dispatch/keyword_table.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "dispatch/translator.h"
#include "test_support.h"

namespace tralumex {
namespace {

using Handler = void (Translator::*)();

// One expected lookup. The row numbers are literal positions in keyword_table, so a row inserted
// ahead of them shifts the expected values below. Where row is -1, the target and handler go
// unread.
struct KeywordCase {
  std::string_view word;
  int row;  // -1: no row matches
  std::string_view target;
  Handler handler;
};

// Looks the word up on a translator whose target and row hold markers, so that a failed lookup
// can be seen to leave them alone.
void expect_lookups(std::span<const KeywordCase> cases) {
  // A single translator serves the whole list, so the word and both markers are set again for each
  // case; otherwise a result left by the previous word could pass for this one.
  Translator translator;
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE("word: " + std::string(c.word));
    translator.line_state.word = c.word;
    translator.line_state.target = "unchanged";
    translator.line_state.keyword_index = 999;
    EXPECT_EQ(translator.find_keyword(), c.row >= 0);
    if (c.row < 0) {
      EXPECT_EQ(translator.line_state.target, "unchanged");
      EXPECT_EQ(translator.line_state.keyword_index, 999);
      // Stops here because a row of -1 would index keyword_table out of range below.
      continue;
    }
    EXPECT_EQ(translator.line_state.keyword_index, c.row);
    EXPECT_EQ(translator.line_state.target, c.target);
    // Row and text alone do not fix the handler: "xlat" and "xlatb" both give "xlat" but go to
    // different handlers.
    EXPECT_TRUE(keyword_table[c.row].handler == c.handler);
  }
}

// The rows added after the stored ones each translate a statement of their own.
TEST(KeywordTable, AddedRowsTranslateTheirStatements) {
  static constexpr test::LineCase cases[] = {
      {"\tneg ax\n", "\tneg\tax\n"},     {"\tjg lbl\n", "\tbgt\tlbl\n"},
      {"\tjl lbl\n", "\tblt\tlbl\n"},    {"\tsetg al\n", "\tsgt.b\tal\n"},
      {"\tsetl al\n", "\tslt.b\tal\n"},  {"\tsetnb al\n", "\tscc.b\tal\n"},
      {"\tsetbe al\n", "\tsls.b\tal\n"}, {"\tretn\n", "\trts\n\n"},
  };
  test::expect_translations(cases);
}

// The three spellings of "mov" must all reach row 34. Rows with an empty target, such as "endp",
// must still replace the marker text, so a hit with nothing to copy differs from a miss.
TEST(KeywordTable, FindsRowsInAnyLetterCase) {
  static constexpr KeywordCase cases[] = {
      {"MOV", 34, "move", &Translator::translate_instruction},
      {"Mov", 34, "move", &Translator::translate_instruction},
      {"mov", 34, "move", &Translator::translate_instruction},
      {"db", 75, "dc.b  ", &Translator::translate_data},
      {"DW", 76, "dc.w  ", &Translator::translate_data},
      {"dD", 77, "dc.l  ", &Translator::translate_data},
      {"include", 9, ";INCLUDE ", &Translator::emit_include},
      {"endp", 5, "", &Translator::drop_statement},
      {"Assume", 12, "", &Translator::translate_assume},
      {"label", 14, "", &Translator::translate_label},
      {"=", 15, "set", &Translator::translate_equate},
      {"EQU", 123, "set", &Translator::translate_equate},
      {"RET", 124, "rts", &Translator::translate_return},
      {"cld", 116, "d+", &Translator::emit_plain},
      {"negs", 52, "neg", &Translator::translate_instruction},
  };
  expect_lookups(cases);
}

// Synonyms keep rows of their own although their text is the same: "repe" is row 30 and "repz" row
// 31, both giving "rep". Only the row number shows which one was found.
TEST(KeywordTable, SharedTargetTexts) {
  static constexpr KeywordCase cases[] = {
      {"repe", 30, "rep", &Translator::translate_repeat_prefix},
      {"repz", 31, "rep", &Translator::translate_repeat_prefix},
      {"loope", 136, "dbeq", &Translator::translate_branch},
      {"loopz", 137, "dbeq", &Translator::translate_branch},
      {"sal", 153, "asl", &Translator::translate_instruction},
      {"shl", 154, "asl", &Translator::translate_instruction},
      {"jnbe", 172, "bhi", &Translator::translate_branch},
      {"ja", 173, "bhi", &Translator::translate_branch},
  };
  expect_lookups(cases);
}

// For a keyword held by several rows, the lowest row wins, as in a scan from row 0.
TEST(KeywordTable, RepeatedKeywordsFindTheirFirstRow) {
  static constexpr KeywordCase cases[] = {
      {"jle", 181, "ble", &Translator::translate_branch},
      {"setle", 213, "sle", &Translator::translate_instruction},
      {"setns", 207, "spl", &Translator::translate_instruction},
      {"sets", 225, "smi", &Translator::translate_instruction},
      {"xlat", 150, "xlat", &Translator::translate_instruction},
      {"xlatb", 171, "xlat", &Translator::emit_plain},
  };
  expect_lookups(cases);
}

TEST(KeywordTable, AddedInstructions) {
  static constexpr KeywordCase cases[] = {
      {"neg", 235, "neg", &Translator::translate_instruction},
      {"jg", 236, "bgt", &Translator::translate_branch},
      {"jl", 237, "blt", &Translator::translate_branch},
      {"setg", 238, "sgt", &Translator::translate_instruction},
      {"setl", 239, "slt", &Translator::translate_instruction},
      {"setnb", 240, "scc", &Translator::translate_instruction},
      {"setbe", 241, "sls", &Translator::translate_instruction},
  };
  expect_lookups(cases);
}

// Near misses around a real keyword: "mo" is shorter than "mov", while "movv", "mov " and the one
// ending in byte 0xe9 are longer. A lookup that matched prefixes or trimmed blanks would fail
// here.
TEST(KeywordTable, WordsWithoutRow) {
  static constexpr KeywordCase cases[] = {
      // The splitter never reads a '.' into a word, so ".386" is looked up as "386".
      {"386", -1, "", nullptr},
      {"frob", -1, "", nullptr},
      {"", -1, "", nullptr},
      {"mo", -1, "", nullptr},
      {"movv", -1, "", nullptr},
      {"mov ", -1, "", nullptr},
      {"mov\xe9", -1, "", nullptr},
      // Folding must touch letters only: 0x1d is '=' with the 0x20 bit cleared.
      {"\x1d", -1, "", nullptr},
  };
  expect_lookups(cases);
}

// Folds A to Z only, independent of locale: 'M' becomes 'm', while '=' and bytes above 0x7f come
// back unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string with_case(std::string_view word, char (*convert)(char)) {
  std::string out;
  for (const char c : word) out += convert(c);
  return out;
}

// The length check comes first, so that "mo" cannot equal "mov" and b is never read past its end.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The reference for the index: a plain walk that shares no code with find_keyword and returns at
// the first match, hence the lowest row among duplicates.
int first_row_by_scan(std::string_view word) {
  for (std::size_t row = 0; row < keyword_table.size(); ++row) {
    if (same_ignoring_case(keyword_table[row].source, word)) return static_cast<int>(row);
  }
  return -1;
}

TEST(KeywordTable, IndexAgreesWithScanInStoredOrder) {
  Translator translator;
  for (std::size_t row = 0; row < keyword_table.size(); ++row) {
    // Both spellings are tried for each row; a word without letters, such as "=", is simply looked
    // up twice.
    for (const auto convert : {lower, upper}) {
      const std::string word = with_case(keyword_table[row].source, convert);
      SCOPED_TRACE("row " + std::to_string(row) + ", word: " + word);
      // Lies between 0 and row, since the word always matches its own row; it is lower than row
      // when an earlier row holds the same keyword.
      const int expected = first_row_by_scan(word);
      translator.line_state.word = word;
      translator.line_state.keyword_index = 999;
      // A disagreement on whether the word exists ends the test at once, whereas a wrong row or
      // text below is recorded and the loop goes on.
      ASSERT_EQ(translator.find_keyword(), expected >= 0);
      if (expected < 0) continue;
      EXPECT_EQ(translator.line_state.keyword_index, expected);
      EXPECT_EQ(translator.line_state.target, keyword_table[expected].target);
    }
  }
}

}  // namespace
}  // namespace tralumex
