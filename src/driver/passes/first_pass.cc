#include "driver/passes/first_pass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dispatch/vocabulary.h"
#include "driver/files/chunks.h"
#include "driver/files/text_io.h"
#include "driver/passes/include_files.h"
#include "driver/passes/line_loop.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

/// Included files are read in blocks of this size. After a file that it includes, a file is read
/// again from the line after its INCLUDE: a small block costs little to read twice.
constexpr std::size_t include_block_size = 1 << 16;

}  // namespace

FirstPass::FirstPass(const Vocabulary& vocabulary, Definitions& definitions,
                     const std::vector<std::string>& include_dirs, SharedIncludes* shared)
    : vocabulary_(vocabulary),
      definitions_(definitions),
      include_dirs_(include_dirs),
      structure_(vocabulary, definitions),
      shared_(shared),
      line_reader_(std::make_unique<LineReader>(std::string_view())),
      include_reader_(std::make_unique<LineReader>(std::string_view())) {}

FirstPass::~FirstPass() {
  for (const Frame& frame : frames_) {
    if (frame.fd >= 0) ::close(frame.fd);
  }
}

bool first_pass_reads(const LineHead& head, const Vocabulary& vocabulary) {
  // "pt point <>" defines an instance when point is a structure, which only the lines before it
  // tell: a statement of two words or more whose first is no keyword is read, in case.
  if (head.plain()) {
    return !head.words[1].empty() && (head.first_key != 0 ? vocabulary.find_key(head.first_key)
                                                          : vocabulary.find(head.words[0])) < 0;
  }
  return !head.label.empty() || head.defines() || head.type_size(1) != 0;
}

void mark_lines(const Chunk& chunk, const Vocabulary& vocabulary, const SymbolTable& symbols,
                std::vector<MarkedLine>& marked) {
  marked.clear();
  const std::string_view text = chunk.text;
  LineHead head;
  std::size_t index = 0;
  // The next zero byte, searched for once for all the lines before it.
  std::size_t zero = text.find('\0');
  for (std::size_t pos = 0; pos < text.size(); ++index) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    if (zero < pos) zero = text.find('\0', pos);
    // What a zero byte cuts off is no part of the line.
    const std::string_view line = text.substr(pos, std::min(end, zero) - pos);
    char delimiter;
    read_line_head(line, &vocabulary, head);
    const bool comment = head.kinds[0] == HeadWord::comment &&
                         LineLoop::opens_comment_block(line, delimiter) != std::string_view::npos;
    if (first_pass_reads(head, vocabulary) || comment) {
      marked.push_back({index, pos, end - pos, head, hash_head(head, symbols), comment});
    }
    pos = end;
  }
}

void FirstPass::start_source(std::string_view name, std::pair<dev_t, ino_t> identity) {
  read_files_.insert(identity);
  segment_return_end_ = std::string::npos;
  frames_.clear();
  Frame& main = frames_.emplace_back();
  main.name = std::string(name);
  main.loop = std::make_unique<LineLoop>(vocabulary_, definitions_);
  main.loop->translator.listen_for_includes(this);
  main.loop->translator.learn_definitions(definitions_);
}

namespace {

/// True when each line of `text` holds nothing but blanks and a comment, or a directive of a
/// '.' (".386", ".xlist"), which places nothing in a segment.
bool blank_lines(std::string_view text) {
  bool skipped = false;  // the rest of the line is a comment or a directive
  bool line_start = true;
  for (const char c : text) {
    if (c == '\n') {
      skipped = false;
      line_start = true;
    } else if (skipped || is_white(c)) {
      continue;
    } else if (c == ';' || (c == '.' && line_start)) {
      skipped = true;
    } else {
      return false;
    }
    if (c != '\n') line_start = false;
  }
  return true;
}

}  // namespace

