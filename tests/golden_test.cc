// Whole programs through the real binary: every tests/golden/NAME.asm is converted in a scratch
// directory and the result compared byte for byte with its hand-checked NAME.s.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tralumex {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

/// A fresh directory under the system's temporary directory, removed when the test ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "tralumex_golden_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

/// Runs the program on NAME.asm inside `dir`, as a user would; returns its exit status.
int run_program(const fs::path& dir, const std::string& name) {
  const std::string command = "cd '" + dir.string() + "' && '" + TRALUMEX_PROGRAM + "' '" + name +
                              ".asm' out.s > program_output.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Golden, EveryPairTranslatesToItsExpectedFile) {
  const fs::path golden_dir = TRALUMEX_GOLDEN_DIR;
  const std::vector<std::string> names = golden_names(golden_dir);
  ASSERT_FALSE(names.empty()) << "no NAME.asm / NAME.s pairs in " << golden_dir;

  for (const std::string& name : names) {
    SCOPED_TRACE("golden file: " + name);
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::copy_file(golden_dir / (name + ".asm"), scratch.path() / (name + ".asm"));

    EXPECT_EQ(run_program(scratch.path(), name), 0);
    const std::string actual = read_bytes(scratch.path() / "out.s");
    const std::string expected = read_bytes(golden_dir / (name + ".s"));
    EXPECT_EQ(actual, expected);
  }
}

}  // namespace
}  // namespace tralumex
