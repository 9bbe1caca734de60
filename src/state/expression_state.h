#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralumex {

/// Progress of one expression or data-list translation.
struct ExprFlags {
  bool source_operand = false;   ///< the operand being finished is a source operand
  bool segment_pending = false;  ///< a segment register was just read; its ':' part follows
  bool directive_due = false;    ///< the next plain data item must open a data line
  bool new_line_due = false;     ///< an "endr" line was just written
  bool reserve_mode = false;     ///< a '?' was met in the item being translated
  bool dup_seen = false;         ///< the word DUP was read
  bool equate_seen = false;      ///< the last recognised word was an equate name
  bool offset_seen = false;      ///< OFFSET was read: names no longer mean memory
};

/// What the operand just translated is made of.
struct OperandClass {
  bool in_string = false;    ///< the reader is inside a quoted string
  bool has_segment = false;  ///< `segment_override` holds a segment register
  bool is_memory = false;    ///< the operand is a memory reference
  bool has_base = false;     ///< `base_reg` holds a register
  bool has_index = false;    ///< `index_reg` holds a register
};

/// The expression translator's reader position and results.
struct ExpressionState {
  std::string expr_buffer;      ///< the text being translated
  std::size_t expr_cursor = 0;  ///< position just after the current character
  char expr_char = 0;           ///< the current character; NUL at the end of the text
  char string_quote = 0;        ///< the quote that opened the string being read

  std::string expr_out;          ///< translated text of the operand, or of a whole data list
  std::string_view size_suffix;  ///< "", ".b", ".w", ".l" or ".s"
  std::string segment_override;  ///< segment register met, as written
  std::string base_reg;          ///< first register met, with its scale factor
  std::string index_reg;         ///< second register met; further ones are appended
  std::string pending_item;      ///< text of the data item just translated

  ExprFlags expr_flags;
  OperandClass operand_class;
};

}  // namespace tralumex
