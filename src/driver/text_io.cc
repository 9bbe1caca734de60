/*
 * Reads text line by line from a file or from memory, and writes it to a file or a string with LF
 * or CR LF line ends. next_line() gathers a line over as many chunks as it spans, and end_line()
 * reduces its end to a single LF. TextWriter puts the CR back when asked and holds file output
 * until a chunk is full, so flush() must come last and tells whether any write failed.
 */
#include "driver/text_io.h"

namespace tralumex {

namespace {
constexpr std::size_t chunk_size = 1 << 16;
constexpr char ctrl_z = '\x1a';
}  // namespace

LineReader::LineReader(std::FILE* file) : file_(file) { buffer_.resize(chunk_size); }

LineReader::LineReader(std::string_view text) : pending_(text) {}

bool LineReader::refill() {
  if (file_ == nullptr || ended_) return false;
  // Overwrites the bytes that `pending_` views, so it may run only once they are used up.
  const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n == 0) {
    // Zero bytes mean either the end or an error; only ferror() tells them apart.
    failed_ = std::ferror(file_) != 0;
    return false;
  }
  pending_ = std::string_view(buffer_.data(), n);
  return true;
}

bool LineReader::next_line(std::string& line) {
  line.clear();
  while (!ended_) {
    if (pending_.empty() && !refill()) break;
    // Two memchr scans are much faster than a search for either byte.
    std::size_t stop = pending_.find('\n');
    if (const std::size_t z = pending_.substr(0, stop).find(ctrl_z); z != std::string_view::npos) {
      stop = z;
    }
    if (stop == std::string_view::npos) {
      // The line goes on in the next chunk. Copying its start also lets a CR and its LF fall in
      // different chunks.
      line.append(pending_);
      pending_ = {};
      continue;
    }
    line.append(pending_.substr(0, stop));
    const char c = pending_[stop];
    pending_.remove_prefix(stop + 1);
    // Ctrl-Z ends the text: what precedes it is the last line, and what follows is never returned.
    if (c == ctrl_z) break;
    end_line(line);
    return true;
  }
  ended_ = true;
  // A last line without a line end is returned without LF: "a\nb" gives "a\n", then "b", then
  // false.
  return !line.empty();
}

// CR LF is one line end, kept as LF; the first line end decides the target's.
void LineReader::end_line(std::string& line) {
  const bool crlf = !line.empty() && line.back() == '\r';
  if (crlf) line.pop_back();
  if (!line_end_seen_) {
    line_end_seen_ = true;
    crlf_ = crlf;
  }
  line.push_back('\n');
}

TextWriter::TextWriter(std::FILE* file) : file_(file), out_(&buffer_) {
  // Less than one chunk is held between writes, so a piece of up to half a chunk fits without the
  // buffer growing.
  buffer_.reserve(chunk_size + chunk_size / 2);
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
  if (file_ != nullptr && buffer_.size() >= chunk_size) write_buffer();
}

void TextWriter::write_buffer() {
  // A failure is kept until flush() reports it; the buffer is emptied all the same.
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
}

bool TextWriter::flush() {
  if (file_ == nullptr) return true;
  write_buffer();
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace tralumex
