#include "driver/passes/conversion.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include "dispatch/vocabulary.h"
#include "driver/files/chunks.h"
#include "driver/files/text_io.h"
#include "driver/passes/first_pass.h"
#include "driver/passes/include_files.h"
#include "driver/passes/line_loop.h"
#include "driver/report/diagnostics.h"
#include "state/definitions.h"

namespace tralumex {

namespace {

/// A temporary file, already removed from its folder, for a copy of the source; -1 on failure.
int make_spool() {
  const char* dir = std::getenv("TMPDIR");
  std::string name =
      std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/tralumex-source-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  // Gone from the folder at once, so that nothing is left however the program ends.
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

/// The delimiter of the COMMENT block that line `number` of the main source lies inside, past
/// its first line; '\0' when there is none.
char delimiter_at(const std::vector<CommentBlock>& blocks, std::size_t number) {
  const auto after =
      std::lower_bound(blocks.begin(), blocks.end(), number,
                       [](const CommentBlock& block, std::size_t n) { return block.first < n; });
  if (after == blocks.begin()) return '\0';
  const CommentBlock& block = *(after - 1);
  return block.last == 0 || block.last >= number ? block.delimiter : '\0';
}

/// The translation of one chunk.
struct TranslatedChunk {
  std::string text;
  std::vector<Diagnostic> diagnostics;
};

/// What a worker of the second pass keeps from chunk to chunk.
struct Worker {
  Worker(const Vocabulary& vocabulary, const Definitions& definitions, std::string_view source_name)
      : loop(vocabulary, definitions), report(source_name) {}
  LineLoop loop;
  LineReader reader{std::string_view()};
  DiagnosticReport report;
};

}  // namespace

Conversion::Conversion(std::string_view source_name, const ConversionSettings& settings)
    : source_name_(source_name),
      settings_(settings),
      vocabulary_(settings.vocabulary != nullptr ? *settings.vocabulary : builtin_vocabulary()) {}

std::size_t default_threads() {
  // The processors this process may run on, which taskset or a container may limit.
  cpu_set_t set;
  CPU_ZERO(&set);
  const int allowed = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  const unsigned cores =
      allowed > 0 ? static_cast<unsigned>(allowed) : std::thread::hardware_concurrency();
  // One processor is left to the thread that reads the source and writes the target, which
  // bounds the speed beyond some sixteen workers.
  return std::clamp<std::size_t>(cores > 2 ? cores - 1 : cores, 1, 16);
}

void Conversion::first_pass(ChunkReader& reader, FirstPass& pass, HeldChunks* held) {
  // Marking a chunk costs some two to three times the reading in order that follows it: more
  // workers would only hold more chunks, and their marks, ahead of it.
  constexpr std::size_t markers = 4;
  process_chunks<std::vector<MarkedLine>>(
      reader, std::min(settings_.threads, markers),
      [this, &pass](std::size_t, const Chunk& chunk, std::vector<MarkedLine>& marked) {
        mark_lines(chunk, vocabulary_, pass.symbols(), marked);
      },
      [&pass, held](const Chunk& chunk, const std::vector<MarkedLine>& marked) {
        pass.read_chunk(chunk, marked);
        if (held != nullptr) held->hold(chunk);
        return true;
      });
}

void Conversion::second_pass(ChunkReader& reader, const Definitions& definitions,
                             const FirstPass& pass, bool crlf, DiagnosticWriter& diagnostics,
                             const Sink& sink) {
  std::vector<std::unique_ptr<Worker>> workers(settings_.threads);
  std::string diagnostic_text;
  process_chunks<TranslatedChunk>(
      reader, settings_.threads,
      [&](std::size_t number, Chunk& chunk, TranslatedChunk& out) {
        if (!workers[number]) {
          workers[number] = std::make_unique<Worker>(vocabulary_, definitions, source_name_);
          workers[number]->loop.keep_line_count(settings_.same_lines);
          workers[number]->report.add_include_problems(pass.problems());
        }
        Worker& worker = *workers[number];
        out.text.clear();
        // A translation is seldom much longer than its source: room made for that once is
        // kept from chunk to chunk, where letting the text grow would double it.
        out.text.reserve(chunk.text.size() + chunk.text.size() / 8);
        TextWriter writer(out.text);
        writer.set_crlf(crlf);
        // Nothing reads the chunk after its lines: they are read where they stand.
        worker.reader.reset_in_place(chunk.text);
        worker.loop.set_comment_delimiter(delimiter_at(pass.comment_blocks(), chunk.first_line));
        // The first pass met every line that opens a block.
        worker.loop.look_for_comment_blocks(!pass.comment_blocks().empty());
        worker.report.start_at(chunk.first_line);
        worker.loop.convert_lines(worker.reader, writer,
                                  settings_.diagnostics ? &worker.report : nullptr,
                                  chunk.first_line);
        out.diagnostics = worker.report.entries();
      },
      // The diagnostics are written in the order of the source, so that a name unknown to it
      // is told at its first use whichever chunk holds it.
      [&](const Chunk&, const TranslatedChunk& out) {
        diagnostic_text.clear();
        diagnostics.write(out.diagnostics, diagnostic_text);
        return sink(out.text, diagnostic_text);
      });
}

ConversionResult Conversion::convert(int source_fd, std::pair<dev_t, ino_t> identity, int target_fd,
                                     std::ostream& err) {
  Definitions definitions;
  FirstPass pass(vocabulary_, definitions, settings_.include_dirs, settings_.shared_includes);
  pass.start_source(source_name_, identity);
  // An input that cannot be read twice, such as a pipe, is kept in a file for the second pass.
  const off_t start = ::lseek(source_fd, 0, SEEK_CUR);
  const int spool = start < 0 ? make_spool() : -1;
  if (start < 0 && spool < 0) return {true, false, 0, {}};
  ChunkReader first(source_fd, settings_.chunk_size);
  if (spool >= 0) first.copy_to(spool);
  HeldChunks held;
  first_pass(first, pass, &held);
  pass.finish();
  // A name unknown where an include is missing is most likely one of that file's.
  const bool include_missing = !pass.problems().empty();
  // A missing file that an earlier source of the run reported is not reported again.
  if (settings_.shared_includes != nullptr) {
    settings_.shared_includes->settle(settings_.source_index, pass.problems());
  }
  const int second_fd = spool >= 0 ? spool : source_fd;
  // A source that the first pass could hold whole is not read again.
  const bool reread = held.full || !first.ended();
  if (first.failed() || (reread && ::lseek(second_fd, start < 0 ? 0 : start, SEEK_SET) < 0)) {
    if (spool >= 0) ::close(spool);
    return {true, false, 0, {}};
  }
  ChunkReader second =
      reread ? ChunkReader(second_fd, settings_.chunk_size) : ChunkReader(std::move(held.chunks));
  bool written = true;
  DiagnosticWriter writer(source_name_, settings_.report);
  if (definitions.lines.expansions_define_names || include_missing) {
    writer.tell_every_unknown_use();
  }
  second_pass(second, definitions, pass, first.crlf_line_ends(), writer,
              [&](const std::string& text, const std::string& diagnostics) {
                // The diagnostics first: once the last text is written, nothing delays the target.
                if (!diagnostics.empty()) {
                  err.write(diagnostics.data(), static_cast<std::streamsize>(diagnostics.size()));
                }
                written = target_fd < 0 || write_all(target_fd, text.data(), text.size());
                return written;
              });
  if (spool >= 0) ::close(spool);
  ConversionResult result{second.failed(), !written, settings_.diagnostics ? writer.lines() : 0};
  result.lines = second.lines_read();
  result.causes = std::move(writer.causes());
  if (settings_.macro_names) result.macro_names = definitions.symbols.macro_names();
  result.included = pass.included();
  return result;
}

void Conversion::convert(std::string_view source, std::string& target) {
  Definitions definitions;
  FirstPass pass(vocabulary_, definitions, settings_.include_dirs);
  pass.start_source(source_name_, {0, 0});
  pass.read_no_includes();
  ChunkReader first(source, settings_.chunk_size);
  first_pass(first, pass);
  pass.finish();
  ChunkReader second(source, settings_.chunk_size);
  DiagnosticWriter writer(source_name_, settings_.report);
  second_pass(second, definitions, pass, first.crlf_line_ends(), writer,
              [&target](const std::string& text, const std::string&) {
                target += text;
                return true;
              });
}

}  // namespace tralumex
