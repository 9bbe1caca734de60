#include <array>
#include <cassert>
#include <cstdint>

#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

Translator::Translator() : Translator(own_definitions_) {}

Translator::Translator(const Definitions& definitions)
    : Translator(builtin_vocabulary(), definitions) {}

Translator::Translator(const Vocabulary& vocabulary, const Definitions& definitions)
    : symbols(definitions.symbols), definitions_(definitions), vocabulary_(vocabulary) {}

void Translator::learn_definitions(Definitions& definitions) {
  // Learning into other definitions than those read would make each line miss what the lines
  // before it defined.
  assert(&definitions == &definitions_);
  learnt_ = &definitions.symbols;
}

// statement: [label[':']] { separator word } — the statement's first word decides: a keyword is
// dispatched, a name that the next word defines is a label, and anything else is an unknown
// statement, copied as written.
void Translator::split_statement() {
  LineState& ls = line_state;
  ls.target.clear();
  ls.line_flags.comment_in_place = false;
  statement_keyword_ = {};
  parameters_line_ = std::string::npos;
  // TASM reads nothing after the END of the source: a statement there is kept as a comment.
  if (definitions_.lines.end_line != 0 && ls.line_number > definitions_.lines.end_line) {
    return write_after_end();
  }
  // The lines of a structure body are written as the first pass laid the structure out.
  if (!definitions_.lines.structure_lines.empty()) {
    StructureLine line;
    if (definitions_.lines.structure_lines.find(ls.line_number, structure_line_place_, line)) {
      return write_structure_line(line);
    }
  }
  bool first_word = true;  // the next word read is the statement's first
  // The words dropped since the last keyword or label make one piece of lost text.
  IgnoredWords ignored;
  // A handler may end the statement text early, so its length is read at every pass.
  while (ls.cursor < ls.in_line.size()) {
    const std::size_t word_start = read_pass_word(first_word);
    if (ls.word.empty()) {
      ls.line_flags.no_word = true;
      continue;
    }
    if (first_word && equal_folded(ls.word, "ENDM")) {
      // An ENDM is translated only where it closes a REPT, whatever the vocabulary says of it.
      if (!definitions_.lines.closes_rept(ls.line_number)) return copy_unknown(ignored, word_start);
      ls.target = "endr";
      ls.keyword_index = -1;
      dispatch(ignored, word_start, &Translator::emit_plain);
    } else if (find_keyword()) {
      // A macro definition is kept as written, even of a name that a row makes a keyword; so
      // is a call of a macro that has a built-in keyword's name, since TASM expands the macro.
      if (first_word && definitions_.lines.keyword_macros &&
          (next_word_is_macro() || calls_keyword_macro())) {
        return copy_unknown(ignored, word_start);
      }
      dispatch(ignored, word_start, vocabulary_.row(ls.keyword_index).handler);
    } else if (ls.word.front() == '.' || (first_word && ls.word == "%")) {
      // A '%' first on the line has TASM expand the texts of the line: no name.
      return copy_unknown(ignored, word_start);
    } else {
      // After "label:" the statement's first word is still to come.
      const bool label_word = follows_label_word();
      const NextWord next = first_word && !label_word ? next_word() : NextWord::defines;
      if (next == NextWord::defines_nothing) return copy_unknown(ignored, word_start);
      take_name(ignored);
      if (next == NextWord::structure) return translate_instance();
      if (!first_word || label_word) continue;
    }
    first_word = false;
  }
  ignored.close(*this);
}

void Translator::dispatch(IgnoredWords& ignored, std::size_t word_start,
                          void (Translator::*handler)()) {
  ignored.close(*this);
  keyword_offset_ = word_start;
  if (statement_keyword_.empty()) statement_keyword_ = line_state.word;
  // An instruction of its own row takes sizes from names and tells unknown names; the handlers
  // of branches, address loads, ORG, returns and data tell unknown names themselves.
  names_give_size_ = handler == &Translator::translate_instruction;
  report_names_ = names_give_size_;
  collect_separator();
  // Each statement starts from a clean expression state: nothing of the previous one is read.
  expression_.reset_expression();
  (this->*handler)();
}

