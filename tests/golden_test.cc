// Whole programs through the real binary: every tests/golden/NAME.asm is converted in a scratch
// folder and the result compared byte for byte with its hand-checked NAME.s; standard error with
// NAME.err when there is one, and empty otherwise. With --same-lines the expected files are those
// of tests/golden/same_lines/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program.h"

namespace tralumex::test {
namespace {

/// The NAME of every NAME.asm that has a NAME.s beside it, in a stable order.
std::vector<std::string> golden_names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".asm") continue;
    fs::path expected = path;
    expected.replace_extension(".s");
    if (fs::exists(expected)) names.push_back(path.stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Golden, EveryPairTranslatesToItsExpectedFile) {
  const fs::path golden_dir = TRALUMEX_GOLDEN_DIR;
  const std::vector<std::string> names = golden_names(golden_dir);
  ASSERT_FALSE(names.empty()) << "no NAME.asm / NAME.s pairs in " << golden_dir;

  for (const std::string& name : names) {
    SCOPED_TRACE("golden file: " + name);
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::copy_file(golden_dir / (name + ".asm"), scratch.path(name + ".asm"));

    const Outcome outcome = run_program(scratch.path(), {name + ".asm", "out.s"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(scratch.read("out.s"), read_file(golden_dir / (name + ".s")));
    const fs::path diagnostics = golden_dir / (name + ".err");
    EXPECT_EQ(outcome.err, fs::exists(diagnostics) ? read_file(diagnostics) : "");
  }
}

std::size_t line_ends(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Golden, SameLinesGivesOneTargetLineForEachSourceLine) {
  const fs::path golden_dir = TRALUMEX_GOLDEN_DIR;
  const fs::path expected_dir = golden_dir / "same_lines";
  const std::vector<std::string> names = golden_names(golden_dir);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE("golden file: " + name);
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::copy_file(golden_dir / (name + ".asm"), scratch.path(name + ".asm"));

    const Outcome outcome = run_program(scratch.path(), {"--same-lines", name + ".asm", "out.s"});
    EXPECT_EQ(outcome.status, 0);
    const std::string target = scratch.read("out.s");
    EXPECT_EQ(line_ends(target), line_ends(read_file(golden_dir / (name + ".asm"))));
    EXPECT_EQ(target, read_file(expected_dir / (name + ".s")));
    const fs::path diagnostics = expected_dir / (name + ".err");
    EXPECT_EQ(outcome.err, fs::exists(diagnostics) ? read_file(diagnostics) : "");
  }
}

// The examples have no expected translation of their own: only the count of their lines is
// checked, through a filter as well as into a file.
TEST(Golden, SameLinesKeepsTheLinesOfTheExamples) {
  std::size_t sources = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(TRALUMEX_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".asm") continue;
    ++sources;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string source = read_file(entry.path());
    ScratchDir scratch;
    scratch.write("prog.asm", source);
    const Outcome to_file = run_program(scratch.path(), {"-q", "--same-lines", "prog.asm"});
    EXPECT_EQ(to_file.status, 0);
    EXPECT_EQ(line_ends(scratch.read("prog.s")), line_ends(source));
    RunOptions filter;
    filter.input = source;
    const Outcome piped = run_program(scratch.path(), {"-q", "--same-lines", "-", "-"}, filter);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, scratch.read("prog.s"));
  }
  EXPECT_GT(sources, 0u);
}

}  // namespace
}  // namespace tralumex::test
