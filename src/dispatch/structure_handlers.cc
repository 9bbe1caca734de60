#include "char_class.h"
#include "data/data_list.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

// A line of a structure body: a field or the structure's size as an equate, any other line as
// a comment; the comment of the line stays where it stood.
void Translator::write_structure_line(const StructureLine& entry) {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  ls.cursor = text.size();
  ls.line_flags.comment_in_place = true;
  if (entry.reported) {
    lost_text.push_back({entry.report_begin, entry.report_end, entry.report, entry.report_word});
  }
  if (!entry.equate) {
    ls.out_line = ';';
    ls.out_line += text;
    return;
  }
  std::size_t pos = 0;
  while (pos < text.size() && is_white(text[pos])) ++pos;
  const std::size_t word_start = pos;
  while (pos < text.size() && is_word_char(text[pos])) ++pos;
  ls.out_line = '!';
  ls.out_line += entry.name;
  // The blanks after the name stay, as on an equate's line.
  const std::size_t blanks = pos;
  while (pos < text.size() && is_white(text[pos]) && text[pos] != '\n') ++pos;
  if (equal_folded(text.substr(word_start, blanks - word_start), entry.name) && pos > blanks) {
    ls.out_line.append(text, blanks, pos - blanks);
  } else {
    ls.out_line += ' ';
  }
  ls.out_line += "set\t";
  ls.out_line += entry.value;
  ls.out_line.append(text, trailing_space_start(text, 0));
}

// A statement after the END of the source becomes a comment, and is told; the comment of the
// line stays where it stood.
void Translator::write_after_end() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  ls.cursor = text.size();
  ls.line_flags.comment_in_place = true;
  const std::size_t begin = text.find_first_not_of(" \t\n\r\v\f");
  if (begin == std::string_view::npos) {
    ls.out_line = text;
    return;
  }
  lost_text.push_back({begin, trailing_space_start(text, begin), LostKind::untranslated_text});
  ls.out_line = ';';
  ls.out_line += text;
}

// "name STRUCTURE <>" reserves the structure's size when none of its fields has a value to
// write; any other instance is kept as written, and reported.
void Translator::translate_instance() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  std::size_t pos = ls.cursor;
  while (pos < text.size() && is_white(text[pos])) ++pos;
  const std::size_t type_start = pos;
  while (pos < text.size() && is_word_char(text[pos])) ++pos;
  const std::string_view type = text.substr(type_start, pos - type_start);
  const Symbol* structure = symbols.find(type);
  const std::size_t end = trailing_space_start(text, pos);
  std::string size;
  ls.line_flags.comment_in_place = true;
  if (structure->reserved && !structure->layout_unknown &&
      instance_size(trim_white(text.substr(pos, end - pos)), type, size)) {
    // The blanks between the name and the structure stay, as on a data line.
    ls.out_line.append(text, ls.cursor, type_start - ls.cursor);
    ls.out_line += reserve_bytes;
    ls.out_line += size;
    ls.out_line.append(text, end);
  } else {
    ls.out_line.append(text, ls.cursor);
    lost_text.push_back({type_start, pos, LostKind::initialized_instance});
  }
  ls.cursor = text.size();
}

// initial: '<>' | '?' | count DUP '(' ( '<>' | '?' ) ')'
bool Translator::instance_size(std::string_view initial, std::string_view type, std::string& size) {
  // Built by appending: GCC 12 warns falsely of an overlap in "!" + std::string(type).
  std::string unit(1, '!');
  unit += type;
  if (initial == "<>" || initial == "?") {
    size = unit;
    return true;
  }
  std::size_t dup = std::string_view::npos;
  for (std::size_t pos = 0; pos + 3 <= initial.size(); ++pos) {
    const bool starts = pos == 0 || !is_name_char(initial[pos - 1]);
    if (starts && equal_folded(initial.substr(pos, 3), "dup")) {
      dup = pos;
      break;
    }
  }
  if (dup == std::string_view::npos) return false;
  std::string_view inner = trim_white(initial.substr(dup + 3));
  if (inner.size() >= 2 && inner.front() == '(' && inner.back() == ')') {
    inner = trim_white(inner.substr(1, inner.size() - 2));
  }
  if (inner != "<>" && inner != "?") return false;
  const ExpressionResult& count = expression_.translate(initial.substr(0, dup), operand_context());
  if (count.expr_out.empty() || !count.lost.empty()) return false;
  std::string factor = count.expr_out;
  const bool grouped = factor.front() == '[' && factor.find(']') == factor.size() - 1;
  if (!grouped && factor.find_first_of("+-*/|&^~%<>\\") != std::string::npos) {
    factor = "[" + factor + "]";
  }
  size = factor + "*" + unit;
  return true;
}

}  // namespace tralumex
