// Equate definitions: how each kind of equate line is marked, what the table remembers, and how
// later statements use the names. Every row is one source, so definitions carry across its lines.

#include <gtest/gtest.h>

#include "test_support.h"

namespace tralumex::test {
namespace {

// One run through every kind of definition and use, in order, so that each line sees the table
// the lines before it built.
TEST(EquateDefinition, DefinitionsAndUsesInOneFile) {
  static constexpr LineCase cases[] = {
      {"COUNT = 10\n"
       "MSG equ 'abc'\n"
       "W equ 1234h\n"
       "R equ ax\n"
       "ARG1 equ [bp+4]\n"
       "S equ es\n"
       "\tmov ax, COUNT\n"
       "\tmov R, ARG1\n"
       "X = 1\n"
       "X = X + 1\n"
       "R = 5\n"
       "\tmov R, 1\n"
       "limit = 3\n"
       "\tmov ax, LIMIT\n"
       "C2 = 5\n"
       "C2 db 5\n"
       "  Y   equ   7   ; seven\n",
       "!COUNT set\t10\n"
       "!MSG set\t'abc'\n"
       "!W set\t$1234\n"
       ";R set\tax\n"
       ";ARG1 set\t[bp+4]\n"
       ";S set\tes\n"
       "\tmove\t#!COUNT,ax\n"
       "\tmove\t4(bp),ax\n"
       "!X set\t1\n"
       "!X set\t!X+1\n"
       "!R set\t5\n"
       "\tmove\t#1,ax\n"
       "!limit set\t3\n"
       "\tmove\t#!LIMIT,ax\n"
       "!C2 set\t5\n"
       "!C2 dc.b  5\n"
       "!Y   set\t7   ; seven\n"},
  };
  expect_translations(cases);
}

// An EQU of a text can be given again: a use takes the last one above it, or the first one
// before any; an EQU of a value makes the name a value from its line on. An '=' changes nothing
// of a text equate.
TEST(EquateDefinition, TextEquatesByTheLineOfTheirUse) {
  static constexpr LineCase cases[] = {
      {"V = 1\nV equ bx\n\tmov ax, V\n", "!V set\t1\n;V set\tbx\n\tmove\t bx,ax\n"},
      {"Q equ bx\nQ equ cx\n\tmov ax, Q\n", ";Q set\tbx\n;Q set\tcx\n\tmove\t cx,ax\n"},
      {"Q equ si\nQ = 3\n\tinc Q\n", ";Q set\tsi\n!Q set\t3\n\tinc\tsi\n"},
      {"\tmov ax, W\nW equ bx\n", "\tmove\t bx,ax\n;W set\tbx\n"},
      {"X equ 5\n\tmov ax, X\nX equ <bx>\n\tmov ax, X\nX equ 6\n\tmov ax, X\n",
       "!X set\t5\n\tmove\t#!X,ax\n;X set\t<bx>\n\tmove\t bx,ax\n!X set\t6\n\tmove\t#!X,ax\n"},
      {"@@x2 equ word ptr [bp+6]\n\tmov @@x2, 1\n@@x2 equ word ptr [bp+8]\n\tmov @@x2, 2\n",
       ";@@x2 set\tword ptr [bp+6]\n\tmove.w\t#1,6(bp)\n;@@x2 set\tword ptr [bp+8]\n"
       "\tmove.w\t#2,8(bp)\n"},
  };
  expect_translations(cases);
}

TEST(EquateDefinition, EquateWithoutNameDefinesNothing) {
  static constexpr LineCase cases[] = {
      {"= 5\n", "!set\t5\n"},
      {"\tequ 7\n", "!\tset\t7\n"},
      {"\tequ bx\n", ";\tset\tbx\n"},
      // The label of an earlier line must not become an equate.
      {"lbl:\n= 5\n\tmov ax, lbl\n", "lbl:\n!set\t5\n\tmove\tlbl,ax\n"},
      {"lbl db 1\n= 5\n\tmov ax, lbl\nlbl db 2\n",
       "lbl dc.b  1\n!set\t5\n\tmove\tlbl,ax\nlbl dc.b  2\n"},
      {"lbl dw 1\n\tequ ax\n\tmov lbl, 1\n", "lbl dc.w  1\n;\tset\tax\n\tmove.w\t#1,lbl\n"},
  };
  expect_translations(cases);
}

TEST(EquateDefinition, RegistersOfAnEarlierStatementDoNotMakeARegisterEquate) {
  static constexpr LineCase cases[] = {
      {"\tmov ax, bx\nx equ\n\tmov ax, x\n", "\tmove\t bx,ax\n!x set\n\n\tmove\t#!x,ax\n"},
  };
  expect_translations(cases);
}

}  // namespace
}  // namespace tralumex::test
