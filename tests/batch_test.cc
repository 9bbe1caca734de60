// Porting a code base: many sources in one run, targets that would lose a source, the includes a
// batch shares, and the make rules of the targets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "program.h"

namespace tralumex::test {
namespace {

// Translates without a diagnostic, so the cases built on it leave the error text at its default.
// The expected output in cld_s ends with one more line end than the source has.
constexpr const char* cld = "\tcld\n";
constexpr const char* cld_s = "\td+\n\n";
// It draws one diagnostic at 1:1 and comes out unchanged, which makes it useful wherever a case
// must show which source was told, and when.
constexpr const char* unknown = "PUBLIC a\n";  // a statement that is told, kept as written

// Without -o the program takes at most a source and a target; with it, each name is a source. The
// target is the folder plus the relative path with its extension replaced: src/b.asm becomes
// out/src/b.s, while src/../c.asm drops its folders and becomes out/x/c.s.
TEST(Batch, EverySourceGoesUnderTheFolder) {
  // The diagnostic is followed by the source's own closing count, so joining a_err and b_err in
  // either order also checks that the two sources' messages do not interleave.
  const std::string a_err =
      "a.asm:1:1: attention : instruction inconnue: PUBLIC\na.asm : 1 ligne avec du texte non "
      "traduit\n";
  const std::string b_err =
      "src/b.asm:1:1: attention : instruction inconnue: PUBLIC\nsrc/b.asm : 1 ligne avec du "
      "texte non traduit\n";
  // A case gives its name, arguments, files before, standard output, exit status and files after,
  // then optionally standard input and standard error. A missing source gives 255 but stops no
  // other source, whereas a clash of targets stops the whole batch: c.asm has no clash itself and
  // still gets no output. The "src/" entry makes the folder, without which src/../c.asm could not
  // be resolved.
  expect_runs({
      {"relative paths are kept; diagnostics come per source, in the order given",
       {"-q", "-o", "out", "a.asm", "src/b.asm"},
       {{"a.asm", unknown}, {"src/b.asm", unknown}},
       "",
       0,
       {{"a.asm", unknown},
        {"src/b.asm", unknown},
        {"out/a.s", "PUBLIC a\n"},
        {"out/src/b.s", "PUBLIC a\n"}},
       "",
       a_err + b_err},
      {"the order given, not the order of the names",
       {"-q", "-o", "out", "src/b.asm", "a.asm"},
       {{"a.asm", unknown}, {"src/b.asm", unknown}},
       "",
       0,
       {{"a.asm", unknown},
        {"src/b.asm", unknown},
        {"out/a.s", "PUBLIC a\n"},
        {"out/src/b.s", "PUBLIC a\n"}},
       "",
       b_err + a_err},
      {"a path with '..' goes under its file name; options anywhere; --output-dir=",
       {"src/../c.asm", "-q", "--output-dir=out/x", "./d.ASM"},
       {{"c.asm", cld}, {"d.ASM", cld}, {"src/", ""}},
       "",
       0,
       {{"c.asm", cld}, {"d.ASM", cld}, {"out/x/c.s", cld_s}, {"out/x/d.s", cld_s}}},
      {"the banner once and the closing message once",
       {"-o", "out", "c.asm", "d.asm"},
       {{"c.asm", cld}, {"d.asm", cld}},
       std::string(banner) + std::string(closing),
       0,
       {{"c.asm", cld}, {"d.asm", cld}, {"out/c.s", cld_s}, {"out/d.s", cld_s}}},
      {"a bad file among good ones: the good ones are translated, the bad one named",
       {"-q", "-o", "out", "c.asm", "missing.asm", "d.asm"},
       {{"c.asm", cld}, {"d.asm", cld}},
       std::string(read_error_text) + "missing.asm\n",
       255,
       {{"c.asm", cld}, {"d.asm", cld}, {"out/c.s", cld_s}, {"out/d.s", cld_s}}},
      {"one summary after the batch, of the sources translated",
       {"-q", "-o", "out", "--summary", "a.asm", "missing.asm", "src/b.asm"},
       {{"a.asm", unknown}, {"src/b.asm", unknown}},
       std::string(read_error_text) + "missing.asm\n",
       255,
       {{"a.asm", unknown},
        {"src/b.asm", unknown},
        {"out/a.s", "PUBLIC a\n"},
        {"out/src/b.s", "PUBLIC a\n"}},
       "",
       a_err + b_err +
           "R\x82sum\x82 : 2 sources, 2 lignes, dont 2 avec du texte non traduit\n"
           "     2 lignes, 2 sources: instruction inconnue: PUBLIC\n"},
      {"two sources, one target: nothing is written, both are named",
       {"-q", "-o", "out", "MSLOAD.ASM", "c.asm", "./MSLOAD.INC"},
       {{"MSLOAD.ASM", cld}, {"MSLOAD.INC", cld}, {"c.asm", cld}},
       "sources de m\x88me cible : MSLOAD.ASM, ./MSLOAD.INC -> out/./MSLOAD.s\n",
       255,
       {{"MSLOAD.ASM", cld}, {"MSLOAD.INC", cld}, {"c.asm", cld}}},
      {"standard input has no place in a batch",
       {"-q", "-o", "out", "-"},
       {},
       std::string(usage),
       255,
       {}},
      {"without -o, three names are too many",
       {"-q", "c.asm", "d.asm", "e.asm"},
       {{"c.asm", cld}},
       std::string(usage),
       255,
       {{"c.asm", cld}}},
  });
}

// Two names without -o mean source and target, so someone who lists two sources would lose the
// second. Refusal needs both an existing file and a source extension: new.asm does not exist and
// old.txt has another extension, so both are written.
TEST(Batch, ATargetThatIsASourceIsRefused) {
  // The literal is split because a hex escape takes in every hex digit that follows: joined, \x82
  // and the letter e would be read as one escape too large for a char.
  const std::string refused =
      "cible refus\x82"
      "e, c'est une source : ";
  const std::string advice =
      " (donnez une autre cible, ou -o DOSSIER pour traduire plusieurs sources)";
  expect_runs({
      {"an existing .asm is left as it was",
       {"-q", "a.asm", "b.asm"},
       {{"a.asm", cld}, {"b.asm", unknown}},
       refused + "b.asm" + advice,
       255,
       {{"a.asm", cld}, {"b.asm", unknown}}},
      {"in any letter case, and .inc, .mac, .equ alike",
       {"-q", "a.asm", "DEFS.Inc"},
       {{"a.asm", cld}, {"DEFS.Inc", unknown}},
       refused + "DEFS.Inc" + advice,
       255,
       {{"a.asm", cld}, {"DEFS.Inc", unknown}}},
      {"a .mac",
       {"-q", "a.asm", "m.MAC"},
       {{"a.asm", cld}, {"m.MAC", "x"}},
       refused + "m.MAC" + advice,
       255,
       {{"a.asm", cld}, {"m.MAC", "x"}}},
      {"a .equ",
       {"-q", "a.asm", "e.equ"},
       {{"a.asm", cld}, {"e.equ", "x"}},
       refused + "e.equ" + advice,
       255,
       {{"a.asm", cld}, {"e.equ", "x"}}},
      {"a source name that does not exist yet is written",
       {"-q", "a.asm", "new.asm"},
       {{"a.asm", cld}},
       "",
       0,
       {{"a.asm", cld}, {"new.asm", cld_s}}},
      {"any other existing target is replaced",
       {"-q", "a.asm", "old.txt"},
       {{"a.asm", cld}, {"old.txt", "x"}},
       "",
       0,
       {{"a.asm", cld}, {"old.txt", cld_s}}},
  });
}

// Both sources reach inc/dos.inc, but its two places are told under a.asm only, with the line that
// led there. They count for a.asm too, which is why a source of one line closes with 2 lines.
// gone.inc is named by b.asm itself, so its message has no "inclus depuis" part.
TEST(Batch, AMissingIncludeIsToldOncePerPlaceWithWhereItWasReached) {
  const Files before = {{"a.asm", "\tinclude inc/dos.inc\n"},
                        {"b.asm", "\tinclude inc/dos.inc\n\tinclude gone.inc\n"},
                        {"inc/dos.inc", "X = 1\n\tinclude dbcs.sw\n\tinclude &util.CTL\n"}};
  Files after = before;
  after["out/a.s"] = "\t;INCLUDE inc/dos.inc\n";
  after["out/b.s"] = "\t;INCLUDE inc/dos.inc\n\t;INCLUDE gone.inc\n";
  expect_runs({
      {"the shared file's places by the first source only; a name a macro builds is not read",
       {"-q", "-o", "out", "a.asm", "b.asm"},
       before,
       "",
       0,
       after,
       "",
       "inc/dos.inc:2:10: attention : fichier inclus introuvable: dbcs.sw (inclus depuis a.asm:1)\n"
       "inc/dos.inc:3:10: attention : fichier inclus non lu: &util.CTL (inclus depuis a.asm:1)\n"
       "a.asm : 2 lignes avec du texte non traduit\n"
       "b.asm:2:10: attention : fichier inclus introuvable: gone.inc\n"
       "b.asm : 1 ligne avec du texte non traduit\n"},
  });
}

// The rule names the files the first pass read, and an empty rule for each, so that make
// rebuilds a target when one of them changes and breaks no build when one is deleted.
TEST(Batch, MakeRulesNameTheIncludedFiles) {
  // In a make rule # starts a comment and $ a variable, so a#b.inc must be written a\#b.inc and
  // $x.inc must be written $$x.inc. $x.inc is reached only through a#b.inc, which shows that
  // nested includes are listed as well. The source itself gets no empty rule.
  expect_runs({
      {"one source",
       {"-q", "-MD", "main.asm", "out.s"},
       {{"main.asm", "\tinclude a#b.inc\n"},
        {"a#b.inc", "\tinclude $x.inc\n"},
        {"$x.inc", "N = 1\n"}},
       "",
       0,
       {{"main.asm", "\tinclude a#b.inc\n"},
        {"a#b.inc", "\tinclude $x.inc\n"},
        {"$x.inc", "N = 1\n"},
        {"out.s", "\t;INCLUDE a#b.inc\n"},
        {"out.s.d", "out.s: main.asm \\\n a\\#b.inc \\\n $$x.inc\n\na\\#b.inc:\n\n$$x.inc:\n"}}},
      {"a batch, and a source without includes",
       {"-q", "-MD", "-o", "out", "a.asm"},
       {{"a.asm", cld}},
       "",
       0,
       {{"a.asm", cld}, {"out/a.s", cld_s}, {"out/a.s.d", "out/a.s: a.asm\n"}}},
      {"standard input is no file that make could find: only the included files are named",
       {"-MD", "-", "out.s"},
       {{"a.inc", "N = 1\n"}},
       greeting_and(closing),
       0,
       {{"a.inc", "N = 1\n"},
        {"out.s", "\t;INCLUDE a.inc\n"},
        {"out.s.d", "out.s: \\\n a.inc\n\na.inc:\n"}},
       "\tinclude a.inc\n"},
      {"no rule for standard output",
       {"-q", "-MD", "a.asm", "-"},
       {{"a.asm", cld}},
       cld_s,
       0,
       {{"a.asm", cld}}},
  });
}

TEST(Batch, MakeRebuildsATargetWhoseIncludeChanged) {
  ScratchDir dir;
  dir.write("main.asm", "\tinclude defs.inc\n\tmov ax, N\n");
  dir.write("defs.inc", "N = 1\n");
  // The written rule names main.asm alone; defs.inc becomes a prerequisite only through out.s.d.
  // The dash before include lets the first run pass while that file does not exist yet. Each run
  // of the recipe adds one line to log, which is how the test counts rebuilds.
  dir.write("Makefile", std::string("out.s: main.asm\n\t") + TRALUMEX_PROGRAM +
                            " -q -MD main.asm out.s\n\techo built >> log\n-include out.s.d\n");
  const auto make = [&] { return run_program(dir.path(), {"-s"}, {}, "/usr/bin/make"); };
  ASSERT_EQ(make().status, 0);
  EXPECT_EQ(dir.read("out.s"), "\t;INCLUDE defs.inc\n\tmove\t#!N,ax\n");
  // Nothing has changed since the first run, so the recipe must not run again and log keeps its
  // single line.
  ASSERT_EQ(make().status, 0);
  EXPECT_EQ(dir.read("log"), "built\n");
  // Later than anything the first run wrote, whatever the clock's grain.
  const auto later = std::filesystem::last_write_time(dir.path("out.s")) + std::chrono::seconds(5);
  dir.write("defs.inc", "N equ ax\n");
  // This has to come after the write, which would set the time back to the present.
  std::filesystem::last_write_time(dir.path("defs.inc"), later);
  ASSERT_EQ(make().status, 0);
  EXPECT_EQ(dir.read("log"), "built\nbuilt\n");
  // N now names a register instead of a number, so the operand changes from #!N to ax although
  // main.asm is the same: the rebuild really read the new include.
  EXPECT_EQ(dir.read("out.s"), "\t;INCLUDE defs.inc\n\tmove\t ax,ax\n");
  // A deleted include breaks nothing: its empty rule stands for it.
  std::filesystem::remove(dir.path("defs.inc"));
  // main.asm no longer includes defs.inc, but the out.s.d of the previous run still lists it.
  // Without the empty rule make would stop there, with no way to make the file, before the recipe
  // could write a new list.
  dir.write("main.asm", cld);
  EXPECT_EQ(make().status, 0);
}

}  // namespace
}  // namespace tralumex::test
