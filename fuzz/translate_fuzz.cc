// Feeds arbitrary bytes to the translator. Besides never crashing, hanging or reading out of
// bounds, every conversion must keep five promises: the same source gives the same target; every
// comment of the source reaches the target, in order; reading a file, in chunks of any size and
// with any number of threads, gives what reading memory gives (for a source that includes no
// file); the files a source includes are read alike whatever the chunks and threads; and a source
// of comment lines is written unchanged; and every shortcut of the operand translation gives what
// the whole grammar gives, for each line of the input taken as an operand.
// Half the inputs run with rows added to the vocabulary, as a user's file adds them. The included
// files stand in a folder made at start: a chain deeper than the bound that loops back, a file
// that includes itself, one with a line longer than a read block, a name in other letter case,
// and names that are no files (a FIFO nobody writes, a link to /dev/zero, a folder).

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "char_class.h"
#include "dispatch/vocabulary.h"
#include "driver/files/text_io.h"
#include "driver/passes/conversion.h"
#include "operands/expression.h"

namespace {

void require(bool kept, const char* promise) {
  if (kept) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

/// The lines of `source` as the program reads them, without line ends: a Ctrl-Z ends the text,
/// CR LF is one line end, and a zero byte ends the text of its line.
std::vector<std::string_view> source_lines(std::string_view source) {
  source = source.substr(0, source.find('\x1a'));
  std::vector<std::string_view> lines;
  while (!source.empty()) {
    const std::size_t lf = source.find('\n');
    std::string_view line = source.substr(0, lf);
    source.remove_prefix(lf == std::string_view::npos ? source.size() : lf + 1);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line.substr(0, line.find('\0')));
  }
  return lines;
}

/// Where the comment of `line` starts: the first ';' outside a closed quoted string.
std::size_t comment_start(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ';') return i;
    if (line[i] == '\'' || line[i] == '"') {
      const std::size_t close = line.find(line[i], i + 1);
      if (close != std::string_view::npos) i = close;
    }
  }
  return std::string_view::npos;
}

void check_comments_survive(std::string_view source, std::string_view target) {
  std::size_t from = 0;
  for (const std::string_view line : source_lines(source)) {
    const std::size_t start = comment_start(line);
    if (start == std::string_view::npos) continue;
    const std::size_t found = target.find(line.substr(start), from);
    require(found != std::string_view::npos, "every comment reaches the target, in order");
    from = found + (line.size() - start);
  }
}

/// A row of every kind, a dot keyword, a keyword longer than a short word, and rows that
/// replace built-in ones.
const tralumex::Vocabulary& added_vocabulary() {
  static const tralumex::Vocabulary* vocabulary = [] {
    using tralumex::RowKind;
    auto* v = new tralumex::Vocabulary;
    v->add_row("PUBLIC", "xdef", RowKind::plain);
    v->add_row("fld", "fld", RowKind::instruction);
    v->add_row("jx", "jmp", RowKind::branch);
    v->add_row("ENDIF", "", RowKind::drop);
    v->add_row("DX8", "dc.b", RowKind::data_b);
    v->add_row("DX16", "dc.w", RowKind::data_w);
    v->add_row("DX32", "dc.l", RowKind::data_l);
    v->add_row(".MODEL", "", RowKind::drop);
    v->add_row(".data", "data", RowKind::plain);
    v->add_row(".x", "x", RowKind::instruction);
    v->add_row("a_long_macro_name", "m", RowKind::plain);
    v->add_row("mov", "load", RowKind::branch);
    v->add_row("DB", "bytes", RowKind::data_w);
    return v;
  }();
  return *vocabulary;
}

std::string translate_in_memory(std::string_view source, const tralumex::Vocabulary* vocabulary,
                                bool same_lines = false) {
  tralumex::ConversionSettings settings;
  settings.vocabulary = vocabulary;
  settings.same_lines = same_lines;
  std::string target;
  tralumex::Conversion("-", settings).convert(source, target);
  return target;
}

namespace fs = std::filesystem;

/// A folder of its own for each kind of conversion from a file: one without any file, where no
/// INCLUDE finds anything, and one with the files to include.
struct Folders {
  fs::path empty;
  fs::path includes;
};

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

/// Fills `dir` with the files that the fuzzer's INCLUDEs name (see tralumex.dict).
void make_included_files(const fs::path& dir) {
  constexpr int chain = 70;  // deeper than the bound of included files
  for (int level = 0; level < chain; ++level) {
    const std::string next = level + 1 < chain ? "deep" + std::to_string(level + 1) : "deep";
    write_file(dir / ((level == 0 ? std::string("deep") : "deep" + std::to_string(level)) + ".inc"),
               "; level " + std::to_string(level) + "\n\tinclude " + next + ".inc\nDEEP" +
                   std::to_string(level) + " equ " + std::to_string(level) + "\n");
  }
  write_file(dir / "self.inc", "\tinclude self.inc\nSELF equ ax\n");
  write_file(dir / "Case.inc", "CASE_SEG segment\n");
  write_file(dir / "long.inc",
             "; " + std::string(100000, 'x') + "\r\n\tinclude self.inc\r\n" + "LONG_NAME = 1\r\n");
  ::mkfifo((dir / "pipe.inc").c_str(), 0600);
  fs::create_symlink("/dev/zero", dir / "zero.inc");
  fs::create_directory(dir / "dir.inc");
}

