#include "driver/files/chunks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "driver/files/text_io.h"

namespace tralumex {

ChunkReader::ChunkReader(int fd, std::size_t size)
    : fd_(fd), size_(std::max<std::size_t>(size, 1)) {}

ChunkReader::ChunkReader(std::string_view text, std::size_t size)
    : memory_(text), size_(std::max<std::size_t>(size, 1)) {}

ChunkReader::ChunkReader(std::vector<Chunk> chunks)
    : replayed_(std::move(chunks)), replays_(true), size_(1), ended_(true) {}

bool ChunkReader::reads_without_waiting() const {
  struct stat st;
  return fd_ < 0 || (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode));
}

// The bytes worth making room for: a whole block, unless a regular file is known to hold fewer.
// The room is cleared before the read fills it, so a small source would otherwise pay for
// clearing a block it never uses, twice.
std::size_t ChunkReader::block_to_read() {
  if (!size_known_) {
    size_known_ = true;
    struct stat st;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && at >= 0 && st.st_size >= at) {
      left_ = static_cast<std::size_t>(st.st_size - at);
    }
  }
  // One byte more than is left, so that a file that grew is still read on, and the end is seen.
  return left_ == unknown_size ? size_ : std::min(size_, left_ + 1);
}

// Appends one block of the source to `text`; false at the end of the source.
std::size_t ChunkReader::read_block(std::string& text) {
  const std::size_t old_size = text.size();
  // A chunk is filled up to its size and no further, so that its room, which the chunks in
  // flight keep, stays that size (a line longer than that is read on a block at a time).
  const std::size_t room = old_size < size_ ? size_ - old_size : size_;
  if (fd_ < 0) {
    const std::size_t n = std::min(room, memory_.size());
    text.append(memory_.substr(0, n));
    memory_.remove_prefix(n);
    return n;
  }
  const std::size_t want = std::min(room, block_to_read());
  text.resize(old_size + want);
  std::size_t n = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, text.data() + old_size, want);
    if (got >= 0) {
      n = static_cast<std::size_t>(got);
      break;
    }
    if (errno != EINTR) {
      failed_ = true;
      break;
    }
  }
  text.resize(old_size + n);
  if (left_ != unknown_size) left_ = n <= left_ ? left_ - n : unknown_size;
  if (n > 0 && copy_fd_ >= 0 && !write_all(copy_fd_, text.data() + old_size, n)) failed_ = true;
  return n;
}

bool ChunkReader::read_more(std::string& text) {
  const std::size_t old_size = text.size();
  const std::size_t n = read_block(text);
  if (n == 0 || failed_) {
    ended_ = true;
    return false;
  }
  // A Ctrl-Z ends the source: nothing from it on is read.
  if (const std::size_t z = text.find('\x1a', old_size); z != std::string::npos) {
    text.resize(z);
    ended_ = true;
  }
  return true;
}

// Notes the last line end and the first zero byte of the open line among the bytes from `from`
// on. What follows a zero byte up to the line end is no part of the line, and is not held: of it
// only a last CR stays, which makes the line end CR LF.
void ChunkReader::look_at_new_bytes(std::string& text, std::size_t from) {
  const std::size_t size = text.size();
  if (from >= size) return;
  const void* lf = ::memrchr(text.data() + from, '\n', size - from);
  if (lf != nullptr) {
    last_lf_ = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    zero_ = std::string::npos;
    from = last_lf_ + 1;
  }
  if (zero_ == std::string::npos && from < size) {
    const void* zero = std::memchr(text.data() + from, '\0', size - from);
    if (zero != nullptr)
      zero_ = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
  }
  if (zero_ == std::string::npos || zero_ + 2 >= size) return;
  const bool cr = text.back() == '\r';
  text.resize(zero_ + 1);
  if (cr) text += '\r';
}

void HeldChunks::hold(const Chunk& chunk) {
  if (full) return;
  bytes += chunk.text.size();
  if (bytes > limit) {
    full = true;
    std::vector<Chunk>().swap(chunks);
    return;
  }
  chunks.push_back(chunk);
}

bool ChunkReader::next(Chunk& chunk) {
  if (replays_) {
    if (replay_next_ == replayed_.size()) return false;
    chunk = std::move(replayed_[replay_next_++]);
    next_line_ = chunk.first_line + chunk.lines;
    return true;
  }
  chunk.text.clear();
  chunk.text.swap(carry_);
  // The carry holds no line end: it is the start of the open line.
  last_lf_ = zero_ = std::string::npos;
  look_at_new_bytes(chunk.text, 0);
  while (!ended_ && (chunk.text.size() < size_ || last_lf_ == std::string::npos)) {
    const std::size_t old_size = chunk.text.size();
    read_more(chunk.text);
    look_at_new_bytes(chunk.text, old_size);
  }
  if (chunk.text.empty()) return false;
  if (!ended_) {
    // The chunk ends just after its last line end; the rest begins the next one.
    carry_.assign(chunk.text, last_lf_ + 1);
    chunk.text.resize(last_lf_ + 1);
  }
  if (first_) {
    // The first line end of the source decides the target's.
    const std::size_t lf = chunk.text.find('\n');
    crlf_ = lf != std::string::npos && lf > 0 && chunk.text[lf - 1] == '\r';
    first_ = false;
  }
  chunk.first_line = next_line_;
  chunk.lines = count_lines(chunk.text);
  next_line_ += chunk.lines;
  return true;
}

// Every line end ends a line; text after the last one is a line when something stands before its
// first zero byte, as the line reader sees it.
std::size_t ChunkReader::count_lines(const std::string& text) const {
  // This runs over every byte read: blocks of 255 bytes are counted in a byte, which the
  // compiler keeps in wide registers of byte lanes, then added up.
  std::size_t ends = 0;
  const char* const bytes = text.data();
  for (std::size_t at = 0; at < text.size(); at += 255) {
    const std::size_t block = std::min<std::size_t>(255, text.size() - at);
    std::uint8_t in_block = 0;
    for (std::size_t i = 0; i < block; ++i) in_block += bytes[at + i] == '\n' ? 1 : 0;
    ends += in_block;
  }
  const std::size_t rest = last_lf_ == std::string::npos ? 0 : last_lf_ + 1;
  const bool open_line = rest < text.size() && text[rest] != '\0';
  return ends + (open_line ? 1 : 0);
}

}  // namespace tralumex
