// Constructs of real TASM code: names with '@', '_' and '$', structure fields, register pairs in
// address loads, real numbers and segment names, each beside the near misses that stay as they
// were.

#include <gtest/gtest.h>

#include "test_support.h"

namespace tralumex::test {
namespace {

TEST(RealCode, NamesWithAtSigns) {
  static constexpr LineCase cases[] = {
      {"\tjnz @@loop\n", "\tbne\t@@loop\n"},
      {"@@loop:\tinc cx\n", "@@loop:\tinc\tcx\n"},
      {"\tmov ax,@@count\n", "\tmove\t@@count,ax\n"},
      {"\tjmp short @@x\n", "\tbra.s\t@@x\n"},
      {"\tjmp short _foo\n", "\tbra.s\t_foo\n"},
      {"\tmov ax, offset _x\n", "\tmove\t#:_x,ax\n"},
      {"\tpush offset @@x\n", "\tpush\t#:@@x\n"},
      {"\tcall far ptr LDIV@\n", "\tbsr\tLDIV@\n"},
      {"@x equ 5\n\tmov ax, @x\n", "!@x set\t5\n\tmove\t#!@x,ax\n"},
      {"@@loop: loop @@loop\n", "@@loop: dbra\t@@loop\n"},
      // An at sign alone is a name too.
      {"\tmov ax, @\n", "\tmove\t@,ax\n"},
      // A keyword after "@@" is part of the name, not a keyword: no keyword starts the statement.
      {"@@mov ax,bx\n", "@@mov ax,bx\n"},
      {"@@mov: nop\n", "@@mov: nop\n\n"},
      {"@@ nop\n", "@@ nop\n"},
  };
  expect_translations(cases);
}

TEST(RealCode, StructureFields) {
  static constexpr LineCase cases[] = {
      {"\tmov [bx].next, ax\n", "\tmove\t ax,next(bx)\n"},
      {"\tmov ax, [si.y2d]\n", "\tmove\ty2d(si),ax\n"},
      {"\tmov al,Results.Video0Type\n", "\tmove.b\tResults+Video0Type,al\n"},
      {"\tmov ax, [bx+2].f\n", "\tmove\t2+f(bx),ax\n"},
      {"\tdw offset rec.f2\n", "\tdc.w  :rec+f2\n"},
      {"\tmov ax, [bx+si].next\n", "\tmove\tnext(bx,si),ax\n"},
      // A '.' that no name follows is no field.
      {"\tmov ax, x.\n", "\tmove\tx,ax\n"},
      {"\tmov ax, x.5\n", "\tmove\tx,ax\n"},
      // A directive word at the start of a statement is no field: it is kept as written.
      {"\t.MODEL SMALL\n", "\t.MODEL SMALL\n"},
      {".386\n", "\n\n"},
  };
  expect_translations(cases);
}

TEST(RealCode, RegisterPairsInAddressLoads) {
  static constexpr LineCase cases[] = {
      {"\tlea di, [bx+si+4]\n", "\tlea\t4(bx,si),di\n"},
      {"\tlds si, table[bx+di]\n", "\tlds\ttable(bx,di),si\n"},
      {"\tlea si, [bx+si]\n", "\tlea\t(bx,si),si\n"},
      // One register keeps the operand as written.
      {"\tlea si, [bx+2]\n", "\tlea\t [bx+2],si\n"},
  };
  expect_translations(cases);
}

TEST(RealCode, NamesWithDollarSigns) {
  static constexpr LineCase cases[] = {
      {"\tJE $$IF53\n", "\tbeq\t$$IF53\n"},
      {"\tjmp short $$SR25\n", "\tbra.s\t$$SR25\n"},
      {"\tmov ax, offset $$x\n", "\tmove\t#:$$x,ax\n"},
      {"\tmov dx, offset msg$\n", "\tmove\t#:msg$,dx\n"},
      {"\tmov ax, [bx+$$f]\n", "\tmove\t$$f(bx),ax\n"},
      {"\tdw $$a+2, $\n", "\tdc.w  $$a+2,*\n"},
      // The location counter: '$' before anything that cannot continue a name.
      {"\tmov ax, $+2\n", "\tmove\t#*+2,ax\n"},
      {"\tdw $ + 2\n", "\tdc.w  *+2\n"},
      {"\tmov ax, $10\n", "\tmove\t#*,ax\n"},
  };
  expect_translations(cases);
}

TEST(RealCode, RealNumbersAreKeptAsWritten) {
  static constexpr LineCase cases[] = {
      {"\tdd 80.0, 40.0\n", "\tdc.l  80.0,40.0\n"},
      {"\tdd 0.0245436926066\n", "\tdc.l  0.0245436926066\n"},
      {"\tdd 1.5e10, 2.5E-3\n", "\tdc.l  1.5e10,2.5E-3\n"},
      {"\tmov ax, 1.5\n", "\tmove\t#1.5,ax\n"},
      // A '.' that no digit follows is not part of the number.
      {"\tdb 1.\n", "\tdc.b  1\n"},
      // An exponent without digits is not part of the number.
      {"\tdd 1.5e\n", "\tdc.l  1.5e\n"},
  };
  expect_translations(cases);
}

TEST(RealCode, SegmentNamesAreValues) {
  static constexpr LineCase cases[] = {
      {"\tmov ax,@data\n", "\tmove\t#@data,ax\n"},
      {"_DATA SEGMENT\n\tmov ax, _data\n", "_DATA segment\n\n\tmove\t#_data,ax\n"},
      {"\tmov ax, DGROUP\n", "\tmove\t#DGROUP,ax\n"},
      {"DG2 GROUP _DATA,_BSS\n\tmov ax, dg2\n", "DG2 GROUP _DATA,_BSS\n\tmove\t#dg2,ax\n"},
      // Not in data, not in the SEGMENT, ORG and equate statements; before ':' the name is left
      // out, as the segment of what follows.
      {"\tdw _DATA\n", "\tdc.w  _DATA\n"},
      {"_DATA segment\n\tmov ax, _DATA:x\n", "_DATA segment\n\n\tmove\tx,ax\n"},
      {"_DATA segment\n\torg _DATA\n", "_DATA segment\n\n\torg\t_DATA\n"},
      {"_DATA segment\nX equ _DATA\n", "_DATA segment\n\n!X set\t_DATA\n"},
      // The first pass knows the names of later SEGMENT statements too.
      {"\tmov ax, LATER\nLATER segment\n", "\tmove\t#LATER,ax\nLATER segment\n\n"},
      // GROUP names a segment only as the word after the name.
      {"x y GROUP\n\tmov ax, x\n", "x y GROUP\n\tmove\tx,ax\n"},
  };
  expect_translations(cases);
}

TEST(RealCode, DupWithNothingAfterItWritesNoDataLine) {
  static constexpr LineCase cases[] = {
      {"\tdb 5 dup\nx dw ?\n", "\trept 5\n\tendr\nx ds.w  1\n"},
      {"\tdb 2 dup, 5\n", "\trept 2\n\tendr\n\tdc.b  5\n"},
      {"\tdb 3 dup (2 dup)\n", "\trept 3\n\trept 2\n\tendr\n\tendr\n"},
  };
  expect_translations(cases);
}

}  // namespace
}  // namespace tralumex::test
