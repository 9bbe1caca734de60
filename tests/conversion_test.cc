// A conversion reads its source in chunks of whole lines that a pool of threads translates side by
// side; what it writes must not depend on the size of the chunks or the number of threads.

#include "driver/passes/conversion.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/files/chunks.h"
#include "driver/report/diagnostics.h"
#include "test_support.h"

namespace tralumex::test {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

struct ChunkCase {
  std::string_view source;
  std::size_t size;
  std::vector<std::string_view> texts;  ///< the chunks
  std::vector<std::size_t> first_lines;
  bool crlf;
};

TEST(ChunkReader, ChunksEndAtLineEnds) {
  const std::string junk(1000, 'x');
  const std::string with_junk = "a\0"s + junk + "\r\nb\n";
  const ChunkCase cases[] = {
      {"a\nb\nc", 1, {"a\n", "b\n", "c"}, {1, 2, 3}, false},
      // Blocks of 3 bytes: each chunk ends at the last line end read so far.
      {"a\nb\nc", 3, {"a\n", "b\n", "c"}, {1, 2, 3}, false},
      {"a\nb\nc\n", 5, {"a\nb\n", "c\n"}, {1, 3}, false},
      {"a\r\nbb\r\n", 2, {"a\r\n", "bb\r\n"}, {1, 2}, true},
      {"long line\nx\n", 2, {"long line\n", "x\n"}, {1, 2}, false},
      // A Ctrl-Z ends the source.
      {"a\nb\x1a"
       "c\nd\n",
       2,
       {"a\n", "b"},
       {1, 2},
       false},
      // What follows a zero byte is not held, and the CR before the line end stays.
      {with_junk, 4, {"a\0\r\n"sv, "b\n"}, {1, 2}, true},
      {"a\0\nb\0"sv, 2, {"a\0\n"sv, "b\0"sv}, {1, 2}, false},
      {"", 4, {}, {}, false},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE("source: " + visible(c.source) + ", size " + std::to_string(c.size));
    ChunkReader reader(c.source, c.size);
    std::vector<std::string> texts;
    std::vector<std::size_t> first_lines;
    for (Chunk chunk; reader.next(chunk);) {
      texts.push_back(chunk.text);
      first_lines.push_back(chunk.first_line);
    }
    EXPECT_EQ(texts, std::vector<std::string>(c.texts.begin(), c.texts.end()));
    EXPECT_EQ(first_lines, c.first_lines);
    EXPECT_EQ(reader.crlf_line_ends(), c.crlf);
  }
}

TEST(ChunkReader, LinesAreCountedAsTheLineReaderSeesThem) {
  struct Row {
    std::string_view source;
    std::size_t lines;
  };
  static constexpr Row rows[] = {
      {"a\nb", 2}, {"a\nb\n", 2}, {"\n\n", 2}, {"a\n\0x"sv, 1}, {"\0"sv, 0}, {"x\x1a", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(visible(row.source));
    ChunkReader reader(row.source, 1 << 16);
    Chunk chunk;
    std::size_t lines = 0;
    while (reader.next(chunk)) lines += chunk.lines;
    EXPECT_EQ(lines, row.lines);
  }
}

// A regular file is read in blocks no larger than what its size says is left; a file that grows
// while it is read is still read to its new end, and one that shrinks ends where it ends.
TEST(ChunkReader, AFileThatChangesWhileReadIsReadToItsEnd) {
  for (const bool grows : {true, false}) {
    SCOPED_TRACE(grows ? "grows" : "shrinks");
    const int fd = ::memfd_create("source", 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "a\nb\nc\n", 6), 6);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    ChunkReader reader(fd, 2);
    Chunk chunk;
    ASSERT_TRUE(reader.next(chunk));
    EXPECT_EQ(chunk.text, "a\n");
    if (grows) {
      ASSERT_EQ(::pwrite(fd, "dd\ne\n", 5, 6), 5);
    } else {
      ASSERT_EQ(::ftruncate(fd, 4), 0);
    }
    std::string rest;
    while (reader.next(chunk)) rest += chunk.text;
    EXPECT_EQ(rest, grows ? "b\nc\ndd\ne\n" : "b\n");
    EXPECT_FALSE(reader.failed());
    ::close(fd);
  }
}

// The workers follow the processors the program may run on: pinned to one, it starts none of
// its own; on three, two, leaving one to the thread that reads and writes.
TEST(Conversion, DefaultThreadsFollowTheAffinityMask) {
  cpu_set_t saved;
  ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) allowed.push_back(cpu);
  }
  struct Row {
    std::size_t cpus;
    std::size_t threads;
  };
  for (const Row row : {Row{1, 1}, Row{2, 2}, Row{3, 2}}) {
    if (allowed.size() < row.cpus) continue;
    SCOPED_TRACE(std::to_string(row.cpus) + " processors");
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t i = 0; i < row.cpus; ++i) CPU_SET(allowed[i], &set);
    ASSERT_EQ(::sched_setaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(default_threads(), row.threads);
  }
  ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Converts `source` from a file, as the program does, with the given chunks and threads.
