// The statement splitter: separators, labels and their ':', keyword dispatch in any letter case,
// dropped words, and the "!" mark of a label that names an equate.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dispatch/keyword_table.h"
#include "dispatch/translator.h"
#include "test_support.h"

namespace tralumex {
namespace {

using test::expect_translations;
using test::LineCase;

TEST(Splitter, LabelsKeywordsAndSeparators) {
  static constexpr LineCase cases[] = {
      {"start:\tmov\tax,bx\n", "start:\tmove\tbx,ax\n"},
      {"start:mov ax,bx\n", "start:move\tbx,ax\n"},
      {"\t\tstart:\tmov ax,bx\n", "start:\tmove\tbx,ax\n"},
      {"\tMOV AX,BX\n", "\tmove\tBX,AX\n"},
      // A '.' directive with a row of its own is that row: an empty text that ends its line.
      {".386\n", "\n\n"},
      {"\t.386\n", "\t\n\n"},
      {"x=5\n", "!x set\t5\n"},
      {"x = 5\n", "!x set\t5\n"},
      {"x: y: nop\n", "x: : nop\n\n"},
      {"\tnop\n", "\tnop\n\n"},
      {"\tcld\tstd\n", "\td+\tstd\n"},
      {"\t,\n", "\t,\n"},
  };
  expect_translations(cases);
}

// A statement whose first word is no keyword, and whose next word defines nothing, is copied
// exactly as written: no keyword inside it is read, and nothing is added to it.
TEST(Splitter, UnknownStatementsAreCopiedAsWritten) {
  static constexpr LineCase cases[] = {
      {"\tWORDOUT\n", "\tWORDOUT\n"},
      {"\tDOS_Call Dir_Search_First\n", "\tDOS_Call Dir_Search_First\n"},
      {"lbl:\tDOS_Call x, 5 ; c\n", "lbl:\tDOS_Call x, 5 ; c\n"},
      {"foo bar baz\n", "foo bar baz\n"},
      {"\tIF NOT DEBUG\n", "\tIF NOT DEBUG\n"},
      {"\tIFF EITHER_CTL,NOT\n", "\tIFF EITHER_CTL,NOT\n"},
      {"\tSegES LodsD\n", "\tSegES LodsD\n"},
      {"\tTrace \"Entering Main Loop\"\n", "\tTrace \"Entering Main Loop\"\n"},
      {"\tretf 4\n", "\tretf 4\n"},
      {"\tELSE ; other\n", "\tELSE ; other\n"},
      {"DGROUP2 GROUP _DATA,_BSS\n", "DGROUP2 GROUP _DATA,_BSS\n"},
      {"x dq ?\n", "x dq ?\n"},
      {"lbl: FOO 1\n", "lbl: FOO 1\n"},
      // A keyword that defines nothing after the first word does not make it a label.
      {"x not ax\n", "x not ax\n"},
      {"x rep movsb\n", "x rep movsb\n"},
      // A '.' directive without a row of its own is unknown, its dot included.
      {"\t.xlist\n", "\t.xlist\n"},
      {"\t.MODEL small\n", "\t.MODEL small\n"},
      {"\t.IF ax == 1\n", "\t.IF ax == 1\n"},
      {"\t.CODE\r\n", "\t.CODE\r\n"},
      // An unknown statement defines nothing: bar is no equate.
      {"foo bar equ 5\n\tmov ax, bar\n", "foo bar equ 5\n\tmove\tbar,ax\n"},
  };
  expect_translations(cases);
}

// A name followed by a word that defines it is a label, as it always was.
TEST(Splitter, NamesBeforeDefiningWordsAreLabels) {
  static constexpr LineCase cases[] = {
      {"msg db 5\n", "msg dc.b  5\n"},
      {"start: mov ax,bx\n", "start: move\tbx,ax\n"},
      {"seg1 segment\n", "seg1 segment\n\n"},
      {"v equ 3\n", "!v set\t3\n"},
      {"p PROC\n", "p \n\n"},
      {"p ENDP\n", ""},
      // An '=' inside or at the start of the word after the name reads as if blanks stood
      // around it.
      {"x =5\n", "!x set\t5\n"},
      {"SW=  96\n", "!SW set\t96\n"},
      {"zzz=zzz+1\n", "!zzz set\t!zzz+1\n"},
      {"a=b ; c\n", "!a set\tb ; c\n"},
  };
  expect_translations(cases);
}

// ENDM is endr where it closes a REPT block, counting the blocks that every ENDM closes; any
// other ENDM is an unknown statement.
TEST(Splitter, EndmOfARepeatBlockIsEndr) {
  static constexpr LineCase cases[] = {
      {"\tREPT 4\n\tnop\n\tENDM\n", "\trept 4\n\tnop\n\n\tendr\n\n"},
      {"lbl:\trept 3\n\tENDM ; c\n", "lbl:\trept 3\n\tendr ; c\n"},
      {"m MACRO\n\tREPT 2\n\tnop\n\tENDM\n\tENDM\n",
       "m MACRO\n\trept 2\n\tnop\n\n\tendr\n\n\tENDM\n"},
      {"\tREPT 2\nm2 MACRO\n\tENDM\n\tENDM\n", "\trept 2\nm2 MACRO\n\tENDM\n\tendr\n\n"},
      {"\tRept 2\n\tirpc c,ab\n\tEndm\n\tendm\n", "\trept 2\n\tirpc c,ab\n\tEndm\n\tendr\n\n"},
      {"\tIRP x,<1,2>\n\tdb x\n\tENDM\n", "\tIRP x,<1,2>\n\tdc.b  x\n\tENDM\n"},
      {"\tENDM\n", "\tENDM\n"},
      // What a COMMENT block holds closes nothing.
      {"\tREPT 2\nCOMMENT ~\n\tENDM\n~\n\tENDM\n", "\trept 2\n;COMMENT ~\n;\tENDM\n;~\n\tendr\n\n"},
  };
  expect_translations(cases);
}

TEST(Splitter, KeywordsMatchInAnyCase) {
  static constexpr LineCase cases[] = {
      {"\tCLD\n", "\td+\n\n"},      {"\tCld\n", "\td+\n\n"},
      {"\tNoP\n", "\tnop\n\n"},     {"\trept 4\n", "\trept 4\n"},
      {"\tRePt 4\n", "\trept 4\n"}, {"\tmovSB ; c\n", "\tmovs.b ; c\n"},
  };
  expect_translations(cases);
}

TEST(Splitter, ColonBelongsToTheLabelOnlyRightAfterIt) {
  static constexpr LineCase cases[] = {
      {"start:\tnop\n", "start:\tnop\n\n"},
      // Without the ':' right after it, the word is no label: the statement is unknown.
      {"start :\tnop\n", "start :\tnop\n"},
      {"start::\n", "start::\n"},
      // A keyword is never a label: the ':' after it is part of the rest of the statement.
      {"cld: std\n", "d+: std\n"},
  };
  expect_translations(cases);
}

TEST(Splitter, WordsAfterALabelThatAreNoKeywordsAreDropped) {
  static constexpr LineCase cases[] = {
      {"lbl: x db 5\n", "lbl:  dc.b  5\n"},
      {"x: y: foo\n", "x: : foo\n"},
  };
  expect_translations(cases);
}

TEST(Splitter, WordAndWhiteSpaceCharacters) {
  static constexpr LineCase cases[] = {
      {"$a_%?b db 1\n", "$a_%?b dc.b  1\n"},
      {"l9 db 1\n", "l9 dc.b  1\n"},
      // Bytes from 0x80 up split words like any other punctuation.
      {"\tcld\xe9\n", "\td+\xe9\n"},
      {"\xe9\tnop\n", "\xe9\tnop\n\n"},
      // Every character from 9 to 13 belongs to the separator.
      {"\tcld\v\f\n", "\td+\v\f\n\n"},
  };
  expect_translations(cases);
}

TEST(Splitter, LabelThatIsAnEquateGetsTheMark) {
  static constexpr LineCase cases[] = {
      {"N = 5\nN db 1\n", "!N set\t5\n!N dc.b  1\n"},
      {"N = 5\n\tN\tequ 6 ; c\n", "!N set\t5\n!N\tset\t6 ; c\n"},
      // The stored name has no ':' and matches in any letter case.
      {"N = 5\nN:\n", "!N set\t5\nN:\n"},
      {"N = 5\nn db 1\n", "!N set\t5\n!n dc.b  1\n"},
  };
  expect_translations(cases);
}

}  // namespace
}  // namespace tralumex

