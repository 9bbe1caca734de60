// Whole programs through the real binary: every tests/golden/NAME.asm is converted in a scratch
// folder and the result compared byte for byte with its hand-checked NAME.s; standard error with
// NAME.err when there is one, and empty otherwise.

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

}  // namespace
}  // namespace tralumex::test