std::string convert_file(std::string_view source, std::size_t chunk_size, std::size_t threads,
                         std::string& err, bool same_lines = false) {
  const int in = ::memfd_create("source", 0);
  const int out = ::memfd_create("target", 0);
  EXPECT_EQ(::write(in, source.data(), source.size()), static_cast<ssize_t>(source.size()));
  ::lseek(in, 0, SEEK_SET);
  ConversionSettings settings;
  settings.threads = threads;
  settings.chunk_size = chunk_size;
  settings.same_lines = same_lines;
  std::ostringstream diagnostics;
  const ConversionResult result =
      Conversion("p.asm", settings).convert(in, {0, 0}, out, diagnostics);
  EXPECT_FALSE(result.read_failed);
  EXPECT_FALSE(result.write_failed);
  err = diagnostics.str() + DiagnosticWriter::summary("p.asm", result.lines_with_loss);
  std::string target(static_cast<std::size_t>(::lseek(out, 0, SEEK_END)), '\0');
  ::lseek(out, 0, SEEK_SET);
  EXPECT_EQ(::read(out, target.data(), target.size()), static_cast<ssize_t>(target.size()));
  ::close(in);
  ::close(out);
  return target;
}

constexpr std::size_t chunk_sizes[] = {1, 2, 7, 64, 1 << 16};
constexpr std::size_t thread_counts[] = {1, 3, 8};

TEST(Conversion, GoldenProgramsInAnyChunksAndThreads) {
  for (const auto& entry : std::filesystem::directory_iterator(TRALUMEX_GOLDEN_DIR)) {
    if (entry.path().extension() != ".asm") continue;
    std::filesystem::path expected_path = entry.path();
    expected_path.replace_extension(".s");
    const std::string source = read_file(entry.path());
    const std::string expected = read_file(expected_path);
    for (const std::size_t size : chunk_sizes) {
      for (const std::size_t threads : thread_counts) {
        SCOPED_TRACE(entry.path().filename().string() + ", chunks of " + std::to_string(size) +
                     ", threads " + std::to_string(threads));
        std::string err;
        EXPECT_EQ(convert_file(source, size, threads, err), expected);
      }
    }
  }
}

