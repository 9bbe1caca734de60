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
      // The bit scans take a destination and a source too.
      {"\tbsf ax, bx\n", "\tbs+\t bx,ax\n"},
      {"\tbsr cx, word ptr [si+2]\n", "\tbs-\t2(si),cx\n"},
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
      // Each bracket adds to what stands before it, whatever that is.
      {"\tmov ax, 4[bx+2]\n", "\tmove\t4+2(bx),ax\n"},
      {"\tmov ax, [bx+2][si+4]\n", "\tmove\t2+4(bx,si),ax\n"},
      {"\tmov ax, table[bx][2]\n", "\tmove\ttable+2(bx),ax\n"},
      {"N equ 4\n\tmov ax, N[2]\n", "!N set\t4\n\tmove\t!N+2,ax\n"},
      {"s STRUC\nf dw 4 dup (?)\ns ENDS\n\tmov ax, [si].f[2]\n",
       ";s STRUC\n!f set\t0\n!s set\t!f+8\n\tmove\t!f+2(si),ax\n"},
      {"\tmov ax, [bx][si][2]\n", "\tmove\t2(bx,si),ax\n"},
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
      // The size of a source register is not used: the register says it.
      {"\tout 60h, al\n", "\tout\t al,#$60\n"},
      {"\tout dx, al\n", "\tout\t al,dx\n"},
      {"\tmov [bx], al\n", "\tmove\t al,(bx)\n"},
      {"\tadd [si+2], dh\n", "\tadd\t dh,2(si)\n"},
      {"\tshl [bx], cl\n", "\tasl\t cl,(bx)\n"},
      {"\tmov word ptr [bx], dl\n", "\tmove.w\t dl,(bx)\n"},
      // A size word on the value sizes a memory destination that has none of its own.
      {"\tmov [bx+2], word ptr 5\n", "\tmove.w\t#5,2(bx)\n"},
      {"\tcmp es:[di], byte ptr 0\n", "\tes:cmp.b\t#0,(di)\n"},
      {"\tmovzx ax, byte ptr [si]\n", "\tmovezx\t(si),ax\n"},
      // Ideal's size word inside the bracket: the register after it is no displacement.
      {"\tmov bl, [byte si+1]\n", "\tmove.b\t1(si),bl\n"},
      {"\tmov [byte di], 0\n", "\tmove.b\t#0,(di)\n"},
      {"\tinc [word bx+si+2]\n", "\tinc.w\t2(bx,si)\n"},
  };
  expect_translations(cases);
}

