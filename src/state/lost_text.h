#pragma once

#include <cstddef>

namespace tralumex {

/// Why a piece of the source is missing from the translation.
enum class LostKind {
  ignored_word,       ///< a word the statement splitter or a repeat prefix dropped
  untranslated_text,  ///< text the expression translator did not use
  joined_word,        ///< a word written onto the one before it, the blanks between them lost
};

/// A piece of source text that the translation lost, by its position in the text it was found
/// in: [begin, end).
struct LostText {
  std::size_t begin = 0;
  std::size_t end = 0;
  LostKind kind = LostKind::untranslated_text;
};

}  // namespace tralumex
