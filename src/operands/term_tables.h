#pragma once

#include <array>
#include <string_view>

#include "name_index.h"

namespace tralumex {

/// What a term keyword does besides giving its text.
enum class TermKind { operator_word, distance, size, offset, seg, dup, reserve, para };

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
    {"FAR", "", TermKind::distance, ""},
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
});

/// General, control, debug and test registers.
inline constexpr auto register_names = std::to_array<std::string_view>({
    "ax",  "bx",  "cx",  "dx",  "eax", "ebx", "ecx", "edx", "al",  "ah",  "bl",  "bh",
    "cl",  "ch",  "dl",  "dh",  "si",  "bp",  "di",  "sp",  "ebp", "esi", "esp", "edi",
    "CR0", "CR2", "CR3", "DR0", "DR1", "DR2", "DR3", "DR6", "DR7", "TR3", "TR4", "TR5",
});

inline constexpr auto segment_register_names =
    std::to_array<std::string_view>({"ds", "cs", "es", "ss", "fs", "gs"});

inline constexpr auto term_keyword_index =
    make_name_index(term_keywords, [](const TermKeyword& k) { return k.word; });
inline constexpr auto register_index = NameIndex<register_names.size()>(register_names);
inline constexpr auto segment_register_index =
    NameIndex<segment_register_names.size()>(segment_register_names);

/// True when `name` is one of `register_names`, case ignored.
constexpr bool is_register(std::string_view name) { return register_index.find(name) >= 0; }

/// True when `name` is one of `segment_register_names`, case ignored.
constexpr bool is_segment_register(std::string_view name) {
  return segment_register_index.find(name) >= 0;
}

/// True for OR, XOR, AND, NOT, MOD, SHR and SHL, which take the product after them.
constexpr bool is_operator_word(std::string_view word) {
  const int row = term_keyword_index.find(word);
  return row >= 0 && term_keywords[row].kind == TermKind::operator_word;
}

}  // namespace tralumex
