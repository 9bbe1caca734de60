// DB, DW and DD statements: plain lists, reservations, DUP groups and mixtures of them, plus very
// long and very deep lists.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/command/run.h"
#include "test_support.h"

namespace tralumex::test {
namespace {

TEST(DataDefinition, PlainLists) {
  static constexpr LineCase cases[] = {
      {"\tdb 1,2,3\n", "\tdc.b  1,2,3\n"},
      {"lbl\tdb\t1,2\n", "lbl\tdc.b  1,2\n"},
      {"lbl2:\tdb 1\n", "lbl2:\tdc.b  1\n"},
      {"\tdd 12345678h\n", "\tdc.l  $12345678\n"},
      {"\tdw offset msg, seg msg\n", "\tdc.w  :msg,\\msg\n"},
      {"\tdw offset $, seg $\n", "\tdc.w  :*,\\*\n"},
      {"\tdw 0FFh,0ffH,FFh,1Ah\n", "\tdc.w  $0FF,$0ff,FFh,$1A\n"},
      {"\tdb 1,2   ; comment\n", "\tdc.b  1,2   ; comment\n"},
      {"e db\n", "e dc.b  \n"},
      {"\tdb 1", "\tdc.b  1"},
      // Empty items keep their commas.
      {"\tdb 1,2,\n", "\tdc.b  1,2,\n"},
      {"\tdb ,1\n", "\tdc.b  ,1\n"},
  };
  expect_translations(cases);
}

TEST(DataDefinition, QuotedStrings) {
  static constexpr LineCase cases[] = {
      // Double quotes stay double inside data.
      {"msg db \"Hello\",13,10,\"$\"\n", "msg dc.b  \"Hello\",13,10,\"$\"\n"},
      {"msg db 'Hello',13,10,0\n", "msg dc.b  'Hello',13,10,0\n"},
      // A ',' or ';' inside a closed string neither splits the list nor starts the comment.
      {"msg db 'Hello, World!',13,10,'$'\n", "msg dc.b  'Hello, World!',13,10,'$'\n"},
      {"msg db 'a;b',0FFh ; c\n", "msg dc.b  'a;b',$0FF ; c\n"},
  };
  expect_translations(cases);
}

TEST(DataDefinition, Reservations) {
  static constexpr LineCase cases[] = {
      {"x dw ?\n", "x ds.w  1\n"},
      {"buf dw 10 dup (?)\n", "buf ds.w  10\n"},
      {"big dd 4 dup (?)\n", "big ds.l  4\n"},
      {"\tDB 2 DUP (?)\n", "\tds.b  2\n"},
      {"b7 dd ?, ?\n", "b7 ds.l  2\n"},
  };
  expect_translations(cases);
}

TEST(DataDefinition, DupGroups) {
  static constexpr LineCase cases[] = {
      {"\tdb 3 dup (1,2)\n", "\trept 3\n\tdc.b  1,2\n\tendr\n"},
      {"tab db 2 dup (3 dup (1),4)\n", "tab rept 2\n rept 3\n dc.b  1\n endr\n dc.b  4\n endr\n"},
      {"t2 db 2 dup (3 dup (1))\n", "t2 rept 2\n rept 3\n dc.b  1\n endr\n endr\n"},
      {"\tdb 2 dup (1,2), 5, 6\n", "\trept 2\n\tdc.b  1,2\n\tendr\n\tdc.b  5,6\n"},
      {"lbl3 \t db  3 dup ( 1 , 2 )  \n", "lbl3 \t rept 3\n \t dc.b  1,2\n \t endr  \n"},
      // Without parentheses the group is the one item after DUP.
      {"\tdb 2 dup 5\n", "\trept 2\n\tdc.b  5\n\tendr\n"},
  };
  expect_translations(cases);
}

// Each run of plain items, each run of '?' items and each group gets lines of its own.
TEST(DataDefinition, MixedLists) {
  static constexpr LineCase cases[] = {
      {"\tdb 1, 2 dup (7), 9\n", "\tdc.b  1\n\trept 2\n\tdc.b  7\n\tendr\n\tdc.b  9\n"},
      {"\tdb 2 dup (1), 2 dup (2)\n", "\trept 2\n\tdc.b  1\n\tendr\n\trept 2\n\tdc.b  2\n\tendr\n"},
      {"x2 dw 1, ?\n", "x2 dc.w  1\n ds.w  1\n"},
      {"\tdb 2 dup (?), 5\n", "\tds.b  2\n\tdc.b  5\n"},
      {"b3 dw 2 dup (1, ?)\n", "b3 rept 2\n dc.w  1\n ds.w  1\n endr\n"},
      {"b4 db 2 dup (3 dup (?))\n", "b4 rept 2\n ds.b  3\n endr\n"},
  };
  expect_translations(cases);
}

TEST(DataDefinition, EquateAsCount) {
  static constexpr LineCase cases[] = {
      {"SIZE = 4\nb1 db SIZE dup (?)\nb2 db (SIZE+1) DUP (0)\n",
       "!SIZE set\t4\nb1 ds.b  !SIZE\nb2 rept [!SIZE+1]\n dc.b  0\n endr\n"},
  };
  expect_translations(cases);
}

// A DUP left without its group must not leak into the next statement.
TEST(DataDefinition, UnfinishedDupEndsWithItsStatement) {
  const std::string out = translate_text("\tdb 5 dup\nx dw ?\n");
  EXPECT_TRUE(out.ends_with("\nx ds.w  1\n")) << visible(out);
}

TEST(DataDefinition, TenThousandItems) {
  constexpr int item_count = 10000;
  std::string source = "big db ";
  std::string expected = "big dc.b  ";
  for (int i = 0; i < item_count; ++i) {
    source += i == 0 ? "0FFh" : ", 0FFh";
    expected += i == 0 ? "$0FF" : ",$0FF";
  }
  source += " ; end\n";
  expected += " ; end\n";
  EXPECT_EQ(translate_text(source), expected);
}

std::size_t count_lines(std::string_view text, std::string_view line) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (text.substr(start, end - start) == line) ++count;
    start = end + 1;
  }
  return count;
}

std::size_t count_prefixed(std::string_view text, std::string_view prefix) {
  std::size_t count = 0;
  for (std::size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    ++count;
  }
  return count;
}

// Far deeper than the nesting limit: the text must end cleanly, with every block closed.
TEST(DataDefinition, DeeplyNestedGroups) {
  constexpr int depth = 10000;
  std::string source = "\tdb ";
  for (int i = 0; i < depth; ++i) source += "2 dup (";
  source += "1";
  for (int i = 0; i < depth; ++i) source += ")";
  source += "\n";

  const std::string out = translate_text(source);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\n');
  const std::size_t rept_lines = count_prefixed(out, "\trept ");
  EXPECT_GT(rept_lines, 0u);
  EXPECT_EQ(rept_lines, count_lines(out, "\tendr"));
  EXPECT_TRUE(out.starts_with("\trept 2\n")) << visible(out.substr(0, 40));
}

}  // namespace
}  // namespace tralumex::test
