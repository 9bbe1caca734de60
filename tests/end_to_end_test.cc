// The program as a user runs it: arguments, messages on standard output, exit status, and the
// files it creates, replaces or leaves alone. Each row runs in a folder of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "driver/command/job.h"
#include "driver/command/run.h"
#include "program.h"

namespace tralumex::test {
namespace {

// A row gives a description, the arguments, the files before the run, the expected standard
// output, the exit status and the files expected after it. The files after must name the sources
// too, so a run that changes or removes its source fails the row. A name ending in '/' stands for
// a folder; folders do not appear among the files after, which is why "dir.asm/" leaves an empty
// list and "sub/" shows up only through "sub/x".
TEST(Program, CommandLines) {
  // Sits in a comment behind a nop, so the text must come through unchanged. The cld on the next
  // line shows that reading goes on at the right place after the long one.
  const std::string long_operand(100000, 'x');
  // Several rows fail at different moments. /proc/self/mem can be opened but not read at its
  // start, and /dev/full can be opened but refuses the data, so these rows need errors noticed
  // after a successful open. The replaced target begins with a text longer than the new one, so a
  // file that was not cut would show the old tail. A cld becomes "d+" and an empty line, and with
  // a CR LF source the added line ends in CR LF as well.
  expect_runs({
      {"no argument", {}, {}, greeting_and(usage), 255, {}},
      {"three arguments",
       {"a.asm", "b.s", "c.s"},
       {{"a.asm", "\tcld\n"}},
       greeting_and(usage),
       255,
       {{"a.asm", "\tcld\n"}}},
      {"missing source, target given",
       {"missing.asm", "out.s"},
       {},
       read_error("missing.asm"),
       255,
       {}},
      {"missing source, target derived", {"missing.asm"}, {}, read_error("missing.asm"), 255, {}},
      {"missing source leaves the target alone",
       {"missing.asm", "out.s"},
       {{"out.s", "keep\n"}},
       read_error("missing.asm"),
       255,
       {{"out.s", "keep\n"}}},
      {"folder as source",
       {"dir.asm", "out.s"},
       {{"dir.asm/", ""}},
       read_error("dir.asm"),
       255,
       {}},
      {"folder as source, target derived",
       {"dir.asm"},
       {{"dir.asm/", ""}},
       read_error("dir.asm"),
       255,
       {}},
      {"unreadable source", {"/proc/self/mem", "out.s"}, {}, read_error("/proc/self/mem"), 255, {}},
      {"empty source",
       {"empty.asm"},
       {{"empty.asm", ""}},
       greeting_and(closing),
       0,
       {{"empty.asm", ""}, {"empty.s", ""}}},
      {"derived target",
       {"prog.asm"},
       {{"prog.asm", "\tcld\n"}},
       greeting_and(closing),
       0,
       {{"prog.asm", "\tcld\n"}, {"prog.s", "\td+\n\n"}}},
      {"derived target in a folder",
       {"sub/p.asm"},
       {{"sub/p.asm", "\tcld\n"}},
       greeting_and(closing),
       0,
       {{"sub/p.asm", "\tcld\n"}, {"sub/p.s", "\td+\n\n"}}},
      {"target as given, without extension",
       {"prog.asm", "out"},
       {{"prog.asm", "\tcld\n"}},
       greeting_and(closing),
       0,
       {{"prog.asm", "\tcld\n"}, {"out", "\td+\n\n"}}},
      {"target as given, with periods",
       {"prog.asm", "t.b.c"},
       {{"prog.asm", "\tcld\n"}},
       greeting_and(closing),
       0,
       {{"prog.asm", "\tcld\n"}, {"t.b.c", "\td+\n\n"}}},
      {"target as given, in a folder",
       {"prog.asm", "sub/x"},
       {{"prog.asm", "\tcld\n"}, {"sub/", ""}},
       greeting_and(closing),
       0,
       {{"prog.asm", "\tcld\n"}, {"sub/x", "\td+\n\n"}}},
      {"existing target is replaced",
       {"prog.asm", "out.s"},
       {{"prog.asm", "\tcld\n"}, {"out.s", "an older and much longer translation\n"}},
       greeting_and(closing),
       0,
       {{"prog.asm", "\tcld\n"}, {"out.s", "\td+\n\n"}}},
      {"target in a missing folder",
       {"prog.asm", "nodir/out.s"},
       {{"prog.asm", "\tcld\n"}},
       write_error("nodir/out.s"),
       255,
       {{"prog.asm", "\tcld\n"}}},
      {"full device as target",
       {"prog.asm", "/dev/full"},
       {{"prog.asm", "\tcld\n\tstd\n"}},
       write_error("/dev/full"),
       255,
       {{"prog.asm", "\tcld\n\tstd\n"}}},
      {"CR LF source",
       {"crlf.asm"},
       {{"crlf.asm", "\tcld\r\n; c\r\nstart:\r\n\tstd ; d\r\n"}},
       greeting_and(closing),
       0,
       {{"crlf.asm", "\tcld\r\n; c\r\nstart:\r\n\tstd ; d\r\n"},
        {"crlf.s", "\td+\r\n\r\n; c\r\nstart:\r\n\td- ; d\r\n"}}},
      // Longer than any buffer the program reads or writes through.
      {"very long line",
       {"long.asm"},
       {{"long.asm", "\tnop ; " + long_operand + "\n\tcld\n"}},
       greeting_and(closing),
       0,
       {{"long.asm", "\tnop ; " + long_operand + "\n\tcld\n"},
        {"long.s", "\tnop ; " + long_operand + "\n\td+\n\n"}}},
  });
}

// The options and '-' for the standard streams; the plain forms above stay exactly as they were.
TEST(Program, OptionsAndStandardStreams) {
  // One line translates and the other is unknown to the program, so a single short source yields
  // both a changed line and a diagnostic, and the effects of -q and -w can be told apart.
  const Files prog = {{"prog.asm", "\tcld\nPUBLIC a\n"}};
  const Files translated = {{"prog.asm", "\tcld\nPUBLIC a\n"}, {"prog.s", "\td+\n\nPUBLIC a\n"}};
  // First the place as file, line and column with the unknown word, then a total for the file.
  // Rows expect this on standard error, apart from the messages on standard output.
  const std::string diagnostics =
      "prog.asm:2:1: attention : instruction inconnue: PUBLIC\nprog.asm : 1 ligne avec du texte "
      "non traduit\n";
  // The same two messages, with '-' as the name because that is how the source was given.
  const std::string from_stdin =
      "-:2:1: attention : instruction inconnue: PUBLIC\n- : 1 ligne avec du texte non traduit\n";
  // Taken from the macro, so a new version number needs no change here. No banner comes before it.
  const std::string version = std::string("tralumex ") + TRALUMEX_VERSION + "\n";
  // Two more fields may follow the files after: the text for standard input and the expected
  // standard error. When the translation goes to standard output, the banner and closing message
  // move to standard error around the diagnostics, so that the output can be piped on. -q drops
  // banner and closing but keeps diagnostics and errors; -w drops the diagnostics. The literals
  // with \x82 are split in two because a hexadecimal escape takes in as many hexadecimal digits as
  // follow, and the next letter, 'e', is one.
  expect_runs({
      {"version", {"--version"}, {}, version, 0, {}},
      {"version, short", {"-V"}, {}, version, 0, {}},
      // A wrong option after them still makes the command line wrong.
      {"version and a wrong option",
       {"--version", "--bogus"},
       {},
       greeting_and("option inconnue: --bogus\n") + std::string(usage),
       255,
       {}},
      {"help and a wrong option",
       {"--help", "--bogus"},
       {},
       greeting_and("option inconnue: --bogus\n") + std::string(usage),
       255,
       {}},
      {"quiet", {"-q", "prog.asm"}, prog, "", 0, translated, "", diagnostics},
      {"quiet, long", {"--quiet", "prog.asm"}, prog, "", 0, translated, "", diagnostics},
      {"quiet still tells errors",
       {"-q", "missing.asm"},
       {},
       std::string(read_error_text) + "missing.asm",
       255,
       {}},
      {"no warnings", {"-w", "prog.asm"}, prog, greeting_and(closing), 0, translated},
      {"no warnings, long",
       {"--no-warnings", "prog.asm"},
       prog,
       greeting_and(closing),
       0,
       translated},
      {"grouped", {"-qw", "prog.asm"}, prog, "", 0, translated},
      {"one thread", {"-q", "-j", "1", "prog.asm"}, prog, "", 0, translated, "", diagnostics},
      {"three threads", {"-q", "--jobs=3", "prog.asm"}, prog, "", 0, translated, "", diagnostics},
      {"no thread at all is no number of threads",
       {"-j0", "prog.asm"},
       prog,
       greeting_and("option mal employ\x82"
                    "e: -j0\n") +
           std::string(usage),
       255,
       prog},
      {"a number of threads is a number",
       {"--jobs=x", "prog.asm"},
       prog,
       greeting_and("option mal employ\x82"
                    "e: --jobs=x\n") +
           std::string(usage),
       255,
       prog},
      {"standard input to a file",
       {"-", "out.s"},
       {},
       greeting_and(closing),
       0,
       {{"out.s", "\td+\n\nPUBLIC a\n"}},
       "\tcld\nPUBLIC a\n",
       from_stdin},
      {"file to standard output",
       {"prog.asm", "-"},
       prog,
       "\td+\n\nPUBLIC a\n",
       0,
       prog,
       "",
       std::string(banner) + diagnostics + std::string(closing)},
      {"standard input, no target",
       {"-"},
       {},
       "\td+\n\nPUBLIC a\n",
       0,
       {},
       "\tcld\nPUBLIC a\n",
       std::string(banner) + from_stdin + std::string(closing)},
      {"a filter",
       {"-q", "-", "-"},
       {},
       "\td+\n\nPUBLIC a\n",
       0,
       {},
       "\tcld\nPUBLIC a\n",
       from_stdin},
      {"errors go where the messages go",
       {"-q", "missing.asm", "-"},
       {},
       "",
       255,
       {},
       "",
       std::string(read_error_text) + "missing.asm"},
      {"unknown option",
       {"-x", "prog.asm"},
       prog,
       greeting_and("option inconnue: -x\n") + std::string(usage),
       255,
       prog},
      {"unknown long option",
       {"--frob", "prog.asm"},
       prog,
       greeting_and("option inconnue: --frob\n") + std::string(usage),
       255,
       prog},
      {"value given to an option without one",
       {"--quiet=yes", "prog.asm"},
       prog,
       greeting_and("option mal employ\x82"
                    "e: --quiet=yes\n") +
           std::string(usage),
       255,
       prog},
      {"no file after the options", {"-q"}, {}, std::string(usage), 255, {}},
      // After "--" a name that starts with '-' is a file; before it, options stand anywhere.
      {"file named like an option",
       {"--", "-q"},
       {{"-q", "\tcld\n"}},
       greeting_and(closing),
       0,
       {{"-q", "\tcld\n"}, {"-q.s", "\td+\n\n"}}},
      {"option after the source", {"prog.asm", "-q"}, prog, "", 0, translated, "", diagnostics},
      {"option between the names",
       {"prog.asm", "-q", "out.s"},
       prog,
       "",
       0,
       {{"prog.asm", "\tcld\nPUBLIC a\n"}, {"out.s", "\td+\n\nPUBLIC a\n"}},
       "",
       diagnostics},
      {"options after \"--\" are names",
       {"-q", "prog.asm", "--", "-w"},
       prog,
       "",
       0,
       {{"prog.asm", "\tcld\nPUBLIC a\n"}, {"-w", "\td+\n\nPUBLIC a\n"}},
       "",
       diagnostics},
  });
}

// A name that does not look like a source's, so that only the file itself tells.
TEST(Program, StandardInputThatIsTheTargetIsRefused) {
  ScratchDir dir;
  dir.write("prog.src", "\tcld\n");
  RunOptions options;
  // The same file is standard input and target, yet the arguments call it '-' and "prog.src", so
  // comparing the two names would find no clash.
  options.input_file = "prog.src";
  const Outcome outcome = run_program(dir.path(), {"-", "prog.src"}, options);
  EXPECT_EQ(outcome.out, write_error("prog.src"));
  EXPECT_EQ(outcome.status, 255);
  // The refusal must come before the target is emptied. Otherwise the message and status could
  // still be right while the source was already lost.
  EXPECT_EQ(dir.read("prog.src"), "\tcld\n");
}

// A source from a pipe is copied into a file of TMPDIR for the second reading; the file leaves
// no trace in the folder, and a TMPDIR where none can be made is a read error.
TEST(Program, PipedSourceIsKeptInATemporaryFile) {
  struct Row {
    std::string tmpdir, out;
    int status;
    Files after;
  };
  // "TMPDIR=." puts the temporary file in the very folder whose files are compared afterwards, so
  // one left behind would appear next to out.s. In the second row the folder does not exist: the
  // error names the source '-', not the temporary file, and no out.s may be left.
  const Row rows[] = {
      {"TMPDIR=.", "", 0, {{"out.s", "\td+\n\n"}}},
      {"TMPDIR=./missing", std::string(read_error_text) + "-", 255, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tmpdir);
    ScratchDir dir;
    RunOptions options;
    options.input = "\tcld\n";
    options.env = {row.tmpdir};
    const Outcome outcome = run_program(dir.path(), {"-q", "-", "out.s"}, options);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(dir.files(), row.after);
  }
}

// "ignored.asm" is never created, so status 0 also shows that help wins over the file names and
// does not try to read a source.
TEST(Program, HelpTellsTheUsageOptionsAndStatuses) {
  for (const std::string& option : {std::string("--help"), std::string("-h")}) {
    SCOPED_TRACE(option);
    ScratchDir dir;
    const Outcome outcome = run_program(dir.path(), {option, "ignored.asm"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The whole text is compared, so any change to an option, a default or the layout of the help
    // must be made here too. The comparison also rules out a banner before it.
    EXPECT_EQ(
        outcome.out,
        "tralumex translates an x86 assembly source written for TASM into the Orvo dialect,\n"
        "line for line, and reports on standard error the text it could not translate.\n"
        "\n"
        "Usage: tralumex [OPTION]... SOURCE [TARGET]\n"
        "       tralumex [OPTION]... -o DIR SOURCE...\n"
        "\n"
        "Without TARGET the translation goes to the source's file name cut at its first '.',\n"
        "with \".s\", in the source's folder. '-' as SOURCE reads standard input, '-' as TARGET\n"
        "writes standard output (the messages then go to standard error); with '-' as SOURCE\n"
        "and no TARGET the translation goes to standard output. Before translating, the whole\n"
        "source and the files it includes are read once for their equates and segment names,\n"
        "so that names are known wherever they are defined.\n"
        "\n"
        "A vocabulary FILE (-k may be given more than once) holds rows \"KEYWORD TARGET KIND\"\n"
        "(TARGET '-' for none; KIND plain, instruction, branch, drop, data-b, data-w,\n"
        "data-l, or one of those that --list-keywords shows for the built-in rows); a row\n"
        "wins over a built-in keyword and over an earlier row of the same keyword, whatever\n"
        "its letter case. ';' begins a comment line.\n"
        "\n"
        "With -o, every file name is a source and its target goes under DIR, at the source's\n"
        "path when that path is relative and holds no '..', else at its file name.\n"
        "\n"
        "Options (anywhere among the file names; '--' ends them):\n"
        "  -h, --help                    show this help and exit\n"
        "  -V, --version                 show the version and exit\n"
        "  -q, --quiet                   print neither the banner nor the closing message\n"
        "  -w, --no-warnings             report no untranslated text on standard error\n"
        "  -I, --include-dir=DIR         also look for included files in DIR\n"
        "  -k, --keywords=FILE           add the keywords of the vocabulary FILE\n"
        "  -o, --output-dir=DIR          translate every file named, each into DIR\n"
        "  -j, --jobs=N                  translate on N threads at most, 1 for none of its own\n"
        "      --summary                 count the diagnostics and their causes at the end\n"
        "      --diagnostics=FORMAT      write diagnostics as text (the default), gcc or json\n"
        "      --no-warn=KINDS           tell no diagnostic of the KINDS, a list parted by commas\n"
        "      --list-keywords           print the vocabulary in force as a file, and exit\n"
        "      --suggest-keywords=FILE   write a vocabulary FILE for the sources, only\n"
        "      -MD                       write beside each target a make rule of its files\n"
        "      --same-lines              make each source line exactly one target line\n"
        "\n"
        "Exit status:\n"
        "  0    the source was translated (with or without diagnostics)\n"
        "  255  the command line is wrong, a file cannot be read or written, the target is\n"
        "       the source itself or another source, two sources would have one target, or\n"
        "       a vocabulary file is wrong\n");
    // No target such as "ignored.s" may have been made from the extra argument.
    EXPECT_TRUE(dir.files().empty());
  }
}

TEST(Program, TargetThatIsTheSourceIsRefused) {
  struct Row {
    std::vector<std::string> args;
    std::string named;  // the name in the message
  };
  // The rows go from equal names to names that merely lead to the same file. "prog.s" alone is cut
  // to "prog" and given ".s", which is the source again. "./prog.s" differs in spelling, and
  // "soft.s" is found by following a link. "hard.s" is a second name of the same file, which
  // resolving paths cannot reveal. "other.asm" gives no target, but its derived name is a link
  // back to it.
  const Row rows[] = {
      {{"prog.s", "prog.s"}, "prog.s"},
      {{"prog.s"}, "prog.s"},  // the derived name is the source's own
      {{"prog.s", "./prog.s"}, "./prog.s"},
      {{"prog.asm", "soft.s"}, "soft.s"},
      {{"prog.asm", "hard.s"}, "hard.s"},
      {{"other.asm"}, "other.s"},
  };
  // One folder serves all the rows, since a refused run must change nothing. A run that did write
  // would spoil the later rows or the checks after the loop.
  ScratchDir dir;
  dir.write("prog.s", "\tcld\n");
  dir.write("prog.asm", "\tstd\n");
  dir.write("other.asm", "\tnop\n");
  // A symbolic link's text is resolved from the folder that holds the link, so the bare name is
  // enough. The hard link below needs the full path, because the test itself does not run in the
  // scratch folder.
  fs::create_symlink("prog.asm", dir.path("soft.s"));
  fs::create_hard_link(dir.path("prog.asm"), dir.path("hard.s"));
  // The derived name of other.asm is a link back to it.
  fs::create_symlink("other.asm", dir.path("other.s"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + (row.args.size() > 1 ? " " + row.args[1] : ""));
    const Outcome outcome = run_program(dir.path(), row.args);
    // The message gives the target as it was written, "./prog.s" and not "prog.s", or the derived
    // name when none was given.
    EXPECT_EQ(outcome.out, write_error(row.named));
    EXPECT_EQ(outcome.status, 255);
  }
  // Read once after all the runs. Writing through soft.s or hard.s would show in prog.asm, and
  // writing through other.s in other.asm.
  EXPECT_EQ(dir.read("prog.s"), "\tcld\n");
  EXPECT_EQ(dir.read("prog.asm"), "\tstd\n");
  EXPECT_EQ(dir.read("other.asm"), "\tnop\n");
  // A target replaced by removal or renaming would leave the source's text whole but turn the link
  // into a plain file, which the checks of the contents above cannot see.
  EXPECT_TRUE(fs::is_symlink(dir.path("soft.s")));
  EXPECT_TRUE(fs::is_symlink(dir.path("other.s")));
}

TEST(DeriveTargetName, CutsAtTheFirstPeriodAfterTheLeadingOnes) {
  struct Row {
    std::string_view source, target;
  };
  // In the file name, leading periods are passed over, the rest is cut at the next period, and
  // ".s" is added. So "a.b.c" becomes "a" and then "a.s", while ".hid.asm" keeps its first period
  // and becomes ".hid.s". With nothing to cut the name stays whole: ".asm" gives ".asm.s", and
  // "..." gives "....s". An empty file name, as in "a/b.c/" or "", gives just ".s". Since a
  // backslash does not part folders, "a.d\p.asm" is one name and is cut after "a".
  static constexpr Row rows[] = {
      {"prog.asm", "prog.s"},
      {"PROG", "PROG.s"},
      {"a.b.c", "a.s"},
      {".asm", ".asm.s"},
      {".hid.asm", ".hid.s"},
      {"..\\x.asm", "..\\x.s"},  // a backslash is an ordinary character here
      {"a.d\\p.asm", "a.s"},
      // Only the file name is cut; the folder part stays as written.
      {"a.d/p.asm", "a.d/p.s"},
      {"dir.v1/file", "dir.v1/file.s"},
      {"sub/.hid.asm", "sub/.hid.s"},
      {"../x.y/p.asm", "../x.y/p.s"},
      {"../j.doe/x.asm", "../j.doe/x.s"},
      {"a/b.c/", "a/b.c/.s"},
      {"/abs.d/x.y.z", "/abs.d/x.s"},
      {"...", "....s"},
      {".a.b", ".a.s"},
      {"a.", "a.s"},
      {"", ".s"},
      {"a_very_long_source_name.asm", "a_very_long_source_name.s"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("source: " + std::string(row.source));
    // Calls the function directly, without starting the program, so names that could not be opened
    // as files can be tried as well.
    EXPECT_EQ(derive_target_name(row.source), row.target);
  }
}

}  // namespace
}  // namespace tralumex::test
