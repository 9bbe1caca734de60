#pragma once

#include <cstddef>
#include <string_view>

namespace tralumex {

/// Why a piece of the source is missing from the translation, or cannot be trusted in it.
enum class LostKind {
  ignored_word,          ///< a word the statement splitter or a repeat prefix dropped
  untranslated_text,     ///< text the expression translator did not use
  joined_word,           ///< a word written onto the one before it, the blanks between them lost
  unknown_statement,     ///< a statement of no known keyword, copied as written
  untranslated_macro,    ///< a macro definition or call, copied as written
  far_distance,          ///< a far call, jump or return, written as a near one
  unknown_name,          ///< a name that nothing in the source or its includes defines
  text_equate_cycle,     ///< a text equate whose text leads back to itself
  text_equate_depth,     ///< a chain of text equates too long to follow
  structure_line,        ///< a line of a structure body whose offsets the translation cannot know
  field_defined,         ///< a structure field that an earlier structure placed elsewhere
  union_body,            ///< a UNION, whose fields share their place
  initialized_instance,  ///< an instance of a structure with values to write
};

/// A piece of source text that the translation lost, by its position in the text it was found
/// in: [begin, end). `word`, when set, names the piece instead of its text.
struct LostText {
  std::size_t begin = 0;
  std::size_t end = 0;
  LostKind kind = LostKind::untranslated_text;
  std::string_view word = {};

  bool operator==(const LostText&) const = default;
};

}  // namespace tralumex
