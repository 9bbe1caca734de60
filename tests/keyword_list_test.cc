// --list-keywords: the vocabulary in force written as a vocabulary file, which read back with -k
// translates as the vocabulary it lists.

#include "driver/command/keyword_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dispatch/keyword_table.h"
#include "dispatch/vocabulary.h"
#include "driver/command/vocabulary_file.h"
#include "program.h"

namespace tralumex::test {
namespace {

constexpr std::string_view header = "; tralumex " TRALUMEX_VERSION
                                    ": the vocabulary in force, a file for -k\n"
                                    "; KEYWORD TARGET    KIND ('-' as TARGET for none)\n";

std::size_t count_of(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

TEST(ListKeywords, TheBuiltInVocabularyAsAFile) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  // File names are passed over, as --help passes over them: nothing is translated.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--list-keywords"}, {"prog.asm", "--list-keywords", "-q"}}) {
    const Outcome outcome = run_program(dir.path(), args);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(dir.exists("prog.s"));
    const std::string& out = outcome.out;
    ASSERT_TRUE(out.starts_with(header)) << out.substr(0, 200);
    // One row for each keyword: the repeated ones of the table once, at their first place.
    EXPECT_EQ(count_of(out, "\n"), 240u);
    EXPECT_EQ(count_of(out, "\nxlat "), 1u);
    EXPECT_EQ(count_of(out, "\njle "), 1u);
    EXPECT_TRUE(out.substr(header.size())
                    .starts_with(".486      -         plain\n"
                                 ".8086     -         plain\n"));
    for (const std::string_view row : {
             "\nENDP      -         close\n"
             "SEGMENT   segment   segment\n"
             "ENDS      -         close\n"
             "PROC      -         proc\n"
             "INCLUDE   ;INCLUDE  include\n"
             "END       -         end\n"
             "REPT      rept      repeat\n"
             "ASSUME    -         assume\n"
             "ORG       org       org\n"
             "LABEL     -         label\n"
             "=         set       equate\n",
             "\nrep       rep       prefix\n",
             "\nmov       move      instruction\n",
             "\nlea       lea       address\n",
             "\nDB        dc.b      data-b\n"
             "DW        dc.w      data-w\n"
             "DD        dc.l      data-l\n",
             "\njmp       bra       branch\n",
             "\ncld       d+        plain\n",
             "\nequ       set       equate\n"
             "ret       rts       return\n",
         }) {
      EXPECT_EQ(count_of(out, row), 1u) << row;
    }
    EXPECT_TRUE(out.ends_with("\nretn      rts       return\n"));
  }
}

// The rows of files follow the built-in ones in the order read; a row replaced by a later one
// is not listed, nor is a built-in one that a row replaced, unless a later row says again what
// it said, which puts it back in its place.
TEST(ListKeywords, TheRowsOfFilesInForce) {
  ScratchDir dir;
  dir.write("one.kw", "MOV first instruction\nPUBLIC xdef plain\nCLD clear plain\n");
  dir.write("two.kw",
            "\xEF\xBB\xBF"
            "mov second INSTRUCTION\nDB dc.b data-b\nEXTRN - drop\ncld d+ plain\n"
            "a_long_macro_name_1 m plain\n");
  const Outcome outcome =
      run_program(dir.path(), {"--list-keywords", "-k", "one.kw", "--keywords=two.kw"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  const std::string& out = outcome.out;
  EXPECT_EQ(count_of(out, "\n"), 243u);
  EXPECT_EQ(count_of(out, "\nmov       move"), 0u);
  EXPECT_EQ(count_of(out, "\nMOV "), 0u);
  EXPECT_EQ(count_of(out, "\nDB        dc.b      data-b\n"), 1u);
  EXPECT_EQ(count_of(out, "\nstd       d-        plain\n"), 1u);
  EXPECT_EQ(count_of(out, "\ncld       d+        plain\nstd       d-        plain\n"), 1u);
  EXPECT_TRUE(
      out.ends_with("\nretn      rts       return\n"
                    "PUBLIC    xdef      plain\n"
                    "mov       second    instruction\n"
                    "EXTRN     -         drop\n"
                    "a_long_macro_name_1 m         plain\n"))
      << out.substr(out.size() - 300);
}

TEST(ListKeywords, AWrongFileListsNothing) {
  ScratchDir dir;
  dir.write("bad.kw", "PUBLIC xdef\nEXTRN xref plain\nIF if when\n");
  const Outcome outcome = run_program(dir.path(), {"--list-keywords", "-k", "bad.kw"});
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "bad.kw:1: champ manquant: il faut MOT CIBLE TYPE\n"
            "bad.kw:3: type inconnu (plain, instruction, branch, drop, data-b, data-w, data-l, "
            "include, end, assume, segment, org, label, equate, proc, close, return, address, "
            "prefix, repeat): when\n");
}

std::vector<fs::path> sources_to_translate() {
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(TRALUMEX_GOLDEN_DIR)) {
    if (entry.path().extension() == ".asm") sources.push_back(entry.path());
  }
  sources.push_back(fs::path(TRALUMEX_EXAMPLES_DIR) / "hello.asm");
  return sources;
}

/// Translates every golden source and example with `with` and with `without` added to the
/// arguments, and expects the same bytes on both outputs.
void expect_same_translations(const ScratchDir& dir, const std::vector<std::string>& with,
                              const std::vector<std::string>& without) {
  for (const fs::path& source : sources_to_translate()) {
    SCOPED_TRACE(source.filename().string());
    std::vector<std::string> args_with = with, args_without = without;
    for (auto* args : {&args_with, &args_without}) {
      args->insert(args->end(), {"-q", source.string(), "-"});
    }
    const Outcome listed = run_program(dir.path(), args_with);
    const Outcome plain = run_program(dir.path(), args_without);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.status, plain.status);
    EXPECT_FALSE(listed.out.empty());
    EXPECT_EQ(listed.out, plain.out);
    EXPECT_EQ(listed.err, plain.err);
  }
}

