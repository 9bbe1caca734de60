#include <algorithm>

#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

/// What a sum of words and numbers moves: "buffer + 10", "2 + table - 1", "dta + F_ATTR" a name
/// (which of its names is the place is settled once every name is known), "$ + 2" the location
/// counter.
enum class Moved { nothing, name, location };

Moved place_moved_by_numbers(std::string_view value) {
  value = trim_white(value);
  // "(tbl+2)" and "[tbl+2]" hold what the sum inside moves.
  if (value.size() >= 2 &&
      ((value.front() == '(' && value.back() == ')') ||
       (value.front() == '[' && value.back() == ']')) &&
      value.find_first_of("()[]", 1) == value.size() - 1) {
    return place_moved_by_numbers(value.substr(1, value.size() - 2));
  }
  Moved moved = Moved::nothing;
  char sign = '+';
  std::size_t pos = 0;
  for (;;) {
    while (pos < value.size() && is_white(value[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < value.size() && (is_name_char(value[pos]) || value[pos] == '$')) ++pos;
    if (pos == start) return Moved::nothing;
    if (!is_digit(value[start])) {
      const bool counter = pos - start == 1 && value[start] == '$';
      if (value[start] == '$' && !counter) return Moved::nothing;
      if (counter) {
        if (sign != '+' || moved != Moved::nothing) return Moved::nothing;
        moved = Moved::location;
      } else if (moved == Moved::location) {
        return Moved::nothing;
      } else {
        moved = Moved::name;
      }
    }
    while (pos < value.size() && is_white(value[pos])) ++pos;
    // "old_vec[2]" adds the sum in its bracket, as a '+' would.
    if (pos < value.size() && value[pos] == '[') {
      const std::size_t close = value.find(']', pos);
      if (close == std::string_view::npos) return Moved::nothing;
      const std::string_view inner = value.substr(pos + 1, close - pos - 1);
      if (inner.find('[') != std::string_view::npos ||
          place_moved_by_numbers(inner) == Moved::location) {
        return Moved::nothing;
      }
      pos = close + 1;
      while (pos < value.size() && is_white(value[pos])) ++pos;
    }
    if (pos == value.size()) return moved;
    sign = value[pos++];
    // "vstate.fb" adds the offset of the field.
    if (sign == '.' && pos < value.size() && is_name_char(value[pos])) sign = '+';
    // A product of values moves a place as well: "tbl+2*2", "ctab+N/4".
    if (sign != '+' && sign != '-' && ((sign != '*' && sign != '/') || moved == Moved::location)) {
      return Moved::nothing;
    }
  }
}

bool name_moved_by_numbers(std::string_view value) {
  return place_moved_by_numbers(value) == Moved::name;
}

/// The text of an EQU's value that replaces its name: what stands inside "<...>", or the value.
std::string_view replacing_text(std::string_view value) {
  if (value.size() >= 2 && value.front() == '<' && value.back() == '>') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

/// True when `pick` is true for the vocabulary entry of a word of `value`; a quote ends the
/// search when `quote_ends` is set.
template <class Pick>
bool any_word(std::string_view value, const WordIndex& words, bool quote_ends, Pick pick) {
  for (std::size_t pos = 0; pos < value.size();) {
    if (quote_ends && is_quote(value[pos])) return false;
    if (!is_name_char(value[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < value.size() && is_name_char(value[pos])) ++pos;
    // A number is no word of the index.
    if (is_digit(value[start])) continue;
    const WordInfo* info = words.find(value.substr(start, pos - start));
    if (info != nullptr && pick(*info)) return true;
  }
  return false;
}

// True when `value` is one quoted string of more than four characters, as "'Hello'" is: no
// number holds it, and TASM takes it as a text.
bool long_string(std::string_view value) {
  if (value.size() < 7 || !is_quote(value.front()) || value.back() != value.front()) return false;
  const char quote = value.front();
  std::size_t characters = 0;
  for (std::size_t i = 1; i + 1 < value.size(); ++i, ++characters) {
    if (value[i] != quote) continue;
    // A doubled quote is one character of the string; a single one ends it.
    if (value[i + 1] != quote || i + 2 == value.size()) return false;
    ++i;
  }
  return characters > 4;
}

// True when a word of `value` is a name, not a number: most equates are numbers alone.
bool names_any(std::string_view value) {
  for (std::size_t pos = 0; pos < value.size();) {
    if (!is_name_char(value[pos])) {
      ++pos;
      continue;
    }
    if (!is_digit(value[pos])) return true;
    while (pos < value.size() && is_name_char(value[pos])) ++pos;
  }
  return false;
}

}  // namespace

// No number holds a list: TASM takes it as a text.
bool Translator::holds_list(std::string_view value) {
  char quote = '\0';
  for (const char c : value) {
    if (quote != '\0') {
      if (c == quote) quote = '\0';
    } else if (is_quote(c)) {
      quote = c;
    } else if (c == ',') {
      return true;
    }
  }
  return false;
}

// TASM substitutes the text of an EQU wherever its name stands when the value holds a register
// or a size word, is OFFSET or SEG before a segment's ':', is written in "<...>", is a list or a
// long string, or is one name of a data label or of another such equate (which is settled once
// every name is known).
EquateKind Translator::classify_equate(std::string_view value) const {
  if (value.size() >= 2 && value.front() == '<' && value.back() == '>') return EquateKind::text;
  if (long_string(value) || holds_list(value)) return EquateKind::text;
  std::size_t words = 0;
  bool offset = false;
  for (std::size_t pos = 0; pos < value.size();) {
    if (is_quote(value[pos])) return EquateKind::value;
    if (!is_name_char(value[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < value.size() && (is_name_char(value[pos]) || value[pos] == '$')) ++pos;
    const std::string_view word = value.substr(start, pos - start);
    // THIS and its type are the place where the equate stands: a value.
    if (equal_folded(word, "THIS")) return EquateKind::value;
    // A number is no register, size or OFFSET: most equates are numbers, looked up for nothing.
    if (is_digit(word.front())) {
      ++words;
      continue;
    }
    if (const WordInfo* info = vocabulary_.words().find(word)) {
      if (info->register_number >= 0 || info->segment_register >= 0) return EquateKind::text;
      if (info->term >= 0 && term_is_size_or_distance(info->term)) return EquateKind::text;
      offset = offset || (words == 0 && info->term >= 0 && term_is_offset_or_seg(info->term));
    }
    ++words;
  }
  const std::string_view trimmed = trim_white(value);
  if (offset && (words == 1 || (words == 2 && trimmed.back() == ':'))) return EquateKind::text;
  const bool one_name = words == 1 && !trimmed.empty() && !is_digit(trimmed.front()) &&
                        std::all_of(trimmed.begin(), trimmed.end(),
                                    [](char c) { return is_name_char(c) || c == '$'; });
  // A data label moved by numbers is a place too, which TASM reads as memory wherever the
  // equate's name stands: substituted as a text, it is read so as well.
  return one_name || name_moved_by_numbers(trimmed) ? EquateKind::maybe_text : EquateKind::value;
}

// True when `value` gives what it stands for a size, a distance or a segment register, as
// "word ptr table" does: the name of such a value stands for a place.
bool Translator::names_sized_place(std::string_view value) const {
  return any_word(value, vocabulary_.words(), true, [](const WordInfo& info) {
    return info.segment_register >= 0 || (info.term >= 0 && term_is_size_or_distance(info.term));
  });
}

// True when the texts of the equates that `value` names bring a register into it.
bool Translator::texts_bring_register(std::string_view value) {
  if (learnt_ != nullptr || !symbols.has_text_equates() || !names_any(value)) return false;
  std::vector<LostText> failures;  // told where the value is translated
  const std::string_view expanded =
      expanders_[data_slot].expand(value, symbols, line_state.line_number, 0, failures);
  return expanded.data() != value.data() && holds_register(expanded) && !holds_register(value);
}

// True when `value` names a register, as the value of a register '=' does.
bool Translator::holds_register(std::string_view value) const {
  return any_word(value, vocabulary_.words(), false,
                  [](const WordInfo& info) { return info.register_number >= 0; });
}

// The first pass records each EQU of a name that may have a text, by the main source line it
// counts at; the second pass reads whether the one on its line is a text.
bool Translator::text_equate_here() {
  LineState& ls = line_state;
  if (!ls.line_flags.label_taken) return false;
  const std::string_view text = ls.in_line;
  const std::string_view value =
      text.substr(ls.cursor, trailing_space_start(text, ls.cursor) - ls.cursor);
  if (learnt_ != nullptr)
    return learn_text_equate(learnt_->define(ls.label), value, ls.line_number);
  const Symbol* symbol = symbols.find(ls.label);
  const TextVersion* version =
      symbol == nullptr ? nullptr : symbols.version_at(*symbol, ls.line_number + 1);
  return version != nullptr && version->line == ls.line_number && version->kind == EquateKind::text;
}

// Records the EQU of `symbol` on line `number`; true when its value is a text.
bool Translator::learn_text_equate(Symbol& symbol, std::string_view value, std::size_t number) {
  const EquateKind kind = classify_equate(value);
  if (kind != EquateKind::value || symbol.first_version != 0) {
    // A value that held the name before its first text holds it up to there.
    if (symbol.first_version == 0 && symbol.value_equate) {
      learnt_->add_version(symbol, symbol.value_line, EquateKind::value, {});
    }
    learnt_->add_version(symbol, number, kind, replacing_text(value), learning_conditionally_);
  }
  if (kind == EquateKind::value && !symbol.value_equate) symbol.value_line = number;
  return kind == EquateKind::text;
}

// The statements that define most equates are learnt from their words, without the work of
// a translation; the result is the one the translation would record.
bool Translator::learn_equate(const LineHead& head, std::string_view line, std::size_t number,
                              std::uint32_t name_hash) {
  const std::string_view name = head.words[0];
  const bool equ = head.kinds[1] == HeadWord::equ;
  // Only a translator that learns has a table to learn into.
  if (learnt_ == nullptr || !head.label.empty() || name.empty() ||
      (!equ && head.kinds[1] != HeadWord::equals) || head.kinds[2] == HeadWord::this_word ||
      name.front() == '.' || name.find('=') != std::string_view::npos ||
      vocabulary_.find(name) >= 0) {
    return false;
  }
  // A vocabulary file may have made the word something else.
  const int row = vocabulary_.find(head.words[1]);
  if (row < 0 || vocabulary_.row(row).handler != &Translator::translate_equate) return false;
  const std::string_view statement = line.substr(0, find_outside_quotes(line, 0, ';'));
  std::size_t start = std::min(head.ends[1], statement.size());
  while (start < statement.size() && is_white(statement[start]) && statement[start] != '\n') {
    ++start;
  }
  const std::string_view value =
      statement.substr(start, trailing_space_start(statement, start) - start);
  // An '=' with a register keeps its translated text, which only its translation gives.
  if (!equ && holds_register(value)) return false;
  Symbol& symbol = learnt_->define(name, name_hash);
  if (!equ && name_moved_by_numbers(value)) learnt_->add_moved_name(symbol, value);
  // "end_of_code equ $" names a place, which TASM may read as memory where the name is used
  // without OFFSET: written as a value there, it is told.
  if (place_moved_by_numbers(value) == Moved::location) symbol.moved_label = true;
  // "wv = word ptr d2" names the place d2 as a word, which TASM reads as memory; the '=' keeps
  // only its address.
  if (!equ && names_sized_place(value)) symbol.moved_label = true;
  if (!equ || !learn_text_equate(symbol, value, number)) learnt_->add_equate(symbol, {});
  return true;
}

// A text equate's line is a comment: its value as written, which replaces the name wherever
// it is used.
void Translator::write_text_equate() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  const std::size_t end = trailing_space_start(text, ls.cursor);
  if (!ls.out_line.empty() && ls.out_line.front() == '!') ls.out_line.erase(0, 1);
  ls.out_line.insert(0, 1, ';');
  ls.out_line += ls.target;
  ls.out_line += '\t';
  ls.out_line.append(text, ls.cursor, end - ls.cursor);
  ls.out_line.append(text, end);
  ls.cursor = text.size();
}

// A register in the value makes a register equate: its line becomes a comment and later uses of
// the name are replaced by the value. Any other equate keeps its name, marked with "!".
void Translator::define_equate() {
  LineState& ls = line_state;
  const bool register_equate = expression_.result().operand_class.has_base;
  // A redefinition already carries the splitter's mark.
  if (!ls.out_line.empty() && ls.out_line.front() == '!') ls.out_line.erase(0, 1);
  ls.out_line.insert(0, 1, register_equate ? ';' : '!');
  // A statement without a name defines nothing; the first definition of a name stays in force.
  if (!ls.line_flags.label_taken || learnt_ == nullptr) return;
  learnt_->add_equate(ls.label,
                      register_equate ? std::string_view(ls.operand1) : std::string_view());
}

// The label before SEGMENT names a segment from now on; without one, the word after SEGMENT does,
// as in "SEGMENT name attributes".
void Translator::define_segment_name() {
  const LineState& ls = line_state;
  if (!ls.line_flags.label_taken) {
    const std::string_view text = ls.in_line;
    std::size_t end = ls.cursor;
    while (end < text.size() && is_word_char(text[end])) ++end;
    const std::string_view name = text.substr(ls.cursor, end - ls.cursor);
    // A keyword, a register or a word such as PARA names no segment.
    if (learnt_ != nullptr && vocabulary_.words().find(name) == nullptr) learnt_->add_segment(name);
    return;
  }
  std::string_view name = ls.label;
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (learnt_ != nullptr) learnt_->add_segment(name);
}

}  // namespace tralumex
