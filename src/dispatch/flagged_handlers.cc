#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

void Translator::translate_segment() {
  // A SEGMENT that starts the line gets the indentation of a directive.
  if (line_state.out_line.empty()) line_state.out_line = "\t\t";
  define_segment_name();
  // The first pass learns the name; the attributes define nothing.
  if (learnt_ != nullptr) {
    line_state.cursor = line_state.in_line.size();
    return;
  }
  // A segment that a 386 processor makes 32-bit says so nowhere in the translation.
  if (definitions_.lines.opens_32bit_segment(line_state.line_number)) {
    tell_text(keyword_offset_, line_state.word);
  }
  // The attributes belong to the linker: what they lose is not reported, but their words stay
  // apart.
  const std::size_t attributes = line_state.cursor;
  const std::size_t written = line_state.out_line.size();
  // The address of an AT segment is the assembler's: what it loses is told.
  report_lost_ = find_word(line_state.in_line, attributes, "at") != std::string_view::npos;
  keep_word_gaps_ = true;
  translate_without_segment_values();
  keep_word_gaps_ = false;
  report_lost_ = true;
  tell_lost_use32(attributes, written);
}

// Where `word` stands as a whole word in `text` from `from` on, in any letter case; npos if not.
std::size_t Translator::find_word(std::string_view text, std::size_t from, std::string_view word) {
  for (std::size_t pos = from; pos + word.size() <= text.size(); ++pos) {
    const bool starts = pos == 0 || !is_name_char(text[pos - 1]);
    const bool ends = pos + word.size() == text.size() || !is_name_char(text[pos + word.size()]);
    if (starts && ends && equal_folded(text.substr(pos, word.size()), word)) return pos;
  }
  return std::string_view::npos;
}

// USE32 is the assembler's too: the code of the segment is 32-bit. Where the translation left it
// out (after PARA, which ends what is read) it is told.
void Translator::tell_lost_use32(std::size_t attributes, std::size_t written) {
  const LineState& ls = line_state;
  const std::size_t at = find_word(ls.in_line, attributes, "use32");
  if (at == std::string_view::npos ||
      find_word(ls.out_line, written, "use32") != std::string_view::npos) {
    return;
  }
  lost_text.push_back({at, at + 5, LostKind::untranslated_text});
}

void Translator::translate_org() {
  report_names_ = true;
  line_state.line_flags.address_operand = true;
  translate_without_segment_values();
  line_state.line_flags.address_operand = false;
}

void Translator::translate_address_load() {
  report_names_ = true;
  line_state.line_flags.address_operand = true;
  address_load_ = true;
  translate_instruction();
  address_load_ = false;
  line_state.line_flags.address_operand = false;
}

void Translator::translate_equate() {
  // "name EQU THIS type" names the place where it stands, as LABEL does.
  if (equal_folded(peek_word(), "THIS")) return write_label_alone();
  const bool equ = equal_folded(line_state.word, "equ");
  if (equ && text_equate_here()) return write_text_equate();
  // The first pass needs no translation of a value: its name is all it learns. Only an '=' with
  // a register keeps its translated text, which stands for its name.
  if (learnt_ != nullptr &&
      (equ || !holds_register(line_state.in_line.substr(line_state.cursor)))) {
    if (line_state.line_flags.label_taken) learnt_->add_equate(line_state.label, {});
    line_state.cursor = line_state.in_line.size();
    return;
  }
  // An '=' takes a number, and a list would be written with its items changing places.
  if (!equ && holds_list(line_state.in_line.substr(line_state.cursor))) {
    tell_text(line_state.cursor, line_state.in_line.substr(line_state.cursor));
  }
  line_state.line_flags.address_operand = true;
  // An equate's value reads the texts of the equates it names, as any operand does, unless one
  // brings in a register, which the first pass did not see in the value as written: the name
  // then stays, and resolves where the equate is used.
  expanding_ = !texts_bring_register(line_state.in_line.substr(line_state.cursor));
  translate_without_segment_values();
  expanding_ = true;
  define_equate();
  line_state.line_flags.address_operand = false;
}

