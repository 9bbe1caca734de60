// The handlers that mark a statement before its operands are translated (SEGMENT, ORG, equates,
// PROC, ret, address loads, branches) and the repeat prefixes, checked on whole lines.

#include <gtest/gtest.h>

#include "test_support.h"

namespace tralumex::test {
namespace {

TEST(FlaggedHandlers, Segment) {
  static constexpr LineCase cases[] = {
      // Nothing before the keyword: two tabs stand in for the missing name.
      {"SEGMENT foo\n", "\t\tsegment\tfoo\n"},
      {"\tSEGMENT _TEXT\n", "\tsegment\t_TEXT\n"},
      {"CODE SEGMENT ; c\n", "CODE segment ; c\n"},
      {"CODE SEGMENT\n", "CODE segment\n\n"},
      {"_DATA SEGMENT WORD PUBLIC 'DATA'\n", "_DATA segment.w\tPUBLIC\n"},
      // PARA ends the operand, so the whole attribute list disappears.
      {"CODE SEGMENT PARA PUBLIC 'CODE'\n", "CODE segment\t\n"},
      {"SEGMENT PARA PUBLIC 'CODE'\n", "\t\tsegment\t\n"},
      {"seg1\tsegment para public\n", "seg1\tsegment\t\n"},
      // The attribute words are not joined.
      {"_T segment at 0\n", "_T segment\tat 0\n"},
      {"SEG2 segment use16 public\n", "SEG2 segment\tuse16 public\n"},
      {"s segment at 12 34\n", "s segment\tat 12 34\n"},
      // "SEGMENT name" names a segment, as "name SEGMENT" does.
      {"SEGMENT text USE32\n\tmov ax, text\n", "\t\tsegment\ttext USE32\n\tmove\t#text,ax\n"},
      // An alignment word between the name and another attribute writes nothing but a blank.
      {"SEGMENT _TEXT BYTE PUBLIC 'CODE'\n", "\t\tsegment.b\t_TEXT PUBLIC\n"},
      {"SEGMENT c32 DWORD USE32\n", "\t\tsegment.l\tc32 USE32\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, OrgKeepsValuesFreeOfTheImmediateMark) {
  static constexpr LineCase cases[] = {
      {"\torg 100h\n", "\torg\t$100\n"},
      {"\torg 0\n", "\torg\t0\n"},
      {"\tORG $+10h ; skip\n", "\torg\t*+$10 ; skip\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, EquateLinesAreMarked) {
  static constexpr LineCase cases[] = {
      {"x = 5\n", "!x set\t5\n"},
      {"y equ 10h\n", "!y set\t$10\n"},
      {"z equ ax\n", ";z set\tax\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, ProcNameBecomesALabelLine) {
  static constexpr LineCase cases[] = {
      {"PROC myproc\n", "myproc\n"},
      {"\tPROC myproc ; c\n", "myproc \n; c\n"},
      {"myproc PROC near\n", "myproc \t\n"},
      {"myproc PROC FAR ; c\n", "myproc \t \n; c\n"},
      {"myproc PROC\n", "myproc \n\n"},
      // After a name, what follows the distance is no label: the name stays the line's.
      {"pub PROC NEAR USES si di\n", "pub \t\n"},
      {"f proc c ; x\n", "f \t \n; x\n"},
      // Saved registers and arguments after a comma, or arguments alone, are no label either,
      // nor are they a label's part in Ideal's order.
      {"f proc uses si, s:word\n", "f \t\n"},
      {"f proc near c uses si, x:word ; y\n", "f \t \n; y\n"},
      {"f proc x:word\n", "f \t\n"},
      {"PROC g uses si di\n", "g\n"},
      {"PROC g near uses si, x:word ; y\n", "g \n; y\n"},
      {"PROC g pascal far\n", "g\n"},
      {"PROC g far\n", "g\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, Return) {
  static constexpr LineCase cases[] = {
      {"\tret\n", "\trts\n\n"},
      {"\tret ; c\n", "\trts \n; c\n"},
      {"\tret 4\n", "\trts\t#4\n"},
      {"\tret 4 ; c\n", "\trts\t#4 \n; c\n"},
      // retn is the near return; retf has no Orvo spelling: the statement is kept as written.
      {"\tretn\n", "\trts\n\n"},
      {"\tretn 2 ; c\n", "\trts\t#2 \n; c\n"},
      {"\tretf\n", "\tretf\n"},
      {"\tretf 4\n", "\tretf 4\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, AddressLoadKeepsOneRegisterReferencesAsWritten) {
  static constexpr LineCase cases[] = {
      {"\tlea si, [bx+2]\n", "\tlea\t [bx+2],si\n"},
      {"\tlea si, table\n", "\tlea\ttable,si\n"},
      {"\tlds si, dword ptr [bp+6]\n", "\tlds\t dword ptr [bp+6],si\n"},
      // A register pair keeps its displacement.
      {"\tlea di, [bx+si+4]\n", "\tlea\t4(bx,si),di\n"},
      {"\tlea bx, [bp-4] ; local\n", "\tlea\t [bp-4],bx ; local\n"},
      {"\tles di, buf\n", "\tles\tbuf,di\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, BranchTargetsTakeNoImmediateMark) {
  static constexpr LineCase cases[] = {
      {"\tjmp short lbl\n", "\tbra.s\tlbl\n"},
      {"\tjmp\tshort lab\n", "\tbra.s\tlab\n"},
      {"\tjmp 100h\n", "\tbra\t$100\n"},
      {"\tje lbl ; c\n", "\tbeq\tlbl ; c\n"},
      {"\tcall near ptr proc1\n", "\tbsr\tproc1\n"},
      {"\tjmp word ptr [bx+4]\n", "\tbra.w\t4(bx)\n"},
      {"\tcall [bx]\n", "\tbsr\t(bx)\n"},
      {"\tloop lbl\n", "\tdbra\tlbl\n"},
      {"\tloop $\n", "\tdbra\t*\n"},
      // The location counter after a size or distance word, as in the delay "jmp short $+2".
      {"\tjmp short $+2\n", "\tbra.s\t*+2\n"},
      {"\tjmp short $\n", "\tbra.s\t*\n"},
      {"\tjmp near $+3\n", "\tbra\t*+3\n"},
      {"\tloopnz 100h\n", "\tdbne\t$100\n"},
      {"\tloope short back\n", "\tdbeq.s\tback\n"},
      {"\tjg lbl\n", "\tbgt\tlbl\n"},
      {"\tjl lbl\n", "\tblt\tlbl\n"},
      {"\tjcxz done\n", "\tbcxz\tdone\n"},
      {"\tcall far ptr x\n", "\tbsr\tx\n"},
      {"\tcall dword ptr [bx]\n", "\tbsr.l\t(bx)\n"},
      {"\tjmp ax\n", "\tbra\tax\n"},
  };
  expect_translations(cases);
}

TEST(FlaggedHandlers, RepeatPrefix) {
  static constexpr LineCase cases[] = {
      // The separator is written by the string instruction and again by the prefix.
      {"\trep movsb\n", "\trep movs.b\n\n\n"},
      {"\trep movsb ; c\n", "\trep movs.b  ; c\n"},
      {"\trepz cmpsb\n", "\trep cmps.b\n\n\n"},
      {"\trepne scasb\n", "\trepne scas.b\n\n\n"},
      {"\trep stos word ptr [di]\n", "\trep stos.w\t(di)\n\n"},
      {"\trep foo\n", "\trep  \n"},
      {"\trep\n", "\trep \n\n"},
      {"\trep ; c\n", "\trep  ; c\n"},
      {"lbl: rep stosw\n", "lbl: rep stos.w\n\n\n"},
      {"\trepe\tcmpsw\t; c\n", "\trep cmps.w\t\t; c\n"},
      // LOCK is a prefix as well: the instruction after it is translated.
      {"\tlock xchg ax, [bx]\n", "\tlock xchg\t(bx),ax\n\n"},
      {"\tlock inc word ptr [bx] ; c\n", "\tlock inc.w\t(bx)  ; c\n"},
      {"\tlock\n", "\tlock \n\n"},
      // After a prefix, as without one, a name gives its size.
      {"wv dw 0\n\trep stos wv\n", "wv dc.w  0\n\trep stos.w\twv\n\n"},
      {"bv db 0\n\trepe cmps bv, es:bv\n", "bv dc.b  0\n\trep cmps.b\tbv,bv\n\n"},
      {"wv dw 0\n\tlock inc wv\n", "wv dc.w  0\n\tlock inc.w\twv\n\n"},
  };
  expect_translations(cases);
}

}  // namespace
}  // namespace tralumex::test
