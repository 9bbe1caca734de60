#include "driver/diagnostics.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "char_class.h"
#include "driver/messages.h"

namespace tralumex {

namespace {

std::string_view kind_text(LostKind kind) {
  switch (kind) {
    case LostKind::ignored_word:
      return messages::ignored_word;
    case LostKind::joined_word:
      return messages::joined_word;
    case LostKind::untranslated_text:
      break;
  }
  return messages::untranslated_text;
}

void append_number(std::string& out, std::size_t n) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
  out.append(digits, end);
}

}  // namespace

DiagnosticReport::DiagnosticReport(std::string_view source_name, std::ostream& err)
    : source_name_(source_name), err_(err) {}

void DiagnosticReport::report_line(std::size_t number, std::string_view line,
                                   std::vector<LostText>& pieces) {
  if (pieces.empty()) return;
  std::sort(pieces.begin(), pieces.end(),
            [](const LostText& a, const LostText& b) { return a.begin < b.begin; });
  for (const LostText& piece : pieces) {
    const std::size_t begin = std::min(piece.begin, line.size());
    const std::size_t end = trailing_space_start(line.substr(0, piece.end), begin);
    buffer_ += source_name_;
    buffer_ += ':';
    append_number(buffer_, number);
    buffer_ += ':';
    append_number(buffer_, begin + 1);
    buffer_ += messages::attention;
    buffer_ += kind_text(piece.kind);
    buffer_ += ": ";
    buffer_.append(line, begin, end - begin);
    buffer_ += '\n';
  }
  ++lines_;
  if (buffer_.size() >= 1 << 16) flush();
}

void DiagnosticReport::finish() {
  if (lines_ > 0) {
    buffer_ += source_name_;
    buffer_ += " : ";
    append_number(buffer_, lines_);
    buffer_ += lines_ == 1 ? messages::one_line_lost : messages::lines_lost;
  }
  flush();
}

void DiagnosticReport::flush() {
  err_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  err_.flush();
  buffer_.clear();
}

}  // namespace tralumex
