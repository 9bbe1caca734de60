#include <gtest/gtest.h>

#include "test_support.h"

namespace tralumex {
namespace {

using test::expect_translations;
using test::LineCase;

TEST(InstructionLine, OperandsAreWrittenSourceFirst) {
  static constexpr LineCase cases[] = {
      // A register operand keeps its text, blanks included.
      {"\tmov ax, bx\n", "\tmove\t bx,ax\n"},
      {"\tmov ax,bx\n", "\tmove\tbx,ax\n"},
      {"\tmov  ax , bx ; c\n", "\tmove\t bx,ax  ; c\n"},
      {"\tmov ds, ax\n", "\tmove\t ax,ds\n"},
      {"\txor ax, ax\n", "\teor\t ax,ax\n"},
      // With three operands only the first two change places.
      {"\timul ax, bx, 5\n", "\tmuls\t bx,ax,#5\n"},
      {"\tshld ax, bx, cl\n", "\tshld\t bx,ax, cl\n"},
      {"\tadd ax, 1, 2, 3\n", "\tadd\t#1,ax,#2\n"},
      {"\tmov ax,\n", "\tmove\t,ax\n"},
      {"\tmov ax,;c\n", "\tmove\t,ax;c\n"},
      // Without operands the separator is the line end and is written after it once more.
      {"\tstos\n", "\tstos\n\n"},
      {"\tstos ; c\n", "\tstos ; c\n"},
      {"\tmov cl, 4\n\tshr ax, cl\n", "\tmove.b\t#4,cl\n\tshr\t cl,ax\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, MemoryOperandsBecomeRegisterGroups) {
  static constexpr LineCase cases[] = {
      {"\tmov ax, [bx+2]\n", "\tmove\t2(bx),ax\n"},
      {"\tmov [bp-2], ax\n", "\tmove\t ax,-2(bp)\n"},
      {"\tmov ax, table[bx+si]\n", "\tmove\ttable(bx,si),ax\n"},
      {"\tmov ax, [bx]\n", "\tmove\t(bx),ax\n"},
      {"\tmov [bx], ax\n", "\tmove\t ax,(bx)\n"},
      {"\tmov al, [si-1]\n", "\tmove.b\t-1(si),al\n"},
      {"\tmov eax, [ebx+ecx*4+8]\n", "\tmove\t8(ebx,ecx*4),eax\n"},
      // A scale before its register, with a blank between.
      {"\tmov ax, [2* si]\n", "\tmove\t(2*si),ax\n"},
      {"\tmov ax, [bx+4* si]\n", "\tmove\t(bx,4*si),ax\n"},
      {"\tmovzx eax, byte ptr [esi]\n", "\tmovezx\t(esi),eax\n"},
      // A memory reference by name gets no '#'.
      {"\tmov ax, table\n", "\tmove\ttable,ax\n"},
      {"\tmov word ptr [msg+2], 0\n", "\tmove.w\t#0,msg+2\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, SizeSuffixComesFromTheDestination) {
  static constexpr LineCase cases[] = {
      {"\tadd word ptr [si], 3\n", "\tadd.w\t#3,(si)\n"},
      {"\tinc word ptr [bx]\n", "\tinc.w\t(bx)\n"},
      {"\tpush word ptr [bp+4]\n", "\tpush.w\t4(bp)\n"},
      {"\tmov\tword ptr [bx], 1\n", "\tmove.w\t#1,(bx)\n"},
      {"\tmov byte ptr [bx+si+2], 0\n", "\tmove.b\t#0,2(bx,si)\n"},
      {"\tmov ah, 4Ch\n", "\tmove.b\t#$4C,ah\n"},
      {"\tand al, 0Fh\n", "\tand.b\t#$0F,al\n"},
      {"\tin al, dx\n", "\tin.b\t dx,al\n"},
      // The size of a source register is not used.
      {"\tout 60h, al\n", "\tout\t al,#$60\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, SegmentRegistersPrefixTheMnemonic) {
  static constexpr LineCase cases[] = {
      {"\tmov al, byte ptr es:[si+3]\n", "\tes:move.b\t3(si),al\n"},
      {"\tmov\tal, es:[di]\n", "\tes:move.b\t(di),al\n"},
      {"\tmov es:[di], al\n", "\tes:move\t al,(di)\n"},
      {"\tmov word ptr es:[di], 0\n", "\tes:move.w\t#0,(di)\n"},
      {"\tmovs es:[di], cs:[si]\n", "\tes:cs:movs\t(si),(di)\n"},
      {"\tmov ax, es:table\n", "\tes:move\ttable,ax\n"},
      // Without a register the operand is the displacement alone.
      {"\tmov bx, es:[10h]\n", "\tes:move\t$10,bx\n"},
      // A segment register alone stays an operand.
      {"\tpush es\n", "\tpush\tes\n"},
      {"\tpush cs\n", "\tpush\tcs\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, ValuesBecomeImmediates) {
  static constexpr LineCase cases[] = {
      {"\tmov\tax, 5\n", "\tmove\t#5,ax\n"},
      {"\tmov ax, -1\n", "\tmove\t#-1,ax\n"},
      {"\tmov cx, 10h\n", "\tmove\t#$10,cx\n"},
      {"\tMOV AX, 0FFh\n", "\tmove\t#$0FF,AX\n"},
      {"\tmov ax, 0FFFFh\n", "\tmove\t#$0FFFF,ax\n"},
      {"\tmov al, 101b ; c\n", "\tmove.b\t#%101,al ; c\n"},
      {"\tint 21h\n", "\ttrap\t#$21\n"},
      {"\tshl ax, 1\n", "\tasl\t#1,ax\n"},
      {"\tmov ax, 4C00h\n\tint 21h\n", "\tmove\t#$4C00,ax\n\ttrap\t#$21\n"},
      {"\tmov\tdx, offset msg\n", "\tmove\t#:msg,dx\n"},
      {"\tmov ax, seg data\n", "\tmove\t\\data,ax\n"},
      // A segment's name is its number.
      {"\tmov ax, @data\n", "\tmove\t#@data,ax\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, Equates) {
  static constexpr LineCase cases[] = {
      {"N = 5\n\tmov ax, [bx+N]\n", "!N set\t5\n\tmove\t!N(bx),ax\n"},
      {"COUNT = 10\n\tmov ax, COUNT\n", "!COUNT set\t10\n\tmove\t#!COUNT,ax\n"},
      // Substituting a register equate makes the rest of the statement an address.
      {"R equ ax\n\tmov [bx+2], R\n", ";R set\tax\n\tmove\tax,[bx+2]\n"},
      {"R equ ax\nARG1 equ [bp+4]\n\tmov R, ARG1\n",
       ";R set\tax\n;ARG1 set\t[bp+4]\n\tmove\t[bp+4],ax\n"},
      {"limit = 3\n\tmov ax, LIMIT\n", "!limit set\t3\n\tmove\tLIMIT,ax\n"},
      // The equate met after OFFSET does not leak into the destination.
      {"COUNT = 1\n\tmov ax, offset COUNT\n", "!COUNT set\t1\n\tmove\t#:!COUNT,ax\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, QuotedOperands) {
  static constexpr LineCase cases[] = {
      // Neither ';' nor ',' inside a closed string ends anything.
      {"\tcmp al, ';' ; c\n", "\tcmp.b\t#';',al ; c\n"},
      {"\tcmp al, ','\n", "\tcmp.b\t#',',al\n"},
      {"\tmov al, 'a b'\n", "\tmove.b\t#'a b',al\n"},
      {"\tmov al, 'A'\n", "\tmove.b\t#'A',al\n"},
      {"\tcmp byte ptr [si], '$'\n", "\tcmp.b\t#'$',(si)\n"},
      {"\tmov al, '\"'\n\tmov bx, cx\n", "\tmove.b\t#'\"',al\n\tmove\t cx,bx\n"},
      {"\tmov ax, \"ab\"\n", "\tmove\t#'ab',ax\n"},
      // A quote without a partner is an ordinary character.
      {"\tmov al, \"abc\n", "\tmove.b\t#'abc,al\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, ReservationsAndNumbersInData) {
  static constexpr LineCase cases[] = {
      {"x\tdd\t?\n", "x\tds.l  1\n"},
      {"buf\tdw\t10 dup (?)\n", "buf\tds.w  10\n"},
      {"\tdw 0FFh,0ffH,FFh,1Ah\n", "\tdc.w  $0FF,$0ff,FFh,$1A\n"},
      {"\tdw 377o, 10d\n", "\tdc.w  377o,10d\n"},
      // Outside data a '?' is the value 1, and the keyword's second letter may still make the
      // statement a reservation.
      {"\tmov ax, ?\n", "\tmove\t#1,ax\n"},
      {"\tsbb ax, ?\n", "\tds.b  \t#1,ax\n"},
      {"\tadd [bx], ?\n", "\tds.l  \t#1,(bx)\n"},
  };
  expect_translations(cases);
}

}  // namespace
}  // namespace tralumex