// A list of registers to push or pop, which TASM takes one after the other, stays as written.
TEST(InstructionLine, StackListsStayAsWritten) {
  static constexpr LineCase cases[] = {
      {"\tpush ax bx cx\n", "\tpush\tax bx cx\n"},
      {"\tpop  ds es ; back\n", "\tpop\tds es ; back\n"},
      {"\tpush word ptr [bx]\n", "\tpush.w\t(bx)\n"},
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
      // The ES of the destination of MOVS and CMPS is no override: as the last prefix it would
      // take the place of the source's DS.
      {"\tmovs es:[di], [si]\n", "\tmovs\t(si),(di)\n"},
      {"\tmovs word ptr es:[di], word ptr [si]\n", "\tmovs.w\t(si),(di)\n"},
      {"\tmovs es:buf, cs:src\n", "\tes:cs:movs\tsrc,buf\n"},
      {"\tcmps byte ptr [si], byte ptr es:[di]\n", "\tcmps.b\t(di),(si)\n"},
      {"\tcmps cs:[si], es:[di]\n", "\tcs:cmps\t(di),(si)\n"},
      // A size on either memory operand sizes MOVS and CMPS, one the other names agrees with.
      {"\trep movs es:[di], byte ptr cs:[si]\n", "\trep es:cs:movs.b\t(si),(di)\n\n"},
      {"\tcmps [si], word ptr es:[di]\n", "\tcmps.w\t(di),(si)\n"},
      {"sig db 0\n\tcmps sig, byte ptr es:[di]\n", "sig dc.b  0\n\tcmps.b\t(di),sig\n"},
      // Nor is it on the one operand of STOS and SCAS: TASM writes no prefix for it.
      {"\tstos byte ptr es:[di]\n", "\tstos.b\t(di)\n"},
      {"\tscas word ptr es:[di]\n", "\tscas.w\t(di)\n"},
      // The memory OUTS writes to its port gives the size; its ES reads DS:SI's place.
      {"\touts dx, byte ptr es:[si]\n", "\tes:outs.b\t(si),dx\n"},
      {"\touts dx, word ptr [si]\n", "\touts.w\t(si),dx\n"},
      {"\tlods byte ptr es:[si]\n", "\tes:lods.b\t(si)\n"},
      {"\tmov ax, es:table\n", "\tes:move\ttable,ax\n"},
      // Without a register the operand is the displacement alone.
      {"\tmov bx, es:[10h]\n", "\tes:move\t$10,bx\n"},
      // After the override a name keeps the bracket that follows it, and an equate its mark.
      {"\tmov cs:old_int8[2],ax\n", "\tcs:move\tax,old_int8+2\n"},
      {"N equ 4\n\tmov si,[es:N+bx]\n", "!N set\t4\n\tes:move\t!N(bx),si\n"},
      // A group or segment name before ':' is left out; any other name keeps it.
      {"DG GROUP _DATA\n\tmov si,offset DG:msg\n", "DG GROUP _DATA\n\tmove\t#:msg,si\n"},
      {"DG GROUP _DATA\n\tdw offset DG:msg\n", "DG GROUP _DATA\n\tdc.w  :msg\n"},
      {"DG GROUP _DATA\n\tmov al,DG:flag\n", "DG GROUP _DATA\n\tmove.b\tflag,al\n"},
      {"\tmov ax, DGROUP:[bx]\n", "\tmove\t(bx),ax\n"},
      {"\tmov ax, @data:x\n", "\tmove\tx,ax\n"},
      {"\tmov ax, other:x\n", "\tmove\tother:x,ax\n"},
      // Ideal's segment register after the size word, inside the bracket.
      {"\tmov [WORD cs:bx+2],90c3h\n", "\tcs:move.w\t#$90c3,2(bx)\n"},
      {"\tmov [byte es:di], 0\n", "\tes:move.b\t#0,(di)\n"},
      {"\tmov ax, [word ds:si+2]\n", "\tds:move\t2(si),ax\n"},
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
      // Signs in a row combine.
      {"\tmov ax, 5 - -3\n", "\tmove\t#5+3,ax\n"},
      {"\tmov ax, [bx - -2]\n\tmov ax, - -5\n", "\tmove\t2(bx),ax\n\tmove\t#5,ax\n"},
      {"\tmov cx, 10h\n", "\tmove\t#$10,cx\n"},
      {"\tMOV AX, 0FFh\n", "\tmove\t#$0FF,AX\n"},
      {"\tmov ax, 0FFFFh\n", "\tmove\t#$0FFFF,ax\n"},
      {"\tmov al, 101b ; c\n", "\tmove.b\t#%101,al ; c\n"},
      {"\tint 21h\n", "\ttrap\t#$21\n"},
      {"\tshl ax, 1\n", "\tasl\t#1,ax\n"},
      {"\tmov ax, 4C00h\n\tint 21h\n", "\tmove\t#$4C00,ax\n\ttrap\t#$21\n"},
      {"\tmov\tdx, offset msg\n", "\tmove\t#:msg,dx\n"},
      // A segment's number is a value, as an offset is.
      {"\tmov ax, seg data\n", "\tmove\t#\\data,ax\n"},
      // A segment's name is its number.
      {"\tmov ax, @data\n", "\tmove\t#@data,ax\n"},
  };
  expect_translations(cases);
}

// A .RADIX holds from the line after it on, in operands and data alike; the directive itself is
// an unknown statement, kept.
TEST(InstructionLine, NumbersFollowTheRadix) {
  static constexpr LineCase cases[] = {
      {"\tmov ax, 10\n\t.radix 16\n\tmov ax, 10\n\tdb 10, 1F\n\t.RADIX 10\n\tmov ax, 10\n",
       "\tmove\t#10,ax\n\t.radix 16\n\tmove\t#$10,ax\n\tdc.b  $10,$1F\n\t.RADIX 10\n"
       "\tmove\t#10,ax\n"},
      {"\t.radix 8\n\tmov cx, 17\n", "\t.radix 8\n\tmove\t#$F,cx\n"},
      // Ideal mode writes it without the dot.
      {"\tRADIX 16\n\tmov ax, 10\n", "\tRADIX 16\n\tmove\t#$10,ax\n"},
      // In a conditional block it may not hold: the numbers after it stay as written (and are
      // told).
      {"IF 1\n\t.radix 16\nENDIF\n\tmov ax, 10\n", "IF 1\n\t.radix 16\nENDIF\n\tmove\t#10,ax\n"},
      // POPSTATE brings back the radix that PUSHSTATE saved.
      {"\t.radix 16\n\tPUSHSTATE\n\t.radix 10\n\tmov ax, 10\n\tPOPSTATE\n\tmov ax, 10\n",
       "\t.radix 16\n\tPUSHSTATE\n\t.radix 10\n\tmove\t#10,ax\n\tPOPSTATE\n\tmove\t#$10,ax\n"},
  };
  expect_translations(cases);
}

