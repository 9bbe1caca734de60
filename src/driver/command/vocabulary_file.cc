#include "driver/command/vocabulary_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "char_class.h"
#include "dispatch/vocabulary.h"
#include "driver/files/text_io.h"
#include "driver/messages.h"

namespace tralumex {

namespace {

/// The largest vocabulary file read: far above any list of keywords, and a bound on the memory
/// that a wrong file name, such as a big source, can take.
constexpr std::size_t max_file_size = std::size_t{64} << 20;

/// The wrong rows of a file told before the reading stops.
constexpr std::size_t max_wrong_rows = 20;

/// Appends what is left of the file `fd` to `text`; false, with the reason, when a read fails or
/// the text grows beyond `limit` bytes (the file may grow while it is read).
bool read_up_to(int fd, std::size_t limit, std::string& text, std::string& reason) {
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      return false;
    }
    text.append(block, static_cast<std::size_t>(n));
    if (text.size() > limit) {
      reason = messages::vocabulary_too_large;
      return false;
    }
  }
}

/// The whole of the file `path`; false, with the reason, when it cannot be read, is no regular
/// file or is larger than the bound.
bool read_whole(const std::string& path, std::string& text, std::string& reason) {
  struct stat st;
  const int fd = open_regular_file(path, st, reason);
  if (fd < 0) return false;
  const bool small = static_cast<std::uintmax_t>(st.st_size) <= max_file_size;
  if (!small) reason = messages::vocabulary_too_large;
  const bool read = small && read_up_to(fd, max_file_size, text, reason);
  ::close(fd);
  return read;
}

/// The fields of `line` that white space separates.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && is_white(line[pos])) ++pos;
    if (pos == line.size()) return fields;
    const std::size_t start = pos;
    while (pos < line.size() && !is_white(line[pos])) ++pos;
    fields.push_back(line.substr(start, pos - start));
  }
}

/// Adds the row of one line; the empty text when it was right, otherwise what is wrong.
std::string add_row(std::string_view line, Vocabulary& vocabulary) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.empty() || fields.front().front() == ';') return {};
  if (fields.size() < 3) return std::string(messages::row_missing_field);
  if (fields.size() > 3) return std::string(messages::row_extra_field) + std::string(fields[3]);
  if (!Vocabulary::is_keyword_text(fields[0])) {
    return std::string(messages::row_bad_keyword) + std::string(fields[0]);
  }
  RowKind kind;
  if (!parse_row_kind(fields[2], kind)) {
    return std::string(messages::row_unknown_kind) + row_kind_names() +
           "): " + std::string(fields[2]);
  }
  vocabulary.add_row(fields[0], fields[1] == "-" ? std::string_view() : fields[1], kind);
  return {};
}

}  // namespace

bool read_vocabulary_file(const std::string& path, Vocabulary& vocabulary, std::string& error) {
  std::string text, reason;
  if (!read_whole(path, text, reason)) {
    error = path + std::string(messages::vocabulary_unreadable) + reason + ")";
    return false;
  }
  // An editor may have begun the file with a UTF-8 byte order mark.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  std::size_t pos =
      std::string_view(text).starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
  std::size_t number = 0;
  std::size_t wrong_rows = 0;
  error.clear();
  // Every wrong row is told, so that one run shows what to mend, up to a bound that keeps a
  // file of another kind given by mistake from filling the screen.
  while (pos < text.size() && wrong_rows < max_wrong_rows) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string::npos ? text.size() : lf;
    ++number;
    const std::string wrong = add_row(std::string_view(text).substr(pos, end - pos), vocabulary);
    if (!wrong.empty()) {
      if (wrong_rows++ > 0) error += '\n';
      error += path + ":" + std::to_string(number) + ": " + wrong;
    }
    pos = end + 1;
  }
  return wrong_rows == 0;
}

}  // namespace tralumex