// A word that is no keyword is the line's label, or, once the line has one, a dropped word.
void Translator::take_name(IgnoredWords& ignored) {
  LineState& ls = line_state;
  if (!ls.line_flags.label_taken) {
    take_label();
  } else {
    ignored.add(ls.cursor - ls.word.size(), ls.cursor);
  }
}

// "name:" is a label; so is a word directly followed by ':' after one, which is dropped.
bool Translator::follows_label_word() const {
  const LineState& ls = line_state;
  return ls.cursor < ls.in_line.size() && ls.in_line[ls.cursor] == ':';
}

// The word after the current one, skipping white space.
std::string_view Translator::peek_word() const {
  const LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  std::size_t pos = ls.cursor;
  while (pos < text.size() && is_white(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && is_word_char(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

bool Translator::calls_keyword_macro() const {
  if (vocabulary_.is_added(line_state.keyword_index)) return false;
  const Symbol* symbol = symbols.find(line_state.word);
  return symbol != nullptr && symbol->macro;
}

bool Translator::next_word_is_macro() const {
  const LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  std::size_t pos = ls.cursor;
  while (pos < text.size() && is_white(text[pos])) ++pos;
  // Most statements are passed over at their operand's first letter.
  if (pos >= text.size() || fold_case(text[pos]) != 'm') return false;
  return equal_folded(peek_word(), "MACRO");
}

// The words that make the name before them a label: data, equates, procedures, segments, and
// the name of a structure, whose instance it is.
Translator::NextWord Translator::next_word() const {
  const std::string_view word = peek_word();
  if (!word.empty() && word.front() == '=') return NextWord::defines;
  const int row = vocabulary_.find(word);
  if (row < 0) return symbols.is_structure(word) ? NextWord::structure : NextWord::defines_nothing;
  return vocabulary_.defines_name(row) ? NextWord::defines : NextWord::defines_nothing;
}

// Starts a pass: copies the characters before the next word and reads the word; returns where
// the word starts.
std::size_t Translator::read_pass_word(bool first_word) {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  ls.operand_field.clear();
  ls.line_flags.no_word = false;
  ls.line_flags.suffix_written = false;
  ls.line_flags.address_operand = false;
  // Every pass takes at least one character, so the loop always ends.
  if (text[ls.cursor] == '.' && (first_word || vocabulary_.has_dot_rows()) &&
      takes_dot_word(first_word)) {
    return ls.cursor - ls.word.size();
  }
  const std::size_t start = ls.cursor;
  if (!is_word_char(text[ls.cursor])) ++ls.cursor;
  while (ls.cursor < text.size() && is_white(text[ls.cursor])) ++ls.cursor;
  ls.out_line.append(text, start, ls.cursor - start);
  const std::size_t word_start = ls.cursor;
  // The word is read here rather than by take_word, to see an '=' in it on the way.
  bool equals = false;
  for (; ls.cursor < text.size() && is_word_char(text[ls.cursor]); ++ls.cursor) {
    equals |= text[ls.cursor] == '=';
  }
  ls.word = text.substr(word_start, ls.cursor - word_start);
  if (equals) split_at_equals(first_word, word_start);
  return word_start;
}

// "x=5" reads as "x = 5": a first word stops before an '=' and a word that starts with one is
// the '=' alone, written after a blank where none stood.
void Translator::split_at_equals(bool first_word, std::size_t word_start) {
  LineState& ls = line_state;
  const std::size_t equals = ls.word.find('=');
  if (equals == std::string_view::npos) return;
  if (equals == 0) {
    ls.word = ls.word.substr(0, 1);
    if (word_start > 0 && !is_white(ls.in_line[word_start - 1])) ls.out_line += ' ';
  } else if (first_word && !ls.line_flags.label_taken) {
    ls.word = ls.word.substr(0, equals);
  } else {
    return;
  }
  ls.cursor = word_start + ls.word.size();
}

// A '.' begins a directive word: at the start of a statement always, elsewhere only for a
// keyword that a vocabulary file added. False when the '.' is an ordinary character.
bool Translator::takes_dot_word(bool first_word) {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  std::size_t end = ls.cursor + 1;
  while (end < text.size() && is_word_char(text[end])) ++end;
  if (end == ls.cursor + 1) return false;
  const std::string_view word = text.substr(ls.cursor, end - ls.cursor);
  const int row = vocabulary_.find(word);
  if (!first_word && (row < 0 || !vocabulary_.is_added(row))) return false;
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

// The TASM words that define the name before them but that no row translates: they, not the
// name, are what the translation did not know.
constexpr std::array<std::string_view, 12> untranslated_definitions = {
    "GROUP",  "STRUC",   "UNION", "RECORD", "TYPEDEF", "COMM",
    "CATSTR", "TEXTEQU", "DQ",    "DT",     "DF",      "DP"};

// The statement's text from its first word on is written as it stands and named in one
// diagnostic: its first word, or the defining word after it, or the macro it defines or calls.
void Translator::copy_unknown(IgnoredWords& ignored, std::size_t word_start) {
  LineState& ls = line_state;
  ignored.close(*this);
  const std::string_view text = ls.in_line;
  ls.out_line.append(text, word_start);
  ls.cursor = text.size();
  ls.line_flags.comment_in_place = true;
  const std::string_view first = ls.word;
  std::size_t pos = word_start + first.size();
  while (pos < text.size() && is_white(text[pos])) ++pos;
  const std::size_t second_start = pos;
  while (pos < text.size() && is_word_char(text[pos])) ++pos;
  const std::string_view second = text.substr(second_start, pos - second_start);
  LostText piece{word_start, word_start + first.size(), LostKind::unknown_statement};
  if (equal_folded(first, "MACRO") && !second.empty()) {
    piece = {second_start, pos, LostKind::untranslated_macro};
  } else if (const Symbol* symbol = symbols.find(first); symbol != nullptr && symbol->macro) {
    piece.kind = LostKind::untranslated_macro;
  } else {
    for (const std::string_view word : untranslated_definitions) {
      if (equal_folded(second, word)) piece = {second_start, pos, LostKind::unknown_statement};
    }
    // A group is still a segment's name wherever it is used.
    if (learnt_ != nullptr && equal_folded(second, "GROUP")) learnt_->add_segment(first);
  }
  lost_text.push_back(piece);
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
  // An EQU may give a name another text: only '=' is skipped.
  if (handler == &Translator::translate_equate) return word == "=" && symbols.is_equate(name);
  if (handler == &Translator::translate_segment) return symbols.is_segment(name);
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
  // The line end belongs to the separator and still ends the statement text; a keyword that
  // ends the line thus writes it twice, unless each line must stay one.
  const bool line_end = !same_lines_ && ls.cursor < text.size() && text[ls.cursor] == '\n';
  ls.operand_field.assign(text, start, ls.cursor - start + (line_end ? 1 : 0));
}

void Translator::take_label() {
  LineState& ls = line_state;
  // The label starts the output line: indentation written before it is dropped, and anything
  // else there is told.
  const std::size_t label_start = ls.cursor - ls.word.size();
  std::size_t first = 0;
  while (first < label_start && is_white(ls.in_line[first])) ++first;
  if (first < label_start) {
    lost_text.push_back({first, trailing_space_start(ls.in_line.substr(0, label_start), first),
                         LostKind::ignored_word});
  }
  ls.out_line.clear();
  if (ls.cursor < ls.in_line.size() && ls.in_line[ls.cursor] == ':') {
    // The word is a view of the line, so the ':' after it joins it in place.
    ls.word = std::string_view(ls.word.data(), ls.word.size() + 1);
    ++ls.cursor;
  }
  ls.line_flags.label_taken = true;
  ls.label = ls.word;
  if (symbols.is_equate(ls.label)) {
    ls.out_line = '!';
    // Data named as a value as well: which one the line defines is TASM's to say.
    const Symbol* symbol = symbols.find(ls.label);
    if (symbol != nullptr && symbol->data_and_value()) {
      lost_text.push_back({label_start, label_start + ls.word.size(), LostKind::untranslated_text});
    }
  }
  ls.out_line += ls.label;
  // "es: lodsb" prefixes the instruction in TASM; written first on the line, "es:" would read
  // as a label, and the override would be lost: it is told.
  const bool prefix_shape = ls.label.size() == 3 && ls.label[2] == ':';
  const WordInfo* info = prefix_shape ? vocabulary_.words().find(ls.label.substr(0, 2)) : nullptr;
  if (info != nullptr && info->segment_register >= 0) {
    lost_text.push_back({ls.cursor - ls.label.size(), ls.cursor, LostKind::untranslated_text});
  }
}

}  // namespace tralumex