// Each line is one line whichever chunk holds it: the expected files are those of the program
// with --same-lines, and so are the diagnostics.
TEST(Conversion, SameLinesInAnyChunksAndThreads) {
  const std::filesystem::path golden_dir = TRALUMEX_GOLDEN_DIR;
  for (const auto& entry : std::filesystem::directory_iterator(golden_dir)) {
    if (entry.path().extension() != ".asm") continue;
    const std::string name = entry.path().stem().string();
    const std::string source = read_file(entry.path());
    const std::string expected = read_file(golden_dir / "same_lines" / (name + ".s"));
    const std::filesystem::path err_path = golden_dir / "same_lines" / (name + ".err");
    // The program names its source as given; these conversions call it p.asm.
    std::string expected_err = std::filesystem::exists(err_path) ? read_file(err_path) : "";
    for (std::size_t at = 0; (at = expected_err.find(name + ".asm", at)) != std::string::npos;) {
      expected_err.replace(at, name.size() + 4, "p.asm");
    }
    ASSERT_FALSE(expected.empty()) << name;
    for (const std::size_t size : chunk_sizes) {
      for (const std::size_t threads : thread_counts) {
        SCOPED_TRACE(name + ", chunks of " + std::to_string(size) + ", threads " +
                     std::to_string(threads));
        std::string err;
        EXPECT_EQ(convert_file(source, size, threads, err, true), expected);
        EXPECT_EQ(err, expected_err);
      }
    }
  }
}

// The output and diagnostics of `source` whatever the size of the chunks and the thread count.
void expect_alike_in_any_chunks(const std::string& source, const std::string& expected,
                                const std::string& expected_err) {
  for (const std::size_t size : chunk_sizes) {
    for (const std::size_t threads : thread_counts) {
      SCOPED_TRACE("chunks of " + std::to_string(size) + ", threads " + std::to_string(threads));
      std::string err;
      EXPECT_EQ(convert_file(source, size, threads, err), expected);
      EXPECT_EQ(err, expected_err);
    }
  }
}

// Whether an ENDS back to an outer segment is told depends on the lines after it, which may
// stand in the next chunks.
TEST(Conversion, AnEndsBackToAnOuterSegmentIsToldAlikeInAnyChunks) {
  expect_alike_in_any_chunks(
      "A segment\nB segment\nB ends\n\n; a comment\n\n.286\nN = 5\nC segment\nC ends\n"
      "\n\tnop\nA ends\n",
      "A segment\n\nB segment\n\n\n; a comment\n\n\n\n!N set\t5\nC segment\n\n\n\tnop\n\n",
      "p.asm:10:3: attention : texte non traduit: ends\n"
      "p.asm : 1 ligne avec du texte non traduit\n");
}

// Blocks, definitions and diagnostics that reach across chunks come out as in one piece.
TEST(Conversion, WhatCrossesChunksComesOutWhole) {
  const std::string source =
      "\tmov ax, LATER\n"
      "\tdb N\n"
      "COMMENT ~\n"
      "N equ 1\n"
      "still inside\n"
      "~ done\n"
      "PUBLIC a,b\n"
      "N = 2\n"
      "LATER SEGMENT\n"
      "x:\tmov ax, x.\r\n"
      "far1 PROC FAR\n"
      "\tREPT 2\n"
      "\tnop\n"
      "\tENDM\n"
      "\tret\n"
      "far1 ENDP\n"
      "\tret\n"
      "COMMENT |\n"
      "never closed\n";
  const std::string expected =
      "\tmove\t#LATER,ax\n"
      "\tdc.b  !N\n"
      ";COMMENT ~\n"
      ";N equ 1\n"
      ";still inside\n"
      ";~ done\n"
      "PUBLIC a,b\n"
      "!N set\t2\n"
      "LATER segment\n\n"
      "x:\tmove\tx,ax\n"
      "far1 \t\n"
      "\trept 2\n"
      "\tnop\n\n"
      "\tendr\n\n"
      "\trts\n\n"
      "\trts\n\n"
      ";COMMENT |\n"
      ";never closed\n";
  const std::string expected_err =
      "p.asm:7:1: attention : instruction inconnue: PUBLIC\n"
      "p.asm:10:13: attention : texte non traduit: .\n"
      "p.asm:15:2: attention : distance lointaine non traduite: FAR\n"
      "p.asm : 3 lignes avec du texte non traduit\n";
  expect_alike_in_any_chunks(source, expected, expected_err);
}

}  // namespace
}  // namespace tralumex::test
