// The program as a user runs it: arguments, messages on standard output, exit status, and the
// files it creates, empties or leaves alone. Each test runs in a directory of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "driver/run.h"

namespace tralumex {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view banner = "TRALUMEX - traducteur TASM vers Orvo\n";
constexpr std::string_view usage = "Usage :  TRALUMEX  <source.asm> [target.s]\n";
constexpr std::string_view closing = "\nThanxx...\n";

// 0x82 is the accented e in code page 437.
constexpr std::string_view read_error_text = "erreur en lecture du fichier source : ";
constexpr std::string_view write_error_text =
    "erreur en \x82"
    "criture du fichier cible : ";

std::string greeting_and(std::string_view text) { return std::string(banner) + std::string(text); }
std::string read_error(std::string_view name) {
  return greeting_and(read_error_text) + std::string(name);
}
std::string write_error(std::string_view name) {
  return greeting_and(write_error_text) + std::string(name);
}

struct Outcome {
  std::string output;
  int status = -1;
};

std::string shell_quote(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    const std::string name = std::string("tralumex_e2e_") + std::to_string(::getpid()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(serial++);
    dir_ = fs::temp_directory_path() / name;
    fs::remove_all(dir_);
    ASSERT_TRUE(fs::create_directory(dir_));
  }

  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  /// Runs the program in the test directory with exactly these arguments.
  Outcome run(std::initializer_list<std::string_view> args) const {
    std::string command =
        "cd " + shell_quote(dir_.string()) + " && " + shell_quote(TRALUMEX_PROGRAM);
    for (const std::string_view arg : args) command += " " + shell_quote(arg);
    Outcome outcome;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      ADD_FAILURE() << "cannot start: " << command;
      return outcome;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      outcome.output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  fs::path path(std::string_view name) const { return dir_ / fs::path(name); }

  void write(std::string_view name, std::string_view content) const {
    std::ofstream out(path(name), std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good()) << name;
  }

  std::string read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool exists(std::string_view name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path(name), ec));
  }

  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path dir_;
};

TEST_F(Program, WrongNumberOfArgumentsGivesUsage) {
  const Outcome none = run({});
  EXPECT_EQ(none.output, greeting_and(usage));
  EXPECT_EQ(none.status, 255);
  EXPECT_TRUE(entries().empty());

  write("a.asm", "\tcld\n");
  const Outcome three = run({"a.asm", "b.s", "c.s"});
  EXPECT_EQ(three.output, greeting_and(usage));
  EXPECT_EQ(three.status, 255);
  EXPECT_EQ(entries(), std::set<std::string>{"a.asm"});
  EXPECT_EQ(read("a.asm"), "\tcld\n");
}

TEST_F(Program, MissingSourceCreatesNoTarget) {
  const Outcome outcome = run({"missing.asm", "out.s"});
  EXPECT_EQ(outcome.output, read_error("missing.asm"));
  EXPECT_EQ(outcome.status, 255);
  EXPECT_TRUE(entries().empty());

  const Outcome derived = run({"missing.asm"});
  EXPECT_EQ(derived.output, read_error("missing.asm"));
  EXPECT_EQ(derived.status, 255);
  EXPECT_TRUE(entries().empty());
}

TEST_F(Program, MissingSourceLeavesAnExistingTargetAlone) {
  write("out.s", "keep\n");
  const Outcome outcome = run({"missing.asm", "out.s"});
  EXPECT_EQ(outcome.output, read_error("missing.asm"));
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(read("out.s"), "keep\n");
}

TEST_F(Program, EmptySourceGivesEmptyTarget) {
  write("empty.asm", "");
  const Outcome outcome = run({"empty.asm"});
  EXPECT_EQ(outcome.output, greeting_and(closing));
  EXPECT_EQ(outcome.status, 0);
  ASSERT_TRUE(exists("empty.s"));
  EXPECT_EQ(read("empty.s"), "");
}

