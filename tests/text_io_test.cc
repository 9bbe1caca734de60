// The reader and the writer of the driver: lines as the line loop sees them, whatever the size of
// the blocks the input arrives in, and line ends as the target gets them.

#include "driver/files/text_io.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace tralumex::test {
namespace {

using namespace std::string_view_literals;

struct ReadCase {
  std::string_view source;
  std::vector<std::string_view> lines;
  bool crlf;
};

std::vector<std::string> read_all(LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next_line(line)) lines.emplace_back(line);
  return lines;
}

TEST(LineReader, LinesAreTheSameInBlocksOfAnySize) {
  const ReadCase cases[] = {
      {"a\nbc\n", {"a\n", "bc\n"}, false},
      {"a\r\nbc\r\n", {"a\n", "bc\n"}, true},
      {"a\nb\r\n", {"a\n", "b\n"}, false},
      // A lone CR is an ordinary character.
      {"a\rb\r\n\r", {"a\rb\n", "\r"}, true},
      {"last", {"last"}, false},
      {"", {}, false},
      {"\n\n", {"\n", "\n"}, false},
      // A Ctrl-Z ends the text, within a line or at its start.
      {"a\nb\x1a\nc\n", {"a\n", "b"}, false},
      {"a\n\x1a", {"a\n"}, false},
      // A zero byte ends the text of its line, and the line end stays.
      {"ab\0cd\nef\n"sv, {"ab\n", "ef\n"}, false},
      {"ab\0cd\r\nef\n"sv, {"ab\n", "ef\n"}, true},
      {"ab\0\r\n"sv, {"ab\n"}, true},
      {"\0\n"sv, {"\n"}, false},
      {"ab\0cd"sv, {"ab"}, false},
      {"ab\0c\x1a"
       "d\n"sv,
       {"ab"},
       false},
      {"a\0\0b\nc\0d\n"sv, {"a\n", "c\n"}, false},
      {"\0"sv, {}, false},
  };
  for (const ReadCase& c : cases) {
    for (const std::size_t block : {1u, 2u, 3u, 5u, 64u}) {
      SCOPED_TRACE("source: " + visible(c.source) + ", blocks of " + std::to_string(block));
      LineReader reader(c.source, block);
      const std::vector<std::string> lines = read_all(reader);
      EXPECT_EQ(lines, std::vector<std::string>(c.lines.begin(), c.lines.end()));
      EXPECT_EQ(reader.crlf_line_ends(), c.crlf);
      EXPECT_FALSE(reader.failed());
    }
  }
}

TEST(LineReader, LongLinesAndSkippedTextCrossBlocks) {
  const std::string long_line(100000, 'x');
  const std::string source = long_line + "\r\n" + std::string("y\0", 2) + long_line + "\r\nz";
  LineReader reader(source, 4096);
  const std::vector<std::string> lines = read_all(reader);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0] == long_line + "\n");
  EXPECT_EQ(lines[1], "y\n");
  EXPECT_EQ(lines[2], "z");
  EXPECT_TRUE(reader.crlf_line_ends());
}

TEST(TextWriter, CrLfLineEnds) {
  std::string out;
  TextWriter writer(out);
  writer.write("a\nb");
  writer.set_crlf(true);
  writer.write("c\n\nd");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(out, "a\nbc\r\n\r\nd");
}

}  // namespace
}  // namespace tralumex::test
