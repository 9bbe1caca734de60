// What the program tells on standard error about text that the translation lost: one line for
// each piece with its line and column, and a count of such lines at the end. Standard output, the
// exit status and the translation stay as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"

namespace tralumex::test {
namespace {

struct DiagnosticCase {
  std::string source;  ///< the whole of p.asm
  std::string err;     ///< standard error, exactly
};

void expect_diagnostics(const std::vector<DiagnosticCase>& cases) {
  for (const DiagnosticCase& c : cases) {
    SCOPED_TRACE("source: " + c.source);
    ScratchDir dir;
    dir.write("p.asm", c.source);
    const Outcome outcome = run_program(dir.path(), {"p.asm"});
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, greeting_and(closing));
    EXPECT_EQ(outcome.status, 0);
  }
}

constexpr const char* one_line = "p.asm : 1 ligne avec du texte non traduit\n";

TEST(Diagnostics, EachKindOfLostText) {
  const std::string deep = std::string(1001, '(') + "1" + std::string(1001, ')');
  expect_diagnostics({
      // Statements of no known keyword, copied as written, are named by their first word.
      {"PUBLIC\twallheight,wallwidth\n",
       std::string("p.asm:1:1: attention : instruction inconnue: PUBLIC\n") + one_line},
      {"foo bar baz\n",
       std::string("p.asm:1:1: attention : instruction inconnue: foo\n") + one_line},
      {"\tEXTRN f:far\n",
       std::string("p.asm:1:2: attention : instruction inconnue: EXTRN\n") + one_line},
      {"\t\tPUBLIC\ta\n",
       std::string("p.asm:1:3: attention : instruction inconnue: PUBLIC\n") + one_line},
      // Dropped words: a second label, the word after a repeat prefix, END's entry point, a size
      // that Orvo cannot write.
      {"x: y: nop\n", std::string("p.asm:1:4: attention : mot ignore: y\n") + one_line},
      {"\trep foo\n", std::string("p.asm:1:6: attention : mot ignore: foo\n") + one_line},
      // A prefix alone on its line prefixes TASM's next instruction.
      {"\trep\n\tmovsb\n\trep lock ; c\n\trep movsb\n",
       "p.asm:1:2: attention : texte non traduit: rep\np.asm:3:2: attention : texte non traduit: "
       "rep lock\np.asm : 2 lignes avec du texte non traduit\n"},
      {"\tEND start ; go\n", std::string("p.asm:1:6: attention : mot ignore: start\n") + one_line},
      {"\tEND  main  proc\n",
       std::string("p.asm:1:7: attention : mot ignore: main  proc\n") + one_line},
      // TASM reads nothing after END: what stands there is a comment, and told; a name defined
      // there is unknown. An END in a conditional block or a macro may never be met.
      {"\tmov ax, x\n\tend\n\tmov bx, 2 ; c\n\n; note\nx dw 0\n",
       "p.asm:1:10: attention : nom inconnu: x\np.asm:3:2: attention : texte non traduit: mov bx, "
       "2\np.asm:6:1: attention : texte non traduit: x dw 0\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      {"IF DOS\n\tend\nENDIF\nm MACRO\n\tend\n\tENDM\n\tnop\n",
       "p.asm:1:1: attention : instruction inconnue: IF\np.asm:3:1: attention : instruction "
       "inconnue: ENDIF\np.asm:4:1: attention : macro non traduite: m\np.asm:6:2: attention : "
       "instruction inconnue: ENDM\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      {"\tlidt fword ptr x\nx dw 0\n",
       std::string("p.asm:1:7: attention : mot ignore: fword\n") + one_line},
      // PWORD is TASM's other name of it; LARGE and SMALL, which size an address, are no names.
      {"\tlgdt pword ptr x\n\tlidt pword ptr x\nx dw 0\n\tmov eax, large [ebx]\n",
       "p.asm:1:7: attention : mot ignore: pword\np.asm:2:7: attention : mot ignore: pword\n"
       "p.asm:4:11: attention : texte non traduit: large\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // Text after a built-in keyword that takes no operands is copied, and told; a REPT count
      // that cannot be used is too.
      {"\tmovsb es:[di], [si]\n",
       std::string("p.asm:1:8: attention : texte non traduit: es:[di], [si]\n") + one_line},
      {"\taam 16 ; base\n",
       std::string("p.asm:1:6: attention : texte non traduit: 16\n") + one_line},
      {"\tREPT 2, 3\n", std::string("p.asm:1:7: attention : texte non traduit: 2, 3\n") + one_line},
      {"\tREPT 2\n\tENDM x\n",
       std::string("p.asm:2:7: attention : texte non traduit: x\n") + one_line},
      // An argument or a local variable of a procedure is a place of BP's frame, which the
      // translation does not lay out; a macro's LOCAL names labels.
      {"f proc near\n\targ a:word\n\tlocal t\n\tmov ax, a\n\tmov t, ax\nf endp\n",
       "p.asm:2:2: attention : instruction inconnue: arg\n"
       "p.asm:3:2: attention : instruction inconnue: local\n"
       "p.asm:4:10: attention : texte non traduit: a\n"
       "p.asm:5:6: attention : texte non traduit: t\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // A record's fields are shift counts that TASM works out, in either order of the line.
      {"r1 RECORD hi:4, lo:4\n\tmov cl, hi\nRECORD r2 x:8\n\tmov ax, x\n\tmov bx, r1\n",
       "p.asm:1:4: attention : instruction inconnue: RECORD\n"
       "p.asm:2:10: attention : texte non traduit: hi\n"
       "p.asm:3:1: attention : instruction inconnue: RECORD\n"
       "p.asm:4:10: attention : texte non traduit: x\n"
       "p.asm:5:10: attention : texte non traduit: r1\n"
       "p.asm : 5 lignes avec du texte non traduit\n"},
      {"m macro\n\tlocal skip\n\tjmp skip\nskip:\n\tendm\n",
       "p.asm:1:1: attention : macro non traduite: m\n"
       "p.asm:2:2: attention : instruction inconnue: local\n"
       "p.asm:5:2: attention : instruction inconnue: endm\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // An '=' of a data label moved by numbers is a place: a use of it is told, but not after
      // OFFSET, which makes it a value again.
      {"buf db 0\nb2 = buf+2\n\tmov al, b2\n\tmov ax, offset b2\n",
       std::string("p.asm:3:10: attention : texte non traduit: b2\n") + one_line},
      // A label of data of two sizes (one in each branch of an IF) gives no size that the
      // translation can know; a register still sizes the instruction.
      {"IF BIG\nbuf dw 0\nELSE\nbuf db 0\nENDIF\n\tinc buf\n\tmov al, buf\n",
       "p.asm:1:1: attention : instruction inconnue: IF\np.asm:3:1: attention : instruction "
       "inconnue: ELSE\np.asm:5:1: attention : instruction inconnue: ENDIF\n"
       "p.asm:6:6: attention : texte non traduit: buf\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // TASM binds SHL and SHR as '*' does and NOT more loosely than any of them: a sum that
      // mixes them with '+' or '-' (or a shift by a product) reads otherwise where a shift binds
      // more loosely than '+' and NOT most tightly; parentheses, a leading sign, AND and OR
      // settle it.
      {"\tmov ax, HI shl 8 + LO\n\tdw 1, LO - HI shr 1\n\tmov ax, not 1 + 1\n"
       "\tmov ax, 1 shl 2 * 3\n\tmov ax, not 2 * 3\n"
       "\tmov ax, (HI shl 8) + LO\n\tmov ax, -1 shl 2\n\tmov ax, not 1 or 2 shl 1 + 1\n"
       "\tmov ax, [bx + 2 shl 1]\n\tmov ax, 2 * 3 shl 1\n\tmov ax, 0FFh and not 1 or 2 shl 1\n"
       "HI = 1\nLO = 2\nt dw 0\n\tmov ax, t shl 1 + 2\n",
       "p.asm:1:10: attention : texte non traduit: HI shl 8 + LO\n"
       "p.asm:2:8: attention : texte non traduit: LO - HI shr 1\n"
       "p.asm:3:10: attention : texte non traduit: not 1 + 1\n"
       "p.asm:4:10: attention : texte non traduit: 1 shl 2 * 3\n"
       "p.asm:5:10: attention : texte non traduit: not 2 * 3\n"
       "p.asm:8:10: attention : texte non traduit: not 1 or 2 shl 1 + 1\n"
       "p.asm:15:10: attention : texte non traduit: t shl 1 + 2\n"
       "p.asm : 7 lignes avec du texte non traduit\n"},
      // MOD binds as '*' does, so with a shift or a NOT before it the same; and TASM binds OR
      // as tightly as XOR, where most assemblers bind it more loosely.
      {"\tmov al, 8 shl 2 mod 3\n\tmov al, 8 mod 3 shl 1\n\tmov ax, not 5 mod 3\n"
       "\tmov al, 5 + 7 mod 3\n\tmov al, 1 or 0 xor 1\n\tdw 1 or 2 and 3 xor 4\n"
       "\tmov al, 1 xor 0 or 1\n\tmov al, (1 or 2) xor 3\n",
       "p.asm:1:10: attention : texte non traduit: 8 shl 2 mod 3\n"
       "p.asm:3:10: attention : texte non traduit: not 5 mod 3\n"
       "p.asm:5:10: attention : texte non traduit: 1 or 0 xor 1\n"
       "p.asm:6:5: attention : texte non traduit: 1 or 2 and 3 xor 4\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // A bracket of numbers alone is a number in TASM's MASM mode and memory in Ideal mode;
      // a register, a name, a segment register, a size word or a destination settle it.
      {"X equ 5\nbuf dw 0\n\tmov ax, [5]\n\tcmp ax, [X+2]\n\tpush [X]\n\tmov ax, es:[5]\n"
       "\tmov ax, [bx+X]\n\tmov ax, [buf+X]\n\tmov ax, word ptr [80h]\n\tmov [80h], al\n"
       "\tlea si, [X]\n",
       "p.asm:3:10: attention : texte non traduit: [5]\n"
       "p.asm:4:10: attention : texte non traduit: [X+2]\n"
       "p.asm:5:7: attention : texte non traduit: [X]\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // A text defined in a conditional block or a macro is one TASM may not have read, or
      // read another of: its uses are told, through another text too.
      {"IF BIG\nARG1 equ [bp+6]\nELSE\nARG1 equ [bp+4]\nENDIF\nm MACRO\nQ equ <[bp+8]>\n\tENDM\n"
       "R equ <Q>\nS equ [bp+2]\n\tmov ax, ARG1\n\tmov ax, R\n\tmov ax, S\n",
       "p.asm:1:1: attention : instruction inconnue: IF\np.asm:3:1: attention : instruction "
       "inconnue: ELSE\np.asm:5:1: attention : instruction inconnue: ENDIF\np.asm:6:1: attention "
       ": macro non traduite: m\np.asm:8:2: attention : instruction inconnue: ENDM\n"
       "p.asm:11:10: attention : texte non traduit: ARG1\n"
       "p.asm:12:10: attention : texte non traduit: R\n"
       "p.asm : 7 lignes avec du texte non traduit\n"},
      // So is a value that such a block gives a name with texts: the text may be the one TASM
      // read.
      {"IF STK\nN equ [bp+4]\nELSE\nN equ 10\nENDIF\n\tmov cx, N\nV equ <bx>\nV equ 6\n\tmov ax, "
       "V\n",
       "p.asm:1:1: attention : instruction inconnue: IF\np.asm:3:1: attention : instruction "
       "inconnue: ELSE\np.asm:5:1: attention : instruction inconnue: ENDIF\n"
       "p.asm:6:10: attention : texte non traduit: N\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // An address load keeps an address of one register as written: with a size word, a
      // segment, a field or a name before its bracket too, which Orvo does not read.
      {"\tles di, dword ptr [bp+6]\n\tlds si, [bx]\n\tlea si, [bx+2]\nf equ 2\n"
       "\tlea si, [bx].f\n\tlea di, es:[bx]\nt db 0\n\tlea si, t[bx]\n\tlea si, 4[bx]\n",
       "p.asm:1:10: attention : texte non traduit: dword ptr [bp+6]\np.asm:5:10: attention : "
       "texte non traduit: [bx].f\np.asm:6:10: attention : texte non traduit: es:[bx]\n"
       "p.asm:8:10: attention : texte non traduit: t[bx]\np.asm:9:10: attention : texte non "
       "traduit: 4[bx]\np.asm : 5 lignes avec du texte non traduit\n"},
      // And with a displacement that Orvo spells otherwise: a number of TASM's notation, an
      // equate, which Orvo names with its '!'; a label or a decimal number is spelt alike.
      {"N equ 4\nt db 0\n\tlea si, [bx+10h]\n\tlea si, [bx+N]\n\tlds si, [bx+1010b]\n"
       "\tlea si, [bx+t]\n\tlea si, [bp - 2]\n",
       "p.asm:3:10: attention : texte non traduit: [bx+10h]\n"
       "p.asm:4:10: attention : texte non traduit: [bx+N]\n"
       "p.asm:5:10: attention : texte non traduit: [bx+1010b]\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // And TASM's operator words or a number's suffix in the bracket, which Orvo does not read
      // either.
      {"t dw 0\n\tlea si, [bx+offset t]\n\tlds si, [bx+not 1]\n\tlea si, [bx+t and 3]\n"
       "\tlea si, [bx+100d]\n\tlea si, [bx+t+2]\n",
       "p.asm:2:10: attention : texte non traduit: [bx+offset t]\n"
       "p.asm:3:10: attention : texte non traduit: [bx+not 1]\n"
       "p.asm:4:10: attention : texte non traduit: [bx+t and 3]\n"
       "p.asm:5:10: attention : texte non traduit: [bx+100d]\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // After a register a word of TASM's writes nothing: a '-' before it would add what
      // follows, and a quoted character would be lost. "+ OFFSET" adds the same either way.
      {"t dw 0\n\tmov ax, [bx+si-offset t]\n\tmov ax, [bx-seg t]\n\tmov ax, [bx+'a']\n"
       "\tmov ax, [bx-'a']\n\tmov ax, [bx+offset t]\n\tmov ax, [bx-2]\n",
       "p.asm:2:17: attention : texte non traduit: offset\n"
       "p.asm:3:14: attention : texte non traduit: seg\n"
       "p.asm:4:14: attention : texte non traduit: 'a'\n"
       "p.asm:5:14: attention : texte non traduit: 'a'\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // A scale is one digit beside its register: a name, a group or a second factor there is
      // not translated.
      {"N equ 4\n\tmov eax, [ebx+ecx*N]\n\tmov eax, [N*ecx+ebx]\n\tmov eax, [ebx+ecx*2*2]\n"
       "\tmov eax, [ebx+ecx*(4)]\n\tmov eax, [ebx+ecx * 4]\n\tmov eax, [2*ecx+8]\n",
       "p.asm:2:19: attention : texte non traduit: *N]\n"
       "p.asm:3:11: attention : texte non traduit: [N*ecx+ebx]\n"
       "p.asm:3:13: attention : texte non traduit: *ecx+ebx]\n"
       "p.asm:4:21: attention : texte non traduit: *2]\n"
       "p.asm:5:19: attention : texte non traduit: *(4)]\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // OFFSET or SEG of a name with a segment register is a number that the register would
      // make a place; in data it adds nothing.
      {"x:\n\tmov dx, offset cs:x\n\tpush seg es:x\n\tdw offset cs:x\n",
       "p.asm:2:17: attention : texte non traduit: cs\n"
       "p.asm:3:11: attention : texte non traduit: es\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // In a bracket, what follows a segment register's ':' that the translation does not
      // read is told with the operand kept as written.
      {"pt STRUC\nf db ?\npt ENDS\n\tmov [es:(pt di).f], 8\n\tpush es\n",
       std::string("p.asm:4:6: attention : texte non traduit: [es:(pt di).f]\n") + one_line},
      // Two sizes in an operand: TASM takes the outer, the suffix the last written.
      {"vec dd 0\nV equ dword ptr [vec]\nD equ word ptr [bp+4]\n\tmov word ptr V, bx\n"
       "\tinc byte ptr D\n\tmov al, byte ptr word ptr [bx]\n\tinc word ptr D\n",
       "p.asm:4:15: attention : texte non traduit: V\n"
       "p.asm:5:15: attention : texte non traduit: D\n"
       "p.asm:6:19: attention : texte non traduit: word\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // A record's instance takes the size its fields fill, which widths of no number hide.
      {"n = 4\nq record c:n\nu q <>\n\tmov u, 0\n",
       "p.asm:2:3: attention : instruction inconnue: record\n"
       "p.asm:3:1: attention : instruction inconnue: u\n"
       "p.asm:4:6: attention : texte non traduit: u\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // A field whose offset the translation lacks, or a structure whose size it lacks, has no
      // equate in the translation.
      {"e STRUC\np dw ?\n\tIF 1\nq db ?\n\tENDIF\ne ENDS\nu UNION\nx dw ?\nu ENDS\n"
       "\tinc [bx].q\n\tadd bx, size e\n\tmov [bx].x, 1\n\tmov ax, [bx].p\n",
       "p.asm:3:2: attention : ligne de structure non traduite: IF\n"
       "p.asm:4:1: attention : ligne de structure non traduite: q\n"
       "p.asm:5:2: attention : ligne de structure non traduite: ENDIF\n"
       "p.asm:6:1: attention : ligne de structure non traduite: e\n"
       "p.asm:7:3: attention : union non traduite: UNION\n"
       "p.asm:10:11: attention : texte non traduit: q\n"
       "p.asm:11:15: attention : texte non traduit: e\n"
       "p.asm:12:11: attention : texte non traduit: x\n"
       "p.asm : 8 lignes avec du texte non traduit\n"},
      // An ENDS that goes back to the segment around it: the translation writes no ENDS, and
      // what follows would stay in the inner segment; not where nothing is placed before the
      // next segment's line.
      {"CODE segment\nDATA segment\nmsg db 0\nDATA ends\n\tnop\nCODE ends\nD2 segment\nD2 ends\n"
       "X segment\nY segment\nY ends\n; c\n\n.286\nN = 5\nX ends\nZ segment\nW segment\nW ends\n"
       "Z segment\n",
       std::string("p.asm:4:6: attention : texte non traduit: ends\n") + one_line},
      // An '=' of a list, which TASM refuses, would have its items change places.
      {"X = 1,2\n", std::string("p.asm:1:5: attention : texte non traduit: 1,2\n") + one_line},
      // Data holds values: a register there writes nothing.
      {"\tdb ch, 1\n\tdw es:[bx]\n\tdd 4 dup (ax)\n",
       "p.asm:1:5: attention : texte non traduit: ch\n"
       "p.asm:2:5: attention : texte non traduit: es\n"
       "p.asm:2:9: attention : texte non traduit: bx\n"
       "p.asm:3:12: attention : texte non traduit: ax\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // Memory that nothing sizes, no register, size word or data name, as TASM refuses it; a
      // text equate's name is told as written. A register, a size word or a data name sizes it,
      // and PUSH does, as the CL count of a shift does not.
      {"A equ [bp+8]\nv dw 0\n\tmov [bx], 0\n\tinc es:[di]\n\tshl [bx], cl\n\tcmp A, 5\n"
       "\tmov [bx], ax\n\tinc byte ptr [bx]\n\tmov [bx], byte ptr 0\n\tinc v\n\tpush [bx]\n",
       "p.asm:3:6: attention : texte non traduit: [bx]\n"
       "p.asm:4:6: attention : texte non traduit: es:[di]\n"
       "p.asm:5:6: attention : texte non traduit: [bx]\n"
       "p.asm:6:6: attention : texte non traduit: A\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // A JMP whose target moves the location counter lands where TASM's short encoding ends,
      // and one forced NEAR keeps a size that patching code relies on: unless SHORT says it.
      {"\tjmp $+2\n\tjmp near ptr x\nx:\tjmp short $+2\n\tjmp $\n\tjmp $$IF1\n$$IF1:\n",
       "p.asm:1:6: attention : texte non traduit: $+2\n"
       "p.asm:2:6: attention : texte non traduit: near ptr x\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // A name in a DD is a far pointer in TASM, its segment and its offset; OFFSET is the
      // offset alone, and a value is a number.
      {"h:\tret\nN equ 5\nv dw 0\njv dd h\n\tdd v+2, 0, N, offset h\n\tdd 2 dup (h)\n\tdw h\n",
       "p.asm:4:7: attention : texte non traduit: h\n"
       "p.asm:5:5: attention : texte non traduit: v+2\n"
       "p.asm:6:12: attention : texte non traduit: h\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // A widening move reads a byte or a word that only a name of that size tells Orvo: a
      // size word on memory that no such name sizes is told.
      {"b1 db 0\nw1 dw 0\n\tmovzx eax, byte ptr [bx]\n\tmovsx ax, byte ptr es:[di]\n"
       "\tmovzx eax, word ptr [si+2]\n\tmovzx eax, byte ptr w1\n\tmovzx ax, [bx]\n"
       "\tmovzx eax, b1\n\tmovsx eax, word ptr w1[bx]\n\tmovzx ax, bl\n",
       "p.asm:3:13: attention : texte non traduit: byte ptr [bx]\n"
       "p.asm:4:12: attention : texte non traduit: byte ptr es:[di]\n"
       "p.asm:5:13: attention : texte non traduit: word ptr [si+2]\n"
       "p.asm:6:13: attention : texte non traduit: byte ptr w1\n"
       "p.asm:7:12: attention : texte non traduit: [bx]\n"
       "p.asm : 5 lignes avec du texte non traduit\n"},
      // Nor does a field (a number there), a LABEL or THIS (a bare label) or a structure's
      // instance: the size is TASM's alone.
      {"R STRUC\nf_w dw ?\nR ENDS\nr1 R <>\nxl LABEL WORD\n\tdd 0\ntw EQU THIS WORD\n\tdd 0\n"
       "\tmovzx eax, [si].f_w\n\tmovzx eax, xl\n\tmovsx eax, tw\n\tmovzx eax, r1\n",
       "p.asm:9:13: attention : texte non traduit: [si].f_w\n"
       "p.asm:10:13: attention : texte non traduit: xl\n"
       "p.asm:11:13: attention : texte non traduit: tw\n"
       "p.asm:12:13: attention : texte non traduit: r1\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // TASM's lists of registers to push or pop have no Orvo form.
      {"\tpush ax bx es\n\tpop [bx] cx\n\tpush ax\n",
       "p.asm:1:7: attention : texte non traduit: ax bx es\np.asm:2:6: attention : texte non "
       "traduit: [bx] cx\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // What stands before a label, other than blanks, is dropped with the indentation.
      {"\t!x: nop\n  y: nop\n", std::string("p.asm:1:2: attention : mot ignore: !\n") + one_line},
      // A segment register written as a prefix before the instruction would read as a label.
      {"\tes: lodsb\nCS:\n\tmov ax, es\n",
       "p.asm:1:2: attention : texte non traduit: es:\np.asm:2:1: attention : texte non traduit: "
       "CS:\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // And an '=' of a size word and a place, which keeps only the address.
      {"d2 dd ?\nwv = word ptr d2\n\tmov ax, wv\n\tmov ax, offset wv\n",
       std::string("p.asm:3:10: attention : texte non traduit: wv\n") + one_line},
      // So is an equate of the location counter; neither is in data, or in a difference.
      {"buf db 0\nlast equ $\nhere = $+2\n\tmov si, last\n\tmov ax, here\n\tmov cx, last - buf\n"
       "\tdw last, here\n\tmov si, offset last\n",
       "p.asm:4:10: attention : texte non traduit: last\np.asm:5:10: attention : texte non "
       "traduit: "
       "here\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // A structure's sizes are worked out in decimal: under another radix it is kept.
      {"\t.radix 16\nS STRUC\nf db 10 dup (?)\nS ENDS\n",
       "p.asm:1:2: attention : instruction inconnue: .radix\n"
       "p.asm:3:1: attention : ligne de structure non traduite: f\n"
       "p.asm:4:1: attention : ligne de structure non traduite: S\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // A name that begins with '$' and a hexadecimal digit reads as a number in Orvo; an
      // equate's name is written after its '!'.
      {"$add db 0\n$x dw 0\n$$IF1:\n$e equ 5\n\tmov al, $add\n\tdw $add, $x\n\tjmp $$IF1\n"
       "\tmov ax, $e\n\tmov ax, $+2\n",
       "p.asm:5:10: attention : texte non traduit: $add\n"
       "p.asm:6:5: attention : texte non traduit: $add\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // A text equate that brings in a second operand: TASM reads two where the line has one.
      {"REGS equ <ax, bx>\n\tmov  REGS ; c\n\timul REGS, 5\nD equ <1, 2>\n\tdw D\n",
       "p.asm:2:7: attention : texte non traduit: REGS\n"
       "p.asm:3:7: attention : texte non traduit: REGS\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // What a named PROC says after its distance: saved registers, a language.
      {"pub PROC NEAR USES si di\n",
       std::string("p.asm:1:10: attention : texte non traduit: NEAR USES si di\n") + one_line},
      {"f proc c ; x\n", std::string("p.asm:1:8: attention : texte non traduit: c\n") + one_line},
      {"PROC g near uses si, x:word ; y\n",
       std::string("p.asm:1:8: attention : texte non traduit: near uses si, x:word\n") + one_line},
      // Only the typed items of a PROC line name arguments: USES and its registers do not.
      {"uses dw 0\nf proc uses si, s:word\n\tinc uses\n\tmov ax, s\n",
       "p.asm:2:8: attention : texte non traduit: uses si, s:word\n"
       "p.asm:4:10: attention : texte non traduit: s\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // TASM pops what USES saved, and undoes the frame of arguments and locals, before each
      // return of such a procedure (not after its ENDP, nor for a language alone, nor for a
      // macro's LOCAL labels); the return alone has no Orvo form for that.
      {"f proc uses si, s:word\n\tret\n\tretf\nf endp\n\tret\n"
       "g proc c\n\tret\ng endp\n"
       "h proc\n\tret\n\targ a:word\n\tretn 2\nh endp\n"
       "k proc\nm macro\n\tlocal l1\n\tret\n\tendm\n\tret\n\tuses bx\n\tret\nk endp\n",
       "p.asm:1:8: attention : texte non traduit: uses si, s:word\n"
       "p.asm:2:2: attention : texte non traduit: ret\n"
       "p.asm:3:2: attention : instruction inconnue: retf\n"
       "p.asm:6:8: attention : texte non traduit: c\n"
       "p.asm:11:2: attention : instruction inconnue: arg\n"
       "p.asm:12:2: attention : texte non traduit: retn\n"
       "p.asm:15:1: attention : macro non traduite: m\n"
       "p.asm:16:2: attention : instruction inconnue: local\n"
       "p.asm:18:2: attention : instruction inconnue: endm\n"
       "p.asm:20:2: attention : instruction inconnue: uses\n"
       "p.asm:21:2: attention : texte non traduit: ret\n"
       "p.asm : 11 lignes avec du texte non traduit\n"},
      // The end of an operand that the expression translator did not use.
      {"\tmov ax, [bx]8\n",
       std::string("p.asm:1:14: attention : texte non traduit: 8\n") + one_line},
      {"\tmov ax, x.\nx dw 0\n",
       std::string("p.asm:1:11: attention : texte non traduit: .\n") + one_line},
      {"\tadd ax, 1, 2, 3\n",
       std::string("p.asm:1:14: attention : texte non traduit: , 3\n") + one_line},
      {"X equ 1 )\n", std::string("p.asm:1:9: attention : texte non traduit: )\n") + one_line},
      {"\torg 100h ]  \n",
       std::string("p.asm:1:11: attention : texte non traduit: ]\n") + one_line},
      {"\tmov ax, PARA x\n",
       std::string("p.asm:1:15: attention : texte non traduit: x\n") + one_line},
      {"\tmov ax, " + deep + "\n", "p.asm:1:1010: attention : texte non traduit: (1" +
                                       std::string(1001, ')') + "\n" + one_line},
      // Words written onto the one before them.
      {"\tadd si, type face\nface:\n",
       std::string("p.asm:1:15: attention : mots joints: face\n") + one_line},
      {"\tmov ax, 12 34\n", std::string("p.asm:1:13: attention : mots joints: 34\n") + one_line},
      // After an equate, a number is not joined to it but left over.
      {"N = 5\n\tmov ax, N 2\n",
       std::string("p.asm:2:12: attention : texte non traduit: 2\n") + one_line},
      {"\tmov ax, SIZE rec + LENGTH tab\nrec dw 1\ntab dw 2\n",
       "p.asm:1:15: attention : mots joints: rec\np.asm:1:28: attention : mots joints: tab\n" +
           std::string(one_line)},
      // An operator that TASM applies to what follows it, written as a name, joins no word
      // when an operator or a sign follows it: it is told itself.
      {"x dw 0\n\tmov al, low offset x\n\tmov al, high -1\n\tdb high seg x\n\tmov al, low x\n",
       "p.asm:2:10: attention : texte non traduit: low\n"
       "p.asm:3:10: attention : texte non traduit: high\n"
       "p.asm:4:5: attention : texte non traduit: high\n"
       "p.asm:5:14: attention : mots joints: x\n"
       "p.asm : 4 lignes avec du texte non traduit\n"},
      // A segment's attributes are the linker's, but USE32 makes its code 32-bit: where PARA
      // leaves it out, it is told.
      {"_T segment para public use32 'CODE'\n_U segment byte use32\n_V segment para use16\n",
       std::string("p.asm:1:24: attention : texte non traduit: use32\n") + one_line},
      // Where a 386 is selected, TASM makes a segment that no USE16 or USE32 sizes 32-bit, as it
      // stays when opened again; in a conditional block the 386 may be in force or not.
      {"s1 segment\ns1 ends\n\t.386\ns2 segment public\ns2 ends\ns3 segment use16\ns3 ends\n"
       "s1 segment\ns1 ends\nSEGMENT s4\nENDS\n\t.286\ns5 segment\ns5 ends\n\tIF X\n\tP386\n"
       "\tENDIF\ns6 segment\ns6 ends\n",
       "p.asm:4:4: attention : texte non traduit: segment\n"
       "p.asm:10:1: attention : texte non traduit: SEGMENT\n"
       "p.asm:15:2: attention : instruction inconnue: IF\n"
       "p.asm:16:2: attention : instruction inconnue: P386\n"
       "p.asm:17:2: attention : instruction inconnue: ENDIF\n"
       "p.asm:18:4: attention : texte non traduit: segment\n"
       "p.asm : 6 lignes avec du texte non traduit\n"},
      // POPSTATE brings back the processor that PUSHSTATE saved.
      {"\t.386\n\tPUSHSTATE\n\t.8086\ns1 segment\ns1 ends\n\tPOPSTATE\ns2 segment\ns2 ends\n",
       "p.asm:2:2: attention : instruction inconnue: PUSHSTATE\n"
       "p.asm:6:2: attention : instruction inconnue: POPSTATE\n"
       "p.asm:7:4: attention : texte non traduit: segment\n"
       "p.asm : 3 lignes avec du texte non traduit\n"},
      // So is the address of an AT segment, where the translation loses it.
      {"rom segment word at 0F000h\nldr segment at (7C00h shr 4)\nb segment at 40h\n",
       "p.asm:1:21: attention : texte non traduit: 0F000h\n"
       "p.asm:2:16: attention : texte non traduit: (7C00h shr 4)\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // A stray character between data items.
      {"\tdb 1 # 2\n", std::string("p.asm:1:7: attention : texte non traduit: #\n") + one_line},
      // Several pieces of one line, in the order of the line, count as one line.
      {"x: y: mov ax, z.\nz dw 0\n",
       "p.asm:1:4: attention : mot ignore: y\np.asm:1:16: attention : texte non traduit: .\n" +
           std::string(one_line)},
  });
}

std::string lines(int n) {
  return "p.asm : " + std::to_string(n) + " lignes avec du texte non traduit\n";
}

// An unknown statement is named by its first word, or by the TASM defining word after it, or,
// for a macro the first pass found, as a macro; at the column of that word.
TEST(Diagnostics, UnknownStatementsAndMacrosAreNamed) {
  expect_diagnostics({
      {"\tWORDOUT\n",
       std::string("p.asm:1:2: attention : instruction inconnue: WORDOUT\n") + one_line},
      {"lbl:\tDOS_Call x, 5 ; c\n",
       std::string("p.asm:1:6: attention : instruction inconnue: DOS_Call\n") + one_line},
      {"DGROUP2 GROUP _DATA,_BSS\n",
       std::string("p.asm:1:9: attention : instruction inconnue: GROUP\n") + one_line},
      {"x dq ?\n", std::string("p.asm:1:3: attention : instruction inconnue: dq\n") + one_line},
      {"pfar TYPEDEF far\n",
       std::string("p.asm:1:6: attention : instruction inconnue: TYPEDEF\n") + one_line},
      {"\t.xlist\n",
       std::string("p.asm:1:2: attention : instruction inconnue: .xlist\n") + one_line},
      // TASM's '%' first on a line expands the line's texts: it names nothing.
      {"%\tdb X\nX = 1\n",
       std::string("p.asm:1:1: attention : instruction inconnue: %\n") + one_line},
      // Macros match in any letter case, wherever they are defined; what PUSH pushes may be a
      // register, memory or a number, as the argument makes it.
      {"\tPushr ax\nPUSHR MACRO r\n\tpush r\n\tENDM\n",
       "p.asm:1:2: attention : macro non traduite: Pushr\n"
       "p.asm:2:1: attention : macro non traduite: PUSHR\n"
       "p.asm:3:7: attention : texte non traduit: r\n"
       "p.asm:4:2: attention : instruction inconnue: ENDM\n" +
           lines(4)},
      // A parameter that a macro's instruction reads may be a number (an immediate) or
      // memory, as the argument makes it; after OFFSET, in an address load or where the
      // instruction writes, it is one thing only; beside other terms ("[bx+fn]") a register or
      // a number. Written to, it takes a size from nothing else on the line ("mov s, 0") but
      // the argument, which only TASM sees.
      {"DOSCALL MACRO fn, s\n\tmov ah, fn\n\tadd cx, fn+1\n\tmov ax, [bx+fn]\n"
       "\tmov dx, offset s\n\tlea si, s\n\tmov s, 0\n\tpop fn\n\txor fn, fn\n\tENDM\n"
       "\tIRP x, <1, 2>\n\tcmp al, x\n\tout x, al\n\tint x\n\tENDM\n",
       "p.asm:1:1: attention : macro non traduite: DOSCALL\n"
       "p.asm:2:10: attention : texte non traduit: fn\n"
       "p.asm:3:10: attention : texte non traduit: fn+1\n"
       "p.asm:4:14: attention : texte non traduit: fn\n"
       "p.asm:7:6: attention : texte non traduit: s\n"
       "p.asm:10:2: attention : instruction inconnue: ENDM\n"
       "p.asm:11:2: attention : instruction inconnue: IRP\n"
       "p.asm:12:10: attention : texte non traduit: x\n"
       "p.asm:13:6: attention : texte non traduit: x\n"
       "p.asm:14:6: attention : texte non traduit: x\n"
       "p.asm:15:2: attention : instruction inconnue: ENDM\n" +
           lines(11)},
      // What a one-operand instruction or a shift changes, as much: a register or a store
      // beside it sizes it, POP moves a word, and a jump goes to a label; PUSH may push a
      // number.
      {"IncW MACRO v\n\tinc v\n\tshl v, cl\n\tmul v\n\tmov v, ax\n\tpush v\n\txor v, v\n"
       "\tcmp v, byte ptr 1\n\tjmp v\n\tpop v\n\tENDM\n",
       "p.asm:1:1: attention : macro non traduite: IncW\n"
       "p.asm:2:6: attention : texte non traduit: v\n"
       "p.asm:3:6: attention : texte non traduit: v\n"
       "p.asm:4:6: attention : texte non traduit: v\n"
       "p.asm:6:7: attention : texte non traduit: v\n"
       "p.asm:11:2: attention : instruction inconnue: ENDM\n" +
           lines(6)},
      // Beside other terms a parameter may be a register, a number, a size or a name, and the
      // operand's form with it: "[reg]", "keys[scan]", "sz ptr [bx]"; RET's count may be a
      // number or not. After OFFSET it is a name.
      {"keys db 8 dup (0)\nK MACRO reg, scan, sz, n\n\tmov byte ptr [reg], 0\n"
       "\tmov keys[scan], 1\n\tinc sz ptr [bx]\n\tret n\n\tmov si, offset scan\n\tENDM\n",
       "p.asm:2:1: attention : macro non traduite: K\n"
       "p.asm:3:16: attention : texte non traduit: reg\n"
       "p.asm:4:11: attention : texte non traduit: scan\n"
       "p.asm:5:6: attention : texte non traduit: sz\n"
       "p.asm:6:6: attention : texte non traduit: n\n"
       "p.asm:8:2: attention : instruction inconnue: ENDM\n" +
           lines(6)},
      // A parameter named as a register or as a name of the source is the argument there, and
      // so is one that an '&' joins in a string; a string's '&' alone is a character.
      {"flag db 0\nM MACRO flag, ch, text\n\tor flag, 80h\n\tmov al, ch\n\tdb ch, '&text&'\n"
       "\tmov al, '&ch'\n\tdb 'a&b', \"&text\"\n\tENDM\n\tor flag, 80h\n",
       "p.asm:2:1: attention : macro non traduite: M\n"
       "p.asm:3:5: attention : texte non traduit: flag\n"
       "p.asm:4:10: attention : texte non traduit: ch\n"
       "p.asm:5:5: attention : texte non traduit: ch\n"
       "p.asm:5:9: attention : texte non traduit: '&text&'\n"
       "p.asm:6:10: attention : texte non traduit: '&ch'\n"
       "p.asm:7:12: attention : texte non traduit: \"&text\"\n"
       "p.asm:8:2: attention : instruction inconnue: ENDM\n" +
           lines(7)},
      // A macro with an instruction's name is called where the instruction stands.
      {"\tmov ax, bx\nMov MACRO a, b\n\tENDM\n\tmov es, ax\n",
       "p.asm:1:2: attention : macro non traduite: mov\n"
       "p.asm:2:1: attention : macro non traduite: Mov\n"
       "p.asm:3:2: attention : instruction inconnue: ENDM\n"
       "p.asm:4:2: attention : macro non traduite: mov\n" +
           lines(4)},
      {"MACRO Swap a, b\n\tENDM\nl1: swap x, y\n",
       "p.asm:1:7: attention : macro non traduite: Swap\n"
       "p.asm:2:2: attention : instruction inconnue: ENDM\n"
       "p.asm:3:5: attention : macro non traduite: swap\n" +
           lines(3)},
      // A macro named like an instruction is still defined by its MACRO line.
      {"push MACRO r\n\tENDM\n",
       "p.asm:1:1: attention : macro non traduite: push\n"
       "p.asm:2:2: attention : instruction inconnue: ENDM\n" +
           lines(2)},
  });
}

// Orvo has no far call, jump or return here: each is written as the near one, and named.
TEST(Diagnostics, FarBranchesAndReturnsAreNamed) {
  const std::string far = "attention : distance lointaine non traduite: FAR\n";
  expect_diagnostics({
      {"\tcall far ptr GET_PCB\n\tEXTRN GET_PCB:FAR\n",
       "p.asm:1:7: " + far + "p.asm:2:2: attention : instruction inconnue: EXTRN\n" + lines(2)},
      {"\tjmp FAR x\nx:\n", "p.asm:1:6: " + far + one_line},
      {"\tcall dword ptr [bx]\n\tcall near ptr x\nx:\n", ""},
      // Through memory that nothing sizes, the branch is told; a size word or a data label
      // sizes it.
      {"\tjmp [bx]\n\tcall cs:[bx+si]\n\tjmp word ptr [bx]\nt dw 0\n\tjmp t[bx]\n\tjmp bx\n",
       "p.asm:1:6: attention : texte non traduit: [bx]\np.asm:2:7: attention : texte non traduit: "
       "cs:[bx+si]\n" +
           lines(2)},
      // A ret inside a FAR procedure, until its ENDP; retn is near.
      {"f PROC FAR\n\tret\n\tretn\nf ENDP\nn PROC NEAR\n\tret 2\nn ENDP\n\tret\n",
       "p.asm:2:2: " + far + one_line},
      {"PROC f far\n\tret\n\tENDP\n\tret\n", "p.asm:2:2: " + far + one_line},
      // A branch through a pointer of six bytes (DF, LABEL FWORD) or more is no branch to the
      // name.
      {"fv df 0\nfl LABEL FWORD\n\tdd 0\nqv dq 0\ndv dd 0\n\tjmp fv\n\tcall [fl]\n\tjmp qv\n"
       "\tjmp dv\n",
       "p.asm:1:4: attention : instruction inconnue: df\n"
       "p.asm:4:4: attention : instruction inconnue: dq\n"
       "p.asm:6:6: attention : texte non traduit: fv\n"
       "p.asm:7:7: attention : texte non traduit: [fl]\n"
       "p.asm:8:6: attention : texte non traduit: qv\n" +
           lines(5)},
      // A ret in a macro's body takes the distance of the procedure the macro is called in:
      // told where the source has far code; retn is near, and a macro of a near source too.
      {"cEnd MACRO\n\tret\n\tretn\n\tENDM\nf PROC FAR\n\tcEnd\nf ENDP\n",
       "p.asm:1:1: attention : macro non traduite: cEnd\n"
       "p.asm:2:2: attention : texte non traduit: ret\n"
       "p.asm:4:2: attention : instruction inconnue: ENDM\n"
       "p.asm:6:2: attention : macro non traduite: cEnd\n" +
           lines(4)},
      {"cEnd MACRO\n\tret\n\tENDM\n\tret\n",
       "p.asm:1:1: attention : macro non traduite: cEnd\n"
       "p.asm:3:2: attention : instruction inconnue: ENDM\n" +
           lines(2)},
      // A near procedure inside a far one; two near ones after it.
      {"f PROC FAR\n\tret\ng PROC NEAR\n\tret\ng ENDP\n\tret\nf ENDP\nh PROC\n\tret\nh ENDP\n"
       "k PROC NEAR\n\tret\nk ENDP\n",
       "p.asm:2:2: " + far + "p.asm:6:2: " + far + lines(2)},
      // A procedure FAR in one branch of an IF and NEAR in the other may be either: its
      // returns are told, whichever branch comes first.
      {"IF BIG\np PROC FAR\nELSE\np PROC NEAR\nENDIF\n\tret\np ENDP\n"
       "IF BIG\nq PROC NEAR\nELSE\nq PROC FAR\nENDIF\n\tret\nq ENDP\n",
       "p.asm:1:1: attention : instruction inconnue: IF\np.asm:3:1: attention : instruction "
       "inconnue: ELSE\np.asm:5:1: attention : instruction inconnue: ENDIF\np.asm:6:2: " +
           far +
           "p.asm:8:1: attention : instruction inconnue: IF\np.asm:10:1: attention : instruction "
           "inconnue: ELSE\np.asm:12:1: attention : instruction inconnue: ENDIF\np.asm:13:2: " +
           far + lines(8)},
      // Calls and jumps to a FAR name without a distance word.
      {"\tcall f\n\tjmp f\n\tcall near ptr f\n\tcall g\nf PROC FAR\nf ENDP\ng PROC\ng ENDP\n",
       "p.asm:1:2: " + far + "p.asm:2:2: " + far + lines(2)},
      // An equate of one FAR name is that name.
      {"f PROC FAR\nf ENDP\nalias equ f\nother = f\n\tcall alias\n\tjmp other\n",
       "p.asm:5:2: " + far + "p.asm:6:2: " + far + lines(2)},
      {"\tEXTRN Ext:FAR, Close:NEAR\n\tcall ext\n\tcall close\nx LABEL FAR\n\tjmp x\n"
       "\tjmp [ x ]\n",
       "p.asm:1:2: attention : instruction inconnue: EXTRN\np.asm:2:2: " + far +
           "p.asm:5:2: " + far + "p.asm:6:2: " + far + lines(4)},
      // The memory models with far code make a procedure without a distance word FAR, and so
      // an external PROC.
      {"\t.MODEL large\np PROC\n\tret\np ENDP\n\tcall p\n\tEXTRN q:PROC\n\tcall q\n",
       "p.asm:1:2: attention : instruction inconnue: .MODEL\np.asm:3:2: " + far +
           "p.asm:5:2: " + far +
           "p.asm:6:2: attention : instruction inconnue: EXTRN\np.asm:7:2: " + far + lines(5)},
      {"\t.MODEL small\np PROC\n\tret\np ENDP\n",
       std::string("p.asm:1:2: attention : instruction inconnue: .MODEL\n") + one_line},
  });
}

// Numbers that are no numbers, and segment or group names before a ':', are named.
TEST(Diagnostics, BadNumbersAndSegmentPrefixesAreNamed) {
  expect_diagnostics({
      {"\tmov ax, 12b\n",
       std::string("p.asm:1:10: attention : texte non traduit: 12b\n") + one_line},
      {"\tdb 189o, 101bx\n",
       "p.asm:1:5: attention : texte non traduit: 189o\np.asm:1:11: attention : texte non traduit: "
       "101bx\n" +
           std::string(one_line)},
      // Told on every line, not only where its tail first reads as an unknown name.
      {"c1 dd 3F800000r\nc2 dd 40400000r\n\tmov ax, 12z\n\tmov bx, 12z\n",
       "p.asm:1:7: attention : texte non traduit: 3F800000r\n"
       "p.asm:2:7: attention : texte non traduit: 40400000r\n"
       "p.asm:3:10: attention : texte non traduit: 12z\n"
       "p.asm:4:10: attention : texte non traduit: 12z\n" +
           lines(4)},
      {"DG GROUP a\n\tmov si, offset DG:msg\nmsg db 0\n",
       "p.asm:1:4: attention : instruction inconnue: GROUP\n"
       "p.asm:2:17: attention : mot ignore: DG\n" +
           lines(2)},
      {"\tdw DGROUP:x\nx:\n",
       std::string("p.asm:1:5: attention : mot ignore: DGROUP\n") + one_line},
  });
}

TEST(Diagnostics, TextDroppedByDesignIsNotReported) {
  expect_diagnostics({
      {"\tmov al, DS:(BYTE PTR 5CH)\n", ""},
      {"\tlea si, [bx+2] x\n\tlea si, [bx+2]\n\tlea bx, [bp-4]\n", ""},
      {"main ENDP extra\n", ""},
      {"_TEXT ENDS x\n", ""},
      {"\tEND\n", ""},
      {"\tASSUME cs:code, ds:data, es:data\n", ""},
      {"\tASSUME es:data\n", ""},
      {"_DATA SEGMENT PARA PUBLIC 'DATA'\n", ""},
      {"_DATA SEGMENT WORD PUBLIC USE16 'CODE'\n", ""},
      {"myproc PROC FAR\n", ""},
      {"PROC myproc NEAR\n", ""},
      {"\tnop    ; c\n", ""},
      {std::string("\tmov ax, bx\0junk\n", 17), ""},
      {"\tmov ax, [bx+si+2]\n\tdb 'a b', 2 dup (?)\n\tcld\nx = 5\n\tbsf ax, ,\n", ""},
  });
}

TEST(Diagnostics, LinesAreCountedWithTheirLineEnds) {
  expect_diagnostics({
      {"PUBLIC a,b\r\n\tcld\r\n\tmov ax, x.\r\nx:\r\n",
       "p.asm:1:1: attention : instruction inconnue: PUBLIC\n"
       "p.asm:3:11: attention : texte non traduit: .\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // The last line has no line end.
      {"x:\n\n\tmov ax, x.",
       std::string("p.asm:3:11: attention : texte non traduit: .\n") + one_line},
  });
}

TEST(Diagnostics, SourceIsNamedAsGiven) {
  ScratchDir dir;
  dir.write("sub/p.asm", "PUBLIC a\n");
  const Outcome outcome = run_program(dir.path(), {"./sub/p.asm", "out.s"});
  EXPECT_EQ(outcome.err,
            "./sub/p.asm:1:1: attention : instruction inconnue: PUBLIC\n"
            "./sub/p.asm : 1 ligne avec du texte non traduit\n");
  EXPECT_EQ(outcome.status, 0);
}

struct BlockCase {
  std::string source;
  std::string target;
  std::string err;
};

TEST(Diagnostics, BlockCommentsStayCommentsAndAreNotRead) {
  const BlockCase cases[] = {
      {"COMMENT ~\nmov the data\n~\n\tnop\n", ";COMMENT ~\n;mov the data\n;~\n\tnop\n\n", ""},
      {"comment * one line *\n\tcld\n", ";comment * one line *\n\td+\n\n", ""},
      // The delimiter inside the text ends the block; what follows is translated again.
      {"\tComment ! first\nPUBLIC a,b\nend here ! PUBLIC x\n\tpublic y\n",
       ";\tComment ! first\n;PUBLIC a,b\n;end here ! PUBLIC x\n\tpublic y\n",
       std::string("p.asm:4:2: attention : instruction inconnue: public\n") + one_line},
      // A block that never ends runs to the end of the file.
      {"COMMENT |\r\nPUBLIC a\r\n\tmov ax, x.", ";COMMENT |\r\n;PUBLIC a\r\n;\tmov ax, x.", ""},
      // Without a delimiter on its line, COMMENT is an ordinary word.
      {"COMMENT\n\tcld\n", "COMMENT\n\td+\n\n",
       std::string("p.asm:1:1: attention : instruction inconnue: COMMENT\n") + one_line},
      {"COMMENT~x~\n", "COMMENT~x~\n",
       std::string("p.asm:1:1: attention : instruction inconnue: COMMENT\n") + one_line},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE("source: " + c.source);
    ScratchDir dir;
    dir.write("p.asm", c.source);
    const Outcome outcome = run_program(dir.path(), {"p.asm", "p.s"});
    EXPECT_EQ(dir.read("p.s"), c.target);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.status, 0);
  }
}

}  // namespace
}  // namespace tralumex::test