// Only the marked lines are read, and inside a COMMENT block every line, until one closes it.
void FirstPass::read_chunk(const Chunk& chunk, const std::vector<MarkedLine>& marked) {
  const std::string_view text = chunk.text;
  std::size_t pos = 0, index = 0, mark = 0;
  for (;;) {
    // What follows the END of the source defines nothing.
    if (definitions_.lines.end_line != 0) return;
    if (reads_every_line()) {
      if (pos >= text.size()) break;
      const std::size_t lf = text.find('\n', pos);
      const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
      read_main_line(text.substr(pos, end - pos), chunk.first_line + index);
      pos = end;
      ++index;
      continue;
    }
    while (mark < marked.size() && marked[mark].offset < pos) ++mark;
    if (mark == marked.size()) break;
    const MarkedLine& line = marked[mark++];
    const std::string_view raw = text.substr(line.offset, line.size);
    const std::size_t number = chunk.first_line + line.index;
    if (line.opens_comment) {
      read_main_line(raw, number);
    } else {
      // Most lines are learnt from their first words; the others are translated.
      Frame& main = frames_.front();
      main.line = number;
      const std::size_t returns = definitions_.lines.segment_returns.size();
      if (segment_return_end_ != std::string::npos) settle_segment_return(chunk, line, returns);
      if (learn_words(main, line.head, line.hashes, raw.substr(0, raw.find('\0')))) {
        translate_main_line(raw);
      }
      if (definitions_.lines.segment_returns.size() > returns) {
        segment_return_end_ = line.offset + line.size;
      }
    }
    pos = line.offset + line.size;
    index = line.index + 1;
  }
  // A chunk ends where a line does: with nothing placed after the ENDS, the next chunk decides.
  if (segment_return_end_ != std::string::npos) {
    const bool blank = blank_lines(text.substr(std::min(segment_return_end_, text.size())));
    segment_return_end_ = blank ? 0 : std::string::npos;
  }
}

// An ENDS that goes back to an outer segment changes nothing where the next statement that
// places something opens or closes a segment, or ends the source: with only blank lines,
// comments and equates between, it is not told.
void FirstPass::settle_segment_return(const Chunk& chunk, const MarkedLine& line,
                                      std::size_t returns) {
  const std::size_t from = segment_return_end_;
  segment_return_end_ = std::string::npos;
  if (from == std::string::npos || returns == 0 || line.offset < from ||
      !blank_lines(chunk.text.substr(from, line.offset - from))) {
    return;
  }
  const LineHead& head = line.head;
  const auto is = [&](HeadWord word) { return head.kinds[0] == word || head.kinds[1] == word; };
  if (is(HeadWord::segment) || is(HeadWord::ends) || head.kinds[0] == HeadWord::simplified ||
      head.kinds[0] == HeadWord::end_word) {
    definitions_.lines.segment_returns.pop_back();
  } else if (is(HeadWord::equ) || is(HeadWord::equals) || head.equals ||
             head.kinds[0] == HeadWord::cpu16 || head.kinds[0] == HeadWord::cpu32 ||
             (head.label.empty() && !head.words[0].empty() && head.words[0].front() == '.')) {
    segment_return_end_ = line.offset + line.size;  // places nothing: the next line decides
  }
}

void FirstPass::finish() {
  definitions_.symbols.note_unknown_places([&](std::string_view word) {
    return vocabulary_.words().find(word) != nullptr || is_reserved_name(word);
  });
  definitions_.symbols.finish();
  // Sizes of fields may name equates and text equates: they are known only now.
  structure_.lay_out_structures(vocabulary_);
  definitions_.symbols.freeze();
}

bool FirstPass::reads_every_line() const {
  return frames_.front().loop->comment_delimiter() != '\0' || structure_.in_structure();
}

void FirstPass::read_main_line(std::string_view raw, std::size_t number) {
  Frame& main = frames_.front();
  LineLoop& loop = *main.loop;
  line_reader_->reset(raw);
  if (!line_reader_->next_line(loop.translator.line_state.in_line)) return;
  main.line = number;
  const char before = loop.comment_delimiter();
  if (!loop.in_comment_block()) {
    learn_line(main);
    if (request_) read_requested();
    return;
  }
  const char after = loop.comment_delimiter();
  if (before == '\0') blocks_.push_back({number, 0, after});
  if (after == '\0') blocks_.back().last = number;
}

void FirstPass::translate_main_line(std::string_view raw) {
  LineLoop& loop = *frames_.front().loop;
  line_reader_->reset(raw);
  if (!line_reader_->next_line(loop.translator.line_state.in_line)) return;
  translate_for_definitions(loop);
  if (request_) read_requested();
}

void FirstPass::learn_line(Frame& frame) {
  LineLoop& loop = *frame.loop;
  const std::string_view line = loop.translator.line_state.in_line;
  const LineHead head = read_line_head(line, &vocabulary_);
  if (!first_pass_reads(head, vocabulary_) && !structure_.in_structure()) return;
  if (learn_words(frame, head, hash_head(head, definitions_.symbols), line)) {
    translate_for_definitions(loop);
  }
}

