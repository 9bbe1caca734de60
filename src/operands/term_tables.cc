#include "operands/term_tables.h"

namespace tralumex {

void add_term_words(WordIndex& index) {
  // Each table keeps its first row for a name, as a scan in stored order would.
  for (std::size_t row = 0; row < term_keywords.size(); ++row) {
    WordInfo& info = index.entry(term_keywords[row].word);
    if (info.term < 0) info.term = static_cast<std::int8_t>(row);
  }
  for (std::size_t i = 0; i < register_names.size(); ++i) {
    WordInfo& info = index.entry(register_names[i]);
    if (info.register_number < 0) info.register_number = static_cast<std::int8_t>(i);
  }
  for (std::size_t i = 0; i < segment_register_names.size(); ++i) {
    WordInfo& info = index.entry(segment_register_names[i]);
    if (info.segment_register < 0) info.segment_register = static_cast<std::int8_t>(i);
  }
}

const WordIndex& term_word_index() {
  static const WordIndex index = [] {
    WordIndex built;
    add_term_words(built);
    return built;
  }();
  return index;
}

}  // namespace tralumex
