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
      // Words dropped after a label: consecutive ones, with what stands between them, are one.
      {"PUBLIC\twallheight,wallwidth\n",
       std::string("p.asm:1:8: attention : mot ignore: wallheight,wallwidth\n") + one_line},
      {"foo bar baz\n", std::string("p.asm:1:5: attention : mot ignore: bar baz\n") + one_line},
      {"\tEXTRN f:far\n", std::string("p.asm:1:8: attention : mot ignore: f:far\n") + one_line},
      {"\t\tPUBLIC\ta\n", std::string("p.asm:1:10: attention : mot ignore: a\n") + one_line},
      {"\trep foo\n", std::string("p.asm:1:6: attention : mot ignore: foo\n") + one_line},
      // The end of an operand that the expression translator did not use.
      {"\tmov [WORD cs:bx+2],90c3h\n",
       std::string("p.asm:1:14: attention : texte non traduit: :bx+2]\n") + one_line},
      {"\tmov ax, x.\n", std::string("p.asm:1:11: attention : texte non traduit: .\n") + one_line},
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
      {"\tadd si, type face\n",
       std::string("p.asm:1:15: attention : mots joints: face\n") + one_line},
      {"\tmov ax, 12 34\n", std::string("p.asm:1:13: attention : mots joints: 34\n") + one_line},
      // After an equate, a number is not joined to it but left over.
      {"N = 5\n\tmov ax, N 2\n",
       std::string("p.asm:2:12: attention : texte non traduit: 2\n") + one_line},
      {"\tmov ax, SIZE rec + LENGTH tab\n",
       "p.asm:1:15: attention : mots joints: rec\np.asm:1:28: attention : mots joints: tab\n" +
           std::string(one_line)},
      // A stray character between data items.
      {"\tdb 1 # 2\n", std::string("p.asm:1:7: attention : texte non traduit: #\n") + one_line},
      // Several pieces of one line, in the order of the line, count as one line.
      {"x foo mov ax, y.\n",
       "p.asm:1:3: attention : mot ignore: foo\np.asm:1:16: attention : texte non traduit: .\n" +
           std::string(one_line)},
  });
}

TEST(Diagnostics, TextDroppedByDesignIsNotReported) {
  expect_diagnostics({
      {"\tmov al, DS:(BYTE PTR 5CH)\n", ""},
      {"\tlea si, [bx+2] x\n", ""},
      {"main ENDP extra\n", ""},
      {"_TEXT ENDS x\n", ""},
      {"\tEND start\n", ""},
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
      {"PUBLIC a,b\r\n\tcld\r\n\tmov ax, x.\r\n",
       "p.asm:1:8: attention : mot ignore: a,b\n"
       "p.asm:3:11: attention : texte non traduit: .\n"
       "p.asm : 2 lignes avec du texte non traduit\n"},
      // The last line has no line end.
      {"\n\n\tmov ax, x.",
       std::string("p.asm:3:11: attention : texte non traduit: .\n") + one_line},
  });
}

TEST(Diagnostics, SourceIsNamedAsGiven) {
  ScratchDir dir;
  dir.write("sub/p.asm", "PUBLIC a\n");
  const Outcome outcome = run_program(dir.path(), {"./sub/p.asm", "out.s"});
  EXPECT_EQ(outcome.err,
            "./sub/p.asm:1:8: attention : mot ignore: a\n"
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
       ";\tComment ! first\n;PUBLIC a,b\n;end here ! PUBLIC x\npublic \n",
       std::string("p.asm:4:9: attention : mot ignore: y\n") + one_line},
      // A block that never ends runs to the end of the file.
      {"COMMENT |\r\nPUBLIC a\r\n\tmov ax, x.", ";COMMENT |\r\n;PUBLIC a\r\n;\tmov ax, x.", ""},
      // Without a delimiter on its line, COMMENT is an ordinary word.
      {"COMMENT\n\tcld\n", "COMMENT\n\td+\n\n", ""},
      {"COMMENT~x~\n", "COMMENT~~\n",
       std::string("p.asm:1:9: attention : mot ignore: x\n") + one_line},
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