Folders make_folders() {
  std::string pattern = (fs::temp_directory_path() / "tralumex_fuzz_XXXXXX").string();
  require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
  const Folders made{fs::path(pattern) / "empty", fs::path(pattern) / "includes"};
  fs::create_directory(made.empty);
  fs::create_directory(made.includes);
  make_included_files(made.includes);
  return made;
}

void remove_folders();

const Folders& folders() {
  static const Folders made = make_folders();
  // Registered once the folders exist, so that it runs before they are destroyed.
  static const bool removed_at_exit = std::atexit(remove_folders) == 0;
  (void)removed_at_exit;
  return made;
}

void remove_folders() {
  std::error_code ignored;
  fs::remove_all(folders().empty.parent_path(), ignored);
}

/// The source converted from a file of `folder` as the program converts it, in chunks of
/// `chunk_size` bytes that `threads` threads translate.
std::string translate_from_file(std::string_view source, const fs::path& folder,
                                std::size_t chunk_size, std::size_t threads,
                                const tralumex::Vocabulary* vocabulary) {
  const int in = ::memfd_create("source", 0);
  const int out = ::memfd_create("target", 0);
  require(in >= 0 && out >= 0, "files can be made");
  require(tralumex::write_all(in, source.data(), source.size()), "the file can be written");
  ::lseek(in, 0, SEEK_SET);
  tralumex::ConversionSettings settings;
  settings.chunk_size = chunk_size;
  settings.threads = threads;
  settings.vocabulary = vocabulary;
  std::ostringstream diagnostics;
  tralumex::Conversion((folder / "fuzz.asm").string(), settings)
      .convert(in, {0, 0}, out, diagnostics);
  std::string target(static_cast<std::size_t>(::lseek(out, 0, SEEK_END)), '\0');
  ::lseek(out, 0, SEEK_SET);
  require(::read(out, target.data(), target.size()) == static_cast<ssize_t>(target.size()),
          "the target can be read");
  ::close(in);
  ::close(out);
  return target;
}

/// True when "include" stands in `source` in any letter case: only then can a file be included.
bool names_include(std::string_view source) {
  constexpr std::string_view word = "include";
  for (std::size_t i = 0; i + word.size() <= source.size(); ++i) {
    if (tralumex::equal_folded(source.substr(i, word.size()), word)) return true;
  }
  return false;
}

/// The source made of comment lines only: each line of `source`, without the bytes that end
/// lines or texts, behind a ';'.
std::string comment_lines(std::string_view source, std::string_view line_end) {
  std::string out;
  std::string_view rest = source;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    out += ';';
    for (const char c : rest.substr(0, lf)) {
      if (c != '\r' && c != '\0' && c != '\x1a') out += c;
    }
    out += line_end;
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
  }
  return out;
}

}  // namespace

/// Each line of `source`, up to the first Ctrl-Z, translated as an operand with and without the
/// shortcuts, with the words of `vocabulary`.
void check_operand_shortcuts(std::string_view source, const tralumex::Vocabulary* vocabulary) {
  tralumex::ExprContext context;
  context.words = vocabulary != nullptr ? &vocabulary->words() : nullptr;
  tralumex::ExpressionTranslator quick, full;
  std::size_t start = 0;
  while (start < source.size()) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    const std::string_view line = source.substr(start, end - start);
    const bool same = quick.translate(line, context) == full.translate_in_full(line, context) &&
                      quick.state().expr_cursor == full.state().expr_cursor &&
                      quick.state().expr_char == full.state().expr_char;
    require(same, "a shortcut gives the grammar's result");
    start = end + 1;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  // Chunks, threads and vocabulary from the input itself, so that the fuzzer tries them all.
  const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 61;
  const std::size_t threads = size < 2 ? 1 : 1 + data[1] % 4;
  const tralumex::Vocabulary* vocabulary =
      size >= 3 && data[2] % 2 == 1 ? &added_vocabulary() : nullptr;
  const std::string target = translate_in_memory(source, vocabulary);
  require(translate_in_memory(source, vocabulary) == target,
          "the same source gives the same target");
  check_comments_survive(source, target);
  check_operand_shortcuts(source.substr(0, source.find('\x1a')), vocabulary);
  if (!names_include(source)) {
    require(translate_from_file(source, folders().empty, chunk, threads, vocabulary) == target,
            "a file reads as memory does");
  } else {
    // Memory has no folder to include from: the reference is one thread and whole chunks.
    require(translate_from_file(source, folders().includes, chunk, threads, vocabulary) ==
                translate_from_file(source, folders().includes, 1 << 16, 1, vocabulary),
            "included files are read alike in any chunks and threads");
  }
  // With one line for each line, the target has a line end for each one of the source.
  const std::string_view text = source.substr(0, source.find('\x1a'));
  const std::string same_lines = translate_in_memory(source, vocabulary, true);
  require(std::count(same_lines.begin(), same_lines.end(), '\n') ==
              std::count(text.begin(), text.end(), '\n'),
          "each source line gives one target line");
  for (const std::string_view line_end : {"\n", "\r\n"}) {
    const std::string comments = comment_lines(source, line_end);
    require(translate_in_memory(comments, vocabulary) == comments,
            "comment lines are kept unchanged");
  }
  return 0;
}
