// What TASM knows of a name goes into its translation: letter case, the size of data labels,
// text equates, structures, TYPE, and names that nothing defines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"
#include "test_support.h"

namespace tralumex::test {
namespace {

TEST(Names, MatchInAnyLetterCaseAndAreWrittenAsUsed) {
  static constexpr LineCase cases[] = {
      {"Foo equ 5\n\tmov ax, FOO\n", "!Foo set\t5\n\tmove\t#!FOO,ax\n"},
      // Defined later, in another letter case.
      {"\tmov ax, limit\nLIMIT = 3\n", "\tmove\t#!limit,ax\n!LIMIT set\t3\n"},
      {"\tmov ax, Seg1\nSEG1 segment\n", "\tmove\t#Seg1,ax\nSEG1 segment\n\n"},
      {"Flag db 0\n\tinc FLAG\n", "Flag dc.b  0\n\tinc.b\tFLAG\n"},
  };
  expect_translations(cases);
}

// A data label gives its size to an instruction whose operands say none: no register alone,
// no size word.
TEST(Names, DataLabelsGiveTheirSize) {
  static constexpr LineCase cases[] = {
      {"flag db 0\n\tmov flag,1\n", "flag dc.b  0\n\tmove.b\t#1,flag\n"},
      {"flag db 0\n\tcmp flag[bx],0\n", "flag dc.b  0\n\tcmp.b\t#0,flag(bx)\n"},
      {"flag db 0\n\tmov flag+1,2\n", "flag dc.b  0\n\tmove.b\t#2,flag+1\n"},
      {"count dw 0\n\tinc count\n", "count dc.w  0\n\tinc.w\tcount\n"},
      {"count dw 0\n\tmov [bx+count],1\n", "count dc.w  0\n\tmove.w\t#1,count(bx)\n"},
      {"long dd 0\n\tpush long\n", "long dc.l  0\n\tpush.l\tlong\n"},
      {"count dw 0\n\tshl count,cl\n", "count dc.w  0\n\tasl.w\tcl,count\n"},
      // After a segment register, inside brackets as well as outside them.
      {"count dw 0\n\tmov es:[bx+count],1\n", "count dc.w  0\n\tes:move.w\t#1,count(bx)\n"},
      {"count dw 0\n\tmov cs:[count],1\n", "count dc.w  0\n\tcs:move.w\t#1,count\n"},
      {"count dw 0\n\tmov cs:count,1\n", "count dc.w  0\n\tcs:move.w\t#1,count\n"},
      // An external of a data type, as EXTRN, EXTERN or GLOBAL declare it, or COMM, whose
      // items may begin with a distance and end with a count.
      {"\textrn ev:word, eb:byte\n\tinc ev\n\tmov eb,1\n",
       "\textrn ev:word, eb:byte\n\tinc.w\tev\n\tmove.b\t#1,eb\n"},
      {"\tGLOBAL gd:DWORD\n\tpush gd\n", "\tGLOBAL gd:DWORD\n\tpush.l\tgd\n"},
      {"\tcomm near cf:byte, far cb:word:10\n\tmov cf, 0\n\tinc cb\n",
       "\tcomm near cf:byte, far cb:word:10\n\tmove.b\t#0,cf\n\tinc.w\tcb\n"},
      // An instance of a record is a byte, a word or a long word, as its fields' widths add up;
      // of widths that are no numbers, of a size TASM alone knows (told).
      {"kb record ins:1, caps:1, rest:6\nw2 record a:8, b:9\nn = 4\nq record c:n\ns kb <>\n"
       "t w2 <>\nu q <>\n\tnot s\n\tmov t, 0\n\tmov u, 0\n",
       "kb record ins:1, caps:1, rest:6\nw2 record a:8, b:9\n!n set\t4\nq record c:n\ns kb <>\n"
       "t w2 <>\nu q <>\n\tnot.b\ts\n\tmove.l\t#0,t\n\tmove\t#0,u\n"},
      {"\textrn en:near\n\tinc en\n", "\textrn en:near\n\tinc\ten\n"},
      // An external of type ABS is a number.
      {"\textrn cnt:abs\n\tmov cx, cnt\n", "\textrn cnt:abs\n\tmove\t#cnt,cx\n"},
      // Used before its definition.
      {"\tmov later,1\nlater db 9\n", "\tmove.b\t#1,later\nlater dc.b  9\n"},
      // Data named as a word that opens a block, a frame or a model.
      {"arg dw 0\nlocal db 0\nuses dd 0\nmodel db 0\nfor dw 0\n\tinc arg\n\tinc local\n"
       "\tinc uses\n\tinc model\n\tinc for\n",
       "arg dc.w  0\nlocal dc.b  0\nuses dc.l  0\nmodel dc.b  0\nfor dc.w  0\n\tinc.w\targ\n"
       "\tinc.b\tlocal\n\tinc.l\tuses\n\tinc.b\tmodel\n\tinc.w\tfor\n"},
      // LABEL and EQU THIS name the place where they stand, of their type.
      {"flags label byte\n\tmov flags,0\n", "flags\n\tmove.b\t#0,flags\n"},
      {"buf equ this byte ; c\n\tmov buf,1\n", "buf ; c\n\tmove.b\t#1,buf\n"},
      {"LABEL w1 WORD\n\tinc w1\n", "w1\n\tinc.w\tw1\n"},
      // A register, a size word, OFFSET, a branch or an address load: no size from the name.
      {"flag db 0\n\tmov al,flag\n", "flag dc.b  0\n\tmove.b\tflag,al\n"},
      {"flag db 0\n\tmov flag, al\n", "flag dc.b  0\n\tmove\t al,flag\n"},
      {"count dw 0\n\tmov al,byte ptr count\n", "count dc.w  0\n\tmove.b\tcount,al\n"},
      // A register of another size wins.
      {"count dw 0\n\tmov al,count\n", "count dc.w  0\n\tmove.b\tcount,al\n"},
      {"flag db 0\n\tmov ax, offset flag\n", "flag dc.b  0\n\tmove\t#:flag,ax\n"},
      // SEG, like OFFSET, makes the name a number.
      {"t dw 0\n\tpush seg t\n", "t dc.w  0\n\tpush\t#\\t\n"},
      // A call or jump through data goes through a word (near) or a long word (far), as
      // "jmp word ptr table" would; to a byte it stays as it stands, and so does a jump on a
      // condition, which cannot go through memory.
      {"table dw 0\n\tjmp table\n", "table dc.w  0\n\tbra.w\ttable\n"},
      {"table dw 0\n\tjmp table[bx]\n", "table dc.w  0\n\tbra.w\ttable(bx)\n"},
      {"vec dd 0\n\tcall vec\n", "vec dc.l  0\n\tbsr.l\tvec\n"},
      {"old label dword\n\tjmp cs:old\n", "old\n\tcs:bra.l\told\n"},
      {"b db 0\n\tcall b\n", "b dc.b  0\n\tbsr\tb\n"},
      {"vec dd 0\n\tjmp near ptr vec\n", "vec dc.l  0\n\tbra\tvec\n"},
      {"table dw 0\n\tjz table\n", "table dc.w  0\n\tbeq\ttable\n"},
      {"lbl:\tjmp lbl\n", "lbl:\tbra\tlbl\n"},
      {"flag db 0\n\tlea si, flag\n", "flag dc.b  0\n\tlea\tflag,si\n"},
      {"count dw 0\n\tlgdt count\n", "count dc.w  0\n\tlgdt\tcount\n"},
      {"flag db 0\n\tpush flag\n", "flag dc.b  0\n\tpush\tflag\n"},
      // A code label, a label of another size, a name of two sizes: no size.
      {"code: db 0\n\tmov code, 1\n", "code: dc.b  0\n\tmove\t#1,code\n"},
      {"q dq 0\n\tmov q, 1\n", "q dq 0\n\tmove\t#1,q\n"},
      {"two db 1\ntwo dw 2\n\tmov two, 3\n", "two dc.b  1\ntwo dc.w  2\n\tmove\t#3,two\n"},
      // An equate of a value is no memory: the label after it gives the size.
      {"N equ 5\ncount dw 0\n\tmov count[N], 1\n",
       "!N set\t5\ncount dc.w  0\n\tmove.w\t#1,count+!N\n"},
  };
  expect_translations(cases);
}

// Labels whose signs add up to nothing make a number, as TASM reads "msg_end - msg": an
// immediate, of no data size. A label moved by a number, a product of a label or a bracket
// stays memory.
TEST(Names, DifferencesOfLabelsAreNumbers) {
  static constexpr LineCase cases[] = {
      {"a db 0\nb db 0\n\tmov cx, b - a\n", "a dc.b  0\nb dc.b  0\n\tmove\t#b-a,cx\n"},
      {"a db 0\nb db 0\nN = 4\n\tmov cx, (b - a + N) / 2\n",
       "a dc.b  0\nb dc.b  0\n!N set\t4\n\tmove\t#[b-a+!N]/2,cx\n"},
      {"a db 0\n\tmov cx, $ - a\n", "a dc.b  0\n\tmove\t#*-a,cx\n"},
      {"a db 0\nb db 0\n\tmov al, b - 1\n", "a dc.b  0\nb dc.b  0\n\tmove.b\tb-1,al\n"},
      {"a db 0\nb db 0\n\tmov cx, b * 2 - a\n", "a dc.b  0\nb dc.b  0\n\tmove\tb*2-a,cx\n"},
      {"a db 0\nb db 0\n\tmov cx, a - (b - a)\n", "a dc.b  0\nb dc.b  0\n\tmove\ta-[b-a],cx\n"},
      {"a db 0\nb db 0\n\tmov ax, [b - a]\n", "a dc.b  0\nb dc.b  0\n\tmove\tb-a,ax\n"},
      // An operator word joins numbers, as '/' does; next to a label it makes no difference.
      {"a db 0\nb db 0\n\tmov dx, (b - a + 15) shr 4\n\tdw (b - a) and 0Fh\n"
       "\tmov cx, b shr 1 - a\n",
       "a dc.b  0\nb dc.b  0\n\tmove\t#[b-a+15]>4,dx\n\tdc.w  [b-a]&$0F\n\tmove\tb>1-a,cx\n"},
      // An equate of the location counter, or an '=' of a label moved by numbers, is a label.
      {"start:\nbuf db 0\nlast equ $\n\tmov dx, (last - start + 15) / 16\n",
       "start:\nbuf dc.b  0\n!last set\t*\n\tmove\t#[!last-start+15]/16,dx\n"},
      {"buf db 0\np = buf+2\n\tmov cx, p - buf\n",
       "buf dc.b  0\n!p set\tbuf+2\n\tmove\t#!p-buf,cx\n"},
  };
  expect_translations(cases);
}

TEST(Names, TypeOfAName) {
  static constexpr LineCase cases[] = {
      {"flag db 0\n\tmov ax, type flag\n", "flag dc.b  0\n\tmove\t#1,ax\n"},
      {"q dq 0\n\tmov ax, TYPE q\n", "q dq 0\n\tmove\t#8,ax\n"},
      {"t dt 0\n\tmov ax, type t\n", "t dt 0\n\tmove\t#10,ax\n"},
      {"len equ (this byte - msg)/2\nmsg db 1\n", "!len set\t[*-msg]/2\nmsg dc.b  1\n"},
  };
  expect_translations(cases);
}

// A data label is read through a segment register that ASSUME says holds its segment (or its
// group): where the register that the operand uses by default does not, TASM writes the
// override of one that does, and so does the translation.
TEST(Names, DataLabelsAreReadThroughTheirAssumedSegment) {
  static constexpr LineCase cases[] = {
      // Data of the code segment in a handler that assumes nothing of DS.
      {"c segment\n\tassume cs:c, ds:nothing\nv dw 0\n\tmov ax, v\nc ends\n",
       "c segment\n\n\tassume \tnothing\nv dc.w  0\n\tcs:move\tv,ax\n"},
      // DS holds it; SS, which BP makes the default, does not: DS is the first tried, as in TASM.
      {"d segment\nv dw 0\nd ends\nc segment\n\tassume cs:c, es:d, ds:d\n\tmov ax, v\n"
       "\tmov ax, v[bp]\nc ends\n",
       "d segment\n\nv dc.w  0\nc segment\n\n\tassume \td\n\tmove\tv,ax\n\tds:move\tv(bp),ax\n"},
      // Through its group.
      {"DG group d\nd segment\nv dw 0\nd ends\n\tassume ds:DG\n\tmov ax, v\n"
       "\tassume ds:nothing, es:DG\n\tinc v\n",
       "DG group d\nd segment\n\nv dc.w  0\n\tassume \tDG\n\tmove\tv,ax\n\tassume \tnothing\n"
       "\tes:inc.w\tv\n"},
      // An override written stays; an address, an offset and data read nothing; a jump
      // through the label does.
      {"c segment\n\tassume cs:c, ds:nothing\nv dw 0\n\tmov ax, es:v\n\tlea si, v\n"
       "\tmov ax, offset v\n\tjmp v\n\tdw v\nc ends\n",
       "c segment\n\n\tassume \tnothing\nv dc.w  0\n\tes:move\tv,ax\n\tlea\tv,si\n\tmove\t#:v,ax\n"
       "\tcs:bra.w\tv\n\tdc.w  v\n"},
      // A name in a string instruction gives its size, and the segment of the operand DS
      // reads; the one ES:DI addresses is read through ES whatever is assumed.
      {"d segment\ndst db 0\nd ends\nc segment\n\tassume cs:c, ds:nothing, es:d\nv dw 0\nb db 0\n"
       "\tlods v\n\tmovs dst, b\n\tcmps b, es:dst\n\tstos dst\n\touts dx, b\n\tins dst, dx\n"
       "\txlat b\nc ends\n",
       "d segment\n\ndst dc.b  0\nc segment\n\n\tassume \tnothing\nv dc.w  0\nb dc.b  0\n"
       "\tcs:lods.w\tv\n\tcs:movs.b\tb,dst\n\tcs:cmps.b\tdst,b\n\tstos.b\tdst\n\tcs:outs.b\tb,dx\n"
       "\tins.b\t dx,dst\n\tcs:xlat\tb\n"},
      // Ideal names the group after its keyword.
      {"SEGMENT d\nv dw 0\nENDS\nGROUP DG d\n\tassume ds:nothing, es:DG\n\tmov ax, [v]\n"
       "\tmov ax, DG\n",
       "\t\tsegment\td\nv dc.w  0\nGROUP DG d\n\tassume "
       "\tnothing\n\tes:move\tv,ax\n\tmove\t#DG,ax\n"},
      // An ASSUME that changes nothing, then one that changes and one that changes back.
      {"c segment\n\tassume cs:c, ds:nothing\nv dw 0\n\tassume cs:c\n\tmov ax, v\n"
       "\tassume ds:c\n\tmov ax, v\n\tassume ds:nothing\n\tmov ax, v\nc ends\n",
       "c segment\n\n\tassume \tnothing\nv dc.w  0\n; assume\tcs:c\n\tcs:move\tv,ax\n\tassume \tc\n"
       "\tmove\tv,ax\n\tassume \tnothing\n\tcs:move\tv,ax\n"},
      // An ASSUME may name segments and groups that the source opens after it.
      {"\tassume cs:c, ds:d, es:e\nd segment\nv dw 0\nd ends\ne segment\nw dw 0\ne ends\n"
       "c segment\nx dw 0\n\tmov ax, w\n\tmov ax, x\n\tmov ax, v[bp]\n\tmov ax, v\nc ends\n",
       "\tassume \td\nd segment\n\nv dc.w  0\ne segment\n\nw dc.w  0\nc segment\n\nx dc.w  0\n"
       "\tes:move\tw,ax\n\tcs:move\tx,ax\n\tds:move\tv(bp),ax\n\tmove\tv,ax\n"},
      // A label written with ':' before its data is read through its segment too; a branch to
      // it, which no size makes one through memory, reads nothing.
      {"c segment\n\tassume cs:c, ds:nothing\nsv: dw 0\nfp: dd 0\nre: db 0EAh\n"
       "\tmov word ptr sv, ds\n\tcall dword ptr fp\n\tjmp re\nc ends\n",
       "c segment\n\n\tassume \tnothing\nsv: dc.w  0\nfp: dc.l  0\nre: dc.b  $0EA\n"
       "\tcs:move.w\t ds,sv\n\tcs:bsr.l\tfp\n\tbra\tre\n"},
      // So is a code label read as memory: a table after a label alone, an instruction patched,
      // a procedure; a branch to it, near, short or far, reads nothing.
      {"\t.model small\n\t.code\n\tmov al, tbl[bx]\n\tinc word ptr smc+1\n\tmov word ptr p, ax\n"
       "smc:\tmov dx, 1234h\n\tjmp near ptr smc\n\tcall p\np proc near\n\tret\np endp\ntbl:\n"
       "\tdb 0\n",
       "\t.model small\n\t.code\n\tcs:move.b\ttbl(bx),al\n\tcs:inc.w\tsmc+1\n\tcs:move.w\t ax,p\n"
       "smc:\tmove\t#$1234,dx\n\tbra\tsmc\n\tbsr\tp\np \t\n\trts\n\ntbl:\n\tdc.b  0\n"},
      // In 32-bit addressing only a base of EBP or ESP makes SS the default: the register
      // without a scale, or the first.
      {"d segment\nv dw 0\nd ends\ns segment\nk dw 0\ns ends\n\tassume ds:d, ss:s\n"
       "\tmov ax, k[ebp*2+ebx]\n\tmov ax, v[ebp*4+esi]\n\tmov ax, v[ebx+ebp]\n\tmov ax, "
       "k[ebp+ebx]\n",
       "d segment\n\nv dc.w  0\ns segment\n\nk dc.w  0\n\tassume \td\n\tss:move\tk(ebp*2,ebx),ax\n"
       "\tmove\tv(ebp*4,esi),ax\n\tmove\tv(ebx,ebp),ax\n\tmove\tk(ebp,ebx),ax\n"},
      // An ASSUME after a label holds as well.
      {"c segment\n\tassume cs:c, ds:c\nv dw 0\nx1:\tassume ds:nothing\n\tmov ax, v\nc ends\n",
       "c segment\n\n\tassume \tc\nv dc.w  0\nx1:\tassume \tnothing\n\tcs:move\tv,ax\n"},
      // LES loads a pointer from memory, where LEA reads nothing.
      {"c segment\n\tassume cs:c, ds:nothing\np dd 0\n\tles bx, p\n\tlea si, p\nc ends\n",
       "c segment\n\n\tassume \tnothing\np dc.l  0\n\tcs:les\tp,bx\n\tlea\tp,si\n"},
      // A label after its segment's end, or under .CODE without a memory model, has no known
      // segment; nor has any after ASSUME NOTHING a register that holds it.
      {"c segment\nv dw 0\nc ends\nw dw 0\n\tassume cs:c, ds:nothing\n\tmov ax, w\n\tmov ax, v\n",
       "c segment\n\nv dc.w  0\nw dc.w  0\n\tassume \tnothing\n\tmove\tw,ax\n\tcs:move\tv,ax\n"},
      {"\t.code\nv dw 0\n\tassume cs:_TEXT\n\tmov ax, v\n",
       "\t.code\nv dc.w  0\n; assume\tcs:_TEXT\n\tmove\tv,ax\n"},
      // A memory model names its segments and assumes CS, DS and SS: data of the code segment
      // is read through CS, but where the model puts code in DGROUP nothing changes.
      {"\t.model small\n\t.data\nd dw 0\n\t.code\nc dw 0\n\tmov ax, d\n\tmov ax, c\n",
       "\t.model small\n\t.data\nd dc.w  0\n\t.code\nc dc.w  0\n\tmove\td,ax\n\tcs:move\tc,ax\n"},
      {"\t.model tiny\n\t.code\nc dw 0\n\tmov ax, c\n",
       "\t.model tiny\n\t.code\nc dc.w  0\n\tmove\tc,ax\n"},
      // Ideal's CODESEG alone is the model's code segment; a segment may still be named so.
      {"\tMODEL small\n\tCODESEG\nc dw 0\n\tmov ax, [c]\n",
       "\tMODEL small\n\tCODESEG\nc dc.w  0\n\tcs:move\tc,ax\n"},
      {"\tMODEL small\nCODESEG segment\nc dw 0\nCODESEG ends\n\tassume ds:CODESEG\n\tmov ax, c\n",
       "\tMODEL small\nCODESEG segment\n\nc dc.w  0\n\tassume \tCODESEG\n\tmove\tc,ax\n"},
      // @code and @data name the model's segments in an ASSUME; _DATA is a segment's number.
      {"\t.model small\n\t.code\nc dw 0\n\tassume ds:@code\n\tmov ax, c\n\tmov ax, _DATA\n",
       "\t.model small\n\t.code\nc dc.w  0\n\tassume \t@code\n\tmove\tc,ax\n\tmove\t#_DATA,ax\n"},
      // Code named after its file is @code, which .CODE makes CS hold; far data is @fardata.
      {"\t.model large\n\t.code\nc dw 0\n\tmov ax, c\n\t.fardata\nf db 0\n\t.code\n"
       "\tassume es:@fardata\n\tmov al, f\n\tmov ax, c\n",
       "\t.model large\n\t.code\nc dc.w  0\n\tcs:move\tc,ax\n\t.fardata\nf dc.b  0\n\t.code\n"
       "; assume\tes:@fardata\n\tes:move.b\tf,al\n\tcs:move\tc,ax\n"},
      // Named or not (FAR_DATA, FAR_BSS), a segment of far data is one, held as @fardata too.
      {"\t.model large\n\t.fardata tex\nt dw 0\n\t.fardata?\nb db ?\n\t.code\n"
       "\tassume es:@fardata\n\tmov ax, t\n\tmov ax, tex\n\tassume es:FAR_BSS\n\tmov al, b\n",
       "\t.model large\n\t.fardata tex\nt dc.w  0\n\t.fardata?\nb ds.b  1\n\t.code\n"
       "; assume\tes:@fardata\n\tes:move\tt,ax\n\tmove\t#tex,ax\n; assume\tes:FAR_BSS\n"
       "\tes:move.b\tb,al\n"},
      {"c segment\n\tassume cs:c\nv dw 0\n\tassume nothing\n\tmov ax, v\nc ends\n",
       "c segment\n\n; assume\tcs:c\nv dc.w  0\n; assume\tnothing\n\tmove\tv,ax\n"},
      // An ASSUME in a macro's body holds where the macro is called, one in a conditional block
      // maybe not at all: what the registers it names hold is unknown after either, up to the
      // registers that a later ASSUME names. Where the operand's own register is one, no
      // override is written (and the operand is told).
      {"c segment\nv dw 0\nm macro\n\tassume cs:c, ds:nothing\n\tendm\n\tmov ax, v\nc ends\n",
       "c segment\n\nv dc.w  0\nm macro\n\tassume \tnothing\n\tendm\n\tmove\tv,ax\n"},
      {"c segment\nv dw 0\n\tassume cs:c, ds:nothing\nIFDEF X\n\tassume ds:c\nENDIF\n"
       "\tmov ax, v\n\tassume cs:c\n\tmov ax, v\nc ends\n",
       "c segment\n\nv dc.w  0\n\tassume \tnothing\nIFDEF X\n\tassume \tc\nENDIF\n\tmove\tv,ax\n"
       "; assume\tcs:c\n\tmove\tv,ax\n"},
      // The Ideal order, and an external declared inside a segment.
      {"SEGMENT c\n\tassume cs:c\nv dw 0\n\tmov ax, v\nENDS\nw dw 0\n\tmov ax, w\n",
       "\t\tsegment\tc\n; assume\tcs:c\nv dc.w  0\n\tcs:move\tv,ax\nw dc.w  0\n\tmove\tw,ax\n"},
      {"c segment\n\tassume ds:nothing, cs:c\n\textrn e:word\nc ends\n\tmov ax, e\n",
       "c segment\n\n\tassume \tnothing\n\textrn e:word\n\tcs:move\te,ax\n"},
  };
  expect_translations(cases);
}

// An EQU of a register, a size word, <text>, OFFSET before a segment's ':' or one name of a data
// label is a text: its line a comment, its text put where its name stands before translating.
TEST(Names, TextEquates) {
  static constexpr LineCase cases[] = {
      {"R equ ax\n\tmov [bx+2],R\n", ";R set\tax\n\tmove\tax,2(bx)\n"},
      {"W equ word ptr\n\tmov W [bx], 5\n", ";W set\tword ptr\n\tmove.w\t#5,(bx)\n"},
      {"ARG1 equ <[bp+4]>\n\tmov ax,ARG1\n", ";ARG1 set\t<[bp+4]>\n\tmove\t4(bp),ax\n"},
      {"_TEXT segment\ncodeOFFSET equ OFFSET _TEXT:\n\tmov ax, codeOFFSET start\n",
       "_TEXT segment\n\n;codeOFFSET set\tOFFSET _TEXT:\n\tmove\t#:start,ax\n"},
      // A label's name as the value; the size of the label follows it.
      {"SD equ SHARED\nSHARED dw 0\n\tmov SD, 1\n",
       ";SD set\tSHARED\nSHARED dc.w  0\n\tmove.w\t#1,SHARED\n"},
      // A label moved by numbers is a place as well, which TASM reads as memory; a difference
      // of a number and a label, or numbers alone, are values.
      {"buf db 0\nbe equ buf + 10\n\tmov al, be\n",
       "buf dc.b  0\n;be set\tbuf + 10\n\tmove.b\tbuf+10,al\n"},
      {"\tmov al, be\nbe equ 1 + buf - 2\nbuf db 0\n",
       "\tmove.b\t1+buf-2,al\n;be set\t1 + buf - 2\nbuf dc.b  0\n"},
      {"buf db 0\nd equ 10 - buf\nn equ 4 + 2\n\tmov ax, d\n\tmov ax, n\n",
       "buf dc.b  0\n!d set\t10-buf\n!n set\t4+2\n\tmove\t#!d,ax\n\tmove\t#!n,ax\n"},
      // Moved by values too, wherever the label stands in the sum; a difference of labels is a
      // number.
      {"F = 21\ndta db 43 dup (?)\nda equ dta+F\nds2 equ F + dta\nx db 0\ndf equ x-dta\n"
       "\tinc da\n\tmov al, ds2\n\tmov ax, df\n",
       "!F set\t21\ndta ds.b  43\n;da set\tdta+F\n;ds2 set\tF + dta\nx dc.b  0\n!df set\tx-dta\n"
       "\tinc.b\tdta+!F\n\tmove.b\t!F+dta,al\n\tmove\t#!df,ax\n"},
      // By products of values too; a label in a product is no place.
      {"N = 8\nt dw 4 dup (?)\nt3 equ t+2*2\ntn equ t+N/4\nbad equ 2*t\n\tpush t3\n"
       "\tmov tn[bx], 0\n\tmov ax, bad\n",
       "!N set\t8\nt ds.w  4\n;t3 set\tt+2*2\n;tn set\tt+N/4\n!bad set\t2*t\n\tpush.w\tt+2*2\n"
       "\tmove.w\t#0,t+!N/4(bx)\n\tmove\t#!bad,ax\n"},
      // A code label is a place as data is: an equate of it is the label under another name.
      {"ENTRY equ start\nstart:\tmov ax, ENTRY\n\tjmp ENTRY\n",
       ";ENTRY set\tstart\nstart:\tmove\tstart,ax\n\tbra\tstart\n"},
      // A label in a group, moved by a bracket of numbers or by a field, is a place too; a
      // group of values is a value.
      {"REC STRUC\nfb db ?\nREC ENDS\nN equ 3\nv dw 0, 0\nr REC <>\nhi equ v[2]\nlo equ [v]\n"
       "f equ r.fb\np equ (v+2)\nq equ (N+2)\n\tmov hi, es\n\tmov bx, lo\n\tinc f\n"
       "\tmov ax, p\n\tmov ax, q\n",
       ";REC STRUC\n!fb set\t0\n!REC set\t!fb+1\n!N set\t3\nv dc.w  0,0\nr ds.b  !REC\n"
       ";hi set\tv[2]\n;lo set\t[v]\n;f set\tr.fb\n;p set\t(v+2)\n!q set\t[!N+2]\n"
       "\tmove\t es,v+2\n\tmove\tv,bx\n\tinc.b\tr+!fb\n\tmove\t[v+2],ax\n\tmove\t#!q,ax\n"},
      // A text equate inside a text equate.
      {"BASE equ <bp>\nARG equ <[BASE+6]>\n\tmov ax, ARG\n",
       ";BASE set\t<bp>\n;ARG set\t<[BASE+6]>\n\tmove\t6(bp),ax\n"},
      // In data lists and in the operands of PROC and SEGMENT too, and in an equate's value,
      // unless a register comes with the text.
      {"TWO equ <2 dup (0)>\n\tdw TWO\n", ";TWO set\t<2 dup (0)>\n\trept 2\n\tdc.w  0\n\tendr\n"},
      {"R equ <ax>\nX = R\n", ";R set\t<ax>\n!X set\t!R\n"},
      {"buf db 0\nE equ buf + 10\nL equ E - buf\nM = (E - buf) / 2\n",
       "buf dc.b  0\n;E set\tbuf + 10\n!L set\tbuf+10-buf\n!M set\t[buf+10-buf]/2\n"},
      // Standing first in a statement, the name is what it was: an unknown statement.
      {"BeginDoc EQU <>\n\tBeginDoc\n", ";BeginDoc set\t<>\n\tBeginDoc\n"},
      // A value that holds THIS is never a text.
      {"here equ this word\n\tinc here\n", "here\n\tinc.w\there\n"},
  };
  expect_translations(cases);
}

TEST(Names, StructuresAreOffsetsNotStorage) {
  static constexpr LineCase cases[] = {
      {"point STRUC\nx dw ?\ny db 5\nbuf db 10 dup (?)\npoint ENDS\n\tmov ax,[bx].x\n"
       "\tmov [bx].y,1\n",
       ";point STRUC\n!x set\t0\n!y set\t!x+2\n!buf set\t!y+1\n!point set\t!buf+10\n"
       "\tmove\t!x(bx),ax\n\tmove.b\t#1,!y(bx)\n"},
      // A field after a segment register's bracket sizes the move as it does after a '.'.
      {"rh STRUC\nlen db ?\nstat dw ?\nrh ENDS\n\tmov es:[bx+stat],8103h\n"
       "\tmov es:[bx].stat,0\n",
       ";rh STRUC\n!len set\t0\n!stat set\t!len+1\n!rh set\t!stat+2\n"
       "\tes:move.w\t#$8103,!stat(bx)\n\tes:move.w\t#0,!stat(bx)\n"},
      // "point PTR [bx]" (Ideal: "(point bx)") is the place bx addresses: the structure's name
      // and its PTR add nothing, and the field after the group sizes the instruction.
      {"pt STRUC\nx dw ?\nf db ?\npt ENDS\n\tmov ax, (pt ptr [bx]).x\n\tmov (pt PTR es:[di]).f, 1\n"
       "\tinc [(pt ptr bx).x]\n\tmov al, (pt ptr [si+4]).f\n\tmov ax, (word ptr [bx])\n"
       "\tmov ax, [(pt bx).x]\n\tmov [(pt di).f], 1\n\tmov ax, pt[bx]\n",
       ";pt STRUC\n!x set\t0\n!f set\t!x+2\n!pt set\t!f+1\n\tmove\t!x(bx),ax\n"
       "\tes:move.b\t#1,!f(di)\n\tinc.w\t!x(bx)\n\tmove.b\t[4]+!f(si),al\n\tmove\t(bx),ax\n"
       "\tmove\t!x(bx),ax\n\tmove.b\t#1,!f(di)\n\tmove\t!pt(bx),ax\n"},
      // A segment register may stand in the group: "(pt es:di)".
      {"pt STRUC\nx dw ?\nf db ?\npt ENDS\n\tmov [(pt es:di).f], 8\n\tmov bx, [(pt ds:si).x]\n",
       ";pt STRUC\n!x set\t0\n!f set\t!x+2\n!pt set\t!f+1\n\tes:move.b\t#8,!f(di)\n"
       "\tds:move\t!x(si),bx\n"},
      // A field without a name, a symbolic count, a structure as a field, a string.
      {"N = 4\nrec STRUC\narr dw N dup (0)\nw db ?\n\tdb 3 dup (?)\nz dd (N+1) dup (?)\n"
       "s db 'abc'\nrec ENDS\n",
       "!N set\t4\n;rec STRUC\n!arr set\t0\n!w set\t!arr+!N*2\n;\tdb 3 dup (?)\n!z set\t!w+4\n"
       "!s set\t!z+[!N+1]*4\n!rec set\t!s+3\n"},
      {"in STRUC\na dw ?\nin ENDS\nout STRUC\nf1 db ?\nsub in <>\nthree in 3 dup (<>)\nf2 db ?\n"
       "out ENDS\n\tmov ax, [bx+si].sub\n",
       ";in STRUC\n!a set\t0\n!in set\t!a+2\n;out STRUC\n!f1 set\t0\n!sub set\t!f1+1\n"
       "!three set\t!sub+!in\n!f2 set\t!three+3*!in\n!out set\t!f2+1\n\tmove\t!sub(bx,si),ax\n"},
      {"sizes STRUC\nd1 dw 2 dup (3 dup (?))\nd2 db 8 * 4 dup (?)\nd3 db ?\nsizes ENDS\n",
       ";sizes STRUC\n!d1 set\t0\n!d2 set\t!d1+12\n!d3 set\t!d2+32\n!sizes set\t!d3+1\n"},
      // Ideal order; a REPT block of fields counts them each time.
      {"STRUC ideal\nf dd ?\n\tREPT 3\n\tdw ?\n\tENDM\ng db ?\nENDS\n",
       ";STRUC ideal\n!f set\t0\n;\tREPT 3\n;\tdw ?\n;\tENDM\n!g set\t!f+10\n!ideal set\t!g+1\n"},
      // Instances of a structure whose fields are all '?' reserve its size.
      {"pt STRUC\nx dw ?\npt ENDS\np1 pt <>\np2 pt ?\nt pt 3 dup (<>)\nN = 2\nt2 pt (N+1) dup (?)\n"
       "\tmov p1.x, 1\n\tmov ax, size pt\n",
       ";pt STRUC\n!x set\t0\n!pt set\t!x+2\np1 ds.b  !pt\np2 ds.b  !pt\nt ds.b  3*!pt\n!N set\t2\n"
       "t2 ds.b  [!N+1]*!pt\n\tmove.w\t#1,p1+!x\n\tmove\t#!pt,ax\n"},
  };
  expect_translations(cases);
}

struct ProgramCase {
  std::string what;
  Files files;  ///< main.asm and what it includes
  std::string target;
  std::string err;
};

void expect_programs(const std::vector<ProgramCase>& cases) {
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.write_all(c.files);
    const Outcome outcome = run_program(dir.path(), {"-q", "main.asm", "out.s"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(dir.read("out.s"), c.target);
    EXPECT_EQ(outcome.err, c.err);
  }
}

std::string lines(int n) {
  return "main.asm : " + std::to_string(n) +
         (n == 1 ? " ligne avec du texte non traduit\n" : " lignes avec du texte non traduit\n");
}

TEST(Names, WhatTheTranslationCannotTrustIsTold) {
  expect_programs({
      {"a name defined nowhere, told once; one defined later, or in any case, is known",
       {{"main.asm", "\tmov ax, nowhere\n\tmov bx, NOWHERE\n\tjmp later\nLater:\n"}},
       "\tmove\tnowhere,ax\n\tmove\tNOWHERE,bx\n\tbra\tlater\nLater:\n",
       "main.asm:1:10: attention : nom inconnu: nowhere\n" + lines(1)},
      {"a macro's parameter inside its body, its LOCAL names, external and public names",
       {{"main.asm",
         "m MACRO reg, count\n\tLOCAL again\nagain:\tmov reg, count\n\tENDM\n"
         "\tEXTRN far_one:FAR\n\tPUBLIC here\nhere:\tcall far_one\n\tmov ax, reg\n"}},
       "m MACRO reg, count\n\tLOCAL again\nagain:\tmove\tcount,reg\n\tENDM\n\tEXTRN "
       "far_one:FAR\n\tPUBLIC here\nhere:\tbsr\tfar_one\n\tmove\treg,ax\n",
       "main.asm:1:1: attention : macro non traduite: m\n"
       "main.asm:2:2: attention : instruction inconnue: LOCAL\n"
       "main.asm:3:17: attention : texte non traduit: count\n"
       "main.asm:4:2: attention : instruction inconnue: ENDM\n"
       "main.asm:5:2: attention : instruction inconnue: EXTRN\n"
       "main.asm:6:2: attention : instruction inconnue: PUBLIC\n"
       "main.asm:7:7: attention : distance lointaine non traduite: FAR\n"
       "main.asm:8:10: attention : nom inconnu: reg\n" +
           lines(8)},
      {"where a macro defines a name made of a parameter, an expansion may define any name: "
       "one defined nowhere is told at every use",
       {{"main.asm",
         "\tinclude mac.inc\n\t@Str title, 'x'\n\tmov cx, title_len\n"
         "\tmov cx, title_len\n"},
        {"mac.inc", "@Str MACRO lbl, txt\nlbl db txt\nlbl&_len equ $-lbl\n\tENDM\n"}},
       "\t;INCLUDE mac.inc\n\t@Str title, 'x'\n\tmove\ttitle_len,cx\n\tmove\ttitle_len,cx\n",
       "main.asm:2:2: attention : macro non traduite: @Str\n"
       "main.asm:3:10: attention : nom inconnu: title_len\n"
       "main.asm:4:10: attention : nom inconnu: title_len\n" +
           lines(3)},
      {"a procedure named by a parameter",
       {{"main.asm", "p MACRO nm\nnm PROC FAR\n\tENDM\n\tcall getver\n\tcall getver\n"}},
       "p MACRO nm\nnm \t\n\tENDM\n\tbsr\tgetver\n\tbsr\tgetver\n",
       "main.asm:1:1: attention : macro non traduite: p\n"
       "main.asm:3:2: attention : instruction inconnue: ENDM\n"
       "main.asm:4:7: attention : nom inconnu: getver\n"
       "main.asm:5:7: attention : nom inconnu: getver\n" +
           lines(4)},
      {"data in one branch of an IF and a value in the other, or a structure and its instance "
       "spelt apart by letter case: each use is told",
       {{"main.asm",
         "\tIF 1\nport dw 3F8h\n\tELSE\nport equ 3F8h\n\tENDIF\n\tmov port, ax\n"
         "MSG STRUC\nm1 dw ?\nMSG ENDS\nmsg MSG <>\n\tmov ax, msg.m1\n"}},
       "\tIF 1\n!port dc.w  $3F8\n\tELSE\n!port set\t$3F8\n\tENDIF\n\tmove\t ax,#!port\n"
       ";MSG STRUC\n!m1 set\t0\n!MSG set\t!m1+2\n!msg ds.b  !MSG\n\tmove\t#!m1,ax\n",
       "main.asm:1:2: attention : instruction inconnue: IF\n"
       "main.asm:2:1: attention : texte non traduit: port\n"
       "main.asm:3:2: attention : instruction inconnue: ELSE\n"
       "main.asm:4:1: attention : texte non traduit: port\n"
       "main.asm:5:2: attention : instruction inconnue: ENDIF\n"
       "main.asm:6:6: attention : texte non traduit: port\n"
       "main.asm:10:1: attention : texte non traduit: msg\n"
       "main.asm:11:10: attention : texte non traduit: msg\n" +
           lines(8)},
      {"a text of the location counter is read where the EQU stands; a '$' in a name or a "
       "string is none",
       {{"main.asm",
         "p:\tmov ax, 1234h\nprev equ word ptr $-2\nmsg$ db 0\nm2 equ byte ptr msg$\n"
         "d equ <'$'>\n\tmov cs:prev, ax\n\tmov m2, 1\n\tmov al, d\n"}},
       "p:\tmove\t#$1234,ax\n;prev set\tword ptr $-2\nmsg$ dc.b  0\n;m2 set\tbyte ptr msg$\n"
       ";d set\t<'$'>\n\tcs:move.w\t ax,*-2\n\tmove.b\t#1,msg$\n\tmove.b\t#'$',al\n",
       "main.asm:6:9: attention : texte non traduit: prev\n" + lines(1)},
      {"where an ASSUME that TASM may not have read leaves no register surely holding the "
       "segment, whether TASM writes an override is not known",
       {{"main.asm",
         "c segment\nv dw 0\n\tassume cs:c, ds:c\n\tIFDEF X\n\tassume cs:c, ds:nothing\n"
         "\tENDIF\n\tmov ax, v\n\tassume cs:c, ds:c\n\tmov ax, v\nc ends\n"}},
       "c segment\n\nv dc.w  0\n\tassume \tc\n\tIFDEF X\n\tassume \tnothing\n\tENDIF\n"
       "\tmove\tv,ax\n\tassume \tc\n\tmove\tv,ax\n",
       "main.asm:4:2: attention : instruction inconnue: IFDEF\n"
       "main.asm:6:2: attention : instruction inconnue: ENDIF\n"
       "main.asm:7:10: attention : texte non traduit: v\n" +
           lines(3)},
      {"what TASM's own words define: a label of '= THIS', one of PROC distance where "
       "procedures are FAR, one of a pointer type, an enumeration, a prototype; its call with "
       "arguments, .TYPE and its predefined values",
       {{"main.asm",
         "\t.model large\n\t.code\nW1 = THIS WORD\n\tdw 0\nEntry LABEL PROC\n"
         "Vec LABEL CODEPTR\n\tdw 0\nColor ENUM BLACK, BLUE\nShow PROCDESC PASCAL :WORD\n"
         "\tmov W1, 0\n\tcall Entry\n\tcall Vec\n\tmov bl, BLUE\n\tmov bl, BLUE\n"
         "\tcall Show\n\tcall Entry, ax\n\tmov al, .TYPE W1\n\tmov al, @Model\n"}},
       "\t.model large\n\t.code\nW1\n\tdc.w  0\nEntry\nVec\n\tdc.w  0\nColor ENUM BLACK, BLUE\n"
       "Show PROCDESC PASCAL :WORD\n\tcs:move.w\t#0,W1\n\tbsr\tEntry\n\tbsr\tVec\n"
       "\tmove.b\tBLUE,bl\n\tmove.b\tBLUE,bl\n\tbsr\tShow\n\tbsr\t ax,Entry\n"
       "\tmove.b\tTYPEW1,al\n\tmove.b\t@Model,al\n",
       "main.asm:1:2: attention : instruction inconnue: .model\n"
       "main.asm:2:2: attention : instruction inconnue: .code\n"
       "main.asm:8:1: attention : instruction inconnue: Color\n"
       "main.asm:9:1: attention : instruction inconnue: Show\n"
       "main.asm:11:2: attention : distance lointaine non traduite: FAR\n"
       "main.asm:12:7: attention : texte non traduit: Vec\n"
       "main.asm:13:10: attention : texte non traduit: BLUE\n"
       "main.asm:14:10: attention : texte non traduit: BLUE\n"
       "main.asm:15:7: attention : texte non traduit: Show\n"
       "main.asm:16:2: attention : distance lointaine non traduite: FAR\n"
       "main.asm:16:14: attention : texte non traduit: ax\n"
       "main.asm:17:16: attention : mots joints: W1\n"
       "main.asm:18:10: attention : texte non traduit: @Model\n" +
           lines(12)},
      {"an equate of a name that nothing defines, moved by numbers, may be the place of data "
       "that an expansion or a missing include defines: its uses outside data are told",
       {{"main.asm",
         "LineLen equ LineBuf + 1\nLast = World + 4\nN equ 5\nQ equ N + 1\n"
         "\tmov cl, LineLen\n\tmov al, Last\n\tmov al, Q\n\tdw LineLen\n"}},
       "!LineLen set\tLineBuf+1\n!Last set\tWorld+4\n!N set\t5\n!Q set\t!N+1\n"
       "\tmove.b\t#!LineLen,cl\n\tmove.b\t#!Last,al\n\tmove.b\t#!Q,al\n\tdc.w  !LineLen\n",
       "main.asm:5:10: attention : texte non traduit: LineLen\n"
       "main.asm:6:10: attention : texte non traduit: Last\n" +
           lines(2)},
      {"a FAR procedure that a macro opens is open where the macro is called: a return outside "
       "the procedures of the source is told; one in a near procedure is not",
       {{"main.asm",
         "@FarProc MACRO name\nname PROC FAR\n\tENDM\n@EndP MACRO name\nname ENDP\n"
         "\tENDM\n\t@FarProc Strategy\n\tret\n\t@EndP Strategy\nnp proc near\n\tret\n"
         "np endp\n"}},
       "@FarProc MACRO name\nname \t\n\tENDM\n@EndP MACRO name\n\tENDM\n\t@FarProc Strategy\n"
       "\trts\n\n\t@EndP Strategy\nnp \t\n\trts\n\n",
       "main.asm:1:1: attention : macro non traduite: @FarProc\n"
       "main.asm:3:2: attention : instruction inconnue: ENDM\n"
       "main.asm:4:1: attention : macro non traduite: @EndP\n"
       "main.asm:6:2: attention : instruction inconnue: ENDM\n"
       "main.asm:7:2: attention : macro non traduite: @FarProc\n"
       "main.asm:8:2: attention : texte non traduit: ret\n"
       "main.asm:9:2: attention : macro non traduite: @EndP\n" +
           lines(7)},
      {"an ASSUME in a macro's body holds wherever the macro is called, which the translation "
       "does not follow: what the registers it names hold is unknown from there on, a later "
       "ASSUME or not",
       {{"main.asm",
         "D SEGMENT\nv db 0\nD ENDS\nX SEGMENT\nw dw 0\nX ENDS\nLOADX MACRO\n"
         "\tASSUME ds:X\n\tENDM\nC SEGMENT\n\tASSUME cs:C, ds:D, es:X\n\tLOADX\n"
         "\tmov ax, w\n\tmov al, v\n\tmov ax, es:w\nC ENDS\n"}},
       "D segment\n\nv dc.b  0\nX segment\n\nw dc.w  0\nLOADX MACRO\n\tassume \tX\n\tENDM\n"
       "C segment\n\n\tassume \tD\n\tLOADX\n\tmove\tw,ax\n\tmove.b\tv,al\n\tes:move\tw,ax\n",
       "main.asm:7:1: attention : macro non traduite: LOADX\n"
       "main.asm:9:2: attention : instruction inconnue: ENDM\n"
       "main.asm:12:2: attention : macro non traduite: LOADX\n"
       "main.asm:13:10: attention : texte non traduit: w\n"
       "main.asm:14:10: attention : texte non traduit: v\n" +
           lines(5)},
      {"data that no ASSUMEd register holds, which TASM refuses, is told; an override written "
       "reaches it",
       {{"main.asm",
         "D SEGMENT\nv dw 0\nD ENDS\nC SEGMENT\n\tASSUME cs:C, ds:NOTHING\n"
         "\tmov ax, v\n\tmov ax, es:v\nC ENDS\n"}},
       "D segment\n\nv dc.w  0\nC segment\n\n\tassume \tNOTHING\n\tmove\tv,ax\n\tes:move\tv,ax\n",
       "main.asm:6:10: attention : texte non traduit: v\n" + lines(1)},
      {"a macro whose names are its own defines no other",
       {{"main.asm", "q MACRO a\nfixed db a\n\tENDM\n\tmov ax, nowhere\n\tmov ax, nowhere\n"}},
       "q MACRO a\nfixed dc.b  a\n\tENDM\n\tmove\tnowhere,ax\n\tmove\tnowhere,ax\n",
       "main.asm:1:1: attention : macro non traduite: q\n"
       "main.asm:3:2: attention : instruction inconnue: ENDM\n"
       "main.asm:4:10: attention : nom inconnu: nowhere\n" +
           lines(3)},
      {"names of an included file, in another letter case",
       {{"main.asm", "\tinclude defs.inc\n\tmov ah, get_status\n\tmov bx, R\n"},
        {"defs.inc", "GET_STATUS equ 1Ah\nR equ <si>\n"}},
       "\t;INCLUDE defs.inc\n\tmove.b\t#!get_status,ah\n\tmove\t si,bx\n",
       ""},
      {"an included file translated alone lacks what its includer defines",
       {{"main.asm", "\tmov ah, SET_VECTOR\n"}},
       "\tmove.b\tSET_VECTOR,ah\n",
       "main.asm:1:10: attention : nom inconnu: SET_VECTOR\n" + lines(1)},
      {"a chain of text equates that comes back, or goes too deep",
       {{"main.asm", "A equ <B>\nB equ <A>\n\tmov ax, A\n"}},
       ";A set\t<B>\n;B set\t<A>\n\tmove\t#!A,ax\n",
       "main.asm:3:10: attention : equate texte circulaire: A\n" + lines(1)},
      {"an instance is a known name; a structure's name before its field adds nothing, but is "
       "told after OFFSET, where it stays; OFFSET of a field alone is the field's offset",
       {{"main.asm",
         "point STRUC\nx dw ?\ny db ?\npoint ENDS\npt point <>\n\tmov ax, pt\n"
         "\tmov [di+point.y], 1\n\tmov ax, offset point.y\n\tmov bx, offset y\n"
         "\tdw offset y+1, offset pt\n"}},
       ";point STRUC\n!x set\t0\n!y set\t!x+2\n!point set\t!y+1\npt ds.b  !point\n"
       "\tmove\tpt,ax\n\tmove.b\t#1,!y(di)\n\tmove\t#:!point+!y,ax\n\tmove\t#!y,bx\n"
       "\tdc.w  !y+1,:pt\n",
       "main.asm:8:17: attention : texte non traduit: point\n" + lines(1)},
      {"structure lines that depend on what TASM assembles, a field placed twice, an instance "
       "with values, a union",
       {{"main.asm",
         "s1 STRUC\na db ?\n\tIF 1\nb db ?\n\tENDIF\ns1 ENDS\nf STRUC\nb1 db ?\nc dw 5\n"
         "f ENDS\ng STRUC\nc dd ?\ng ENDS\nv f <>\nw s1 <>\nu UNION\nu1 db ?\nu ENDS\n"}},
       ";s1 STRUC\n!a set\t0\n;\tIF 1\n;b db ?\n;\tENDIF\n;s1 ENDS\n;f STRUC\n!b1 set\t0\n!c set\t"
       "!b1+1\n!f set\t!c+2\n;g STRUC\n;c dd ?\n!g set\t4\nv f <>\nw s1 <>\n;u UNION\n;u1 db "
       "?\n;u ENDS\n",
       "main.asm:3:2: attention : ligne de structure non traduite: IF\n"
       "main.asm:4:1: attention : ligne de structure non traduite: b\n"
       "main.asm:5:2: attention : ligne de structure non traduite: ENDIF\n"
       "main.asm:6:1: attention : ligne de structure non traduite: s1\n"
       "main.asm:12:1: attention : champ deja defini: c\n"
       "main.asm:14:3: attention : structure initialisee non traduite: f\n"
       "main.asm:15:3: attention : structure initialisee non traduite: s1\n"
       "main.asm:16:3: attention : union non traduite: UNION\n" +
           lines(8)},
      {"a field of two structures, or named as a label or as data, means what its use says",
       {{"main.asm",
         "p STRUC\nx dw ?\np ENDS\no STRUC\nf db ?\nx dw ?\nnext dw ?\no ENDS\n"
         "next:\n\tmov ax, [bx+o.x]\n\tjmp next\n\tmov ax, [bx].next\n"
         "\tmov al, [bx].f\n"}},
       ";p STRUC\n!x set\t0\n!p set\t!x+2\n;o STRUC\n!f set\t0\n;x dw ?\n!next set\t!f+3\n"
       "!o set\t!next+2\nnext:\n\tmove\t!x(bx),ax\n\tbra.w\t!next\n\tmove\t!next(bx),ax\n"
       "\tmove.b\t!f(bx),al\n",
       "main.asm:6:1: attention : champ deja defini: x\n"
       "main.asm:10:16: attention : texte non traduit: x\n"
       "main.asm:11:6: attention : texte non traduit: next\n"
       "main.asm:12:15: attention : texte non traduit: next\n" +
           lines(4)},
  });
}

}  // namespace
}  // namespace tralumex::test
