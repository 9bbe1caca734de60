#include "driver/first_pass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "driver/chunks.h"
#include "driver/include_files.h"
#include "driver/line_loop.h"
#include "driver/text_io.h"

namespace tralumex {

FirstPass::FirstPass(const Vocabulary& vocabulary, Definitions& definitions,
                     const std::vector<std::string>& include_dirs)
    : vocabulary_(vocabulary),
      definitions_(definitions),
      include_dirs_(include_dirs),
      structure_(definitions) {}

FirstPass::~FirstPass() = default;

bool first_pass_reads(const LineHead& head) {
  return !head.label.empty() || head.defines() || head.type_size(1) != 0;
}

void mark_lines(const Chunk& chunk, const Vocabulary& vocabulary, std::vector<MarkedLine>& marked) {
  marked.clear();
  const std::string_view text = chunk.text;
  LineHead head;
  std::size_t index = 0;
  for (std::size_t pos = 0; pos < text.size(); ++index) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    // What a zero byte cuts off is no part of the line.
    std::string_view line = text.substr(pos, end - pos);
    line = line.substr(0, line.find('\0'));
    char delimiter;
    read_line_head(line, &vocabulary, head);
    const bool comment = head.kinds[0] == HeadWord::comment &&
                         LineLoop::opens_comment_block(line, delimiter) != std::string_view::npos;
    if (first_pass_reads(head) || comment) marked.push_back({index, pos, end - pos, head, comment});
    pos = end;
  }
}

void FirstPass::start_source(std::string_view name, std::pair<dev_t, ino_t> identity) {
  read_files_.insert(identity);
  main_frame_ = {std::string(name), 0, {}};
  main_loop_ = std::make_unique<LineLoop>(vocabulary_, definitions_);
  main_loop_->translator.listen_for_includes(this);
  main_loop_->translator.learn_definitions();
  line_reader_ = std::make_unique<LineReader>(std::string_view());
}

// Only the marked lines are read, and inside a COMMENT block every line, until one closes it.
void FirstPass::read_chunk(const Chunk& chunk, const std::vector<MarkedLine>& marked) {
  frames_.push_back(&main_frame_);
  const std::string_view text = chunk.text;
  std::size_t pos = 0, index = 0, mark = 0;
  for (;;) {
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
    if (line.head.translates_definitions() || line.opens_comment) {
      read_main_line(raw, chunk.first_line + line.index, &line.head);
    } else {
      // A line that needs no translation: its first words tell what it defines.
      structure_.read(line.head, raw.substr(0, raw.find('\0')), main_frame_.open,
                      chunk.first_line + line.index, true);
    }
    pos = line.offset + line.size;
    index = line.index + 1;
  }
  frames_.pop_back();
}

void FirstPass::finish() {
  definitions_.symbols.finish();
  // Sizes of fields may name equates and text equates: they are known only now.
  structure_.lay_out_structures(vocabulary_);
}

bool FirstPass::reads_every_line() const {
  return main_loop_->comment_delimiter() != '\0' || structure_.in_structure();
}

void FirstPass::read_main_line(std::string_view raw, std::size_t number, const LineHead* head) {
  LineLoop& loop = *main_loop_;
  line_reader_->reset(raw);
  if (!line_reader_->next_line(loop.translator.line_state.in_line)) return;
  main_frame_.line = number;
  const char before = loop.comment_delimiter();
  if (!loop.in_comment_block()) {
    learn_line(loop, main_frame_, head);
    return;
  }
  const char after = loop.comment_delimiter();
  if (before == '\0') blocks_.push_back({number, 0, after});
  if (after == '\0') blocks_.back().last = number;
}

void FirstPass::learn_line(LineLoop& loop, Frame& frame, const LineHead* known) {
  const std::string_view line = loop.translator.line_state.in_line;
  const LineHead head = known != nullptr ? *known : read_line_head(line, &vocabulary_);
  const bool in_structure = structure_.in_structure();
  if (!first_pass_reads(head) && !in_structure) return;
  structure_.read(head, line, frame.open, frame.line, &frame == &main_frame_);
  // A statement of a structure body is a field, whatever its words.
  if (in_structure) return;
  // The definitions of an included file count at its INCLUDE line.
  loop.translator.line_state.line_number = frames_.front()->line;
  // A name defined again changes nothing: only a new one needs the line translated.
  if (head.translates_definitions() && !loop.translator.redefines_known_name(line)) {
    loop.translate_statement();
  }
}

void FirstPass::read_lines(LineReader& reader, LineLoop& loop, Frame& frame) {
  loop.translator.listen_for_includes(this);
  frames_.push_back(&frame);
  while (reader.next_line(loop.translator.line_state.in_line)) {
    ++frame.line;
    if (!loop.in_comment_block()) learn_line(loop, frame);
  }
  frames_.pop_back();
}

// An INCLUDE is read at its place in the text, before the lines after it.
void FirstPass::on_include(std::string_view operand, std::size_t offset) {
  std::size_t start = 0;
  const std::string_view name = include_name(operand, start);
  if (name.empty() || !read_includes_) return;
  const Frame& here = *frames_.back();
  const std::size_t column = offset + start + 1;
  // The same name from the same folder is looked for once: a source may repeat its INCLUDEs.
  auto [known, is_new] = found_.try_emplace({std::string(folder_of(here.name)), std::string(name)});
  if (is_new) known->second = find_include(name, folder_of(here.name), include_dirs_);
  const std::string& path = known->second;
  if (path.empty()) {
    problems_.push_back(
        {frames_.front()->line, here.name, here.line, column, std::string(name), {}});
    return;
  }
  read_included(path, std::string(name), column);
}

void FirstPass::read_included(const std::string& path, const std::string& name,
                              std::size_t column) {
  const Frame& here = *frames_.back();
  const auto unreadable = [&](int error) {
    problems_.push_back(
        {frames_.front()->line, here.name, here.line, column, name, std::strerror(error)});
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int error = fd < 0 ? errno : EISDIR;
    if (fd >= 0) ::close(fd);
    unreadable(error);
    return;
  }
  // A file is read once: files that include each other come to an end.
  if (read_files_.insert({st.st_dev, st.st_ino}).second) {
    LineReader reader(fd);
    Frame frame{path, 0, {}};
    const auto loop = std::make_unique<LineLoop>(vocabulary_, definitions_);
    loop->translator.learn_definitions();
    read_lines(reader, *loop, frame);
    if (reader.failed()) unreadable(EIO);
  }
  ::close(fd);
}

}  // namespace tralumex
