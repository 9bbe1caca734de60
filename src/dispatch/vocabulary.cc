#include "dispatch/vocabulary.h"

#include <array>
#include <cstdint>

#include "char_class.h"
#include "data/data_list.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

struct KindName {
  std::string_view name;
  RowKind kind;
};

constexpr auto kind_names = std::to_array<KindName>({
    {"plain", RowKind::plain},
    {"instruction", RowKind::instruction},
    {"branch", RowKind::branch},
    {"drop", RowKind::drop},
    {"data-b", RowKind::data_b},
    {"data-w", RowKind::data_w},
    {"data-l", RowKind::data_l},
});

void (Translator::*handler_of(RowKind kind))() {
  switch (kind) {
    case RowKind::plain:
      return &Translator::emit_plain;
    case RowKind::instruction:
      return &Translator::translate_instruction;
    case RowKind::branch:
      return &Translator::translate_branch;
    case RowKind::drop:
      return &Translator::drop_statement;
    default:
      return &Translator::translate_data;
  }
}

std::string_view reserve_of(RowKind kind) {
  switch (kind) {
    case RowKind::data_b:
      return reserve_bytes;
    case RowKind::data_w:
      return reserve_words;
    case RowKind::data_l:
      return reserve_longs;
    default:
      return {};
  }
}

}  // namespace

bool parse_row_kind(std::string_view name, RowKind& kind) {
  for (const KindName& entry : kind_names) {
    if (entry.name == name) {
      kind = entry.kind;
      return true;
    }
  }
  return false;
}

Vocabulary::Vocabulary() : rows_(keyword_table.begin(), keyword_table.end()) {
  add_term_words(words_);
  // The first row of a keyword wins, as a scan in stored order would find it.
  for (std::size_t row = 0; row < keyword_table.size(); ++row) {
    WordInfo& info = words_.entry(keyword_table[row].source);
    if (info.keyword < 0) info.keyword = static_cast<std::int32_t>(row);
  }
}

bool Vocabulary::is_keyword_text(std::string_view keyword) {
  if (!keyword.empty() && keyword.front() == '.') keyword.remove_prefix(1);
  if (keyword.empty()) return false;
  for (const char c : keyword) {
    if (!is_word_char(c)) return false;
  }
  return true;
}

void Vocabulary::add_row(std::string_view keyword, std::string_view target, RowKind kind) {
  const std::string& source = texts_.emplace_back(keyword);
  std::string& written = texts_.emplace_back(target);
  // A data directive is written followed by two blanks, as the built-in ones are.
  if (reserve_of(kind).size() > 0) written += "  ";
  const int row = static_cast<int>(rows_.size());
  rows_.push_back({source, written, handler_of(kind), reserve_of(kind)});
  dot_rows_ = dot_rows_ || source.front() == '.';
  if (source.size() <= WordIndex::max_length) {
    words_.entry(source).keyword = row;
  } else {
    long_words_.insert_or_assign(source, row);
  }
}

HeadWord Vocabulary::data_kind(int index, HeadWord otherwise) const {
  const std::string_view reserve = row(index).reserve;
  if (reserve == reserve_bytes) return HeadWord::data_byte;
  if (reserve == reserve_words) return HeadWord::data_word;
  if (reserve == reserve_longs) return HeadWord::data_long;
  return otherwise;
}

int Vocabulary::find_long(std::string_view word) const {
  if (long_words_.empty()) return -1;
  const auto it = long_words_.find(word);
  return it == long_words_.end() ? -1 : it->second;
}

Vocabulary::FoldedHash::FoldedHash() : key(HashKey::random()) {}

bool Vocabulary::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return equal_folded(a, b);
}

const Vocabulary& builtin_vocabulary() {
  static const Vocabulary vocabulary;
  return vocabulary;
}

}  // namespace tralumex