// "name LABEL type", or "LABEL name type", names the place where it stands: a label.
void Translator::translate_label() {
  LineState& ls = line_state;
  if (!ls.line_flags.label_taken) {
    const std::string_view text = ls.in_line;
    std::size_t end = ls.cursor;
    while (end < text.size() && is_word_char(text[end])) ++end;
    ls.out_line.assign(text, ls.cursor, end - ls.cursor);
    ls.out_line += ' ';
  }
  write_label_alone();
}

// The label alone, then the blanks that end the statement, and the comment where it stood.
void Translator::write_label_alone() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  ls.out_line.resize(trailing_space_start(ls.out_line, 0));
  ls.out_line.append(text, trailing_space_start(text, ls.cursor));
  ls.cursor = text.size();
  ls.line_flags.comment_in_place = true;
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
  LineState& ls = line_state;
  const ReturnChange leaves = definitions_.lines.return_at(ls.line_number);
  // Only "ret" takes the distance of its procedure; "retn" is near wherever it stands. In a
  // macro's body that is the procedure the macro is called in, which may be far where the
  // source has far code.
  if (equal_folded(ls.word, "ret")) {
    if (leaves.far) {
      note_far(keyword_offset_);
    } else if ((symbols.has_far_names() && definitions_.lines.in_macro_body(ls.line_number)) ||
               (!leaves.open && definitions_.lines.macros_open_far_procedures)) {
      // Outside the procedures of the source, a macro may have opened a far one.
      tell_text(keyword_offset_, ls.word);
    }
  }
  // The registers that USES saved, and the frame of ARG and LOCAL, which TASM undoes before
  // the return, are not in the Orvo line.
  if (leaves.framed) tell_text(keyword_offset_, ls.word);
  ls.line_flags.return_statement = true;
  report_names_ = true;
  translate_instruction();
}

namespace {

/// True when `text` moves the location counter: a '$' of no name, then a '+' or a '-'.
bool counter_moved(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '$' || (pos > 0 && (is_name_char(text[pos - 1]) || text[pos - 1] == '$'))) {
      continue;
    }
    std::size_t next = pos + 1;
    while (next < text.size() && is_white(text[next])) ++next;
    if (next < text.size() && (text[next] == '+' || text[next] == '-')) return true;
  }
  return false;
}

}  // namespace

void Translator::translate_branch() {
  LineState& ls = line_state;
  const bool call_or_jump = equal_folded(ls.word, "call") || equal_folded(ls.word, "jmp");
  far_written_at_ = std::string::npos;
  report_names_ = true;
  ls.line_flags.branch_operand = true;
  branch_through_data_ = call_or_jump;
  translate_instruction();
  branch_through_data_ = false;
  ls.line_flags.branch_operand = false;
  // "call show, ax, bx" is TASM's call with arguments, which it pushes first: Orvo's branch
  // takes one operand.
  if (call_or_jump) {
    for (int i = 1; i < operand_count_; ++i) tell_operand(i);
  }
  // "jmp $+2" lands where TASM's short encoding ends, and "jmp near ptr x" keeps the near one
  // that code patching it relies on: Orvo's plain branch may be of the other size.
  if (equal_folded(ls.word, "jmp") && operand_count_ > 0) {
    const std::string_view target = operand_written_[0];
    if (find_word(target, 0, "short") == std::string_view::npos &&
        (find_word(target, 0, "near") != std::string_view::npos || counter_moved(target))) {
      tell_operand(0);
    }
  }
  if (far_written_at_ != std::string::npos) {
    note_far(far_written_at_);
  } else if (call_or_jump && far_name_alone(operand_source_[0])) {
    note_far(keyword_offset_);
  } else if (call_or_jump && wide_pointer_alone(operand_source_[0])) {
    // "jmp fvar" with "fvar df ?" goes through the far pointer there; the branch is written
    // to the name, as if it were a label: it is told.
    tell_operand(0);
  } else if (call_or_jump && operand_sizes_[0].registers && !ls.line_flags.suffix_written) {
    // "jmp [bx]" goes through a word (near) or a long word (far) that nothing on the line sizes,
    // and the branch is written without a size: it is told.
    tell_operand(0);
  }
}

