#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tralumex {

/// Reads source lines as MS-DOS text mode does: CR LF is one line end (kept as LF), a lone CR is
/// an ordinary character, and a Ctrl-Z byte ends the text. Lines have no length limit.
class LineReader {
 public:
  /// Reads from an open file.
  explicit LineReader(std::FILE* file);
  /// Reads from text in memory, which must outlive the reader.
  explicit LineReader(std::string_view text);

  /// Reads the next line, with its line end when it has one; false when no line is left.
  bool next_line(std::string& line);
  /// True when a read failed before the end of the file.
  bool failed() const { return failed_; }
  /// True when the first line end of the source was CR LF.
  bool crlf_line_ends() const { return crlf_; }

 private:
  bool refill();
  void end_line(std::string& line);

  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::string_view pending_;  // bytes read but not yet handed out
  bool ended_ = false;
  bool failed_ = false;
  bool line_end_seen_ = false;
  bool crlf_ = false;
};

/// Writes the target text, with CR LF line ends when asked to.
class TextWriter {
 public:
  /// Writes to an open file, through a buffer.
  explicit TextWriter(std::FILE* file);
  /// Appends to `out`.
  explicit TextWriter(std::string& out);

  void set_crlf(bool crlf) { crlf_ = crlf; }
  void write(std::string_view text);
  /// Writes out what is buffered; false when any write failed.
  bool flush();

 private:
  void write_buffer();

  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::string* out_;
  bool crlf_ = false;
  bool failed_ = false;
};

}  // namespace tralumex
