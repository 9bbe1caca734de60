/*
 * Turns what the translation of a line lost, and the include problems it led to, into diagnostics,
 * then filters, counts and prints them. DiagnosticReport gathers the entries: report_pieces adds
 * the lost pieces by position, then report_problems adds the include problems from a cursor that
 * start_at places and that otherwise only moves forward, so lines have to come in ascending order.
 * The new_line flag of an entry tells DiagnosticWriter where another source line begins, which
 * lets write count lines rather than diagnostics.
 */
#include "driver/report/diagnostics.h"

#include <algorithm>

#include "char_class.h"
#include "driver/messages.h"
#include "driver/report/output_text.h"

namespace tralumex {

namespace {

// There is no default case, so a compiler that checks switches over enums can point out a kind
// without a mapping. untranslated_text shares the final return, which also catches a value outside
// the enum.
DiagnosticKind kind_of(LostKind kind) {
  switch (kind) {
    case LostKind::ignored_word:
      return DiagnosticKind::ignored_word;
    case LostKind::joined_word:
      return DiagnosticKind::joined_word;
    case LostKind::unknown_statement:
      return DiagnosticKind::unknown_statement;
    case LostKind::untranslated_macro:
      return DiagnosticKind::untranslated_macro;
    case LostKind::far_distance:
      return DiagnosticKind::far_distance;
    case LostKind::unknown_name:
      return DiagnosticKind::unknown_name;
    case LostKind::text_equate_cycle:
      return DiagnosticKind::text_equate_cycle;
    case LostKind::text_equate_depth:
      return DiagnosticKind::text_equate_depth;
    case LostKind::structure_line:
      return DiagnosticKind::structure_line;
    case LostKind::field_defined:
      return DiagnosticKind::field_defined;
    case LostKind::union_body:
      return DiagnosticKind::union_body;
    case LostKind::initialized_instance:
      return DiagnosticKind::initialized_instance;
    case LostKind::untranslated_text:
      break;
  }
  return DiagnosticKind::untranslated_text;
}

DiagnosticKind kind_of(IncludeFault fault) {
  switch (fault) {
    case IncludeFault::unreadable:
      return DiagnosticKind::include_unreadable;
    case IncludeFault::too_deep:
      return DiagnosticKind::include_too_deep;
    case IncludeFault::built_by_macro:
      return DiagnosticKind::include_unread;
    case IncludeFault::missing:
      break;
  }
  return DiagnosticKind::include_missing;
}

/// True for the kinds whose text is a piece of the statement rather than a name: the statement's
/// keyword says better what causes them.
bool names_statement(DiagnosticKind kind) {
  switch (kind) {
    case DiagnosticKind::ignored_word:
    case DiagnosticKind::untranslated_text:
    case DiagnosticKind::joined_word:
    case DiagnosticKind::far_distance:
    case DiagnosticKind::structure_line:
    case DiagnosticKind::union_body:
    case DiagnosticKind::initialized_instance:
      return true;
    default:
      return false;
  }
}

}  // namespace

void DiagnosticReport::start_at(std::size_t line) {
  entries_.clear();
  if (problems_ == nullptr) return;
  // Problems are kept in the order of the main source's lines.
  next_problem_ = static_cast<std::size_t>(
      std::lower_bound(problems_->begin(), problems_->end(), line,
                       [](const IncludeProblem& p, std::size_t n) { return p.main_line < n; }) -
      problems_->begin());
}

void DiagnosticReport::report_pieces(std::size_t number, std::string_view line,
                                     std::string_view keyword, std::vector<LostText>& pieces) {
  std::sort(pieces.begin(), pieces.end(),
            [](const LostText& a, const LostText& b) { return a.begin < b.begin; });
  bool first = true;
  for (const LostText& piece : pieces) {
    // Clamped because substr throws when its start lies past the end of the line.
    const std::size_t begin = std::min(piece.begin, line.size());
    const std::size_t end = trailing_space_start(line.substr(0, piece.end), begin);
    std::string text(piece.word.empty() ? line.substr(begin, end - begin) : piece.word);
    const std::size_t cause_size = text.size();
    const DiagnosticKind kind = kind_of(piece.kind);
    entries_.push_back({source_name_, number, begin + 1, kind, std::move(text), first, cause_size,
                        names_statement(kind) ? std::string(keyword) : std::string()});
    first = false;
  }
  report_problems(number, !pieces.empty());
}

// The problems that line `number` of the main source led to. A problem of that line itself
// counts with it; every other line with a problem counts on its own.
bool DiagnosticReport::report_problems(std::size_t number, bool line_counted) {
  bool own = line_counted;
  if (problems_ == nullptr) return own;
  const IncludeProblem* last = nullptr;
  for (; next_problem_ < problems_->size(); ++next_problem_) {
    const IncludeProblem& problem = (*problems_)[next_problem_];
    // The cursor stops at the first problem of another line. One left behind on an earlier line
    // would hold it there until start_at moves it, so each line with a problem must be reported in
    // turn.
    if (problem.main_line != number) break;
    std::string text = problem.name;
    if (!problem.reason.empty()) text += " (" + problem.reason + ')';
    const bool of_this_line = problem.source == source_name_ && problem.line == number;
    // A place in an included file says from where the source reached it.
    if (problem.source != source_name_) {
      text += " (";
      text += messages::included_from;
      text += source_name_;
      text += ':';
      append_number(text, problem.main_line);
      text += ')';
    }
    const bool new_line = of_this_line ? !own
                                       : last == nullptr || last->source != problem.source ||
                                             last->line != problem.line;
    if (of_this_line) own = true;
    // The cause is the name alone, without the reason and the place appended to `text`: for "a.inc
    // (...)" its size is 5. No keyword is given, so the writer falls back on that prefix.
    entries_.push_back({problem.source, problem.line, problem.column, kind_of(problem.fault),
                        std::move(text), new_line, problem.name.size()});
    last = &problem;
  }
  return own;
}

void DiagnosticWriter::write(const std::vector<Diagnostic>& entries, std::string& out) {
  bool counted = false;
  for (const Diagnostic& entry : entries) {
    // Reset before the filter, so that a line whose first entry is silenced is still counted at
    // its first entry that is kept; a line with none kept is not counted.
    if (entry.new_line) counted = false;
    if (!options_.tells(entry.kind) || !kept(entry)) continue;
    if (!counted) {
      ++lines_;
      // Must come before add, because the tally counts a cause once for each line started.
      if (options_.tallied) causes_.start_line();
    }
    counted = true;
    if (options_.tallied) {
      causes_.add(entry.kind, !entry.keyword.empty()
                                  ? std::string_view(entry.keyword)
                                  : std::string_view(entry.text).substr(0, entry.cause_size));
    }
    if (options_.written) append(entry, out);
  }
}

void DiagnosticWriter::append(const Diagnostic& entry, std::string& out) const {
  if (options_.format == DiagnosticFormat::json) {
    out += "{\"file\":";
    append_json_string(out, entry.source);
    out += ",\"line\":";
    append_number(out, entry.line);
    out += ",\"column\":";
    append_number(out, entry.column);
    out += ",\"kind\":\"";
    out += kind_name(entry.kind);
    out += "\",\"text\":";
    append_json_string(out, entry.text);
    out += "}\n";
    return;
  }
  out += entry.source;
  out += ':';
  append_number(out, entry.line);
  out += ':';
  append_number(out, entry.column);
  // Nothing is written between the column and this marker, so it brings its own separators.
  out += options_.format == DiagnosticFormat::gcc ? messages::gcc_warning : messages::attention;
  out += kind_text(entry.kind);
  out += ": ";
  out += entry.text;
  out += '\n';
}

// A name unknown to the source is told at its first use only, unless told otherwise.
bool DiagnosticWriter::kept(const Diagnostic& entry) {
  if (entry.kind != DiagnosticKind::unknown_name || every_unknown_use_) return true;
  // insert reports false for a name already there, so after "Foo" a later "FOO" is dropped. The
  // call records the name in a set that outlives a single write, so kept must run only once for an
  // entry.
  return unknown_names_.insert(folded_copy(entry.text)).second;
}

std::string DiagnosticWriter::summary(std::string_view source_name, std::size_t lines,
                                      DiagnosticFormat format) {
  std::string out;
  if (lines == 0) return out;
  if (format == DiagnosticFormat::json) {
    out += "{\"file\":";
    append_json_string(out, source_name);
    out += ",\"lines_with_diagnostics\":";
    append_number(out, lines);
    out += "}\n";
    return out;
  }
  out += source_name;
  out += " : ";
  append_number(out, lines);
  out += lines == 1 ? messages::one_line_lost : messages::lines_lost;
  return out;
}

}  // namespace tralumex
