#include "char_class.h"
#include "dispatch/keyword_table.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

Translator::Translator() : Translator(own_definitions_) {}

Translator::Translator(Definitions& definitions) : Translator(builtin_vocabulary(), definitions) {}

Translator::Translator(const Vocabulary& vocabulary, Definitions& definitions)
    : equates(definitions.equates), segments(definitions.segments), vocabulary_(vocabulary) {}

void Translator::split_statement() {
  LineState& ls = line_state;
  ls.target.clear();
  bool after_label = false;
  // The words dropped since the last keyword or label make one piece of lost text.
  IgnoredWords ignored;
  // A handler may end the statement text early, so its length is read at every pass.
  while (ls.cursor < ls.in_line.size()) {
    read_pass_word();
    if (ls.word.empty()) {
      ls.line_flags.no_word = true;
      continue;
    }
    if (find_keyword()) {
      ignored.close(*this);
      collect_separator();
      call_handler();
    } else if (!ls.line_flags.label_taken) {
      take_label();
      after_label = true;
      continue;
    } else {
      // A further word that is not a keyword is dropped; GROUP still names a segment group.
      if (after_label && equal_folded(ls.word, "GROUP")) define_segment_name();
      ignored.add(ls.cursor - ls.word.size(), ls.cursor);
    }
    after_label = false;
  }
  ignored.close(*this);
}

// Starts a pass: copies the characters before the next word and reads the word.
void Translator::read_pass_word() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  ls.operand_field.clear();
  ls.line_flags.no_word = false;
  ls.line_flags.suffix_written = false;
  ls.line_flags.address_operand = false;
  // Every pass takes at least one character, so the loop always ends.
  if (text[ls.cursor] == '.' && vocabulary_.has_dot_rows() && takes_dot_keyword()) return;
  const std::size_t start = ls.cursor;
  if (!is_word_char(text[ls.cursor])) ++ls.cursor;
  while (ls.cursor < text.size() && is_white(text[ls.cursor])) ++ls.cursor;
  ls.out_line.append(text, start, ls.cursor - start);
  ls.word = take_word();
}

// A '.' joins the word after it when the two make a keyword that a vocabulary file added.
bool Translator::takes_dot_keyword() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  std::size_t end = ls.cursor + 1;
  while (end < text.size() && is_word_char(text[end])) ++end;
  const std::string_view word = text.substr(ls.cursor, end - ls.cursor);
  const int row = vocabulary_.find(word);
  if (row < 0 || !vocabulary_.is_added(row)) return false;
  ls.word = word;
  ls.cursor = end;
  return true;
}

// The word characters at the cursor, which moves past them.
std::string_view Translator::take_word() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  const std::size_t start = ls.cursor;
  while (ls.cursor < text.size() && is_word_char(text[ls.cursor])) ++ls.cursor;
  return text.substr(start, ls.cursor - start);
}

bool Translator::may_define(std::string_view line) {
  const std::size_t comment = find_outside_quotes(line, 0, ';');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && !is_word_char(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && is_word_char(line[pos])) ++pos;
    const std::string_view word = line.substr(start, pos - start);
    // The words are few and of few lengths, so most words are passed over at a glance.
    switch (word.size()) {
      case 1:
        if (word[0] == '=') return true;
        break;
      case 3:
        if (equal_folded(word, "equ")) return true;
        break;
      case 5:
        if (equal_folded(word, "group")) return true;
        break;
      case 7:
        if (equal_folded(word, "segment") || equal_folded(word, "include")) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

bool Translator::redefines_known_name(std::string_view line) const {
  std::size_t pos = 0;
  while (pos < line.size() && is_white(line[pos])) ++pos;
  const std::size_t name_start = pos;
  while (pos < line.size() && is_word_char(line[pos])) ++pos;
  const std::string_view name = line.substr(name_start, pos - name_start);
  if (name.empty() || pos >= line.size() || !is_white(line[pos])) return false;
  while (pos < line.size() && is_white(line[pos])) ++pos;
  const std::size_t word_start = pos;
  while (pos < line.size() && is_word_char(line[pos])) ++pos;
  const std::string_view word = line.substr(word_start, pos - word_start);
  const auto keyword_row = [this](std::string_view w) { return vocabulary_.find(w); };
  // After the operands' first ',' the statement goes on and may hold another definition; GROUP,
  // which is no keyword, always lets it go on.
  while (pos < line.size() && is_white(line[pos])) ++pos;
  if (pos < line.size() && line[pos] == ',') return false;
  const int row = keyword_row(word);
  if (row < 0 || keyword_row(name) >= 0) return false;
  const auto handler = vocabulary_.row(row).handler;
  if (handler == &Translator::translate_equate) return equates.is_equate(name);
  if (handler == &Translator::translate_segment) return segments.contains(name);
  return false;
}

bool Translator::find_keyword() {
  const int row = vocabulary_.find(line_state.word);
  if (row < 0) return false;
  line_state.target = vocabulary_.row(row).target;
  line_state.keyword_index = row;
  return true;
}

void Translator::collect_separator() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  const std::size_t start = ls.cursor;
  while (ls.cursor < text.size() && is_white(text[ls.cursor]) && text[ls.cursor] != '\n') {
    ++ls.cursor;
  }
  // The line end belongs to the separator and still ends the statement text.
  const bool line_end = ls.cursor < text.size() && text[ls.cursor] == '\n';
  ls.operand_field.assign(text, start, ls.cursor - start + (line_end ? 1 : 0));
}

void Translator::call_handler() {
  // Each statement starts from a clean expression state: nothing of the previous one is read.
  expression_.reset_expression();
  (this->*vocabulary_.row(line_state.keyword_index).handler)();
}

void Translator::take_label() {
  LineState& ls = line_state;
  // The label starts the output line: indentation written before it is dropped.
  ls.out_line.clear();
  if (ls.cursor < ls.in_line.size() && ls.in_line[ls.cursor] == ':') {
    // The word is a view of the line, so the ':' after it joins it in place.
    ls.word = std::string_view(ls.word.data(), ls.word.size() + 1);
    ++ls.cursor;
  }
  ls.line_flags.label_taken = true;
  ls.label = ls.word;
  if (equates.is_equate(ls.label)) ls.out_line = '!';
  ls.out_line += ls.label;
}

}  // namespace tralumex