bool FirstPass::learn_words(Frame& frame, const LineHead& head, const HeadHashes& hashes,
                            std::string_view line) {
  const bool in_structure = structure_.in_structure();
  structure_.read(head, hashes, line, frame.open, frame.line, &frame == &frames_.front());
  if (!in_structure) follow_state_words(frame, head, line);
  // A statement of a structure body is a field, whatever its words.
  if (in_structure || !head.translates_definitions()) return false;
  Translator& translator = frame.loop->translator;
  translator.learn_conditionally(conditionals_ > 0 || !frame.open.blocks.empty());
  // The definitions of an included file count at its INCLUDE line.
  translator.line_state.line_number = frames_.front().line;
  return !translator.learn_equate(head, line, translator.line_state.line_number, hashes.first);
}

// ASSUME, .MODEL and .RADIX change how the lines after them read, from their line on (or from
// the INCLUDE of their file). In a macro's body or a conditional block it is not known where,
// or whether, they hold: what they change is unknown from there on.
void FirstPass::follow_state_words(const Frame& frame, const LineHead& head,
                                   std::string_view line) {
  const std::size_t main_line = frames_.front().line;
  const bool uncertain = !frame.open.blocks.empty() || conditionals_ > 0;
  switch (head.kinds[0]) {
    case HeadWord::assume:
      structure_.read_assume(line.substr(head.ends[0]), main_line, uncertain,
                             frame.open.macros != 0);
      break;
    case HeadWord::model:
      if (uncertain) {
        structure_.forget_assumptions(main_line);
      } else {
        structure_.assume_model(main_line);
      }
      break;
    case HeadWord::radix:
      read_radix(uncertain ? std::string_view() : head.words[1], main_line);
      break;
    case HeadWord::pushstate: {
      const auto& changes = definitions_.lines.radix_changes;
      pushed_states_.push_back(
          {changes.empty() ? std::uint8_t{10} : changes.back().second, structure_.processor()});
      break;
    }
    case HeadWord::popstate:
      // POPSTATE brings back the radix and the processor that PUSHSTATE saved; where it is not
      // known which, they are not known either.
      if (!pushed_states_.empty() && !uncertain) {
        note_radix(pushed_states_.back().radix, main_line);
        structure_.select_processor(pushed_states_.back().processor);
      } else {
        note_radix(0, main_line);
        structure_.select_processor(StructureReader::Processor::either);
      }
      if (!pushed_states_.empty()) pushed_states_.pop_back();
      break;
    case HeadWord::cpu16:
    case HeadWord::cpu32: {
      // Where TASM may or may not have read it, either size may be in force after it.
      using Processor = StructureReader::Processor;
      const Processor selected =
          head.kinds[0] == HeadWord::cpu32 ? Processor::bits32 : Processor::bits16;
      structure_.select_processor(
          !uncertain || structure_.processor() == selected ? selected : Processor::either);
      break;
    }
    case HeadWord::conditional:
      ++conditionals_;
      break;
    case HeadWord::endif:
      if (conditionals_ > 0) --conditionals_;
      break;
    case HeadWord::end_word:
      // In a conditional block or a macro it may never be reached; in an included file it is
      // not the main source's end.
      if (!uncertain && &frame == &frames_.front() && definitions_.lines.end_line == 0) {
        definitions_.lines.end_line = main_line;
      }
      break;
    default:
      break;
  }
}

// ".RADIX 16": its operand is always decimal. A radix TASM does not take changes nothing; an
// empty operand makes the radix unknown (0), which leaves numbers without a suffix as written.
void FirstPass::read_radix(std::string_view operand, std::size_t main_line) {
  unsigned radix = 0;
  for (const char c : operand) {
    if (!is_digit(c) || radix > 16) return;
    radix = radix * 10 + static_cast<unsigned>(c - '0');
  }
  if (!operand.empty() && (radix < 2 || radix > 16)) return;
  note_radix(static_cast<std::uint8_t>(radix), main_line);
}

void FirstPass::note_radix(std::uint8_t radix, std::size_t main_line) {
  auto& changes = definitions_.lines.radix_changes;
  if (!changes.empty() && changes.back().first == main_line) changes.pop_back();
  changes.push_back({main_line, radix});
}

void FirstPass::translate_for_definitions(LineLoop& loop) {
  // A name defined again changes nothing: only a new one needs the line translated.
  if (!loop.translator.redefines_known_name(loop.translator.line_state.in_line)) {
    loop.translate_statement();
  }
}

