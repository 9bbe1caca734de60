#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

// A register in the value makes a register equate: its line becomes a comment and later uses of
// the name are replaced by the value. Any other equate keeps its name, marked with "!".
void Translator::define_equate() {
  LineState& ls = line_state;
  const bool register_equate = expression_.result().operand_class.has_base;
  // A redefinition already carries the splitter's mark.
  if (!ls.out_line.empty() && ls.out_line.front() == '!') ls.out_line.erase(0, 1);
  ls.out_line.insert(0, 1, register_equate ? ';' : '!');
  // A statement without a name defines nothing; the first definition of a name stays in force.
  if (!ls.line_flags.label_taken) return;
  symbols.add_equate(ls.label,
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
    if (vocabulary_.words().find(name) == nullptr) symbols.add_segment(name);
    return;
  }
  std::string_view name = ls.label;
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  symbols.add_segment(name);
}

}  // namespace tralumex