TEST_F(Program, DerivedTargetNames) {
  struct Row {
    std::string_view source, target, subdirectory;
  };
  static constexpr Row rows[] = {
      {"prog.asm", "prog.s", ""},
      {"PROG", "PROG.s", ""},
      {"a.b.c", "a.s", ""},
      {".asm", ".asm.s", ""},
      {"...", "....s", ""},
      {"..\\x.asm", "..\\x.s", ""},  // a backslash is an ordinary character here
      {"a.d\\p.asm", "a.s", ""},
      {"a.d/p.asm", "a.s", "a.d"},  // the period of the directory cuts
      {"sub/p.asm", "sub/p.s", "sub"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("source: " + std::string(row.source));
    if (!row.subdirectory.empty()) fs::create_directory(path(row.subdirectory));
    write(row.source, "\tcld\n");
    const Outcome outcome = run({row.source});
    EXPECT_EQ(outcome.output, greeting_and(closing));
    EXPECT_EQ(outcome.status, 0);
    ASSERT_TRUE(exists(row.target));
    EXPECT_EQ(read(row.target), "\td+\n\n");
    EXPECT_EQ(read(row.source), "\tcld\n");
    fs::remove(path(row.target));
  }
}

TEST_F(Program, SecondArgumentIsTheTargetAsGiven) {
  static constexpr std::string_view targets[] = {"out", "t.b.c", "prog.asm.s", "sub/x"};
  fs::create_directory(path("sub"));
  write("prog.asm", "\tcld\n");
  for (const std::string_view target : targets) {
    SCOPED_TRACE("target: " + std::string(target));
    const Outcome outcome = run({"prog.asm", target});
    EXPECT_EQ(outcome.output, greeting_and(closing));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(read(target), "\td+\n\n");
    EXPECT_FALSE(exists("prog.s"));
  }
}

TEST_F(Program, ExistingTargetIsReplaced) {
  write("prog.asm", "\tcld\n");
  write("out.s", "an older and much longer translation\n");
  const Outcome outcome = run({"prog.asm", "out.s"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(read("out.s"), "\td+\n\n");
}

TEST_F(Program, TargetThatIsTheSourceIsRefused) {
  struct Row {
    std::string_view source, target;  // an empty target: derived from the source
    std::string_view named;           // the name in the message
  };
  static constexpr Row rows[] = {
      {"prog.s", "prog.s", "prog.s"},
      {"prog.s", "", "prog.s"},  // the derived name is the source's own
      {"prog.s", "./prog.s", "./prog.s"},
      {"prog.asm", "soft.s", "soft.s"},
      {"prog.asm", "hard.s", "hard.s"},
      {"other.asm", "", "other.s"},
  };
  write("prog.s", "\tcld\n");
  write("prog.asm", "\tstd\n");
  write("other.asm", "\tnop\n");
  fs::create_symlink("prog.asm", path("soft.s"));
  fs::create_hard_link(path("prog.asm"), path("hard.s"));
  // The derived name of other.asm is a link back to it.
  fs::create_symlink("other.asm", path("other.s"));
  for (const Row& row : rows) {
    SCOPED_TRACE("source: " + std::string(row.source) + ", target: " + std::string(row.target));
    const Outcome outcome = row.target.empty() ? run({row.source}) : run({row.source, row.target});
    EXPECT_EQ(outcome.output, write_error(row.named));
    EXPECT_EQ(outcome.status, 255);
  }
  EXPECT_EQ(read("prog.s"), "\tcld\n");
  EXPECT_EQ(read("prog.asm"), "\tstd\n");
  EXPECT_EQ(read("other.asm"), "\tnop\n");
  EXPECT_TRUE(fs::is_symlink(path("soft.s")));
  EXPECT_TRUE(fs::is_symlink(path("other.s")));
}

TEST_F(Program, DirectoryAsSourceIsAReadError) {
  fs::create_directory(path("dir.asm"));
  const Outcome derived = run({"dir.asm"});
  EXPECT_EQ(derived.output, read_error("dir.asm"));
  EXPECT_EQ(derived.status, 255);
  const Outcome named = run({"dir.asm", "out.s"});
  EXPECT_EQ(named.output, read_error("dir.asm"));
  EXPECT_EQ(named.status, 255);
  EXPECT_EQ(entries(), std::set<std::string>{"dir.asm"});
}

TEST_F(Program, TargetInMissingDirectoryIsAWriteError) {
  write("prog.asm", "\tcld\n");
  const Outcome outcome = run({"prog.asm", "nodir/out.s"});
  EXPECT_EQ(outcome.output, write_error("nodir/out.s"));
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(entries(), std::set<std::string>{"prog.asm"});
}

TEST_F(Program, FullDeviceAsTargetIsAWriteError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  write("prog.asm", "\tcld\n\tstd\n");
  const Outcome outcome = run({"prog.asm", "/dev/full"});
  EXPECT_EQ(outcome.output, write_error("/dev/full"));
  EXPECT_EQ(outcome.status, 255);
}

TEST_F(Program, FailedReadIsAReadError) {
  // The file opens, but reading its first bytes fails (nothing is mapped at address 0).
  if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem here";
  const Outcome outcome = run({"/proc/self/mem", "out.s"});
  EXPECT_EQ(outcome.output, read_error("/proc/self/mem"));
  EXPECT_EQ(outcome.status, 255);
}

TEST_F(Program, CrLfSource) {
  write("crlf.asm", "\tcld\r\n; c\r\nstart:\r\n\tstd ; d\r\n");
  const Outcome outcome = run({"crlf.asm"});
  EXPECT_EQ(outcome.output, greeting_and(closing));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(read("crlf.s"), "\td+\r\n\r\n; c\r\nstart:\r\n\td- ; d\r\n");
}

TEST_F(Program, VeryLongLineIsTranslatedWhole) {
  // Longer than any buffer the program reads or writes through, so the line crosses refills.
  const std::string operands(100000, 'x');
  write("long.asm", "\tlock " + operands + "\n\tcld\n");
  const Outcome outcome = run({"long.asm"});
  EXPECT_EQ(outcome.output, greeting_and(closing));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(read("long.s"), "\tlock " + operands + "\n\td+\n\n");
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
      {"..\\x.asm", "..\\x.s"},
      {"a.d\\p.asm", "a.s"},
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
}  // namespace tralumex
