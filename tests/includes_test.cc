// Names known wherever they are defined: the first pass reads the source, and each file it
// includes at the place of its INCLUDE, for equates and segment names, before the translation.
// Each row is a folder of real files and one run of the program in it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "program.h"

namespace tralumex::test {
namespace {

struct IncludeCase {
  std::string what;
  Files files;  ///< a name ending in '/' is an empty folder
  std::vector<std::string> args;
  std::string target;  ///< the content of out.s afterwards
  std::string err;     ///< standard error
  std::string input = {};
  std::vector<std::string> fifos = {};                          ///< FIFOs nobody writes
  std::vector<std::pair<std::string, std::string>> links = {};  ///< name and what it points to
  std::vector<std::string> env = {};
};

void expect_includes(const std::vector<IncludeCase>& cases) {
  for (const IncludeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.write_all(c.files);
    for (const std::string& fifo : c.fifos) ASSERT_EQ(::mkfifo(dir.path(fifo).c_str(), 0600), 0);
    for (const auto& [name, to] : c.links) fs::create_symlink(to, dir.path(name));
    RunOptions options;
    options.input = c.input;
    options.env = c.env;
    // Far longer than any of these runs takes, unless it waits for what never comes.
    options.timeout_ms = 20000;
    const Outcome outcome = run_program(dir.path(), c.args, options);
    EXPECT_FALSE(outcome.timed_out);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(dir.read("out.s"), c.target);
    EXPECT_EQ(outcome.err, c.err);
  }
}

constexpr const char* one_line = "main.asm : 1 ligne avec du texte non traduit\n";

TEST(Includes, NamesAreKnownBeforeTheirDefinition) {
  expect_includes({
      {"an equate used before its definition",
       {{"main.asm", "\tmov ax, N\n\tdb N\nN equ 5\n"}},
       {"-q", "main.asm", "out.s"},
       "\tmove\t#!N,ax\n\tdc.b  !N\n!N set\t5\n",
       ""},
      {"a label that a later equate names: which of the two TASM takes is told",
       {{"main.asm", "C2 db 5\nC2 = 5\n"}},
       {"-q", "main.asm", "out.s"},
       "!C2 dc.b  5\n!C2 set\t5\n",
       "main.asm:1:1: attention : texte non traduit: C2\n"
       "main.asm:2:1: attention : texte non traduit: C2\n"
       "main.asm : 2 lignes avec du texte non traduit\n"},
      {"a segment defined later",
       {{"main.asm", "\tmov ax, later\nLATER segment\n"}},
       {"-q", "main.asm", "out.s"},
       "\tmove\t#later,ax\nLATER segment\n\n",
       ""},
      {"a text equate is known before its line",
       {{"main.asm", "\tmov ax, R\nR equ bx\nR = 5\n"}},
       {"-q", "main.asm", "out.s"},
       "\tmove\t bx,ax\n;R set\tbx\n!R set\t5\n",
       ""},
      {"an equate inside a COMMENT block defines nothing",
       {{"main.asm", "COMMENT ~\nN equ 5\n~\n\tmov ax, N\n"}},
       {"-q", "main.asm", "out.s"},
       ";COMMENT ~\n;N equ 5\n;~\n\tmove\tN,ax\n",
       "main.asm:4:10: attention : nom inconnu: N\n" + std::string(one_line)},
      {"standard input is read twice",
       {},
       {"-q", "-", "out.s"},
       "\tmove\t#!N,ax\n!N set\t5\n",
       "",
       "\tmov ax, N\nN equ 5\n"},
  });
}

TEST(Includes, IncludedFilesAreReadWhereTheyStand) {
  std::string long_file;
  for (int i = 0; i < 2000; ++i) long_file += "; a comment line that fills the file up, CR LF\r\n";
  long_file += "\tinclude b.inc\r\n\tinclude gone.inc\r\nC = 3\r\n";
  expect_includes({
      // The reading of the file goes on after the file it includes, exactly at the next line,
      // far past its first block.
      {"a file goes on after the one it includes",
       {{"main.asm", "\tinclude a.inc\n\tdb B, C\n"}, {"a.inc", long_file}, {"b.inc", "B = 2\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE a.inc\n\tdc.b  !B,!C\n",
       std::string("a.inc:2002:10: attention : fichier inclus introuvable: gone.inc (inclus depuis "
                   "main.asm:1)\n") +
           one_line},
      // After its second INCLUDE too: the place to go on from counts from the file's start.
      {"a file goes on after each file it includes",
       {{"main.asm", "\tinclude p.inc\n\tmov ax, W\n"},
        {"p.inc", "\tinclude a.inc ;W equ 9\n\tinclude bb.inc\n"},
        {"a.inc", "A equ 1\n"},
        {"bb.inc", "B equ 2\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE p.inc\n\tmove\tW,ax\n",
       "main.asm:2:10: attention : nom inconnu: W\n" + std::string(one_line)},
      {"an include in a folder, named with '\\' and in other letter case",
       {{"main.asm", "\tinclude INC\\DEFS.INC\n\tmov ah, GET_STATUS\n"},
        {"inc/defs.inc", "GET_STATUS equ 1Ah\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE INC\\DEFS.INC\n\tmove.b\t#!GET_STATUS,ah\n",
       ""},
      {"a register equate of an included file",
       {{"main.asm", "\tinclude 'defs.inc' ; the arguments\n\tmov ax, ARG\n"},
        {"defs.inc", "ARG equ [bp+4]\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE 'defs.inc' ; the arguments\n\tmove\t4(bp),ax\n",
       ""},
      {"a group of an included file",
       {{"main.asm", "\tinclude seg.inc\n\tmov ax, dg\n"}, {"seg.inc", "DG GROUP _DATA\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE seg.inc\n\tmove\t#dg,ax\n",
       ""},
      {"macros and FAR procedures of an included file, and its blocks apart from the source's",
       {{"main.asm", "\tREPT 2\n\tinclude m.inc\n\tENDM\n\tSAVE\n\tcall far_one\n"},
        {"m.inc", "save MACRO\n\tENDM\nFAR_ONE PROC FAR\nFAR_ONE ENDP\n"}},
       {"-q", "main.asm", "out.s"},
       "\trept 2\n\t;INCLUDE m.inc\n\tendr\n\n\tSAVE\n\tbsr\tfar_one\n",
       "main.asm:4:2: attention : macro non traduite: SAVE\n"
       "main.asm:5:2: attention : distance lointaine non traduite: FAR\n"
       "main.asm : 2 lignes avec du texte non traduit\n"},
      {"the END of an included file does not end the source",
       {{"main.asm", "\tinclude defs.inc\n\tdb N\n\tend\n\tnop\n"}, {"defs.inc", "\tend\nN = 1\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE defs.inc\n\tdc.b  !N\n;\tnop\n",
       "main.asm:4:2: attention : texte non traduit: nop\nmain.asm : 1 ligne avec du texte non "
       "traduit\n"},
      {"a drive path is looked for by its file name",
       {{"main.asm", "\tinclude d:\\work\\defs.inc\n\tdb N\n"}, {"defs.inc", "N = 1\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE d:\\work\\defs.inc\n\tdc.b  !N\n",
       ""},
      {"files that include each other",
       {{"main.asm", "\tinclude a.inc\n\tdb A, B\n"},
        {"a.inc", "\tinclude b.inc\nA = 1\n"},
        {"b.inc", "\tinclude a.inc\nB = 2\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE a.inc\n\tdc.b  !A,!B\n",
       ""},
      {"an included file's text equates count at its INCLUDE line",
       {{"main.asm", "\tmov ax, X\nX equ cx\n\tmov ax, X\n\tinclude d.inc\n\tmov ax, X\n"},
        {"d.inc", "X equ <dx>\n"}},
       {"-q", "main.asm", "out.s"},
       "\tmove\t cx,ax\n;X set\tcx\n\tmove\t cx,ax\n\t;INCLUDE d.inc\n\tmove\t dx,ax\n",
       ""},
      {"the source's folder first, then the -I folders in order",
       {{"src/main.asm", "\tinclude x.inc\n\tinclude y.inc\n\tdb A, B\n"},
        {"src/x.inc", "A = 1\n"},
        {"one/x.inc", "A equ ax\n"},
        {"one/y.inc", "B = 2\n"},
        {"two/y.inc", "B equ bx\n"}},
       {"-q", "-I", "one", "--include-dir=two", "src/main.asm", "out.s"},
       "\t;INCLUDE x.inc\n\t;INCLUDE y.inc\n\tdc.b  !A,!B\n",
       ""},
      // Each folder is listed once for names in other letter case: the shim lets it be
      // listed only once.
      {"a folder is listed once for all its names",
       {{"main.asm", "\tinclude A.INC\n\tinclude B.INC\n\tinclude C.INC\n\tdb A, B\n"},
        {"a.inc", "A = 1\n"},
        {"b.inc", "B = 2\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE A.INC\n\t;INCLUDE B.INC\n\t;INCLUDE C.INC\n\tdc.b  !A,!B\n",
       "main.asm:3:10: attention : fichier inclus introuvable: C.INC\n" + std::string(one_line),
       "",
       {},
       {},
       fault_shim({"TRALUMEX_LIST_FOLDERS_ONCE=1"})},
      {"the file named in its own letter case wins over another",
       {{"main.asm", "\tinclude defs.inc\n\tmov bx, N\n"},
        {"defs.inc", "N = 1\n"},
        {"DEFS.INC", "N equ ax\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE defs.inc\n\tmove\t#!N,bx\n",
       ""},
      // Made so that neither the first nor the last entry the folder lists is the one wanted.
      {"without the name as written, the first of its other spellings in byte order",
       {{"main.asm", "\tinclude defs.inc\n\tmov bx, N\n"},
        {"dEFS.INC", "N equ cx\n"},
        {"DEFS.inc", "N equ ax\n"},
        {"Defs.inc", "N equ dx\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE defs.inc\n\tmove\t ax,bx\n",
       ""},
      // The spelling in capitals is the first of all in byte order: where it exists, it is
      // found without a listing of the folder, which the shim refuses.
      {"without the name as written, its spelling in capitals",
       {{"main.asm", "\tinclude defs.inc\n\tmov bx, N\n"},
        {"Defs.inc", "N equ dx\n"},
        {"DEFS.INC", "N equ ax\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE defs.inc\n\tmove\t ax,bx\n",
       "",
       "",
       {},
       {},
       fault_shim({"TRALUMEX_LIST_NO_FOLDER=1"})},
      // The same, where so many names are looked for in the folder that it is looked at through
      // a table of its entries.
      {"the first other spelling, after many names of the folder",
       {{"main.asm",
         "\tinclude F1.INC\n\tinclude F2.INC\n\tinclude F3.INC\n\tinclude F4.INC\n\tinclude "
         "F5.INC\n\tinclude F6.INC\n\tinclude F7.INC\n\tinclude F8.INC\n\tinclude "
         "F9.INC\n\tinclude defs.inc\n\tmov bx, N\n"},
        {"f1.inc", "; 1\n"},
        {"f2.inc", "; 2\n"},
        {"f3.inc", "; 3\n"},
        {"f4.inc", "; 4\n"},
        {"f5.inc", "; 5\n"},
        {"f6.inc", "; 6\n"},
        {"f7.inc", "; 7\n"},
        {"f8.inc", "; 8\n"},
        {"f9.inc", "; 9\n"},
        {"dEFS.INC", "N equ cx\n"},
        {"DEFS.inc", "N equ ax\n"},
        {"Defs.inc", "N equ dx\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE F1.INC\n\t;INCLUDE F2.INC\n\t;INCLUDE F3.INC\n\t;INCLUDE F4.INC\n\t;INCLUDE "
       "F5.INC\n\t;INCLUDE F6.INC\n\t;INCLUDE F7.INC\n\t;INCLUDE F8.INC\n\t;INCLUDE "
       "F9.INC\n\t;INCLUDE defs.inc\n\tmove\t ax,bx\n",
       ""},
      {"-IDIR",
       {{"main.asm", "\tinclude y.inc\n\tdb B\n"}, {"two/y.inc", "B = 2\n"}},
       {"-qItwo", "main.asm", "out.s"},
       "\t;INCLUDE y.inc\n\tdc.b  !B\n",
       ""},
  });
}

TEST(Includes, MissingOrUnreadableFilesAreReported) {
  expect_includes({
      {"a missing include",
       {{"main.asm", "\tinclude nothere.inc\n\tmov ax, bx\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE nothere.inc\n\tmove\t bx,ax\n",
       std::string("main.asm:1:10: attention : fichier inclus introuvable: nothere.inc\n") +
           one_line},
      // Where an include is missing, a name that nothing defines may be one of its own: each
      // use is told, not the first only.
      {"the names of a missing include",
       {{"main.asm", "\tinclude consts.inc\nh dw BUFSIZE\n\tmov cx, BUFSIZE\n\tpush BUFSIZE\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE consts.inc\nh dc.w  BUFSIZE\n\tmove\tBUFSIZE,cx\n\tpush\tBUFSIZE\n",
       "main.asm:1:10: attention : fichier inclus introuvable: consts.inc\n"
       "main.asm:2:6: attention : nom inconnu: BUFSIZE\n"
       "main.asm:3:10: attention : nom inconnu: BUFSIZE\n"
       "main.asm:4:7: attention : nom inconnu: BUFSIZE\n"
       "main.asm : 4 lignes avec du texte non traduit\n"},
      // Neither a folder, nor a FIFO that nobody writes, nor a device that never ends is read,
      // nor even opened.
      {"a folder is no file",
       {{"main.asm", "\tinclude x.inc\n"}, {"x.inc/", ""}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE x.inc\n",
       std::string("main.asm:1:10: attention : fichier inclus illisible: x.inc (pas un fichier "
                   "ordinaire)\n") +
           one_line},
      {"a FIFO is no file",
       {{"main.asm", "\tinclude pipe.inc\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE pipe.inc\n",
       std::string("main.asm:1:10: attention : fichier inclus illisible: pipe.inc (pas un fichier "
                   "ordinaire)\n") +
           one_line,
       "",
       {"pipe.inc"}},
      {"a link to a device is no file",
       {{"main.asm", "\tinclude zero.inc\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE zero.inc\n",
       std::string("main.asm:1:10: attention : fichier inclus illisible: zero.inc (pas un fichier "
                   "ordinaire)\n") +
           one_line,
       "",
       {},
       {{"zero.inc", "/dev/zero"}}},
      {"a missing include of an included file names that file",
       {{"main.asm", "PUBLIC a\n\tinclude sub/a.inc\n"}, {"sub/a.inc", "\n  include b.inc\n"}},
       {"-q", "main.asm", "out.s"},
       "PUBLIC a\n\t;INCLUDE sub/a.inc\n",
       "main.asm:1:1: attention : instruction inconnue: PUBLIC\n"
       "sub/a.inc:2:11: attention : fichier inclus introuvable: b.inc (inclus depuis main.asm:2)\n"
       "main.asm : 2 lignes avec du texte non traduit\n"},
      {"-w silences them",
       {{"main.asm", "\tinclude nothere.inc\n"}},
       {"-q", "-w", "main.asm", "out.s"},
       "\t;INCLUDE nothere.inc\n",
       ""},
      // Each line of each file with a problem counts once, whichever line of the main source
      // led to it: the same line number in two files, two lines of one file, a line of its own.
      {"lines with problems are counted over nested includes",
       {{"main.asm", "\tinclude a.inc\n\tinclude gone3.inc\n"},
        {"a.inc", "\tinclude b.inc\n\tinclude gone1.inc\n\tinclude gone4.inc\n"},
        {"b.inc", "\n\tinclude gone2.inc\n"}},
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE a.inc\n\t;INCLUDE gone3.inc\n",
       "b.inc:2:10: attention : fichier inclus introuvable: gone2.inc (inclus depuis main.asm:1)\n"
       "a.inc:2:10: attention : fichier inclus introuvable: gone1.inc (inclus depuis main.asm:1)\n"
       "a.inc:3:10: attention : fichier inclus introuvable: gone4.inc (inclus depuis main.asm:1)\n"
       "main.asm:2:10: attention : fichier inclus introuvable: gone3.inc\n"
       "main.asm : 4 lignes avec du texte non traduit\n"},
  });
}

// A problem is told with the line that led to it, in whichever chunk of the source that lies.
TEST(Includes, ProblemsPastTheFirstChunkAreReportedInPlace) {
  std::string comments;
  for (int i = 0; i < 2000; ++i) comments += "; 2,000 comment lines make more than 64 KiB\n";
  expect_includes({
      {"a missing include on line 2001",
       {{"main.asm", comments + "\tinclude gone.inc\n"}},
       {"-q", "main.asm", "out.s"},
       comments + "\t;INCLUDE gone.inc\n",
       std::string("main.asm:2001:10: attention : fichier inclus introuvable: gone.inc\n") +
           one_line},
  });
}

}  // namespace
}  // namespace tralumex::test

namespace tralumex::test {
namespace {

// Each file of the chain includes the next and defines a name. The files from the 65th level on
// are not read: the INCLUDE of the 64th is reported, and its name stays unknown.
TEST(Includes, DeepChainsStopAtTheirBound) {
  Files files = {{"main.asm", "\tinclude d1.inc\n\tdb N1, N64, N65\n"}};
  for (int level = 1; level <= 70; ++level) {
    const std::string n = std::to_string(level);
    files["d" + n + ".inc"] =
        "\tinclude d" + std::to_string(level + 1) + ".inc\nN" + n + " = " + n + "\n";
  }
  expect_includes({
      {"70 levels",
       files,
       {"-q", "main.asm", "out.s"},
       "\t;INCLUDE d1.inc\n\tdc.b  !N1,!N64,N65\n",
       "d64.inc:1:10: attention : profondeur d'inclusion d\x82pass\x82"
       "e: d65.inc (inclus depuis main.asm:1)\nmain.asm:2:14: attention : nom inconnu: N65\n"
       "main.asm : 2 lignes avec du texte non traduit\n"},
  });
}

}  // namespace
}  // namespace tralumex::test
