#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/keyword_table.h"
#include "dispatch/line_head.h"
#include "keyed_hash.h"
#include "word_index.h"

namespace tralumex {

/// What a row of the vocabulary does with its statement. Every built-in row has one, so that a
/// vocabulary file can say anything the built-in table says.
enum class RowKind {
  plain,        ///< the target text, the separator and the rest of the statement unchanged
  instruction,  ///< the operands translated and written source first, as for mov
  branch,       ///< as for jmp: a branch target, size words giving the suffix
  drop,         ///< the statement dropped, as for a directive of no use to Orvo
  data_b,       ///< a data list of bytes, as for DB
  data_w,       ///< a data list of words, as for DW
  data_l,       ///< a data list of long words, as for DD
  include,      ///< as for INCLUDE: the target, a blank, then the rest; the file is read
  end,          ///< as for END: dropped, an entry point after it reported
  assume,       ///< as for ASSUME: the segment of DS kept
  segment,      ///< as for SEGMENT: the name before it becomes a segment name
  org,          ///< as for ORG: the operand an address
  label,        ///< as for LABEL: the name a label line of its own
  equate,       ///< as for EQU and '=': the name before it an equate of the value
  proc,         ///< as for PROC: the name a label line of its own
  close,        ///< as for ENDP and ENDS: dropped with the name before it
  ret,          ///< as for ret: a far return reported
  address,      ///< as for lea: the operand an address, not an immediate
  prefix,       ///< as for rep: a prefix before the keyword that follows it
  repeat,       ///< as for REPT: the count a value
};

/// The kind named `name` ("plain", "data-b"...) in any letter case; false when there is none.
bool parse_row_kind(std::string_view name, RowKind& kind);
/// The name of `kind` as a vocabulary file writes it.
std::string_view row_kind_name(RowKind kind);
/// Every kind name, in the order of RowKind, parted by ", ".
std::string row_kind_names();

/// The keywords a conversion knows: the built-in table and the rows added to it, which win over
/// every earlier row of the same keyword. Every word is found in one hashed lookup, whatever its
/// letter case; the index also holds the term keywords and registers of the expressions.
class Vocabulary {
 public:
  Vocabulary();
  Vocabulary(const Vocabulary&) = delete;
  Vocabulary& operator=(const Vocabulary&) = delete;

  /// True when `keyword` can stand in a statement as a keyword: word characters, after an
  /// optional '.'.
  static bool is_keyword_text(std::string_view keyword);
  /// Adds a row; `keyword` must pass is_keyword_text. A row that says what the built-in row of
  /// its keyword says puts that row back in force, and adds nothing.
  void add_row(std::string_view keyword, std::string_view target, RowKind kind);

  /// The row of `word`, or -1.
  int find(std::string_view word) const {
    if (word.size() <= WordIndex::max_length) {
      const WordInfo* info = words_.find(word);
      return info == nullptr ? -1 : info->keyword;
    }
    return find_long(word);
  }
  /// The row of the word of 1 to 8 bytes whose WordIndex::folded_key is `key`, or -1.
  int find_key(std::uint64_t key) const {
    const WordInfo* info = words_.find_key(key);
    return info == nullptr ? -1 : info->keyword;
  }
  const KeywordEntry& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  /// The number of rows, built-in and added, of which those in force are a part.
  int rows() const { return static_cast<int>(rows_.size()); }
  /// True when row `index` is the one its keyword finds: no later row replaced it and no
  /// earlier one of the same keyword hides it.
  bool in_force(int index) const { return find(row(index).source) == index; }
  RowKind kind(int index) const { return kinds_[static_cast<std::size_t>(index)]; }
  /// The target of row `index` as a vocabulary file writes it: without the blanks its kind adds.
  std::string_view file_target(int index) const;
  /// True when the word before row `index`'s keyword is a name that its statement defines, as
  /// for data, equates, procedures and segments.
  bool defines_name(int index) const;
  /// True when row `index` was added to the built-in table.
  bool is_added(int index) const { return static_cast<std::size_t>(index) >= keyword_table.size(); }
  /// True when an added row's keyword begins with '.'.
  bool has_dot_rows() const { return dot_rows_; }
  /// True when a vocabulary file added rows.
  bool has_added_rows() const { return rows_.size() > keyword_table.size(); }
  /// What row `index` is among the words that define, as the first pass reads them: a data
  /// directive, an equate, a procedure, a segment, a label, an INCLUDE; `otherwise` for none.
  HeadWord head_kind(int index, HeadWord otherwise) const;
  const WordIndex& words() const { return words_; }

 private:
  int find_long(std::string_view word) const;

  struct FoldedHash {
    using is_transparent = void;
    FoldedHash();
    std::size_t operator()(std::string_view word) const { return keyed_hash<true>(word, key); }
    HashKey key;  // of each vocabulary: no rows can be made to collide
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  std::vector<KeywordEntry> rows_;
  std::vector<RowKind> kinds_;     // of each row
  std::deque<std::string> texts_;  // the keywords and targets of the added rows
  WordIndex words_;
  // The added keywords longer than a packed key, with their rows.
  std::unordered_map<std::string, int, FoldedHash, FoldedEqual> long_words_;
  bool dot_rows_ = false;
};

/// The built-in vocabulary, which never changes.
const Vocabulary& builtin_vocabulary();

}  // namespace tralumex