// The listing, given back with -k, is the vocabulary it lists: the golden programs translate to
// the same bytes and the same diagnostics, with the built-in vocabulary and with one that a
// file extended.
TEST(ListKeywords, AListingReadBackTranslatesAsTheVocabularyItLists) {
  ScratchDir dir;
  const Outcome builtin = run_program(dir.path(), {"--list-keywords"});
  ASSERT_EQ(builtin.status, 0);
  dir.write("builtin.kw", builtin.out);
  expect_same_translations(dir, {"-k", "builtin.kw"}, {});

  const std::string dos = std::string(TRALUMEX_EXAMPLES_DIR) + "/dos-system.kw";
  dir.write("extra.kw", "DB bytes data-b\nMOV load branch\nENDP endp plain\nx86 - drop\n");
  const Outcome extended =
      run_program(dir.path(), {"--list-keywords", "-k", dos, "-k", "extra.kw"});
  ASSERT_EQ(extended.status, 0);
  dir.write("extended.kw", extended.out);
  expect_same_translations(dir, {"-k", "extended.kw"}, {"-k", dos, "-k", "extra.kw"});
}

// Each built-in row, its target changed in a file, keeps the handler and the other traits of its
// row: the kind that the listing names says all that the row does.
TEST(ListKeywords, EachListedKindTranslatesAsItsBuiltInRow) {
  Vocabulary vocabulary;
  const Vocabulary& builtin = builtin_vocabulary();
  for (int index = 0; index < builtin.rows(); ++index) {
    if (!builtin.in_force(index)) continue;
    vocabulary.add_row(builtin.row(index).source, std::string(builtin.file_target(index)) + "x",
                       builtin.kind(index));
  }
  for (int index = 0; index < builtin.rows(); ++index) {
    if (!builtin.in_force(index)) continue;
    const KeywordEntry& row = keyword_table[static_cast<std::size_t>(index)];
    SCOPED_TRACE(std::string(row.source));
    const int added = vocabulary.find(row.source);
    ASSERT_TRUE(vocabulary.is_added(added));
    EXPECT_TRUE(vocabulary.row(added).handler == row.handler);
    EXPECT_EQ(vocabulary.row(added).reserve, row.reserve);
    EXPECT_EQ(vocabulary.defines_name(added), builtin.defines_name(index));
    EXPECT_EQ(vocabulary.row(added).target.size(), row.target.size() + 1);
  }
}

// Read back, the listing adds no row at all: each says what its built-in row says.
TEST(ListKeywords, ReadBackTheListingAddsNoRow) {
  std::ostringstream listing;
  write_keyword_list(builtin_vocabulary(), listing);
  ScratchDir dir;
  dir.write("all.kw", listing.str());
  Vocabulary vocabulary;
  std::string error;
  ASSERT_TRUE(read_vocabulary_file(dir.path("all.kw").string(), vocabulary, error)) << error;
  EXPECT_FALSE(vocabulary.has_added_rows());
}

}  // namespace
}  // namespace tralumex::test
