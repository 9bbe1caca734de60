#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/lost_text.h"

namespace tralumex {

/// Progress of one expression translation.
struct ExprFlags {
  bool segment_pending = false;  ///< a segment register was just read; its ':' part follows
  bool equate_seen = false;      ///< the last recognised word was an equate name
  bool offset_seen = false;      ///< OFFSET was read: names no longer mean memory

  bool operator==(const ExprFlags&) const = default;
};

/// What the operand just translated is made of.
struct OperandClass {
  bool in_string = false;    ///< the reader is inside a quoted string
  bool has_segment = false;  ///< `segment_override` holds a segment register
  bool is_memory = false;    ///< the operand is a memory reference
  bool has_base = false;     ///< `base_reg` holds a register
  bool has_index = false;    ///< `index_reg` holds a register

  bool operator==(const OperandClass&) const = default;
};

/// The expression translator's reader: the text and the position in it.
struct ExpressionState {
  std::string_view expr_buffer;  ///< the text being translated
  std::size_t expr_cursor = 0;   ///< position just after the current character
  char expr_char = 0;            ///< the current character; NUL at the end of the text
  char string_quote = 0;         ///< the quote that opened the string being read
  ExprFlags expr_flags;
};

/// What one translation found, and what it asks of the statement.
struct ExpressionResult {
  std::string expr_out;          ///< the translated text without its registers
  std::string_view size_suffix;  ///< "", ".b", ".w", ".l" or ".s"
  std::string segment_override;  ///< segment register met, as written
  std::string base_reg;          ///< first register met, with its scale factor
  std::string index_reg;         ///< second register met; further ones are appended
  OperandClass operand_class;
  bool dup_seen = false;      ///< the word DUP was read
  bool reserve_mode = false;  ///< a '?' was met: a data statement reserves instead of defining
  /// A register equate was substituted: the statement's operands are addresses from now on.
  bool address_operand = false;
  /// Where the word FAR stands in the translated text, or npos.
  std::size_t far_at = std::string::npos;
  /// A size or distance word was met (BYTE, WORD, PTR, FAR, FWORD...).
  bool size_word = false;
  /// A name with an EQU of a text was met: the operand may need its text in its place.
  bool text_equate = false;
  /// The data size of the memory the operand names: that of the field after its last '.', else
  /// of its first name that is no value equate; 0 when not known.
  std::uint8_t data_size = 0;
  /// That name or field has data of several sizes (defined in both branches of an IF...): its
  /// size is not known.
  bool size_conflict = false;
  /// That size is one that the name's own data line says in the translation (a DB, DW or DD
  /// of it), so that Orvo knows it without a suffix.
  bool size_declared = false;
  /// The segment that the operand's first data label was defined in, by symbol number plus
  /// one; 0 when not known.
  std::uint32_t name_container = 0;
  /// The operand is a bracket of numbers and value equates alone, as "[5]": TASM reads it as
  /// that number in MASM mode and as memory in Ideal mode.
  bool constant_bracket = false;
  /// Text the translation could not use, with positions in the translated text.
  std::vector<LostText> lost;

  /// Equal results: a shortcut of the translation must give the one the grammar gives.
  bool operator==(const ExpressionResult&) const = default;
};

}  // namespace tralumex
