#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tralumex {

class Vocabulary;

/// The words that tell, among a statement's first words, what it defines.
enum class HeadWord : std::uint8_t {
  other,
  data_byte,     ///< DB
  data_word,     ///< DW
  data_long,     ///< DD
  data_6,        ///< DF, DP
  data_8,        ///< DQ
  data_10,       ///< DT
  label,         ///< LABEL
  equ,           ///< EQU
  equals,        ///< =
  this_word,     ///< THIS
  proc,          ///< PROC
  endp,          ///< ENDP
  macro,         ///< MACRO
  rept,          ///< REPT
  repeat_with,   ///< IRP, IRPC, WHILE, FOR, FORC: blocks that ENDM closes
  endm,          ///< ENDM
  struc,         ///< STRUC
  union_word,    ///< UNION
  ends,          ///< ENDS
  segment,       ///< SEGMENT
  group,         ///< GROUP
  include,       ///< INCLUDE
  externals,     ///< EXTRN, EXTERN, GLOBAL, COMM
  public_word,   ///< PUBLIC
  record,        ///< RECORD
  local,         ///< LOCAL
  arg,           ///< ARG
  uses,          ///< USES
  model,         ///< MODEL, .MODEL
  byte_word,     ///< BYTE
  word_word,     ///< WORD
  dword_word,    ///< DWORD
  near_word,     ///< NEAR
  far_word,      ///< FAR
  comment,       ///< COMMENT
  assume,        ///< ASSUME
  simplified,    ///< .CODE, .DATA, CODESEG and the other segments of a memory model
  radix,         ///< .RADIX, and RADIX in Ideal mode
  conditional,   ///< IF, IFDEF and the other words that open a conditional block
  endif,         ///< ENDIF
  end_word,      ///< END
  enum_word,     ///< ENUM
  tasm_defined,  ///< PROCDESC, PROCTYPE, TYPEDEF, CATSTR, SUBSTR, INSTR, SIZESTR, TEXTEQU
  pushstate,     ///< PUSHSTATE
  popstate,      ///< POPSTATE
  cpu16,         ///< .8086, .286, P286 and the other processors of 16-bit segments
  cpu32,         ///< .386, .486, P386 and the other processors of 32-bit ones
};

/// The first words of a statement: an optional "label:" and up to four words after it, each
/// with what it is among the defining words. A '.' written right before a word joins it; a
/// quoted string, a ';' or the end of the line ends the reading.
struct LineHead {
  std::string_view label;                 ///< the word before a ':' that follows it directly
  std::array<std::string_view, 4> words;  ///< empty where there are fewer
  std::array<HeadWord, 4> kinds{};        ///< what each word is
  std::array<std::size_t, 4> ends{};      ///< where each word ends in the line
  bool equals = false;                    ///< a word holds '=', as "x=5" does
  std::uint64_t first_key = 0;  ///< WordIndex::folded_key of words[0] of 1 to 8 bytes, else 0

  /// True when the head has no label, no '=' and no word of the table: so most instructions.
  bool plain() const {
    std::uint32_t packed;
    static_assert(sizeof packed == sizeof kinds && static_cast<int>(HeadWord::other) == 0);
    std::memcpy(&packed, kinds.data(), sizeof packed);
    return packed == 0 && label.empty() && !equals;
  }
  /// True when the statement may define something or open or close a block, which the first
  /// pass must then read in the order of the source.
  bool defines() const;
  /// True when its translation may define an equate or a segment name, or include a file.
  bool translates_definitions() const;
  /// The data size that word `i`, a data directive, gives its label: 1, 2 or 4; 0 for none.
  std::uint8_t data_size(std::size_t i) const;
  /// What TYPE gives for a label of the data directive word `i`; 0 for none.
  std::uint8_t type_size(std::size_t i) const;
};

/// Reads the head of `line` into `head`; the added rows of `vocabulary` of a defining kind count
/// as the words they stand for, data rows as data directives (null: the built-in words alone).
void read_line_head(std::string_view line, const Vocabulary* vocabulary, LineHead& head);
/// The same, as a value.
inline LineHead read_line_head(std::string_view line, const Vocabulary* vocabulary = nullptr) {
  LineHead head;
  read_line_head(line, vocabulary, head);
  return head;
}

/// What `word` is among the defining words.
HeadWord head_word(std::string_view word);

}  // namespace tralumex
