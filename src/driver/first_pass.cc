#include "driver/first_pass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "driver/include_files.h"
#include "driver/line_loop.h"
#include "driver/text_io.h"

namespace tralumex {

FirstPass::FirstPass(Definitions& definitions, const std::vector<std::string>& include_dirs)
    : definitions_(definitions), include_dirs_(include_dirs) {}

FirstPass::~FirstPass() = default;

void FirstPass::read_source(LineReader& reader, std::string_view name,
                            std::pair<dev_t, ino_t> identity) {
  read_files_.insert(identity);
  Frame frame{std::string(name), 0};
  LineLoop loop(definitions_);
  read_lines(reader, loop, frame);
}

void FirstPass::read_lines(LineReader& reader, LineLoop& loop, Frame& frame) {
  loop.translator.listen_for_includes(this);
  frames_.push_back(&frame);
  loop.scan_lines(reader, frame.line);
  frames_.pop_back();
}

// An INCLUDE is read at its place in the text, before the lines after it.
void FirstPass::on_include(std::string_view operand, std::size_t offset) {
  std::size_t start = 0;
  const std::string_view name = include_name(operand, start);
  if (name.empty()) return;
  const Frame& here = *frames_.back();
  const std::size_t column = offset + start + 1;
  const std::string path = find_include(name, folder_of(here.name), include_dirs_);
  if (path.empty()) {
    problems_.push_back({frames_.front()->line, here.name, here.line, column, std::string(name), {}});
    return;
  }
  read_included(path, std::string(name), column);
}

void FirstPass::read_included(const std::string& path, const std::string& name,
                              std::size_t column) {
  const Frame& here = *frames_.back();
  const auto unreadable = [&](int error) {
    problems_.push_back({frames_.front()->line, here.name, here.line, column, name,
                         std::strerror(error)});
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
    Frame frame{path, 0};
    const auto loop = std::make_unique<LineLoop>(definitions_);
    read_lines(reader, *loop, frame);
    if (reader.failed()) unreadable(EIO);
  }
  ::close(fd);
}

}  // namespace tralumex
