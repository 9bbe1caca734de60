#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

void Translator::translate_segment() {
  // A SEGMENT that starts the line gets the indentation of a directive.
  if (line_state.out_line.empty()) line_state.out_line = "\t\t";
  define_segment_name();
  report_lost_ = false;
  translate_without_segment_values();
  report_lost_ = true;
}

void Translator::translate_org() {
  line_state.line_flags.address_operand = true;
  translate_without_segment_values();
  line_state.line_flags.address_operand = false;
}

void Translator::translate_address_load() {
  line_state.line_flags.address_operand = true;
  translate_instruction();
  line_state.line_flags.address_operand = false;
}

void Translator::translate_equate() {
  line_state.line_flags.address_operand = true;
  translate_without_segment_values();
  define_equate();
  line_state.line_flags.address_operand = false;
}

// The operands of these directives name segments and values, not a segment's number.
void Translator::translate_without_segment_values() {
  segment_values_ = false;
  translate_instruction();
  segment_values_ = true;
}

void Translator::translate_proc() {
  line_state.line_flags.proc_statement = true;
  translate_instruction();
}

void Translator::translate_return() {
  line_state.line_flags.return_statement = true;
  translate_instruction();
}

void Translator::translate_branch() {
  line_state.line_flags.branch_operand = true;
  translate_instruction();
  line_state.line_flags.branch_operand = false;
}

// Writes the prefix and dispatches the keyword after it. Prefixes that follow each other are
// handled in this loop rather than by recursion, so a line of any length cannot exhaust the stack.
// Each prefix writes the separator once more at the end, as left by the statement it carries.
void Translator::translate_repeat_prefix() {
  LineState& ls = line_state;
  std::size_t prefixes = 0;
  for (;;) {
    ls.out_line += ls.target;
    ls.out_line += ' ';
    ++prefixes;
    ls.word = take_word();
    // A word that is no keyword is lost; the splitter goes on after it.
    if (ls.word.empty()) break;
    if (!find_keyword()) {
      note_ignored(ls.cursor - ls.word.size(), ls.cursor);
      break;
    }
    ls.operand_field.clear();
    collect_separator();
    const auto handler = vocabulary_.row(ls.keyword_index).handler;
    if (handler != &Translator::translate_repeat_prefix) {
      (this->*handler)();
      break;
    }
  }
  for (; prefixes > 0; --prefixes) ls.out_line += ls.operand_field;
}

}  // namespace tralumex
