// The handlers that copy or rewrite text without the operand translator: plain keywords,
// INCLUDE, the dropped ENDP/ENDS/END statements and ASSUME.

#include <gtest/gtest.h>

#include "test_support.h"

namespace tralumex {
namespace {

using test::expect_translations;
using test::LineCase;

TEST(EmitPlain, WritesTargetSeparatorAndRest) {
  static constexpr LineCase cases[] = {
      {"\tcld\n", "\td+\n\n"},
      {"\tcld ; c\n", "\td+ ; c\n"},
      {"\tnop\t\t; c\n", "\tnop\t\t; c\n"},
      {"\tmovsb ; c\n", "\tmovs.b ; c\n"},
      // A string instruction's row copies operands as written (and tells them).
      {"\tmovsb es:[di], [si]\n", "\tmovs.b es:[di], [si]\n"},
      {"\tcmpsb es:[di], [si]\n", "\tcmps.b es:[di], [si]\n"},
      {"\tiret\n", "\trei\n\n"},
      {"lbl:\tpushf\n", "lbl:\tpushf\n\n"},
      {"\tnop", "\tnop"},
  };
  expect_translations(cases);
}

// A REPT count is a value: numbers and equates are written as in any other operand, and the
// keyword keeps the separator written after it.
TEST(TranslateRepeatCount, TheCountIsAValue) {
  static constexpr LineCase cases[] = {
      {"\tREPT 4\n", "\trept 4\n"},
      {"\tREPT\t10h ; c\n", "\trept\t$10 ; c\n"},
      {"N equ 3\n\tREPT N\n", "!N set\t3\n\trept !N\n"},
      {"N equ 3\n\tREPT (N+1)*2\n", "!N set\t3\n\trept [!N+1]*2\n"},
      {"lbl:\tREPT 3\n", "lbl:\trept 3\n"},
      // Without a count, or with two, the statement stays as written.
      {"\tREPT\n", "\trept\n\n"},
      {"\tREPT 2, 3\n", "\trept 2, 3\n"},
  };
  expect_translations(cases);
}

TEST(EmitInclude, TurnsTheStatementIntoAComment) {
  static constexpr LineCase cases[] = {
      {"INCLUDE macros.inc\n", ";INCLUDE macros.inc\n"},
      {"\tinclude a.inc ; c\n", "\t;INCLUDE a.inc ; c\n"},
      {"\tinclude\n", "\t;INCLUDE \n"},
      {"\tinclude \t a.inc\n", "\t;INCLUDE a.inc\n"},
  };
  expect_translations(cases);
}

TEST(DropStatement, RemovesTheWholeLineButTheComment) {
  static constexpr LineCase cases[] = {
      {"END start\n", ""},
      {"_TEXT ENDS\n", ""},
      {"\tEND start ; fin\n", "; fin\n"},
      {"myproc ENDP ; c\n", "\n; c\n"},
      {"main ENDP\n\tnop\n", "\tnop\n\n"},
      {"\tend", ""},
  };
  expect_translations(cases);
}

TEST(TranslateAssume, KeepsTheDataSegmentName) {
  static constexpr LineCase cases[] = {
      {"\tASSUME cs:_TEXT, ds:_DATA\n", "\tassume \t_DATA\n"},
      {"\tASSUME ds:MYDATA\n", "\tassume \tMYDATA\n"},
      {"\tASSUME cs:CODESEG, ds:DATASEG\n", "\tassume \tDATASEG\n"},
      {"\tASSUME ds:data, es:data ; c\n", "\tassume \tdata\n; c\n"},
      {"lbl: ASSUME ds:dseg\n", "lbl: assume \tdseg\n"},
      {"\tASSUME ds:NOTHING\n", "\tassume \tNOTHING\n"},
      {"\tASSUME cs:fields, ds:data\n", "\tassume \t\n"},
      {"\tASSUME es:ds_seg, ds:dat\n", "\tassume \tdat\n"},
      // White space and colons between the register and its segment are all skipped.
      {"\tASSUME ds : x\n", "\tassume \tx\n"},
      {"\tASSUME ds::x\n", "\tassume \tx\n"},
      // With no segment name after the register the line end still ends the line.
      {"\tASSUME ds\n", "\tassume \t\n"},
      {"\tASSUME ds:\n\tnop\n", "\tassume \t\n\tnop\n\n"},
  };
  expect_translations(cases);
}

TEST(TranslateAssume, RegisterMatchesInAnyCase) {
  static constexpr LineCase cases[] = {
      {"\tassume DS:a\n", "\tassume \ta\n"},
      {"\tassume Ds:a\n", "\tassume \ta\n"},
      {"\tassume dS:a\n", "\tassume \ta\n"},
  };
  expect_translations(cases);
}

TEST(TranslateAssume, OtherAssumptionsBecomeComments) {
  static constexpr LineCase cases[] = {
      {"lbl: ASSUME es:dseg\n", "; assume\tes:dseg\n"},
      {"\tASSUME cs:code ; comment\n", "; assume\tcs:code ; comment\n"},
      {"\tASSUME NOTHING\n", "; assume\tNOTHING\n"},
      {"\tASSUME\n", "; assume\t\n"},
      // A candidate is compared whole: "dsx" is not the register.
      {"\tASSUME dsx:a\n", "; assume\tdsx:a\n"},
  };
  expect_translations(cases);
}

TEST(TranslateAssume, EndsAfterTheSegmentNameWhateverCameBefore) {
  static constexpr LineCase cases[] = {
      {"\tnop inc word ptr [bx]\n\tASSUME ds:X\n", "\tnop inc word ptr [bx]\n\tassume \tX\n"},
      {"\tnop inc word ptr [bx]\n\tASSUME ds:X, es:Y\n", "\tnop inc word ptr [bx]\n\tassume \tX\n"},
  };
  expect_translations(cases);
}

}  // namespace
}  // namespace tralumex
