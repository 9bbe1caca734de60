// The diagnostics as tools read them: the gcc and JSON forms, the kinds that --no-warn
// silences, and the summary of their causes that --summary adds at the end.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "program.h"

// GCC 12 warns falsely inside <regex> when the sanitizers are on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace tralumex::test {
namespace {

struct FormCase {
  std::vector<std::string> args;  ///< before the source's name
  std::string err;                ///< standard error, exactly
};

/// Runs every case over `source`, as p.asm, and checks standard error; the translation is
/// written as ever.
void expect_forms(const std::string& source, const std::vector<FormCase>& cases) {
  for (const FormCase& c : cases) {
    std::string what;
    for (const std::string& arg : c.args) what += arg + ' ';
    SCOPED_TRACE(what);
    ScratchDir dir;
    dir.write("p.asm", source);
    std::vector<std::string> args = c.args;
    args.push_back("-q");
    args.push_back("p.asm");
    const Outcome outcome = run_program(dir.path(), args);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(dir.exists("p.s"));
  }
}

TEST(DiagnosticForms, EachFormOfOneSource) {
  const std::string text =
      "p.asm:1:1: attention : instruction inconnue: PUBLIC\n"
      "p.asm:2:10: attention : nom inconnu: x\n"
      "p.asm:2:11: attention : texte non traduit: .\n"
      "p.asm:3:11: attention : fichier inclus introuvable: no.inc\n"
      "p.asm : 3 lignes avec du texte non traduit\n";
  expect_forms(
      "PUBLIC a\n\tmov ax, x.\n\tinclude \"no.inc\"\n\tnop\n",
      {
          {{}, text},
          {{"--diagnostics=text"}, text},
          {{"--diagnostics", "gcc"},
           "p.asm:1:1: warning: instruction inconnue: PUBLIC\n"
           "p.asm:2:10: warning: nom inconnu: x\n"
           "p.asm:2:11: warning: texte non traduit: .\n"
           "p.asm:3:11: warning: fichier inclus introuvable: no.inc\n"
           "p.asm : 3 lignes avec du texte non traduit\n"},
          {{"--diagnostics=json"},
           "{\"file\":\"p.asm\",\"line\":1,\"column\":1,\"kind\":\"unknown\","
           "\"text\":\"PUBLIC\"}\n"
           "{\"file\":\"p.asm\",\"line\":2,\"column\":10,\"kind\":\"name\",\"text\":\"x\"}\n"
           "{\"file\":\"p.asm\",\"line\":2,\"column\":11,\"kind\":\"untranslated\","
           "\"text\":\".\"}\n"
           "{\"file\":\"p.asm\",\"line\":3,\"column\":11,\"kind\":\"include\","
           "\"text\":\"no.inc\"}\n"
           "{\"file\":\"p.asm\",\"lines_with_diagnostics\":3}\n"},
          // A source without diagnostics has no count, in any form.
          {{"--diagnostics=json", "--no-warn=unknown,name,untranslated,include"}, ""},
      });
}

TEST(DiagnosticForms, WrongValuesAreWrongCommandLines) {
  const std::string kinds =
      "sorte de diagnostic inconnue (ignored, untranslated, joined, unknown, macro, far, name, "
      "cycle, depth, structure, field, union, instance, include, unreadable, nesting, unread): ";
  const std::string format = "format de diagnostics inconnu (text, gcc, json): ";
  const Files before = {{"p.asm", "PUBLIC a\n"}};
  expect_runs({
      {"unknown format",
       {"--diagnostics=xml", "p.asm"},
       before,
       greeting_and(format + "xml\n" + std::string(usage)),
       255,
       before},
      {"empty format",
       {"--diagnostics=", "p.asm"},
       before,
       greeting_and(format + "\n" + std::string(usage)),
       255,
       before},
      {"format in another case",
       {"-q", "--diagnostics", "GCC", "p.asm"},
       before,
       format + "GCC\n" + std::string(usage),
       255,
       before},
      {"unknown kind",
       {"--no-warn=unknown,foo", "p.asm"},
       before,
       greeting_and(kinds + "foo\n" + std::string(usage)),
       255,
       before},
      {"empty kind between commas",
       {"--no-warn=unknown,,macro", "p.asm"},
       before,
       greeting_and(kinds + "\n" + std::string(usage)),
       255,
       before},
      {"kind in the French of the text form",
       {"--no-warn=mot ignore", "p.asm"},
       before,
       greeting_and(kinds + "mot ignore\n" + std::string(usage)),
       255,
       before},
  });
}

// A silenced kind is not told, and a line whose diagnostics are all silenced is not counted.
TEST(DiagnosticForms, NoWarnSilencesTheKindsNamed) {
  expect_forms("PUBLIC a\nM MACRO\n\tENDM\n\tmov ax, x.\n\tm\n",
               {
                   {{"--no-warn=unknown"},
                    "p.asm:2:1: attention : macro non traduite: M\n"
                    "p.asm:4:10: attention : nom inconnu: x\n"
                    "p.asm:4:11: attention : texte non traduit: .\n"
                    "p.asm:5:2: attention : macro non traduite: m\n"
                    "p.asm : 3 lignes avec du texte non traduit\n"},
                   {{"--no-warn=unknown,macro"},
                    "p.asm:4:10: attention : nom inconnu: x\n"
                    "p.asm:4:11: attention : texte non traduit: .\n"
                    "p.asm : 1 ligne avec du texte non traduit\n"},
                   // The option may be given again: the kinds add up.
                   {{"--no-warn=unknown", "--no-warn=name,untranslated"},
                    "p.asm:2:1: attention : macro non traduite: M\n"
                    "p.asm:5:2: attention : macro non traduite: m\n"
                    "p.asm : 2 lignes avec du texte non traduit\n"},
                   // One diagnostic of line 4 left keeps the line counted.
                   {{"--no-warn=name"},
                    "p.asm:1:1: attention : instruction inconnue: PUBLIC\n"
                    "p.asm:2:1: attention : macro non traduite: M\n"
                    "p.asm:3:2: attention : instruction inconnue: ENDM\n"
                    "p.asm:4:11: attention : texte non traduit: .\n"
                    "p.asm:5:2: attention : macro non traduite: m\n"
                    "p.asm : 5 lignes avec du texte non traduit\n"},
                   {{"--no-warn=far", "-w"}, ""},
                   {{"--no-warn=macro", "--diagnostics=gcc"},
                    "p.asm:1:1: warning: instruction inconnue: PUBLIC\n"
                    "p.asm:3:2: warning: instruction inconnue: ENDM\n"
                    "p.asm:4:10: warning: nom inconnu: x\n"
                    "p.asm:4:11: warning: texte non traduit: .\n"
                    "p.asm : 3 lignes avec du texte non traduit\n"},
               });
}

// Every short name names its own kind, and silences it: a small fixture for each kind.
TEST(DiagnosticForms, EveryKindHasItsShortName) {
  struct KindCase {
    std::string name;
    Files files;  ///< p.asm and what it includes
  };
  std::string chain;  // text equates that lead through more than sixteen others
  for (int i = 0; i < 18; ++i)
    chain += "E" + std::to_string(i) + " equ <E" + std::to_string(i + 1) + ">\n";
  chain += "E18 equ <ax>\n\tmov bx, E0\n";
  Files nested = {{"p.asm", "\tinclude f1.inc\n"}};  // included files 70 deep
  for (int i = 1; i <= 70; ++i) {
    nested["f" + std::to_string(i) + ".inc"] = "\tinclude f" + std::to_string(i + 1) + ".inc\n";
  }
  const std::vector<KindCase> cases = {
      {"ignored", {{"p.asm", "x: y: nop\n"}}},
      {"untranslated", {{"p.asm", "\tdb 1 # 2\n"}}},
      {"joined", {{"p.asm", "\tmov ax, 12 34\n"}}},
      {"unknown", {{"p.asm", "PUBLIC a\n"}}},
      {"macro", {{"p.asm", "M MACRO\n"}}},
      {"far", {{"p.asm", "\tjmp FAR x\nx:\n"}}},
      {"name", {{"p.asm", "\tmov ax, nowhere\n"}}},
      {"cycle", {{"p.asm", "A equ <B>\nB equ <A>\n\tmov ax, A\n"}}},
      {"depth", {{"p.asm", chain}}},
      {"structure", {{"p.asm", "s STRUC\n\tORG 2\na db ?\ns ENDS\n"}}},
      {"field", {{"p.asm", "s STRUC\na db ?\ns ENDS\nt STRUC\nb db ?\na dw ?\nt ENDS\n"}}},
      {"union", {{"p.asm", "u UNION\na db ?\nu ENDS\n"}}},
      {"instance", {{"p.asm", "s STRUC\na db ?\ns ENDS\nv s <1>\n"}}},
      {"include", {{"p.asm", "\tinclude none.inc\n"}}},
      {"unreadable", {{"p.asm", "\tinclude dir.inc\n"}, {"dir.inc/", ""}}},
      {"nesting", nested},
      {"unread", {{"p.asm", "\tinclude &name.inc\n"}}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    dir.write_all(c.files);
    const Outcome told = run_program(dir.path(), {"-q", "--diagnostics=json", "p.asm"});
    EXPECT_NE(told.err.find("\"kind\":\"" + c.name + "\""), std::string::npos) << told.err;
    const Outcome silenced = run_program(dir.path(), {"-q", "--no-warn=" + c.name, "p.asm"});
    EXPECT_EQ(silenced.err, "");
    EXPECT_EQ(silenced.status, 0);
  }
}

// 26 causes of diagnostics: PUBLIC in three letter cases, four causes of two lines each, of
// which a line with two stray characters, and twenty more of one line each; two clean lines.
constexpr const char* many_causes =
    "PUBLIC a\n\tpublic b\n\tPublic c\nM MACRO\n\tENDM\n\tm\n\tdb 1 # 2 # 3\n\tdb 4 # 5\n"
    "\tIF x\n\tif y\n\tmov ax, 12 34\n\tmov ax, 12 34\n"
    "\tZ01\n\tZ02\n\tZ03\n\tZ04\n\tZ05\n\tZ06\n\tZ07\n\tZ08\n\tZ09\n\tZ10\n"
    "\tZ11\n\tZ12\n\tZ13\n\tZ14\n\tZ15\n\tZ16\n\tZ17\n\tZ18\n\tZ19\n\tZ20\n"
    "\tnop\n\tcld\n";
// 21 causes of two lines each.
constexpr const char* causes_21 =
    "\tZ01\n\tZ02\n\tZ03\n\tZ04\n\tZ05\n\tZ06\n\tZ07\n\tZ08\n\tZ09\n\tZ10\n"
    "\tZ11\n\tZ12\n\tZ13\n\tZ14\n\tZ15\n\tZ16\n\tZ17\n\tZ18\n\tZ19\n\tZ20\n"
    "\tmov ax, 12 34\n"
    "\tZ01\n\tZ02\n\tZ03\n\tZ04\n\tZ05\n\tZ06\n\tZ07\n\tZ08\n\tZ09\n\tZ10\n"
    "\tZ11\n\tZ12\n\tZ13\n\tZ14\n\tZ15\n\tZ16\n\tZ17\n\tZ18\n\tZ19\n\tZ20\n"
    "\tmov ax, 12 34\n";

/// Standard error from the summary on, in either form.
std::string summary_of(const std::string& err) {
  const std::size_t text = err.find("R\x82sum\x82 : ");
  return err.substr(std::min(text, err.find("{\"sources\"")));
}

TEST(DiagnosticForms, SummaryRanksTheCauses) {
  struct SummaryCase {
    std::string source;
    std::vector<std::string> args;
    std::string summary;  ///< what follows the count line
  };
  const std::string z02_to_z14 =
      "     1 ligne, 1 source: instruction inconnue: Z02\n"
      "     1 ligne, 1 source: instruction inconnue: Z03\n"
      "     1 ligne, 1 source: instruction inconnue: Z04\n"
      "     1 ligne, 1 source: instruction inconnue: Z05\n"
      "     1 ligne, 1 source: instruction inconnue: Z06\n"
      "     1 ligne, 1 source: instruction inconnue: Z07\n"
      "     1 ligne, 1 source: instruction inconnue: Z08\n"
      "     1 ligne, 1 source: instruction inconnue: Z09\n"
      "     1 ligne, 1 source: instruction inconnue: Z10\n"
      "     1 ligne, 1 source: instruction inconnue: Z11\n"
      "     1 ligne, 1 source: instruction inconnue: Z12\n"
      "     1 ligne, 1 source: instruction inconnue: Z13\n"
      "     1 ligne, 1 source: instruction inconnue: Z14\n";
  const std::vector<SummaryCase> cases = {
      // Ties by kind (untranslated, joined, unknown, macro), then by word; after twenty cause
      // lines, one for the rest, its lines added up.
      {many_causes,
       {"--summary"},
       "R\x82sum\x82 : 1 source, 34 lignes, dont 32 avec du texte non traduit\n"
       "     3 lignes, 1 source: instruction inconnue: PUBLIC\n"
       "     2 lignes, 1 source: texte non traduit: db\n"
       "     2 lignes, 1 source: mots joints: mov\n"
       "     2 lignes, 1 source: instruction inconnue: IF\n"
       "     2 lignes, 1 source: macro non traduite: M\n"
       "     1 ligne, 1 source: instruction inconnue: ENDM\n"
       "     1 ligne, 1 source: instruction inconnue: Z01\n" +
           z02_to_z14 + "     6 lignes, 1 source: 6 autres causes\n"},
      // Silenced kinds are not counted.
      {many_causes,
       {"--summary", "--no-warn=macro,joined,untranslated"},
       "R\x82sum\x82 : 1 source, 34 lignes, dont 26 avec du texte non traduit\n"
       "     3 lignes, 1 source: instruction inconnue: PUBLIC\n"
       "     2 lignes, 1 source: instruction inconnue: IF\n"
       "     1 ligne, 1 source: instruction inconnue: ENDM\n"
       "     1 ligne, 1 source: instruction inconnue: Z01\n" +
           z02_to_z14 +
           "     1 ligne, 1 source: instruction inconnue: Z15\n"
           "     1 ligne, 1 source: instruction inconnue: Z16\n"
           "     1 ligne, 1 source: instruction inconnue: Z17\n"
           "     3 lignes, 1 source: 3 autres causes\n"},
      // The rest: its causes' lines added up.
      {causes_21,
       {"--summary"},
       "R\x82sum\x82 : 1 source, 42 lignes, dont 42 avec du texte non traduit\n"
       "     2 lignes, 1 source: mots joints: mov\n"
       "     2 lignes, 1 source: instruction inconnue: Z01\n"
       "     2 lignes, 1 source: instruction inconnue: Z02\n"
       "     2 lignes, 1 source: instruction inconnue: Z03\n"
       "     2 lignes, 1 source: instruction inconnue: Z04\n"
       "     2 lignes, 1 source: instruction inconnue: Z05\n"
       "     2 lignes, 1 source: instruction inconnue: Z06\n"
       "     2 lignes, 1 source: instruction inconnue: Z07\n"
       "     2 lignes, 1 source: instruction inconnue: Z08\n"
       "     2 lignes, 1 source: instruction inconnue: Z09\n"
       "     2 lignes, 1 source: instruction inconnue: Z10\n"
       "     2 lignes, 1 source: instruction inconnue: Z11\n"
       "     2 lignes, 1 source: instruction inconnue: Z12\n"
       "     2 lignes, 1 source: instruction inconnue: Z13\n"
       "     2 lignes, 1 source: instruction inconnue: Z14\n"
       "     2 lignes, 1 source: instruction inconnue: Z15\n"
       "     2 lignes, 1 source: instruction inconnue: Z16\n"
       "     2 lignes, 1 source: instruction inconnue: Z17\n"
       "     2 lignes, 1 source: instruction inconnue: Z18\n"
       "     2 lignes, 1 source: instruction inconnue: Z19\n"
       "     2 lignes, 1 source: 1 autre cause\n"},
      // Twenty causes take no line for a rest.
      {causes_21,
       {"--summary", "--no-warn=joined"},
       "R\x82sum\x82 : 1 source, 42 lignes, dont 40 avec du texte non traduit\n"
       "     2 lignes, 1 source: instruction inconnue: Z01\n"
       "     2 lignes, 1 source: instruction inconnue: Z02\n"
       "     2 lignes, 1 source: instruction inconnue: Z03\n"
       "     2 lignes, 1 source: instruction inconnue: Z04\n"
       "     2 lignes, 1 source: instruction inconnue: Z05\n"
       "     2 lignes, 1 source: instruction inconnue: Z06\n"
       "     2 lignes, 1 source: instruction inconnue: Z07\n"
       "     2 lignes, 1 source: instruction inconnue: Z08\n"
       "     2 lignes, 1 source: instruction inconnue: Z09\n"
       "     2 lignes, 1 source: instruction inconnue: Z10\n"
       "     2 lignes, 1 source: instruction inconnue: Z11\n"
       "     2 lignes, 1 source: instruction inconnue: Z12\n"
       "     2 lignes, 1 source: instruction inconnue: Z13\n"
       "     2 lignes, 1 source: instruction inconnue: Z14\n"
       "     2 lignes, 1 source: instruction inconnue: Z15\n"
       "     2 lignes, 1 source: instruction inconnue: Z16\n"
       "     2 lignes, 1 source: instruction inconnue: Z17\n"
       "     2 lignes, 1 source: instruction inconnue: Z18\n"
       "     2 lignes, 1 source: instruction inconnue: Z19\n"
       "     2 lignes, 1 source: instruction inconnue: Z20\n"},
      {many_causes,
       {"--summary", "-w"},
       "R\x82sum\x82 : 1 source, 34 lignes, dont 0 avec du texte non traduit\n"},
      {"", {"--summary"}, "R\x82sum\x82 : 1 source, 0 ligne, dont 0 avec du texte non traduit\n"},
      // Lost pieces of a statement count under its keyword, in any letter case; a name that
      // nothing defines under the name.
      {"\tdb 1 # 2\n\tdw 3 # 4\n\tDB 5 ) 6\nx: y: nop\n\tmov ax, 1 2\n\tmov bx, nowhere\n"
       "\tEND start\n",
       {"--summary"},
       "R\x82sum\x82 : 1 source, 7 lignes, dont 7 avec du texte non traduit\n"
       "     2 lignes, 1 source: texte non traduit: db\n"
       "     1 ligne, 1 source: mot ignore: END\n"
       "     1 ligne, 1 source: mot ignore: nop\n"
       "     1 ligne, 1 source: texte non traduit: dw\n"
       "     1 ligne, 1 source: mots joints: mov\n"
       "     1 ligne, 1 source: nom inconnu: nowhere\n"},
      // An unreadable file's cause is its name, without the reason.
      {"\tinclude .\n",
       {"--summary"},
       "R\x82sum\x82 : 1 source, 1 ligne, dont 1 avec du texte non traduit\n"
       "     1 ligne, 1 source: fichier inclus illisible: .\n"},
      // The JSON form: one object, with every cause.
      {many_causes,
       {"--summary", "--diagnostics=json", "--no-warn=unknown"},
       "{\"sources\":1,\"lines\":34,\"lines_with_diagnostics\":6,\"causes\":["
       "{\"kind\":\"untranslated\",\"word\":\"db\",\"lines\":2,\"sources\":1},"
       "{\"kind\":\"joined\",\"word\":\"mov\",\"lines\":2,\"sources\":1},"
       "{\"kind\":\"macro\",\"word\":\"M\",\"lines\":2,\"sources\":1}]}\n"},
      {"",
       {"--summary", "--diagnostics=json"},
       "{\"sources\":1,\"lines\":0,\"lines_with_diagnostics\":0,\"causes\":[]}\n"},
  };
  for (const SummaryCase& c : cases) {
    std::string what;
    for (const std::string& arg : c.args) what += arg + ' ';
    SCOPED_TRACE(what + c.source.substr(0, 8));
    ScratchDir dir;
    dir.write("p.asm", c.source);
    std::vector<std::string> args = c.args;
    args.push_back("p.asm");
    const Outcome outcome = run_program(dir.path(), args);
    EXPECT_EQ(summary_of(outcome.err), c.summary);
    EXPECT_EQ(outcome.out, greeting_and(closing));
    EXPECT_EQ(outcome.status, 0);
  }
}

// Over several sources (the ones a vocabulary is suggested for), a cause counts the sources it
// is told in, and the rest line the sources where any of its causes is.
TEST(DiagnosticForms, SummaryOverSeveralSources) {
  ScratchDir dir;
  const std::string both =
      "\tZ01\n\tZ02\n\tZ03\n\tZ04\n\tZ05\n\tZ06\n\tZ07\n\tZ08\n\tZ09\n\tZ10\n\tZ11\n"
      "\tZ12\n\tZ13\n\tZ14\n\tZ15\n\tZ16\n\tZ17\n\tZ18\n\tZ19\n\tZ20\n\tZ21\n\tZ22\n";
  dir.write("a.asm", both);
  dir.write("b.asm", both + "\tPUBLIC x\n");
  dir.write("c.asm", "\tZ01\n");  // with no cause of the rest
  const Outcome outcome = run_program(
      dir.path(), {"-q", "--summary", "--suggest-keywords=v.kw", "a.asm", "b.asm", "c.asm"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "R\x82sum\x82 : 3 sources, 46 lignes, dont 46 avec du texte non traduit\n"
            "     3 lignes, 3 sources: instruction inconnue: Z01\n"
            "     2 lignes, 2 sources: instruction inconnue: Z02\n"
            "     2 lignes, 2 sources: instruction inconnue: Z03\n"
            "     2 lignes, 2 sources: instruction inconnue: Z04\n"
            "     2 lignes, 2 sources: instruction inconnue: Z05\n"
            "     2 lignes, 2 sources: instruction inconnue: Z06\n"
            "     2 lignes, 2 sources: instruction inconnue: Z07\n"
            "     2 lignes, 2 sources: instruction inconnue: Z08\n"
            "     2 lignes, 2 sources: instruction inconnue: Z09\n"
            "     2 lignes, 2 sources: instruction inconnue: Z10\n"
            "     2 lignes, 2 sources: instruction inconnue: Z11\n"
            "     2 lignes, 2 sources: instruction inconnue: Z12\n"
            "     2 lignes, 2 sources: instruction inconnue: Z13\n"
            "     2 lignes, 2 sources: instruction inconnue: Z14\n"
            "     2 lignes, 2 sources: instruction inconnue: Z15\n"
            "     2 lignes, 2 sources: instruction inconnue: Z16\n"
            "     2 lignes, 2 sources: instruction inconnue: Z17\n"
            "     2 lignes, 2 sources: instruction inconnue: Z18\n"
            "     2 lignes, 2 sources: instruction inconnue: Z19\n"
            "     2 lignes, 2 sources: instruction inconnue: Z20\n"
            "     5 lignes, 2 sources: 3 autres causes\n");
}

// The regular expression that build tools use to read a compiler's warnings and errors.
TEST(DiagnosticForms, GccLinesAreReadAsWarnings) {
  const std::regex warning(R"(^(.*?):(\d+):(\d*):?\s+(?:fatal\s+)?(warning|error):\s+(.*)$)",
                           std::regex::ECMAScript);
  ScratchDir dir;
  // A file name with a blank and a colon; a text with a quote, a backslash, 0x82 and a tab; an
  // include name with digits between colons.
  dir.write("sub dir/p: q.asm", "PUBLIC a\n\tmov ax, 1 \"q\\\x82\tz\n\tinclude 12:3.inc\n");
  const Outcome outcome =
      run_program(dir.path(), {"-q", "--diagnostics=gcc", "--summary", "sub dir/p: q.asm"});
  ASSERT_EQ(outcome.status, 0);
  struct Read {
    std::string line, column, text;
  };
  const std::vector<Read> expected = {
      {"1", "1", "instruction inconnue: PUBLIC"},
      {"2", "12", "texte non traduit: \"q\\\x82\tz"},
      {"3", "10", "fichier inclus introuvable: 12:3.inc"},
  };
  std::istringstream lines(outcome.err);
  std::string line;
  std::size_t read = 0, passed = 0;
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    std::smatch m;
    if (!std::regex_search(line, m, warning)) {
      ++passed;
      continue;
    }
    ASSERT_LT(read, expected.size());
    const Read& e = expected[read++];
    EXPECT_EQ(m[1], "sub dir/p: q.asm");
    EXPECT_EQ(m[2], e.line);
    EXPECT_EQ(m[3], e.column);
    EXPECT_EQ(m[4], "warning");
    EXPECT_EQ(m[5], e.text);
  }
  EXPECT_EQ(read, expected.size());
  // The count and the summary with its three cause lines are no warnings.
  EXPECT_EQ(passed, 5u) << outcome.err;
}

/// The path of `name` in the folders of PATH, or empty.
std::string find_program(const std::string& name) {
  const char* path = ::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Every line of the JSON form is read by a JSON parser, whatever bytes the source holds, and
// gives those bytes back, one character each.
TEST(DiagnosticForms, JsonLinesAreReadByAParser) {
  const std::string python = find_program("python3");
  if (python.empty()) GTEST_SKIP() << "no python3";
  ScratchDir dir;
  // Quotes, backslashes, a tab, the byte 0x82 and control bytes, in the texts and the file name.
  dir.write("q\"\\\x82.asm", "\tmov ax, 1 \"q\\\x82\x01\tz\n\tinclude x\"y\\z\x82\x1f.inc\n");
  const Outcome outcome =
      run_program(dir.path(), {"-q", "--diagnostics=json", "--summary", "q\"\\\x82.asm"});
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "{\"file\":\"q\\\"\\\\\\u0082.asm\",\"line\":1,\"column\":12,\"kind\":\"untranslated\","
            "\"text\":\"\\\"q\\\\\\u0082\\u0001\\u0009z\"}\n"
            "{\"file\":\"q\\\"\\\\\\u0082.asm\",\"line\":2,\"column\":10,\"kind\":\"include\","
            "\"text\":\"x\\\"y\\\\z\\u0082\\u001f.inc\"}\n"
            "{\"file\":\"q\\\"\\\\\\u0082.asm\",\"lines_with_diagnostics\":2}\n"
            "{\"sources\":1,\"lines\":2,\"lines_with_diagnostics\":2,\"causes\":["
            "{\"kind\":\"untranslated\",\"word\":\"mov\",\"lines\":1,"
            "\"sources\":1},"
            "{\"kind\":\"include\",\"word\":\"x\\\"y\\\\z\\u0082\\u001f.inc\",\"lines\":1,"
            "\"sources\":1}]}\n");
  // The parser prints each object's keys and values, the texts' characters as hexadecimal bytes.
  RunOptions options;
  options.input = outcome.err;
  const Outcome parsed = run_program(
      dir.path(),
      {"-c",
       "import json, sys\n"
       "for line in sys.stdin.buffer:\n"
       "    o = json.loads(line)\n"
       "    for c in [o] + o.get('causes', []):\n"
       "        print(' '.join(k + '=' + (v.encode('latin-1').hex()\n"
       "                                  if k in ('file', 'text', 'word') else str(v))\n"
       "                       for k, v in c.items() if k != 'causes'))\n"},
      options, python);
  EXPECT_EQ(parsed.err, "");
  EXPECT_EQ(parsed.status, 0);
  const std::string file = "file=71225c822e61736d";  // q"\<0x82>.asm
  EXPECT_EQ(parsed.out,
            file + " line=1 column=12 kind=untranslated text=22715c8201097a\n" +         //
                file + " line=2 column=10 kind=include text=7822795c7a821f2e696e63\n" +  //
                file +
                " lines_with_diagnostics=2\n"
                "sources=1 lines=2 lines_with_diagnostics=2\n"
                "kind=untranslated word=6d6f76 lines=1 sources=1\n"
                "kind=include word=7822795c7a821f2e696e63 lines=1 sources=1\n");
}

}  // namespace
}  // namespace tralumex::test
