#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

// The whole rest of the statement is one data list; its lines are indented like the keyword.
void Translator::translate_data() {
  LineState& ls = line_state;
  ls.line_flags.data_statement = true;
  report_names_ = true;
  const std::string_view text = ls.in_line;
  // The white space that ends the statement follows the last data line.
  const std::size_t tail = trailing_space_start(text, ls.cursor);
  cut_trailing_space(ls.out_line);
  const KeywordEntry& row = vocabulary_.row(ls.keyword_index);
  const std::string_view items = text.substr(ls.cursor, tail - ls.cursor);
  const std::size_t start = ls.out_line.size();
  tell_parameter_words(items, ls.cursor);
  expanders_[data_slot].keep(items);
  const DataDirectives directives{ls.target, row.reserve, row.reserve == reserve_longs};
  data_list_.translate(items, ls.operand_field, directives, operand_context(), ls.out_line);
  // A list that names a text equate is translated again with its texts in their places.
  if (data_list_.text_equate()) {
    const std::string_view expanded = expand_text_equates(items, ls.cursor, data_slot);
    if (expanded.data() != items.data()) {
      ls.out_line.resize(start);
      data_list_.translate(expanded, ls.operand_field, directives, operand_context(), ls.out_line);
    }
  }
  keep_lost(data_list_.lost(), ls.cursor, data_slot);
  ls.out_line.append(text, tail);
  ls.cursor = text.size();
  ls.line_flags.data_statement = false;
}

}  // namespace tralumex
