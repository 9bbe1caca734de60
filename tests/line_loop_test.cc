// The line loop: where the comment starts, which lines get an extra line end before it, and how
// line ends, zero bytes and Ctrl-Z in the source reach the target.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "driver/command/run.h"
#include "test_support.h"

namespace tralumex {
namespace {

using namespace std::string_view_literals;
using test::expect_translations;
using test::LineCase;

TEST(LineLoop, CommentAndLineEndRules) {
  static constexpr LineCase cases[] = {
      {"; whole line\n", "; whole line\n"},
      {"\t\t; indented comment\n", "; indented comment\n"},
      {"\n", "\n"},
      {"\t\n", "\t\n"},
      {"start:\n", "start:\n"},
      {"start:; note\n", "start:\n; note\n"},
      {"start:\t; note\n", "start:\t\n; note\n"},
      {"\tnop ; c\n", "\tnop ; c\n"},
      {"data ENDS ; c\n", "\n; c\n"},
      {"main ENDP\n", ""},
      // Stray characters before the comment are dropped when no label holds the line.
      {"\t, ; c\n", "; c\n"},
      {"start: , ; c\n", "start: , \n; c\n"},
      // A whole-line comment owes nothing to the flags the previous line left behind.
      {"myproc PROC\n; c\n", "myproc \n\n; c\n"},
      {"\tret\n; c\n", "\trts\n\n; c\n"},
  };
  expect_translations(cases);
}

TEST(LineLoop, CommentStartsOutsideQuotedStrings) {
  static constexpr LineCase cases[] = {
      {"foo ';'\n", "foo ';'\n"},
      {"foo \";\"\n", "foo \";\"\n"},
      {"\tcld ; it's\n", "\td+ ; it's\n"},
      {"\tmov al, ';' ; z\n", "\tmove.b\t#';',al ; z\n"},
      {"\tdb 'x;y' ; z\n", "\tdc.b  'x;y' ; z\n"},
      {"\tmov al, \"'\" ; c '\n", "\tmove.b\t#'''',al ; c '\n"},
      // A quote with no partner later on the line opens no string.
      {"\tmov al, ' ; b\n", "\tmove.b\t#',al ; b\n"},
      {"\tmov al, \" ; b\n", "\tmove.b\t#',al ; b\n"},
      {"';'\n", "';'\n"},
  };
  expect_translations(cases);
}

TEST(LineLoop, LastLineWithoutLineEnd) {
  static constexpr LineCase cases[] = {
      {"\tcld", "\td+"}, {"start:", "start:"}, {"; c", "; c"}, {"\tcld\n\tstd", "\td+\n\n\td-"},
      {"", ""},
  };
  expect_translations(cases);
}

// A zero byte ends the text of its line; the line end stays, so the next line is never joined to
// it.
TEST(LineLoop, ZeroByteEndsTheTextOfTheLine) {
  static constexpr LineCase cases[] = {
      {"\tmov cx,dx\0junk\n\tint 21h\n"sv, "\tmove\tdx,cx\n\ttrap\t#$21\n"},
      {"; note\0x\n\tnop\n"sv, "; note\n\tnop\n\n"},
      {"\tcld\0; c\n\tstd\n"sv, "\td+\n\n\td-\n\n"},
      {"start:\0 nop\n\tstd\n"sv, "start:\n\td-\n\n"},
      // A line that begins with a zero byte is an empty line.
      {"\0\tcld\n\tstd\n"sv, "\n\td-\n\n"},
      {"\0\n"sv, "\n"},
      {"\tcld\0x\r\n\tstd\r\n"sv, "\td+\r\n\r\n\td-\r\n\r\n"},
      // Without a line end after it, the line has none; a Ctrl-Z still ends the text.
      {"\tcld\0x"sv, "\td+"},
      {"\tcld\0x\x1a\n\tstd\n"sv, "\td+"},
  };
  expect_translations(cases);
}

TEST(LineLoop, CrLfLineEnds) {
  static constexpr LineCase cases[] = {
      {"\tcld\r\n", "\td+\r\n\r\n"},
      {"\tcld ; c\r\n", "\td+ ; c\r\n"},
      {"; c\r\nstart:\r\n", "; c\r\nstart:\r\n"},
      {"start:; note\r\n", "start:\r\n; note\r\n"},
      // The first line end decides for the whole target.
      {"\tcld\n\tstd\r\n", "\td+\n\n\td-\n\n"},
      {"\tcld\r\n\tstd\n", "\td+\r\n\r\n\td-\r\n\r\n"},
      {"\tcld\r\n\tstd", "\td+\r\n\r\n\td-"},
  };
  expect_translations(cases);
}

TEST(LineLoop, LoneCarriageReturnIsWhiteSpace) {
  static constexpr LineCase cases[] = {
      {"\tcld\rx\n", "\td+\rx\n"},
      {"\tcld\r\tstd\n", "\td+\r\tstd\n"},
      {"start:\r; c\n", "start:\r\n; c\n"},
      {"\tcld\r", "\td+\r"},
  };
  expect_translations(cases);
}

TEST(LineLoop, CtrlZEndsTheSource) {
  static constexpr LineCase cases[] = {
      {"\tcld\n\x1a\tstd\n", "\td+\n\n"},
      {"\tcld\x1a"
       "junk\n\tstd\n",
       "\td+"},
      {"\x1a\tcld\n", ""},
      {"\tcld\r\n\x1a", "\td+\r\n\r\n"},
      {"; c\x1a; d\n", "; c"},
  };
  expect_translations(cases);
}

TEST(LineLoop, LongLinesAreNotCut) {
  const std::string comment = "; " + std::string(298, 'c') + "\n";
  const std::string operands(300, 'x');
  const std::string label(200, 'L');
  const std::string note = "; " + std::string(200, 'n') + "\n";
  struct Row {
    std::string source, expected;
  };
  const Row rows[] = {
      {comment, comment},
      {"\tnop " + operands + "\n", "\tnop " + operands + "\n"},
      {label + ":\tcld\n", label + ":\td+\n\n"},
      {label + ": " + note, label + ": \n" + note},
      {label + " " + note, label + " " + note},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("source of " + std::to_string(row.source.size()) + " bytes");
    EXPECT_EQ(translate_text(row.source), row.expected);
  }
}

}  // namespace
}  // namespace tralumex
