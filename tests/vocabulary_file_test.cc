// Keywords the user adds with --keywords: each kind of row, at the start of a statement and after
// a label, rows that replace others, and the errors of a wrong vocabulary file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "program.h"

namespace tralumex::test {
namespace {

// One row of every kind, a row replacing a built-in keyword, and dot keywords. A dropped
// statement takes its label with it, as the name before ENDP goes.
constexpr std::string_view kinds_file =
    "; rows for a test\n"
    "PUBLIC xdef plain\n"
    "\n"
    "fld fld instruction\n"
    "  jx jmp branch\n"
    "ENDIF - drop\n"
    "DX8 dc.b data-b\n"
    "DX16 dc.w data-w\n"
    "DX32 dc.l data-l\n"
    ".MODEL - drop\n"
    ".data section plain\n"
    "cld clear plain\n";

// Most kinds appear twice, at the start of a statement and after a label or a name, and the letter
// case often differs from that of the row. The .386 line has no row in the vocabulary file and
// shows that built-in keywords go on working beside the added ones.
constexpr std::string_view kinds_source =
    "\tPUBLIC a,b\n"
    "start:\tpublic a\n"
    "\tfld dword ptr [bx]\n"
    "l1:\tfld word ptr 4[bp]\n"
    "\tjx short start\n"
    "l2:\tJX word ptr [bx]\n"
    "\tENDIF\n"
    "done:\tENDIF\n"
    "\tDX8 1,'a'\n"
    "msg DX8 ?\n"
    "\tdx16 2 dup (0)\n"
    "w1 DX16 ?\n"
    "\tDX32 12345678h\n"
    "d1 DX32 ?\n"
    "\t.MODEL small\n"
    "\t.DATA\n"
    "\t.386\n"
    "\tcld\n"
    "\tmov ax,1\n";

constexpr std::string_view kinds_target =
    "\txdef a,b\n"
    "start:\txdef a\n"
    "\tfld.l\t(bx)\n"
    "l1:\tfld.w\t4(bp)\n"
    "\tjmp.s\tstart\n"
    "l2:\tjmp.w\t(bx)\n"
    "\tdc.b  1,'a'\n"
    "msg ds.b  1\n"
    "\trept 2\n"
    "\tdc.w  0\n"
    "\tendr\n"
    "w1 ds.w  1\n"
    "\tdc.l  $12345678\n"
    "d1 ds.l  1\n"
    "\tsection\n"
    "\n"
    "\t\n"
    "\n"
    "\tclear\n"
    "\n"
    "\tmove\t#1,ax\n";

TEST(KeywordsOption, EachKindOfRowTranslatesItsStatements) {
  const Files before = {{"dos.kw", std::string(kinds_file)},
                        {"prog.asm", std::string(kinds_source)}};
  // Without a target name, prog.asm is translated into prog.s; the inputs must come out unchanged.
  Files after = before;
  after["prog.s"] = kinds_target;
  // The fields of a run are its title, the arguments, the files before, the expected standard
  // output, the exit status and the files after, then optionally standard input and the expected
  // error output. The second and third runs expect no new file, since "-" sends the target to
  // standard output.
  expect_runs({
      {"to a file", {"-q", "-k", "dos.kw", "prog.asm"}, before, "", 0, after},
      {"long option, to standard output",
       {"-q", "--keywords=dos.kw", "prog.asm", "-"},
       before,
       std::string(kinds_target),
       0,
       before},
      {"a filter",
       {"-q", "--keywords", "dos.kw", "-", "-"},
       {{"dos.kw", std::string(kinds_file)}},
       std::string(kinds_target),
       0,
       {{"dos.kw", std::string(kinds_file)}},
       std::string(kinds_source)},
  });
}

TEST(KeywordsOption, WithoutAFileTheStatementsAreKeptAndReported) {
  expect_runs({
      {"no file",
       {"-q", "-", "-"},
       {},
       "\tPUBLIC a,b\n"
       "\t.MODEL small\n"
       "\t\n\n",
       0,
       {},
       "\tPUBLIC a,b\n\t.MODEL small\n\t.386\n",
       "-:1:2: attention : instruction inconnue: PUBLIC\n"
       "-:2:2: attention : instruction inconnue: .MODEL\n"
       "- : 2 lignes avec du texte non traduit\n"},
      // The handler of a row still reports what it cannot translate.
      {"a row's handler reports what it drops",
       {"-q", "-k", "f.kw", "-", "-"},
       {{"f.kw", "fld fld instruction\n"}},
       "\tfld\tst\n",
       0,
       {{"f.kw", "fld fld instruction\n"}},
       "\tfld st(1)\n",
       "-:1:8: attention : texte non traduit: (1)\n"
       "- : 1 ligne avec du texte non traduit\n"},
  });
}

// Only rows of a kind that defines make the name before them a label; a row of another kind, for
// MACRO or for ENDM, changes nothing of what a statement of no known keyword is.
TEST(KeywordsOption, RowsAndTheWordsThatDefineNames) {
  // The DEFB row is of a data kind, so x becomes a label. The equ row replaces the built-in equate
  // with a plain one, so y is no longer defined by it and is reported as an unknown instruction.
  const Files files = {
      {"v.kw", "DEFB dc.b data-b\nequ equ plain\nMACRO macro plain\nENDM endm plain\n"}};
  // The rows for MACRO and ENDM do not take effect here: the macro is still kept and reported,
  // while the ENDM that closes REPT still becomes endr.
  expect_runs({
      {"rows of several kinds",
       {"-q", "-k", "v.kw", "-", "-"},
       files,
       "x dc.b  1\n"
       "y equ 2\n"
       "m MACRO\n"
       "\tENDM\n"
       "\trept 2\n"
       "\tendr\n\n",
       0,
       files,
       "x DEFB 1\ny equ 2\nm MACRO\n\tENDM\n\tREPT 2\n\tENDM\n",
       "-:2:1: attention : instruction inconnue: y\n"
       "-:3:1: attention : macro non traduite: m\n"
       "-:4:2: attention : instruction inconnue: ENDM\n"
       "- : 3 lignes avec du texte non traduit\n"},
  });
}

// Rows replace earlier ones across files, in the order of the -k options, and within a file,
// whatever the letter case. With one.kw then two.kw, mov is first, then second, then third, and
// third remains; with the files swapped, first remains. The long keyword checks the same rule for
// a name of 19 characters.
TEST(KeywordsOption, TheLastRowOfAKeywordWins) {
  const Files files = {{"one.kw", "mov first instruction\n"},
                       {"two.kw", "MOV second instruction\nMov third instruction\n"},
                       {"long.kw",
                        "a_long_macro_name_1 one plain\n"
                        "A_LONG_MACRO_NAME_1 two plain\n"}};
  expect_runs({
      {"later file",
       {"-q", "-k", "one.kw", "-k", "two.kw", "-", "-"},
       files,
       "\tthird\t#1,ax\n",
       0,
       files,
       "\tmov ax,1\n"},
      {"files swapped",
       {"-q", "-k", "two.kw", "-k", "one.kw", "-", "-"},
       files,
       "\tfirst\t#1,ax\n",
       0,
       files,
       "\tmov ax,1\n"},
      {"keyword longer than a short word",
       {"-q", "-k", "long.kw", "-", "-"},
       files,
       "\ttwo 1,2\n",
       0,
       files,
       "\tA_Long_Macro_Name_1 1,2\n"},
  });
}

// The message ends with the rejected kind, which each test appends. The whole list of kinds is
// part of the expected text, so a change to the kinds or their order has to be made here too.
constexpr std::string_view unknown_kind =
    "type inconnu (plain, instruction, branch, drop, data-b, data-w, data-l, include, end, "
    "assume, segment, org, label, equate, proc, close, return, address, prefix, repeat): ";

TEST(KeywordsOption, AWrongFileStopsBeforeAnythingIsWritten) {
  struct Row {
    std::string what;
    std::string row;
    std::string message;
  };
  // A semicolon opens a comment only at the start of a row; after the third field it is an extra
  // field, and only the first extra one is named. A period is accepted in front of a keyword, as
  // in .MODEL, but not alone or inside it.
  const Row rows[] = {
      {"missing field", "PUBLIC xdef", "champ manquant: il faut MOT CIBLE TYPE"},
      {"extra field", "PUBLIC xdef plain ; comment", "champ en trop: ;"},
      {"character a keyword cannot hold", "PUB+LIC xdef plain", "mot interdit: PUB+LIC"},
      {"a period alone", ". x plain", "mot interdit: ."},
      {"a period inside", "A.B x plain", "mot interdit: A.B"},
      {"unknown kind", "PUBLIC xdef plan", std::string(unknown_kind) + "plan"},
  };
  for (const Row& row : rows) {
    const std::string file = "; comment\n\nEXTRN xref plain\n" + row.row + "\n";
    // The first run has an older prog.s that must keep its contents; the second names an out.s
    // that must not appear.
    expect_runs({
        {row.what + ", target kept",
         {"-k", "bad.kw", "prog.asm"},
         {{"bad.kw", file}, {"prog.asm", "\tcld\n"}, {"prog.s", "keep\n"}},
         "",
         255,
         {{"bad.kw", file}, {"prog.asm", "\tcld\n"}, {"prog.s", "keep\n"}},
         "",
         "bad.kw:4: " + row.message + "\n"},
        {row.what + ", no target made",
         {"-q", "-k", "bad.kw", "prog.asm", "out.s"},
         {{"bad.kw", file}, {"prog.asm", "\tcld\n"}},
         "",
         255,
         {{"bad.kw", file}, {"prog.asm", "\tcld\n"}},
         "",
         "bad.kw:4: " + row.message + "\n"},
    });
  }
  // The reason for a missing file is the system's own error text, hence the English inside the
  // French message. A good first file does not save the run when the second is wrong. The option
  // error goes to standard output with the usage text, unlike the file errors. Its literal is
  // split after \x82 because the e that follows is a hexadecimal digit and would be read into the
  // escape.
  expect_runs({
      {"missing file",
       {"-k", "none.kw", "prog.asm"},
       {{"prog.asm", "\tcld\n"}, {"prog.s", "keep\n"}},
       "",
       255,
       {{"prog.asm", "\tcld\n"}, {"prog.s", "keep\n"}},
       "",
       "none.kw: fichier de vocabulaire illisible (No such file or directory)\n"},
      {"folder as file",
       {"-k", "dir", "-", "-"},
       {{"dir/", ""}},
       "",
       255,
       {},
       "\tcld\n",
       "dir: fichier de vocabulaire illisible (pas un fichier ordinaire)\n"},
      {"the second file is wrong",
       {"-k", "good.kw", "-k", "bad.kw", "prog.asm"},
       {{"good.kw", "PUBLIC xdef plain\n"}, {"bad.kw", "x\n"}, {"prog.asm", "\tcld\n"}},
       "",
       255,
       {{"good.kw", "PUBLIC xdef plain\n"}, {"bad.kw", "x\n"}, {"prog.asm", "\tcld\n"}},
       "",
       "bad.kw:1: champ manquant: il faut MOT CIBLE TYPE\n"},
      {"option without its file",
       {"-q", "-k"},
       {},
       "option mal employ\x82"
       "e: -k\n" +
           std::string(usage),
       255,
       {}},
  });
}

// One run tells every wrong row of the file, in order, up to twenty; the good rows between them
// change nothing of that, and nothing is written.
TEST(KeywordsOption, EveryWrongRowOfAFileIsTold) {
  // Rows 2, 4, 6 and 7 are wrong, each in a different way; row 3 is a comment that still counts as
  // a line.
  const std::string file =
      "PUBLIC xdef plain\n"
      "EXTRN xref\n"
      "; a comment\n"
      "IF if plan\n"
      "ELSE else plain\n"
      "END+IF - drop\n"
      "ENDM endm plain plain\n";
  std::string many;
  std::string many_told;
  for (int i = 1; i <= 25; ++i) {
    many += "W" + std::to_string(i) + " x nokind\n";
    // Rows 21 to 25 are just as wrong but go untold, and no further line says that there were
    // more.
    if (i <= 20) {
      many_told += "many.kw:" + std::to_string(i) + ": " + std::string(unknown_kind) + "nokind\n";
    }
  }
  const Files before = {{"bad.kw", file}, {"many.kw", many}, {"prog.asm", "\tcld\n"}};
  // In the last run both files are wrong, yet only bad.kw is reported: the files are read in
  // option order and the first wrong one ends the run.
  expect_runs({
      {"four wrong rows",
       {"-q", "-k", "bad.kw", "prog.asm"},
       before,
       "",
       255,
       before,
       "",
       "bad.kw:2: champ manquant: il faut MOT CIBLE TYPE\n"
       "bad.kw:4: " +
           std::string(unknown_kind) +
           "plan\n"
           "bad.kw:6: mot interdit: END+IF\n"
           "bad.kw:7: champ en trop: plain\n"},
      {"twenty of twenty-five",
       {"-q", "-k", "many.kw", "prog.asm"},
       before,
       "",
       255,
       before,
       "",
       many_told},
      {"the first wrong file stops the run",
       {"-q", "-k", "bad.kw", "-k", "many.kw", "prog.asm"},
       before,
       "",
       255,
       before,
       "",
       "bad.kw:2: champ manquant: il faut MOT CIBLE TYPE\n"
       "bad.kw:4: " +
           std::string(unknown_kind) +
           "plan\n"
           "bad.kw:6: mot interdit: END+IF\n"
           "bad.kw:7: champ en trop: plain\n"},
  });
}

// An editor may write a byte order mark first, and kinds in capitals: both read as intended. A
// mark elsewhere is part of its word.
TEST(KeywordsOption, KindsInAnyCaseAndAByteOrderMark) {
  const std::string source = "\tPUBLIC a\n\tfld st\n\tDX8 1,?\n\tcld\n";
  // One DX8 statement becomes two lines, because the value 1 needs dc.b and the "?" needs ds.b.
  const std::string translated = "\txdef a\n\tfld\tst\n\tdc.b  1\n\tds.b  1\n\tcld\n\n";
  struct Row {
    std::string what;
    std::string file;
  };
  // A mark left in place would become part of the first word, and the row would be refused as the
  // late one below is. Before a comment it would hide the semicolon.
  const Row rows[] = {
      {"mark before a row", "\xEF\xBB\xBFPUBLIC xdef plain\nfld fld instruction\n"},
      {"mark before a comment", "\xEF\xBB\xBF; rows\nPUBLIC xdef plain\nfld fld instruction\n"},
      {"kinds in capitals", "PUBLIC xdef PLAIN\nfld fld Instruction\nCLD cld pLaIn\n"},
      {"both, with CR LF", "\xEF\xBB\xBFPUBLIC xdef PLAIN\r\nfld fld INSTRUCTION\r\n"},
  };
  for (const Row& row : rows) {
    // The added cld row replaces the built-in translation, which is "d+", so every row of the
    // table can share one expected text. In the CR LF case these added lines end in LF alone, so
    // both line ends occur in one file.
    const std::string file = row.file + "DX8 dc.b DATA-B\ncld cld plain\n";
    const Files before = {{"v.kw", file}, {"prog.asm", source}};
    Files after = before;
    after["prog.s"] = translated;
    expect_runs({{row.what, {"-q", "-k", "v.kw", "prog.asm"}, before, "", 0, after}});
  }
  // The literal is split after \xBF because the E of EXTRN is a hexadecimal digit and would
  // lengthen the escape.
  const std::string late =
      "PUBLIC xdef plain\n\xEF\xBB\xBF"
      "EXTRN xref plain\n";
  expect_runs({
      {"mark on a later line",
       {"-q", "-k", "late.kw", "prog.asm"},
       {{"late.kw", late}, {"prog.asm", source}},
       "",
       255,
       {{"late.kw", late}, {"prog.asm", source}},
       "",
       "late.kw:2: mot interdit: \xEF\xBB\xBF"
       "EXTRN\n"},
  });
}

// The kinds that the built-in rows of directives, returns, prefixes and address loads have serve
// new keywords as well; the names that the defining ones give are known on every line, as those
// of their built-in words are.
TEST(KeywordsOption, TheKindsOfBuiltInRowsServeNewKeywords) {
  // The second field is the target text and the third the kind, so "AT org org" writes org and
  // handles it as an org. A target may begin with a semicolon, as ";use" does. The "-" stands
  // where no text is given; it does not drop the statement, since TAKE still writes an assume
  // line.
  const std::string file =
      "USE ;use include\n"
      "FIN - end\n"
      "TAKE - assume\n"
      "SECTION section segment\n"
      "AT org org\n"
      "PLACE - label\n"
      "IS set equate\n"
      "ROUTINE - proc\n"
      "ROUTEND - close\n"
      "BACK rts return\n"
      "ADDR lea address\n"
      "AGAIN rep prefix\n";
  // The first three lines use SIZE1, code and here before the lines that define them, so the names
  // must be known before translation reaches their definitions.
  const std::string source =
      "\tmov ax,SIZE1\n"
      "\tmov ax,code\n"
      "\tmov al,here\n"
      "\tUSE defs.inc\n"
      "SIZE1 IS 4\n"
      "code SECTION para\n"
      "here PLACE byte\n"
      "\tTAKE cs:code, ds:code\n"
      "\tAT 100h\n"
      "f ROUTINE near\n"
      "\tADDR si, [bx+2]\n"
      "\tAGAIN movsb\n"
      "\tBACK\n"
      "f ROUTEND\n"
      "\tFIN f\n";
  const std::string target =
      "\tmove\t#!SIZE1,ax\n"
      "\tmove\t#code,ax\n"
      "\tmove.b\there,al\n"
      "\t;use defs.inc\n"
      "!SIZE1 set\t4\n"
      "code section\t\n"
      "here\n"
      "\tassume \tcode\n"
      "\torg\t$100\n"
      "f \t\n"
      "\tlea\t [bx+2],si\n"
      "\trep movs.b\n\n\n"
      "\trts\n\n";
  const Files before = {{"v.kw", file}, {"defs.inc", ""}, {"prog.asm", source}};
  expect_runs({{"every such kind",
                {"-q", "-k", "v.kw", "prog.asm", "-"},
                before,
                target,
                0,
                before,
                "",
                "prog.asm:15:6: attention : mot ignore: f\nprog.asm : 1 ligne avec du texte non "
                "traduit\n"}});
}

// Rows enough to make the word index grow, short and long keywords alike: every row is found.
TEST(KeywordsOption, HundredsOfRowsAreAllFound) {
  std::string file;
  // Two rows a turn make 1200 keywords in all.
  for (int i = 0; i < 600; ++i) {
    const std::string n = std::to_string(i);
    file += "M" + n + " mac" + n + " plain\n";
    file += "LONG_MACRO_" + n + " long" + n + " plain\n";
  }
  ScratchDir dir;
  dir.write("many.kw", file);
  // Asks for the first, a middle and the last short keyword and for both ends of the long ones,
  // some in another letter case. cld has no row and must still give its built-in "d+" once the
  // table is full.
  dir.write("prog.asm", "\tM0 a\n\tm299 b\n\tM599 c\n\tLONG_MACRO_0\n\tlong_macro_599 d\n\tcld\n");
  const Outcome outcome = run_program(dir.path(), {"-q", "-k", "many.kw", "prog.asm", "-"});
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "\tmac0 a\n\tmac299 b\n\tmac599 c\n\tlong0\n\n\tlong599 d\n\td+\n\n");
}

// A vocabulary file is read whole before anything else: a FIFO, a device or a folder is not
// opened at all, since nothing might end the reading or the open itself, nor is a file beyond
// 64 MB read.
TEST(KeywordsOption, OnlyARegularFileOfBoundedSizeIsRead) {
  struct Row {
    std::string file, reason;
  };
  // Opening a FIFO for reading can wait for a writer without end, and /dev/zero never reaches its
  // end. zero.kw is a symbolic link to that device, so the file behind a link is what counts, not
  // the link.
  const Row rows[] = {
      {"pipe.kw", "pas un fichier ordinaire"},
      {"zero.kw", "pas un fichier ordinaire"},
      {"/dev/zero", "pas un fichier ordinaire"},
      {"dir.kw", "pas un fichier ordinaire"},
      {"big.kw", "plus de 64 Mo"},
  };
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  dir.write("prog.s", "keep\n");
  ASSERT_EQ(::mkfifo(dir.path("pipe.kw").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path("zero.kw"));
  fs::create_directory(dir.path("dir.kw"));
  dir.write("big.kw", "");
  // One byte over the limit, 67108865 bytes, made by changing the size without writing that much
  // data from the test.
  fs::resize_file(dir.path("big.kw"), (std::uintmax_t{64} << 20) + 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    RunOptions options;
    // If one of these files were opened after all, the run might never end; the limit of 20
    // seconds turns that into a failed row.
    options.timeout_ms = 20000;
    const Outcome outcome = run_program(dir.path(), {"-k", row.file, "prog.asm"}, options);
    EXPECT_FALSE(outcome.timed_out);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, row.file + ": fichier de vocabulaire illisible (" + row.reason + ")\n");
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(dir.read("prog.s"), "keep\n");
  }
}

// The example file of the distribution reads, and turns the directives it names into text.
TEST(KeywordsOption, TheExampleFileTranslatesADosProgram) {
  ScratchDir dir;
  dir.write("dos.asm",
            "\t.MODEL small\n"
            "\t.STACK 200h\n"
            "\tPUBLIC\tstart, table\n"
            "\tEXTRN\tprint:near, buf:byte\n"
            "PUSHR\tMACRO\tr\n"
            "\tpush\tr\n"
            "\tENDM\n"
            "\tPAGE\t60,132\n"
            "\t.DATA\n"
            "table\tdw\t1,2\n"
            "\tEVEN\n"
            "\t.CODE\n"
            "start:\tIF DEBUG\n"
            "\tcall\tprint\n"
            "\tELSE\n"
            "\tENDIF\n");
  // TRALUMEX_EXAMPLES_DIR has to be a string literal, since it is joined to the file name by
  // placing the two side by side.
  const Outcome outcome =
      run_program(dir.path(), {"-q", "-k", TRALUMEX_EXAMPLES_DIR "/dos-system.kw", "dos.asm", "-"});
  // A macro definition is kept as written and named, whatever the vocabulary says.
  EXPECT_EQ(outcome.err,
            "dos.asm:5:1: attention : macro non traduite: PUSHR\n"
            "dos.asm:6:7: attention : texte non traduit: r\n"
            "dos.asm:7:2: attention : instruction inconnue: ENDM\n"
            "dos.asm : 3 lignes avec du texte non traduit\n");
  EXPECT_EQ(outcome.status, 0);
  // .MODEL and PAGE leave no line, and IF after a label keeps the label in front of it. The three
  // lines of the macro are the ones reported, and the exit status is still 0.
  EXPECT_EQ(outcome.out,
            "\tstack 200h\n"
            "\txdef\tstart, table\n"
            "\txref\tprint:near, buf:byte\n"
            "PUSHR\tMACRO\tr\n"
            "\tpush\tr\n"
            "\tENDM\n"
            "\tdata\n"
            "\n"
            "table\tdc.w  1,2\n"
            "\teven\n"
            "\n"
            "\tcode\n"
            "\n"
            "start:\tif DEBUG\n"
            "\tbsr\tprint\n"
            "\telse\n"
            "\n"
            "\tendif\n"
            "\n");
}

}  // namespace
}  // namespace tralumex::test
