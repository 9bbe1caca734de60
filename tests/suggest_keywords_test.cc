// --suggest-keywords: the sources are read as for a translation, no target is written, and a
// vocabulary file keeps the calls of their macros, which a later translation reads with -k.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"

namespace tralumex::test {
namespace {

// Two sources: macros defined in each and in a file that one of them includes, in several
// letter cases, one named like an instruction; and statements of no keyword.
const Files sources = {
    {"main.asm",
     "\tinclude macros.inc\nSaveRegs MACRO\n\tpush ax\n\tENDM\nRestRegs MACRO\n\tpop ax\n\tENDM\n"
     "push MACRO r\n\tENDM\n\tSaveRegs\n\tsaveregs\n\trestregs\n\tPUBLIC a\n\tpublic b\n"
     "\tEXTRN c:near\n\tAnother\n"},
    {"macros.inc", "MACRO Print msg\n\tENDM\nAnother MACRO\n\tENDM\n"},
    {"two.asm", "SAVEREGS MACRO\n\tENDM\n\tPrint x\n\tPUBLIC d\n"},
};

// The macros sorted by name, each as its first definition spells it; the one named like an
// instruction only named; the unknown statements by their lines, then by their word.
const std::string suggested =
    "; Vocabulaire propos\x82"
    " par tralumex --suggest-keywords : une ligne pour chaque macro\n"
    "; que les sources d\x82"
    "finissent, dont les appels restent alors \x82"
    "crits tels quels.\n"
    "Another Another plain\n"
    "Print Print plain\n"
    "RestRegs RestRegs plain\n"
    "SaveRegs SaveRegs plain\n"
    "; Macros sans ligne, leur nom \x82"
    "tant d\x82j\x85 un mot-cl\x82 ou ne pouvant pas en \x88"
    "tre un :\n"
    ";   push\n"
    "; Instructions inconnues, par nombre de lignes :\n"
    ";     4 lignes, 2 sources: ENDM\n"
    ";     3 lignes, 2 sources: PUBLIC\n"
    ";     1 ligne, 1 source: EXTRN\n"
    ";     1 ligne, 1 source: Print\n";

Files with(const Files& files, const Files& more) {
  Files all = files;
  all.insert(more.begin(), more.end());
  return all;
}

TEST(SuggestKeywords, VocabularyOfTheSources) {
  const Files written = with(sources, {{"v.kw", suggested}});
  expect_runs({
      {"two sources",
       {"--suggest-keywords=v.kw", "main.asm", "two.asm"},
       sources,
       greeting_and(closing),
       0,
       written},
      {"an older file replaced",
       {"-q", "--suggest-keywords", "v.kw", "main.asm", "two.asm"},
       with(sources, {{"v.kw", "old\n"}}),
       "",
       0,
       written},
      // The messages then go to standard error.
      {"on standard output",
       {"--suggest-keywords=-", "main.asm", "two.asm"},
       sources,
       suggested,
       0,
       sources,
       "",
       std::string(banner) + std::string(closing)},
      {"from standard input",
       {"-q", "--suggest-keywords=v.kw", "-"},
       {},
       "",
       0,
       {{"v.kw", std::string(suggested.substr(0, suggested.find("Another"))) +
                     "X X plain\n"
                     "; Instructions inconnues, par nombre de lignes :\n"
                     ";     1 ligne, 1 source: ENDM\n"}},
       "X MACRO\n\tENDM\n\tX\n"},
      {"silenced kinds are not listed",
       {"-q", "--suggest-keywords=v.kw", "--no-warn=unknown", "two.asm"},
       sources,
       "",
       0,
       with(sources, {{"v.kw", std::string(suggested.substr(0, suggested.find("Another"))) +
                                   "SAVEREGS SAVEREGS plain\n"}})},
      // The summary counts over every source.
      {"with the summary",
       {"-q", "--summary", "--suggest-keywords=v.kw", "main.asm", "two.asm"},
       sources,
       "",
       0,
       written,
       "",
       "R\x82sum\x82 : 2 sources, 20 lignes, dont 18 avec du texte non traduit\n"
       "     4 lignes, 2 sources: instruction inconnue: ENDM\n"
       "     4 lignes, 2 sources: macro non traduite: SaveRegs\n"
       "     3 lignes, 2 sources: instruction inconnue: PUBLIC\n"
       "     2 lignes, 1 source: macro non traduite: push\n"
       "     2 lignes, 1 source: macro non traduite: RestRegs\n"
       "     1 ligne, 1 source: instruction inconnue: EXTRN\n"
       "     1 ligne, 1 source: instruction inconnue: Print\n"
       "     1 ligne, 1 source: macro non traduite: Another\n"},
  });
}

// The source is read to its end, past the first chunk of a translation: 1000 lines of 100
// bytes, then an unknown statement.
TEST(SuggestKeywords, LongSourceIsReadToItsEnd) {
  ScratchDir dir;
  std::string source;
  for (int i = 0; i < 1000; ++i) source += ";" + std::string(98, 'x') + "\n";
  dir.write("long.asm", source + "\tPUBLIC x\n");
  const Outcome outcome = run_program(dir.path(), {"-q", "--suggest-keywords=v.kw", "long.asm"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(dir.read("v.kw"), std::string(suggested.substr(0, suggested.find("Another"))) +
                                  "; Instructions inconnues, par nombre de lignes :\n"
                                  ";     1 ligne, 1 source: PUBLIC\n");
}

TEST(SuggestKeywords, FilesThatCannotBeReadOrWritten) {
  const Files kept = with(sources, {{"v.kw", "old\n"}});
  expect_runs({
      {"no source", {"--suggest-keywords=v.kw"}, kept, greeting_and(usage), 255, kept},
      {"a missing source",
       {"--suggest-keywords=v.kw", "main.asm", "missing.asm"},
       kept,
       read_error("missing.asm"),
       255,
       kept},
      {"a folder as source",
       {"--suggest-keywords=v.kw", "sub", "main.asm"},
       with(kept, {{"sub/", ""}}),
       read_error("sub"),
       255,
       kept},
      {"a folder that does not exist",
       {"--suggest-keywords=no/v.kw", "main.asm"},
       sources,
       write_error("no/v.kw"),
       255,
       sources},
      {"the file is a source",
       {"--suggest-keywords=two.asm", "main.asm", "two.asm"},
       sources,
       write_error("two.asm"),
       255,
       sources},
      {"a wrong vocabulary file",
       {"-k", "bad.kw", "--suggest-keywords=v.kw", "main.asm"},
       with(sources, {{"bad.kw", "ONE\n"}}),
       "",
       255,
       with(sources, {{"bad.kw", "ONE\n"}}),
       "",
       "bad.kw:1: champ manquant: il faut MOT CIBLE TYPE\n"},
  });
}

// The sources of a suggestion share their includes as a batch does: a file missing from an
// include that both read is counted once.
TEST(SuggestKeywords, SharedIncludesCountOnce) {
  ScratchDir dir;
  dir.write_all({{"a.asm", "\tinclude common.inc\n"},
                 {"b.asm", "\tinclude common.inc\n"},
                 {"common.inc", "\tinclude none.inc\n"}});
  const Outcome outcome =
      run_program(dir.path(), {"-q", "--summary", "--suggest-keywords=v.kw", "a.asm", "b.asm"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "R\x82sum\x82 : 2 sources, 2 lignes, dont 1 avec du texte non traduit\n"
            "     1 ligne, 1 source: fichier inclus introuvable: none.inc\n");
}

// What the file says is what a translation then does: the calls of the macros are written as
// they stand and no longer told; the definitions, and the unknown statements, still are.
TEST(SuggestKeywords, SuggestedFileSilencesTheMacroCalls) {
  ScratchDir dir;
  dir.write_all(sources);
  ASSERT_EQ(
      run_program(dir.path(), {"-q", "--suggest-keywords=v.kw", "main.asm", "two.asm"}).status, 0);
  const Outcome before = run_program(dir.path(), {"-q", "main.asm", "plain.s"});
  EXPECT_EQ(before.err,
            "main.asm:2:1: attention : macro non traduite: SaveRegs\n"
            "main.asm:3:2: attention : macro non traduite: push\n"
            "main.asm:4:2: attention : instruction inconnue: ENDM\n"
            "main.asm:5:1: attention : macro non traduite: RestRegs\n"
            "main.asm:7:2: attention : instruction inconnue: ENDM\n"
            "main.asm:8:1: attention : macro non traduite: push\n"
            "main.asm:9:2: attention : instruction inconnue: ENDM\n"
            "main.asm:10:2: attention : macro non traduite: SaveRegs\n"
            "main.asm:11:2: attention : macro non traduite: saveregs\n"
            "main.asm:12:2: attention : macro non traduite: restregs\n"
            "main.asm:13:2: attention : instruction inconnue: PUBLIC\n"
            "main.asm:14:2: attention : instruction inconnue: public\n"
            "main.asm:15:2: attention : instruction inconnue: EXTRN\n"
            "main.asm:16:2: attention : macro non traduite: Another\n"
            "main.asm : 14 lignes avec du texte non traduit\n");
  const Outcome after = run_program(dir.path(), {"-q", "-k", "v.kw", "main.asm"});
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.err,
            "main.asm:2:1: attention : macro non traduite: SaveRegs\n"
            "main.asm:3:2: attention : macro non traduite: push\n"
            "main.asm:4:2: attention : instruction inconnue: ENDM\n"
            "main.asm:5:1: attention : macro non traduite: RestRegs\n"
            "main.asm:7:2: attention : instruction inconnue: ENDM\n"
            "main.asm:8:1: attention : macro non traduite: push\n"
            "main.asm:9:2: attention : instruction inconnue: ENDM\n"
            "main.asm:13:2: attention : instruction inconnue: PUBLIC\n"
            "main.asm:14:2: attention : instruction inconnue: public\n"
            "main.asm:15:2: attention : instruction inconnue: EXTRN\n"
            "main.asm : 10 lignes avec du texte non traduit\n");
  // A call is written in the spelling of the macro's definition.
  EXPECT_EQ(dir.read("main.s"),
            "\t;INCLUDE macros.inc\nSaveRegs MACRO\n\tpush ax\n\tENDM\nRestRegs MACRO\n"
            "\tpop\tax\n\tENDM\npush MACRO r\n\tENDM\n\tSaveRegs\n\n\tSaveRegs\n\n\tRestRegs\n\n"
            "\tPUBLIC a\n\tpublic b\n\tEXTRN c:near\n\tAnother\n\n");
  // In the other source Print is no macro but an unknown statement, which the row keeps too.
  const Outcome two = run_program(dir.path(), {"-q", "-k", "v.kw", "two.asm"});
  EXPECT_EQ(two.err,
            "two.asm:1:1: attention : macro non traduite: SAVEREGS\n"
            "two.asm:2:2: attention : instruction inconnue: ENDM\n"
            "two.asm:4:2: attention : instruction inconnue: PUBLIC\n"
            "two.asm : 3 lignes avec du texte non traduit\n");
}

}  // namespace
}  // namespace tralumex::test
