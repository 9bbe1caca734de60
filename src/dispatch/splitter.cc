#include "char_class.h"
#include "dispatch/keyword_table.h"
#include "dispatch/translator.h"
#include "name_index.h"

namespace tralumex {

void Translator::split_statement() {
  LineState& ls = line_state;
  ls.target.clear();
  bool after_label = false;
  // The words dropped since the last keyword or label make one piece of lost text.
  std::size_t ignored_begin = std::string::npos;
  std::size_t ignored_end = 0;
  // A handler may end the statement text early, so its length is read at every pass.
  while (ls.cursor < ls.in_line.size()) {
    read_pass_word();
    if (ls.word.empty()) {
      ls.line_flags.no_word = true;
      continue;
    }
    if (find_keyword()) {
      if (ignored_begin != std::string::npos) note_ignored(ignored_begin, ignored_end);
      ignored_begin = std::string::npos;
      collect_separator();
      call_handler();
    } else if (!ls.line_flags.label_taken) {
      take_label();
      after_label = true;
      continue;
    } else {
      // A further word that is not a keyword is dropped; GROUP still names a segment group.
      if (after_label && equal_folded(ls.word, "GROUP")) define_segment_name();
      if (ignored_begin == std::string::npos) ignored_begin = ls.cursor - ls.word.size();
      ignored_end = ls.cursor;
    }
    after_label = false;
  }
  if (ignored_begin != std::string::npos) note_ignored(ignored_begin, ignored_end);
}

// Starts a pass: copies the characters before the next word and reads the word.
void Translator::read_pass_word() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  ls.word.clear();
  ls.operand_field.clear();
  ls.line_flags.no_word = false;
  ls.line_flags.suffix_written = false;
  ls.line_flags.address_operand = false;
  // Every pass takes at least one character, so the loop always ends.
  if (!is_word_char(text[ls.cursor])) ls.out_line += text[ls.cursor++];
  while (ls.cursor < text.size() && is_white(text[ls.cursor])) ls.out_line += text[ls.cursor++];
  while (ls.cursor < text.size() && is_word_char(text[ls.cursor])) ls.word += text[ls.cursor++];
}

bool Translator::find_keyword() {
  const int row = keyword_lookup.find(line_state.word);
  if (row < 0) return false;
  line_state.target = keyword_table[row].target;
  line_state.keyword_index = row;
  return true;
}

void Translator::collect_separator() {
  LineState& ls = line_state;
  while (ls.cursor < ls.in_line.size() && is_white(ls.in_line[ls.cursor])) {
    const char c = ls.in_line[ls.cursor];
    ls.operand_field += c;
    // The line end belongs to the separator and still ends the statement text.
    if (c == '\n') break;
    ++ls.cursor;
  }
}

void Translator::call_handler() {
  // Each statement starts from a clean expression state: nothing of the previous one is read.
  expression_.reset_expression();
  (this->*keyword_table[line_state.keyword_index].handler)();
}

void Translator::take_label() {
  LineState& ls = line_state;
  // The label starts the output line: indentation written before it is dropped.
  ls.out_line.clear();
  if (ls.cursor < ls.in_line.size() && ls.in_line[ls.cursor] == ':') {
    ls.word += ':';
    ++ls.cursor;
  }
  ls.line_flags.label_taken = true;
  ls.label = ls.word;
  if (equates.is_equate(ls.label)) ls.out_line = '!';
  ls.out_line += ls.label;
}

}  // namespace tralumex
