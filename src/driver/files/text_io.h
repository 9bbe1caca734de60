#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tralumex {

/// Bytes that reads fill: grown without being cleared, since each byte is written before it is
/// read.
class ReadBuffer {
 public:
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  char operator[](std::size_t i) const { return bytes_[i]; }
  /// Grows to `size` bytes, of which the first `keep` keep their value.
  void grow(std::size_t size, std::size_t keep) {
    auto bigger = std::make_unique_for_overwrite<char[]>(size);
    if (keep > 0) std::memcpy(bigger.get(), bytes_.get(), keep);
    bytes_ = std::move(bigger);
    size_ = size;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

/// Reads source lines as MS-DOS text mode does: CR LF is one line end (handed out as LF), a lone
/// CR is an ordinary character, and a Ctrl-Z byte ends the text. A zero byte ends the text of its
/// line; what follows it up to the line end is skipped without being held. Lines have no length
/// limit; the input is read in large blocks.
class LineReader {
 public:
  static constexpr std::size_t default_block_size = 1 << 18;

  /// Reads from an open file descriptor, which stays open.
  explicit LineReader(int fd, std::size_t block_size = default_block_size);
  /// Reads from text in memory, which must outlive the reader.
  explicit LineReader(std::string_view text, std::size_t block_size = default_block_size);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// The next line, ending in '\n' when it has a line end; false when no line is left. The view
  /// stays valid until the next call.
  bool next_line(std::string_view& line);
  /// Starts again on `text` in memory, which must outlive the reading; the buffer is kept.
  void reset(std::string_view text);
  /// Starts again on `text`, read in place: its bytes are changed as lines are handed out, and it
  /// must outlive the reading.
  void reset_in_place(std::string& text);
  /// Starts again on the file `fd` from its current offset, in blocks of `block_size` bytes;
  /// the buffer is kept.
  void reset(int fd, std::size_t block_size);
  /// True when a read failed before the end of the input.
  bool failed() const { return failed_; }
  /// True when the input has no line left.
  bool ended() const { return ended_; }
  /// The bytes of the input before the next line: where reading would start again.
  std::size_t consumed() const { return read_ - (end_ - begin_); }
  /// True when the first line end of the source was CR LF.
  bool crlf_line_ends() const { return crlf_; }

 private:
  bool fill();
  std::size_t read_some(char* to, std::size_t size);
  void find_marks(std::size_t from);
  std::string_view take_line(std::size_t end, std::size_t line_end);
  std::string_view end_line_at(std::size_t lf);
  bool take_cut_line(std::string_view& line);
  void note_line_end(bool crlf);

  int fd_ = -1;
  std::string_view memory_;  // what is left of an input in memory
  std::size_t block_size_;
  ReadBuffer buffer_;
  char* text_ = nullptr;   // the bytes being read: the buffer's, or a text read in place
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t scanned_ = 0;  // bytes from begin_ known to hold no line end
  std::size_t ctrl_z_ = 0;   // the first Ctrl-Z at or after begin_, or end_
  std::size_t zero_ = 0;     // the first zero byte at or after begin_, or end_
  std::string cut_line_;     // a line whose skipped part runs past the buffer
  std::size_t read_ = 0;     // the bytes of the input read into the buffer so far
  bool ended_ = false;
  bool failed_ = false;
  bool line_end_seen_ = false;
  bool crlf_ = false;
};

/// The folder part of `path`, with its final '/', or empty for the current folder.
std::string_view folder_of(std::string_view path);

/// Opens `path` for reading when it is a regular file; -1 otherwise, with the reason in `reason`.
/// A FIFO or a device is not opened at all, so that nothing waits for a writer or reads without
/// end. `st` receives the file's status.
int open_regular_file(const std::string& path, struct stat& st, std::string& reason);

/// Writes all of `data` to `fd`; false when a write fails.
bool write_all(int fd, const char* data, std::size_t size);

/// Writes the target text through a buffer, with CR LF line ends when asked to.
class TextWriter {
 public:
  static constexpr std::size_t buffer_size = 1 << 18;

  /// Writes to an open file descriptor, which stays open.
  explicit TextWriter(int fd);
  /// Appends to `out`.
  explicit TextWriter(std::string& out);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void set_crlf(bool crlf) { crlf_ = crlf; }
  void write(std::string_view text);
  /// Writes out what is buffered; false when any write failed.
  bool flush();

 private:
  void write_buffer();

  int fd_ = -1;
  std::string buffer_;
  std::string* out_;
  bool crlf_ = false;
  bool failed_ = false;
};

}  // namespace tralumex
