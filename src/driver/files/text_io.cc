#include "driver/files/text_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "driver/messages.h"

namespace tralumex {

namespace {
constexpr char ctrl_z = '\x1a';

/// The first `c` in `text[from, to)`, or `to`.
std::size_t find_byte(const char* text, std::size_t from, std::size_t to, char c) {
  if (from >= to) return to;
  const void* hit = std::memchr(text + from, c, to - from);
  return hit == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(hit) - text);
}
}  // namespace

std::string_view folder_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

int open_regular_file(const std::string& path, struct stat& st, std::string& reason) {
  if (::stat(path.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return -1;
  }
  if (S_ISREG(st.st_mode)) {
    // Should the name lead to a FIFO by now, the open must not wait for a writer; on a regular
    // file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      reason = std::strerror(errno);
      return -1;
    }
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    ::close(fd);
  }
  reason = messages::not_regular_file;
  return -1;
}

bool write_all(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

LineReader::LineReader(int fd, std::size_t block_size)
    : fd_(fd), block_size_(std::max<std::size_t>(block_size, 1)) {}

// A short text needs no block larger than itself.
LineReader::LineReader(std::string_view text, std::size_t block_size)
    : memory_(text), block_size_(std::max<std::size_t>(std::min(block_size, text.size()), 1)) {}

void LineReader::reset(std::string_view text) {
  reset(-1, std::max<std::size_t>(text.size(), 1));
  memory_ = text;
}

void LineReader::reset(int fd, std::size_t block_size) {
  fd_ = fd;
  memory_ = {};
  text_ = buffer_.data();
  block_size_ = std::max<std::size_t>(block_size, 1);
  begin_ = end_ = scanned_ = ctrl_z_ = zero_ = read_ = 0;
  ended_ = failed_ = line_end_seen_ = crlf_ = false;
}

// The text is read where it stands: the line ends it hands out are written into it, as into the
// buffer, and nothing is copied.
void LineReader::reset_in_place(std::string& text) {
  reset(-1, 1);
  text_ = text.data();
  end_ = read_ = text.size();
  ctrl_z_ = find_byte(text_, 0, end_, ctrl_z);
  zero_ = find_byte(text_, 0, end_, '\0');
}

std::size_t LineReader::read_some(char* to, std::size_t size) {
  if (fd_ < 0) {
    const std::size_t n = std::min(size, memory_.size());
    std::memcpy(to, memory_.data(), n);
    memory_.remove_prefix(n);
    return n;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, to, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) {
      failed_ = true;
      return 0;
    }
  }
}

// Keeps the unread bytes, moved to the front, and reads one more block after them; false at the
// end of the input.
bool LineReader::fill() {
  // A text in memory that is all read asks for no more room.
  if (fd_ < 0 && memory_.empty()) return false;
  if (begin_ > 0) {
    std::memmove(text_, text_ + begin_, end_ - begin_);
    end_ -= begin_;
    ctrl_z_ -= begin_;
    zero_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < block_size_) {
    buffer_.grow(std::max(2 * buffer_.size(), end_ + block_size_), end_);
    text_ = buffer_.data();
  }
  const std::size_t old_end = end_;
  const std::size_t n = read_some(text_ + end_, block_size_);
  if (n == 0) return false;
  end_ += n;
  read_ += n;
  // Each block is searched once for the two bytes that cut a line short.
  if (ctrl_z_ == old_end) ctrl_z_ = find_byte(text_, old_end, end_, ctrl_z);
  if (zero_ == old_end) zero_ = find_byte(text_, old_end, end_, '\0');
  return true;
}

void LineReader::note_line_end(bool crlf) {
  if (line_end_seen_) return;
  line_end_seen_ = true;
  crlf_ = crlf;
}

// The line from begin_ to `end` (where '\n' now stands, if it has a line end); reading goes on
// after `line_end`.
std::string_view LineReader::take_line(std::size_t end, std::size_t line_end) {
  const std::string_view line(text_ + begin_, end - begin_);
  begin_ = line_end + 1;
  scanned_ = 0;
  if (zero_ < begin_) zero_ = find_byte(text_, begin_, end_, '\0');
  return line;
}

// The line whose line end is at `lf`, handed out with a single '\n' as its end.
std::string_view LineReader::end_line_at(std::size_t lf) {
  if (zero_ < lf) {
    // The zero byte ends the text; the line end is kept in its place.
    note_line_end(lf > zero_ + 1 && text_[lf - 1] == '\r');
    text_[zero_] = '\n';
    return take_line(zero_ + 1, lf);
  }
  const bool crlf = lf > begin_ && text_[lf - 1] == '\r';
  note_line_end(crlf);
  if (crlf) text_[lf - 1] = '\n';
  return take_line(crlf ? lf : lf + 1, lf);
}

bool LineReader::next_line(std::string_view& line) {
  while (!ended_) {
    const std::size_t limit = ctrl_z_;
    const std::size_t lf = find_byte(text_, begin_ + scanned_, limit, '\n');
    if (lf < limit) {
      line = end_line_at(lf);
      return true;
    }
    scanned_ = limit - begin_;
    if (ctrl_z_ < end_) {
      // The text ends at the Ctrl-Z, within this line.
      ended_ = true;
      line = std::string_view(text_ + begin_, std::min(zero_, ctrl_z_) - begin_);
      return !line.empty();
    }
    // Nothing after a zero byte is kept, however long the line runs on.
    if (zero_ < end_) return take_cut_line(line);
    if (!fill()) {
      ended_ = true;
      line = std::string_view(text_ + begin_, end_ - begin_);
      return !line.empty();
    }
  }
  return false;
}

// A line cut short by a zero byte whose line end is not in the buffer: its text is set apart and
// the bytes after the zero byte are read and dropped, block by block, up to the line end.
bool LineReader::take_cut_line(std::string_view& line) {
  cut_line_.assign(text_ + begin_, zero_ - begin_);
  std::size_t from = zero_ + 1;
  bool cr_before = false;
  for (;;) {
    const std::size_t lf = find_byte(text_, from, ctrl_z_, '\n');
    if (lf < ctrl_z_) {
      note_line_end(lf > from ? text_[lf - 1] == '\r' : cr_before);
      cut_line_ += '\n';
      begin_ = lf + 1;
      scanned_ = 0;
      zero_ = find_byte(text_, begin_, end_, '\0');
      line = cut_line_;
      return true;
    }
    if (ctrl_z_ == end_) {
      cr_before = text_[end_ - 1] == '\r';
      begin_ = end_;
      zero_ = end_;
      scanned_ = 0;
      if (fill()) {
        from = begin_;
        continue;
      }
    }
    // The text ends at a Ctrl-Z or at the end of the input, with no line end.
    ended_ = true;
    line = cut_line_;
    return !line.empty();
  }
}

TextWriter::TextWriter(int fd) : fd_(fd), out_(&buffer_) {
  buffer_.reserve(buffer_size + buffer_size / 4);
}

TextWriter::TextWriter(std::string& out) : out_(&out) {}

void TextWriter::write(std::string_view text) {
  if (!crlf_) {
    out_->append(text);
  } else {
    for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos;) {
      out_->append(text.substr(0, nl));
      out_->append("\r\n");
      text.remove_prefix(nl + 1);
    }
    out_->append(text);
  }
  if (fd_ >= 0 && buffer_.size() >= buffer_size) write_buffer();
}

void TextWriter::write_buffer() {
  if (!failed_ && !write_all(fd_, buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
}

bool TextWriter::flush() {
  if (fd_ < 0) return true;
  write_buffer();
  return !failed_;
}

}  // namespace tralumex