// An INCLUDE is read at its place in the text, before the lines after it: once its own line is
// done, so that the file is read by the loop of read_requested, not from inside the translator.
void FirstPass::on_include(std::string_view operand, std::size_t offset) {
  std::size_t start = 0;
  const std::string_view name = include_name(operand, start);
  if (name.empty() || !read_includes_) return;
  const Frame& here = frames_.back();
  IncludeProblem where;
  where.main_line = frames_.front().line;
  where.source = here.name;
  where.line = here.line;
  where.column = offset + start + 1;
  where.name = name;
  // A name that a macro builds is known only where the macro is expanded.
  if (name.find_first_of("&%") != std::string_view::npos) {
    return add_problem(std::move(where), IncludeFault::built_by_macro);
  }
  // The same name from the same folder is looked for once: a source may repeat its INCLUDEs.
  const std::string folder(folder_of(here.name));
  std::string path;
  if (shared_ != nullptr) {
    path = shared_->find(name, folder, include_dirs_);
  } else {
    auto [known, is_new] = found_.try_emplace({folder, std::string(name)});
    if (is_new) known->second = finder_.find(name, folder, include_dirs_);
    path = known->second;
  }
  if (path.empty()) return add_problem(std::move(where), IncludeFault::missing);
  request_ = Request{std::move(path), std::move(where)};
}

// The files being read are a stack of frames, not calls: however deep the input nests its
// INCLUDEs, the program's own stack stays flat, and one buffer serves every level.
void FirstPass::read_requested() {
  open_requested();
  while (frames_.size() > 1) {
    Frame& top = frames_.back();
    if (top.ended) {
      close_top(top.failed);
      continue;
    }
    LineLoop& loop = *top.loop;
    if (!include_reader_->next_line(loop.translator.line_state.in_line)) {
      close_top(include_reader_->failed());
      continue;
    }
    ++top.line;
    if (!loop.in_comment_block()) learn_line(top);
    if (request_) open_requested();
  }
}

void FirstPass::open_requested() {
  Request request = std::move(*request_);
  request_.reset();
  if (frames_.size() > max_include_depth) {
    return add_problem(std::move(request.where), IncludeFault::too_deep);
  }
  // A file the run holds is read from memory; any other is opened, and read in blocks.
  std::shared_ptr<const IncludedText> text =
      shared_ != nullptr ? shared_->read(request.path) : nullptr;
  std::pair<dev_t, ino_t> identity;
  int fd = -1;
  if (text != nullptr) {
    identity = {text->device, text->inode};
  } else {
    struct stat st;
    std::string reason;
    fd = open_regular_file(request.path, st, reason);
    if (fd < 0) return add_problem(std::move(request.where), IncludeFault::unreadable, reason);
    identity = {st.st_dev, st.st_ino};
  }
  // A file is read once: files that include each other come to an end.
  if (!read_files_.insert(identity).second) {
    if (fd >= 0) ::close(fd);
    return;
  }
  if (frames_.size() > 1) {
    Frame& parent = frames_.back();
    parent.resume = parent.offset + include_reader_->consumed();
    parent.ended = include_reader_->ended();
    parent.failed = include_reader_->failed();
  }
  included_.push_back(request.path);
  Frame& frame = frames_.emplace_back();
  frame.name = std::move(request.path);
  frame.fd = fd;
  frame.text = std::move(text);
  frame.loop = std::make_unique<LineLoop>(vocabulary_, definitions_);
  frame.loop->translator.listen_for_includes(this);
  frame.loop->translator.learn_definitions(definitions_);
  frame.failed_read = std::move(request.where);
  read_from(frame, 0);
}

bool FirstPass::read_from(Frame& frame, std::size_t offset) {
  frame.offset = offset;
  if (frame.text != nullptr) {
    include_reader_->reset(std::string_view(frame.text->text).substr(offset));
    return true;
  }
  if (::lseek(frame.fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  include_reader_->reset(frame.fd, include_block_size);
  return true;
}

// Closes the file on top, whose reading `failed` or not, and goes on with the one that included
// it from the line after its INCLUDE.
void FirstPass::close_top(bool failed) {
  Frame& top = frames_.back();
  // A file held in memory tells its failed read once its lines are read.
  failed = failed || (top.text != nullptr && top.text->error != 0);
  if (failed) {
    const int error = top.text != nullptr && top.text->error != 0 ? top.text->error : EIO;
    add_problem(std::move(top.failed_read), IncludeFault::unreadable, std::strerror(error));
  }
  if (top.fd >= 0) ::close(top.fd);
  frames_.pop_back();
  if (frames_.size() == 1 || frames_.back().ended) return;
  Frame& parent = frames_.back();
  if (!read_from(parent, parent.resume)) parent.ended = parent.failed = true;
}

void FirstPass::add_problem(IncludeProblem problem, IncludeFault fault, std::string reason) {
  problem.fault = fault;
  problem.reason = std::move(reason);
  problems_.push_back(std::move(problem));
}

}  // namespace tralumex
