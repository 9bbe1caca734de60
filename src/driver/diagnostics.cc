/*
 * Builds the warning text for one source, piece by piece. `start_at` empties the text and the
 * count and places a cursor in the include problems; each reported line then appends its lost
 * pieces, followed by the problems it led to. The cursor only moves forward between starts, so
 * lines must come in rising order, and a line with problems that is passed over holds back the
 * later ones.
 */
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
      // Leaves the switch so that the return below also serves a value outside the enum.
      break;
  }
  return messages::untranslated_text;
}

std::string_view fault_text(IncludeFault fault) {
  switch (fault) {
    case IncludeFault::unreadable:
      return messages::include_unreadable;
    case IncludeFault::too_deep:
      return messages::include_too_deep;
    case IncludeFault::missing:
      break;
  }
  return messages::include_missing;
}

void append_number(std::string& out, std::size_t n) {
  // A 64-bit number has at most 20 digits, so the conversion cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
  out.append(digits, end);
}

}  // namespace

void DiagnosticReport::start_at(std::size_t line) {
  text_.clear();
  lines_ = 0;
  if (problems_ == nullptr) return;
  // Problems are kept in the order of the main source's lines.
  next_problem_ = static_cast<std::size_t>(
      std::lower_bound(problems_->begin(), problems_->end(), line,
                       [](const IncludeProblem& p, std::size_t n) { return p.main_line < n; }) -
      problems_->begin());
}

void DiagnosticReport::report_pieces(std::size_t number, std::string_view line,
                                     std::vector<LostText>& pieces) {
  std::sort(pieces.begin(), pieces.end(),
            [](const LostText& a, const LostText& b) { return a.begin < b.begin; });
  for (const LostText& piece : pieces) {
    // Offsets count from 0 and columns from 1: a begin of 4 is told as column 5.
    const std::size_t begin = std::min(piece.begin, line.size());
    const std::size_t end = trailing_space_start(line.substr(0, piece.end), begin);
    start_line(source_name_, number, begin + 1);
    text_ += kind_text(piece.kind);
    text_ += ": ";
    text_.append(line, begin, end - begin);
    text_ += '\n';
  }
  const bool own_problem = report_problems(number);
  // Three pieces and a problem of its own still make this one line.
  if (!pieces.empty() || own_problem) ++lines_;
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
    text_ += fault_text(problem.fault);
    text_ += ": ";
    text_ += problem.name;
    if (!problem.reason.empty()) {
      text_ += " (";
      text_ += problem.reason;
      text_ += ')';
    }
    text_ += '\n';
    if (problem.source == source_name_ && problem.line == number) {
      // Problems at a.h:3, a.h:3 and b.h:1 add two lines, since a repeat is compared with the
      // problem just before it.
      own = true;
    } else if (last == nullptr || last->source != problem.source || last->line != problem.line) {
      ++lines_;
    }
    last = &problem;
  }
  return own;
}

void DiagnosticReport::start_line(std::string_view source, std::size_t line, std::size_t column) {
  text_ += source;
  text_ += ':';
  append_number(text_, line);
  text_ += ':';
  append_number(text_, column);
  text_ += messages::attention;
}

// `start_at` resets the count, so a caller working in pieces has to pass the sum.
std::string DiagnosticReport::summary(std::string_view source_name, std::size_t lines) {
  std::string out;
  if (lines == 0) return out;
  out += source_name;
  out += " : ";
  append_number(out, lines);
  out += lines == 1 ? messages::one_line_lost : messages::lines_lost;
  return out;
}

}  // namespace tralumex
