// Feeds arbitrary bytes to the translator. Besides never crashing, hanging or reading out of
// bounds, every conversion must keep four promises: the same source gives the same target; every
// comment of the source reaches the target, in order; reading a file, in chunks of any size and
// with any number of threads, gives what reading memory gives; and a source of comment lines is
// written unchanged. Half the inputs run with rows added to the vocabulary, as a user's file adds
// them.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/vocabulary.h"
#include "driver/conversion.h"
#include "driver/text_io.h"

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

std::string translate_in_memory(std::string_view source, const tralumex::Vocabulary* vocabulary) {
  tralumex::ConversionSettings settings;
  settings.vocabulary = vocabulary;
  std::string target;
  tralumex::Conversion("-", settings).convert(source, target);
  return target;
}

/// The source converted from a file as the program converts it, in chunks of `chunk_size` bytes
/// that `threads` threads translate.
std::string translate_from_file(std::string_view source, std::size_t chunk_size,
                                std::size_t threads, const tralumex::Vocabulary* vocabulary) {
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
  tralumex::Conversion("fuzz.asm", settings).convert(in, {0, 0}, out, diagnostics);
  std::string target(static_cast<std::size_t>(::lseek(out, 0, SEEK_END)), '\0');
  ::lseek(out, 0, SEEK_SET);
  require(::read(out, target.data(), target.size()) == static_cast<ssize_t>(target.size()),
          "the target can be read");
  ::close(in);
  ::close(out);
  return target;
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
  require(translate_from_file(source, chunk, threads, vocabulary) == target,
          "a file reads as memory does");
  for (const std::string_view line_end : {"\n", "\r\n"}) {
    const std::string comments = comment_lines(source, line_end);
    require(translate_in_memory(comments, vocabulary) == comments,
            "comment lines are kept unchanged");
  }
  return 0;
}
