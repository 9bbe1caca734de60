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

void DiagnosticReport::report_pieces(std::size_t number, std::string_view line,
                                     std::vector<LostText>& pieces) {
  std::sort(pieces.begin(), pieces.end(),
            [](const LostText& a, const LostText& b) { return a.begin < b.begin; });
  for (const LostText& piece : pieces) {
    const std::size_t begin = std::min(piece.begin, line.size());
    const std::size_t end = trailing_space_start(line.substr(0, piece.end), begin);
    start_line(source_name_, number, begin + 1);
    buffer_ += kind_text(piece.kind);
    buffer_ += ": ";
    buffer_.append(line, begin, end - begin);
    buffer_ += '\n';
  }
  const bool own_problem = report_problems(number);
  if (!pieces.empty() || own_problem) ++lines_;
  if (buffer_.size() >= 1 << 16) flush();
}

// The problems that line `number` of the main source led to; true when one of them is of that
// line itself. Every other line with a problem counts on its own.
bool DiagnosticReport::report_problems(std::size_t number) {
  bool own = false;
  const IncludeProblem* last = nullptr;
  if (problems_ == nullptr) return false;
  for (; next_problem_ < problems_->size(); ++next_problem_) {
    const IncludeProblem& problem = (*problems_)[next_problem_];
    if (problem.main_line != number) break;
    start_line(problem.source, problem.line, problem.column);
    buffer_ += problem.reason.empty() ? messages::include_missing : messages::include_unreadable;
    buffer_ += ": ";
    buffer_ += problem.name;
    if (!problem.reason.empty()) {
      buffer_ += " (";
      buffer_ += problem.reason;
      buffer_ += ')';
    }
    buffer_ += '\n';
    if (problem.source == source_name_ && problem.line == number) {
      own = true;
    } else if (last == nullptr || last->source != problem.source || last->line != problem.line) {
      ++lines_;
    }
    last = &problem;
  }
  return own;
}

void DiagnosticReport::start_line(std::string_view source, std::size_t line, std::size_t column) {
  buffer_ += source;
  buffer_ += ':';
  append_number(buffer_, line);
  buffer_ += ':';
  append_number(buffer_, column);
  buffer_ += messages::attention;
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