// The symbol of an operand that is one name, maybe in brackets; null for any other operand.
const Symbol* Translator::name_alone(std::string_view operand) const {
  const std::size_t begin = operand.find_first_not_of(" \t\n\r\v\f");
  if (begin == std::string_view::npos) return nullptr;
  operand = operand.substr(begin, trailing_space_start(operand, begin) - begin);
  // "jmp [far_label]": a bracket around a label names the label itself.
  if (operand.size() > 2 && operand.front() == '[' && operand.back() == ']') {
    operand = trim_white(operand.substr(1, operand.size() - 2));
  }
  for (const char c : operand) {
    if (!is_name_char(c) && c != '$') return nullptr;
  }
  return symbols.find(operand);
}

// A call or jump to a FAR procedure or label is far although its operand does not say so.
bool Translator::far_name_alone(std::string_view operand) const {
  if (!symbols.has_far_names()) return false;
  const Symbol* symbol = name_alone(operand);
  return symbol != nullptr && symbol->far;
}

// Data of more than four bytes, as DF or LABEL FWORD gives: what a branch through it reads.
bool Translator::wide_pointer_alone(std::string_view operand) const {
  if (!symbols.has_wide_data()) return false;
  const Symbol* symbol = name_alone(operand);
  return symbol != nullptr && symbol->data && symbol->data_size == 0 && symbol->type_size > 4;
}

// Orvo has no far call, jump or return here: the near one is written, and the user told.
void Translator::note_far(std::size_t at) {
  lost_text.push_back({at, at, LostKind::far_distance, "FAR"});
}

// The entry point after END is dropped with the statement, and reported.
void Translator::translate_end() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  const std::size_t end = trailing_space_start(text, ls.cursor);
  // The statement text is cut here, so the piece carries its own text.
  if (end > ls.cursor) {
    lost_text.push_back(
        {ls.cursor, end, LostKind::ignored_word, text.substr(ls.cursor, end - ls.cursor)});
  }
  drop_statement();
}

// Writes the prefix and dispatches the keyword after it. Prefixes that follow each other are
// handled in this loop rather than by recursion, so a line of any length cannot exhaust the stack.
// Each prefix writes the separator once more at the end, as left by the statement it carries.
void Translator::translate_repeat_prefix() {
  LineState& ls = line_state;
  std::size_t prefixes = 0;
  std::size_t prefixes_end = keyword_offset_ + ls.word.size();
  for (;;) {
    ls.out_line += ls.target;
    ls.out_line += ' ';
    ++prefixes;
    ls.word = take_word();
    if (ls.word.empty()) {
      // "rep" alone on its line prefixes TASM's next instruction, which Orvo may not take so.
      lost_text.push_back({keyword_offset_, prefixes_end, LostKind::untranslated_text});
      break;
    }
    // A word that is no keyword is lost; the splitter goes on after it.
    if (!find_keyword()) {
      note_ignored(ls.cursor - ls.word.size(), ls.cursor);
      break;
    }
    const std::size_t word_end = ls.cursor;
    ls.operand_field.clear();
    collect_separator();
    const auto handler = vocabulary_.row(ls.keyword_index).handler;
    if (handler != &Translator::translate_repeat_prefix) {
      // The string instruction after the prefix takes its size from names, as alone it would.
      names_give_size_ = handler == &Translator::translate_instruction;
      report_names_ = names_give_size_;
      (this->*handler)();
      break;
    }
    prefixes_end = word_end;
  }
  if (!same_lines_) {
    for (; prefixes > 0; --prefixes) ls.out_line += ls.operand_field;
    return;
  }
  // The separators go before the line end, and only the statement's own line end stays.
  std::string_view separator = ls.operand_field;
  if (!separator.empty() && separator.back() == '\n') separator.remove_suffix(1);
  const bool line_end = !ls.out_line.empty() && ls.out_line.back() == '\n';
  if (line_end) ls.out_line.pop_back();
  for (; prefixes > 0; --prefixes) ls.out_line += separator;
  if (line_end) ls.out_line += '\n';
}

}  // namespace tralumex
