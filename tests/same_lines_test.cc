// --same-lines: each source line gives exactly one target line. Each row shows a construct that
// adds or takes away lines without the option, and what it becomes with it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "driver/passes/conversion.h"
#include "program.h"
#include "test_support.h"

namespace tralumex::test {
namespace {

struct SameLinesCase {
  std::string_view source;
  std::string_view without;  ///< the translation without the option
  std::string_view with;     ///< the translation with it
};

std::string convert(std::string_view source, bool same_lines) {
  ConversionSettings settings;
  settings.same_lines = same_lines;
  std::string target;
  Conversion("-", settings).convert(source, target);
  return target;
}

void expect_rows(std::span<const SameLinesCase> cases) {
  for (const SameLinesCase& c : cases) {
    SCOPED_TRACE("source: " + visible(c.source));
    EXPECT_EQ(visible(convert(c.source, false)), visible(c.without));
    EXPECT_EQ(visible(convert(c.source, true)), visible(c.with));
  }
}

// A keyword that ends its line has the line end as separator and as rest; with the option it is
// written once, after the blanks that stood before it.
TEST(SameLines, AKeywordThatEndsTheLineWritesOneLineEnd) {
  static constexpr SameLinesCase cases[] = {
      {"\tcld\n", "\td+\n\n", "\td+\n"},
      {"\tcld  \n", "\td+  \n\n", "\td+  \n"},
      {"\tret  \n", "\trts\n  \n", "\trts  \n"},
      {"LATER SEGMENT\n", "LATER segment\n\n", "LATER segment\n"},
      {"newline proc\n", "newline \n\n", "newline \n"},
      {"\tREPT 2\n\tnop\n\tENDM\n", "\trept 2\n\tnop\n\n\tendr\n\n", "\trept 2\n\tnop\n\tendr\n"},
      {"\tcld\r\n\tret\r\n", "\td+\r\n\r\n\trts\r\n\r\n", "\td+\r\n\trts\r\n"},
      // The last line, without a line end, gets none.
      {"\tnop\n\tnop", "\tnop\n\n\tnop", "\tnop\n\tnop"},
  };
  expect_rows(cases);
}

// Each prefix writes the separator of what it carries once more: before the line end.
TEST(SameLines, RepeatPrefixesWriteTheirSeparatorsBeforeTheLineEnd) {
  static constexpr SameLinesCase cases[] = {
      {"\trep movsb\n", "\trep movs.b\n\n\n", "\trep movs.b\n"},
      {"\trep rep movsb  \n", "\trep rep movs.b  \n\n  \n  \n", "\trep rep movs.b      \n"},
      {"\trep movs es:[di], [si]\n", "\trep movs\t(si),(di)\n\n", "\trep movs\t(si),(di)\n"},
      {"\trep\n", "\trep \n\n", "\trep \n"},
      {"\trep movsb ; copy\n", "\trep movs.b  ; copy\n", "\trep movs.b  ; copy\n"},
  };
  expect_rows(cases);
}

// A comment that would go on a line of its own after a label, a PROC or a ret follows them,
// with a blank before it where none stood.
TEST(SameLines, ACommentStaysOnItsLine) {
  static constexpr SameLinesCase cases[] = {
      {"\tret ; back\n", "\trts \n; back\n", "\trts ; back\n"},
      {"\tret\t\t; back\n", "\trts\t\t\n; back\n", "\trts\t\t; back\n"},
      {"x:; here\n", "x:\n; here\n", "x: ; here\n"},
      {"x:\t; here\n", "x:\t\n; here\n", "x:\t; here\n"},
      {"newline proc near  ; c\n", "newline \t  \n; c\n", "newline \t  ; c\n"},
      {"\tassume cs:code, ds:data, es:data ; c\n", "\tassume \tdata\n; c\n",
       "\tassume \tdata ; c\n"},
      {"\tassume cs:code, ds:data, es:data\n", "\tassume \tdata\n", "\tassume \tdata\n"},
      {"\tassume ds:data, es:data", "\tassume \tdata\n", "\tassume \tdata"},
  };
  expect_rows(cases);
}

// A dropped statement leaves an empty line, or its comment.
TEST(SameLines, ADroppedStatementLeavesItsLine) {
  static constexpr SameLinesCase cases[] = {
      {"f PROC far\n\tret\nf ENDP\n\tnop\n", "f \t\n\trts\n\n\tnop\n\n", "f \t\n\trts\n\n\tnop\n"},
      {"f ENDP ; c\n", "\n; c\n", "; c\n"},
      {"\tENDP ; c\n", "; c\n", "; c\n"},
      {"data ENDS\ncode SEGMENT\n", "code segment\n\n", "\ncode segment\n"},
      {"\tEND\n", "", "\n"},
      {"\tENDP", "", ""},
  };
  expect_rows(cases);
}

// A data list that Orvo writes on several lines stays as written, comment and all; one that
// gives one line is translated as without the option.
TEST(SameLines, ADataListOfSeveralLinesIsKeptAsWritten) {
  static constexpr SameLinesCase cases[] = {
      {"a db 1,2 dup (3),4 ; c\n", "a dc.b  1\n rept 2\n dc.b  3\n endr\n dc.b  4 ; c\n",
       "a db 1,2 dup (3),4 ; c\n"},
      {"c db ?,?,1\n", "c ds.b  2\n dc.b  1\n", "c db ?,?,1\n"},
      {"\tdw 2 dup (0)\n", "\trept 2\n\tdc.w  0\n\tendr\n", "\tdw 2 dup (0)\n"},
      {"buf db 80 dup (?) ; line\n", "buf ds.b  80 ; line\n", "buf ds.b  80 ; line\n"},
      {"tbl dw 1,2,3\n", "tbl dc.w  1,2,3\n", "tbl dc.w  1,2,3\n"},
  };
  expect_rows(cases);
}

// Lines that give one line anyway are the same with the option.
TEST(SameLines, OneLineStatementsAreUnchanged) {
  static constexpr SameLinesCase cases[] = {
      {"point STRUC\nx dw ?\ny db ?\npoint ENDS\np1 point <>\n",
       ";point STRUC\n!x set\t0\n!y set\t!x+2\n!point set\t!y+1\np1 ds.b  !point\n",
       ";point STRUC\n!x set\t0\n!y set\t!x+2\n!point set\t!y+1\np1 ds.b  !point\n"},
      {"COMMENT ~\nsome text\n~\n", ";COMMENT ~\n;some text\n;~\n", ";COMMENT ~\n;some text\n;~\n"},
      {"W equ word ptr\n\tmov W [bx],5\n", ";W set\tword ptr\n\tmove.w\t#5,(bx)\n",
       ";W set\tword ptr\n\tmove.w\t#5,(bx)\n"},
      {"\tmov ax,1 ; one\n", "\tmove\t#1,ax ; one\n", "\tmove\t#1,ax ; one\n"},
  };
  expect_rows(cases);
}

// Through the program: the option, a statement kept as written and reported where it stands,
// and the lines of the source and the target side by side.
TEST(SameLines, TheProgramReportsWhatItKeptAsWritten) {
  const std::string source =
      "start:\tcld\n"
      "table\tdb\t3 dup (1), 2\t; three ones\n"
      "\tret\t; done\n"
      "\tEND start\n";
  const Files before = {{"prog.asm", source}};
  Files after = before;
  after["prog.s"] =
      "start:\td+\n"
      "table\tdb\t3 dup (1), 2\t; three ones\n"
      "\trts\t; done\n"
      "\n";
  expect_runs({
      {"into a file",
       {"-q", "--same-lines", "prog.asm"},
       before,
       "",
       0,
       after,
       "",
       "prog.asm:2:1: attention : texte non traduit: table\tdb\t3 dup (1), 2\n"
       "prog.asm:4:6: attention : mot ignore: start\n"
       "prog.asm : 2 lignes avec du texte non traduit\n"},
  });
}

}  // namespace
}  // namespace tralumex::test