TEST(InstructionLine, Equates) {
  static constexpr LineCase cases[] = {
      {"N = 5\n\tmov ax, [bx+N]\n", "!N set\t5\n\tmove\t!N(bx),ax\n"},
      {"COUNT = 10\n\tmov ax, COUNT\n", "!COUNT set\t10\n\tmove\t#!COUNT,ax\n"},
      // A text equate's text stands where its name stands, and is translated there.
      {"R equ ax\n\tmov [bx+2], R\n", ";R set\tax\n\tmove\t ax,2(bx)\n"},
      {"R equ ax\n\tmov [bx+2],R\n", ";R set\tax\n\tmove\tax,2(bx)\n"},
      {"R equ ax\nARG1 equ [bp+4]\n\tmov R, ARG1\n",
       ";R set\tax\n;ARG1 set\t[bp+4]\n\tmove\t4(bp),ax\n"},
      {"W equ word ptr\n\tmov W [bx], 5\n", ";W set\tword ptr\n\tmove.w\t#5,(bx)\n"},
      {"ARG1 equ <[bp+4]>\n\tmov ax,ARG1\n", ";ARG1 set\t<[bp+4]>\n\tmove\t4(bp),ax\n"},
      // A string that no number holds (more than four characters) is a text; a shorter one is
      // the number of its characters.
      {"MSG equ 'It''s on'\n\tdb MSG, 0\n", ";MSG set\t'It''s on'\n\tdc.b  'It''s on',0\n"},
      {"C2 equ 'AB'\n\tmov ax, C2\n", "!C2 set\t'AB'\n\tmove\t#!C2,ax\n"},
      // So is a list, whose items keep their order wherever its name stands, in a structure's
      // layout too; a comma inside a string makes none.
      {"CRLF equ 13,10\nHDR equ 'PK', 3\nQ equ 'a,b'\n\tdb 'x', CRLF, HDR\n\tmov al, Q\n",
       ";CRLF set\t13,10\n;HDR set\t'PK', 3\n!Q set\t'a,b'\n\tdc.b  'x',13,10,'PK',3\n"
       "\tmove.b\t#!Q,al\n"},
      {"CRLF equ 0Dh,0Ah\nS STRUC\nf1 db CRLF\nf2 db ?\nS ENDS\n",
       ";CRLF set\t0Dh,0Ah\n;S STRUC\n!f1 set\t0\n!f2 set\t!f1+2\n!S set\t!f2+1\n"},
      {"C4 equ 'ab' + 'cd'\n\tmov ax, C4\n", "!C4 set\t'ab'+'cd'\n\tmove\t#!C4,ax\n"},
      {"S equ es\n\tmov S:[di], al\n", ";S set\tes\n\tes:move\t al,(di)\n"},
      // A register '=' still stands for its translated text.
      {"R = bx\n\tmov ax, R\n", ";R set\tbx\n\tmove\tbx,ax\n"},
      // Names match in any letter case and are written as they stand at their use.
      {"limit = 3\n\tmov ax, LIMIT\n", "!limit set\t3\n\tmove\t#!LIMIT,ax\n"},
      {"Foo equ 5\n\tmov ax, FOO\n", "!Foo set\t5\n\tmove\t#!FOO,ax\n"},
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
      {"\tdw 377o, 10d\n", "\tdc.w  $FF,10\n"},
      {"\tmov dx,64001d\n", "\tmove\t#64001,dx\n"},
      {"\tmov ax,1010b+1\n", "\tmove\t#%1010+1,ax\n"},
      {"\tdb 000000b,01010101b\n", "\tdc.b  %000000,%01010101\n"},
      {"ANS equ 0200q\n", "!ANS set\t$80\n"},
      {"\tmov ax, (101b)\n", "\tmove\t#[%101],ax\n"},
      {"\tdb 10dup (0)\n", "\trept 10\n\tdc.b  0\n\tendr\n"},
      // A run that is no number is written once, as it stands.
      {"\tmov ax, 101bx\n", "\tmove\t#101bx,ax\n"},
      {"\tmov ax, 189o\n", "\tmove\t#189o,ax\n"},
      {"\tmov ax, 12z\n", "\tmove\t#12z,ax\n"},
      {"\tdd 3F800000r, 0r\n", "\tdc.l  3F800000r,0r\n"},
      // Sizes that Orvo cannot write are left out; the name after them stays apart.
      {"\tlidt fword ptr x\n", "\tlidt\tx\n"},
      {"\tjmp fword ptr [bx]\n", "\tbra\t(bx)\n"},
      {"\tmov tbyte ptr [bx], 0\n", "\tmove\t#0,(bx)\n"},
      {"\tmov ax, qword y\n", "\tmove\ty,ax\n"},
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
