#include "char_class.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"

namespace tralumex {

// The whole rest of the statement is one data list; its lines are indented like the keyword.
void Translator::translate_data() {
  LineState& ls = line_state;
  ls.line_flags.data_statement = true;
  const std::string_view text = ls.in_line;
  // The white space that ends the statement follows the last data line.
  const std::size_t tail = trailing_space_start(text, ls.cursor);
  cut_trailing_space(ls.out_line);
  const KeywordEntry& row = vocabulary_.row(ls.keyword_index);
  const std::string_view items =
      expand_text_equates(text.substr(ls.cursor, tail - ls.cursor), ls.cursor, data_slot);
  data_list_.translate(items, ls.operand_field, {ls.target, row.reserve}, operand_context(),
                       ls.out_line);
  keep_lost(data_list_.lost(), ls.cursor, data_slot);
  ls.out_line.append(text, tail);
  ls.cursor = text.size();
  ls.line_flags.data_statement = false;
}

}  // namespace tralumex