namespace tralumex {
namespace {

// The first pass translates only the lines that may define a name: every keyword whose statement
// defines one, or includes a file, must make its line one of them.
TEST(MayDefine, EveryDefiningKeywordMakesALineThatMayDefine) {
  for (const KeywordEntry& row : keyword_table) {
    const bool defines = row.handler == &Translator::translate_equate ||
                         row.handler == &Translator::translate_segment ||
                         row.handler == &Translator::emit_include;
    if (!defines) continue;
    SCOPED_TRACE(std::string(row.source));
    EXPECT_TRUE(Translator::may_define("x " + std::string(row.source) + " 5\n"));
  }
  struct Row {
    std::string_view line;
    bool may_define;
  };
  static constexpr Row rows[] = {
      {"DG Group _DATA\n", true},
      {"\tInclude x.inc\n", true},
      {"x\t=\t5\n", true},
      {"\tmov ax, bx\n", false},
      {"x=5\n", true},
      {"\tIRPC c, <ab>\n", true},
      {"m MACRO\n", true},
      {"\tENDM\n", true},
      {"\tEXTRN f:FAR\n", true},
      {"\t.MODEL large\n", true},
      {"p PROC FAR\n", true},
      {"\tmov ax, 1 ; x equ 5\n", false},
      {"\tdb 'a;b', 1 ; equ\n", false},
      // A data label is a name of a size; a data directive without a name defines nothing.
      {"equates dw 1\n", true},
      {"\tdw 1\n", false},
      // Words in a quoted string, and operands after the first few words, define nothing.
      {"\tdb 'x equ 5'\n", false},
      {"\tdb 1, 2, 3, 4 equ 5\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.line));
    EXPECT_EQ(Translator::may_define(row.line), row.may_define);
  }
}

}  // namespace
}  // namespace tralumex

namespace tralumex {
namespace {

// The first pass skips a line that can only define again a name it knows; anything that might
// define more is translated.
TEST(RedefinesKnownName, OnlyPlainRedefinitionsOfKnownNames) {
  Definitions definitions;
  definitions.symbols.add_equate("X", "");
  definitions.symbols.add_segment("SEG1");
  const Translator translator(definitions);
  struct Row {
    std::string_view line;
    bool skipped;
  };
  static constexpr Row rows[] = {
      // An EQU may give a known name a text: it is always read.
      {"X equ 5\n", false},
      {"\tX = 5 ; again\n", true},
      {"seg1 SEGMENT word public\n", true},
      {"Y equ 5\n", false},
      {"x = 5\n", true},
      {"X SEGMENT\n", false},
      {"SEG1 equ 1\n", false},
      // After a leading ',' the statement goes on, and GROUP never ends it.
      {"X equ ,Z segment\n", false},
      {"SEG1 GROUP a\n", false},
      {"X: equ 5\n", false},
      {"mov equ 5\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.line));
    EXPECT_EQ(translator.redefines_known_name(row.line), row.skipped);
  }
}

}  // namespace
}  // namespace tralumex
