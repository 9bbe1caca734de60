// The program as a user runs it: arguments, messages on standard output, exit status, and the
// files it creates, replaces or leaves alone. Each row runs in a folder of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "driver/run.h"
#include "program.h"

namespace tralumex::test {
namespace {

using Files = std::map<std::string, std::string>;

struct CommandCase {
  std::string what;
  std::vector<std::string> args;
  Files before;  ///< the folder's files before the run; a name ending in '/' is an empty folder
  std::string out;
  int status;
  Files after;  ///< every regular file of the folder afterwards
};

void expect_runs(const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const auto& [name, content] : c.before) {
      if (name.back() == '/') {
        fs::create_directories(dir.path(name));
      } else {
        dir.write(name, content);
      }
    }
    const Outcome outcome = run_program(dir.path(), c.args);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(dir.files(), c.after);
  }
}

TEST(Program, CommandLines) {
  const std::string long_operand(100000, 'x');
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
       {{"long.asm", "\tlock " + long_operand + "\n\tcld\n"}},
       greeting_and(closing),
       0,
       {{"long.asm", "\tlock " + long_operand + "\n\tcld\n"},
        {"long.s", "\tlock " + long_operand + "\n\td+\n\n"}}},
  });
}

TEST(Program, TargetThatIsTheSourceIsRefused) {
  struct Row {
    std::vector<std::string> args;
    std::string named;  // the name in the message
  };
  const Row rows[] = {
      {{"prog.s", "prog.s"}, "prog.s"},
      {{"prog.s"}, "prog.s"},  // the derived name is the source's own
      {{"prog.s", "./prog.s"}, "./prog.s"},
      {{"prog.asm", "soft.s"}, "soft.s"},
      {{"prog.asm", "hard.s"}, "hard.s"},
      {{"other.asm"}, "other.s"},
  };
  ScratchDir dir;
  dir.write("prog.s", "\tcld\n");
  dir.write("prog.asm", "\tstd\n");
  dir.write("other.asm", "\tnop\n");
  fs::create_symlink("prog.asm", dir.path("soft.s"));
  fs::create_hard_link(dir.path("prog.asm"), dir.path("hard.s"));
  // The derived name of other.asm is a link back to it.
  fs::create_symlink("other.asm", dir.path("other.s"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + (row.args.size() > 1 ? " " + row.args[1] : ""));
    const Outcome outcome = run_program(dir.path(), row.args);
    EXPECT_EQ(outcome.out, write_error(row.named));
    EXPECT_EQ(outcome.status, 255);
  }
  EXPECT_EQ(dir.read("prog.s"), "\tcld\n");
  EXPECT_EQ(dir.read("prog.asm"), "\tstd\n");
  EXPECT_EQ(dir.read("other.asm"), "\tnop\n");
  EXPECT_TRUE(fs::is_symlink(dir.path("soft.s")));
  EXPECT_TRUE(fs::is_symlink(dir.path("other.s")));
}

TEST(DeriveTargetName, CutsAtTheFirstPeriodAfterTheLeadingOnes) {
  struct Row {
    std::string_view source, target;
  };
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
    EXPECT_EQ(derive_target_name(row.source), row.target);
  }
}

}  // namespace
}  // namespace tralumex::test
