#pragma once

#include <array>
#include <string_view>

#include "word_index.h"

namespace tralumex {

/// True for TASM's operators and reserved names that the translation writes as names (TYPE,
/// HIGH, EQ...): no definition is missing for them.
bool is_reserved_name(std::string_view word);

/// What a term keyword does besides giving its text.
enum class TermKind {
  operator_word,
  distance,
  far,
  this_word,  ///< THIS type: the location counter
  size,
  unsized,  ///< a size with no Orvo suffix: dropped and reported
  offset,
  seg,
  dup,
  reserve,
  para,
};

struct TermKeyword {
  std::string_view word;
  std::string_view becomes;  ///< the text that replaces the word
  TermKind kind;
  std::string_view size_suffix;  ///< for TermKind::size
};

/// Words tried before anything else, in this order.
inline constexpr auto term_keywords = std::to_array<TermKeyword>({
    {"OR", "|", TermKind::operator_word, ""},
    {"XOR", "^", TermKind::operator_word, ""},
    {"AND", "&", TermKind::operator_word, ""},
    {"NOT", "~", TermKind::operator_word, ""},
    {"MOD", "%", TermKind::operator_word, ""},
    {"SHR", ">", TermKind::operator_word, ""},
    {"SHL", "<", TermKind::operator_word, ""},
    {"PTR", "", TermKind::distance, ""},
    {"FAR", "", TermKind::far, ""},
    {"NEAR", "", TermKind::distance, ""},
    {"SHORT", "", TermKind::size, ".s"},
    {"DWORD", "", TermKind::size, ".l"},
    {"WORD", "", TermKind::size, ".w"},
    {"BYTE", "", TermKind::size, ".b"},
    {"OFFSET", ":", TermKind::offset, ""},
    {"SEG", "\\", TermKind::seg, ""},
    {"DUP", "", TermKind::dup, ""},
    {"?", "1", TermKind::reserve, ""},
    {"PARA", "", TermKind::para, ""},
    {"FWORD", "", TermKind::unsized, ""},
    {"PWORD", "", TermKind::unsized, ""},
    {"QWORD", "", TermKind::unsized, ""},
    {"TBYTE", "", TermKind::unsized, ""},
    {"THIS", "*", TermKind::this_word, ""},
});

/// General, control, debug and test registers.
inline constexpr auto register_names = std::to_array<std::string_view>({
    "ax",  "bx",  "cx",  "dx",  "eax", "ebx", "ecx", "edx", "al",  "ah",  "bl",  "bh",
    "cl",  "ch",  "dl",  "dh",  "si",  "bp",  "di",  "sp",  "ebp", "esi", "esp", "edi",
    "CR0", "CR2", "CR3", "DR0", "DR1", "DR2", "DR3", "DR6", "DR7", "TR3", "TR4", "TR5",
});

inline constexpr auto segment_register_names =
    std::to_array<std::string_view>({"ds", "cs", "es", "ss", "fs", "gs"});

/// True for the term keywords that give a size or a distance (BYTE, PTR, FAR, FWORD...).
constexpr bool term_is_size_or_distance(int row) {
  const TermKind kind = term_keywords[static_cast<std::size_t>(row)].kind;
  return kind == TermKind::size || kind == TermKind::unsized || kind == TermKind::distance ||
         kind == TermKind::far;
}
/// True for OFFSET and SEG.
constexpr bool term_is_offset_or_seg(int row) {
  const TermKind kind = term_keywords[static_cast<std::size_t>(row)].kind;
  return kind == TermKind::offset || kind == TermKind::seg;
}

/// Adds the term keywords, the registers and the segment registers to `index`.
void add_term_words(WordIndex& index);

/// An index of the term keywords, registers and segment registers alone, for translations that
/// are given no vocabulary.
const WordIndex& term_word_index();

}  // namespace tralumex
