#include "dispatch/vocabulary.h"

#include <array>
#include <cstdint>

#include "char_class.h"
#include "data/data_list.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

/// What a kind of row is: its name in a file and how its statements are translated.
struct KindRow {
  std::string_view name;
  void (Translator::*handler)();
  std::string_view reserve;   ///< for data: the directive that '?' makes
  std::string_view appended;  ///< written after the target, as its handler expects
  bool defines_name;          ///< the word before the keyword is a name the statement defines
};

// In the order of RowKind. The handlers that write the target and go straight on to the rest
// need a blank after it: two for data, as the built-in data directives have, one for INCLUDE.
constexpr auto kind_rows = std::to_array<KindRow>({
    {"plain", &Translator::emit_plain, {}, {}, false},
    {"instruction", &Translator::translate_instruction, {}, {}, false},
    {"branch", &Translator::translate_branch, {}, {}, false},
    {"drop", &Translator::drop_statement, {}, {}, false},
    {"data-b", &Translator::translate_data, reserve_bytes, "  ", true},
    {"data-w", &Translator::translate_data, reserve_words, "  ", true},
    {"data-l", &Translator::translate_data, reserve_longs, "  ", true},
    {"include", &Translator::emit_include, {}, " ", false},
    {"end", &Translator::translate_end, {}, {}, false},
    {"assume", &Translator::translate_assume, {}, {}, false},
    {"segment", &Translator::translate_segment, {}, {}, true},
    {"org", &Translator::translate_org, {}, {}, false},
    {"label", &Translator::translate_label, {}, {}, true},
    {"equate", &Translator::translate_equate, {}, {}, true},
    {"proc", &Translator::translate_proc, {}, {}, true},
    {"close", &Translator::drop_statement, {}, {}, true},
    {"return", &Translator::translate_return, {}, {}, false},
    {"address", &Translator::translate_address_load, {}, {}, false},
    {"prefix", &Translator::translate_repeat_prefix, {}, {}, false},
    {"repeat", &Translator::translate_repeat_count, {}, {}, false},
});
static_assert(kind_rows.size() == static_cast<std::size_t>(RowKind::repeat) + 1);

const KindRow& kind_row(RowKind kind) { return kind_rows[static_cast<std::size_t>(kind)]; }

/// The kind that row `entry` of the built-in table is. A data row also defines the name
/// before it, as the rows that defines_a_name tells do.
RowKind kind_of_builtin(const KeywordEntry& entry) {
  const bool data = entry.handler == &Translator::translate_data;
  const bool names = data || defines_a_name(entry);
  for (std::size_t i = 0; i < kind_rows.size(); ++i) {
    const KindRow& kind = kind_rows[i];
    if (kind.handler == entry.handler && kind.reserve == entry.reserve &&
        kind.defines_name == names) {
      return static_cast<RowKind>(i);
    }
  }
  return RowKind::plain;  // not reached: every built-in row matches one kind
}

}  // namespace

bool parse_row_kind(std::string_view name, RowKind& kind) {
  for (std::size_t i = 0; i < kind_rows.size(); ++i) {
    if (equal_folded(kind_rows[i].name, name)) {
      kind = static_cast<RowKind>(i);
      return true;
    }
  }
  return false;
}

std::string_view row_kind_name(RowKind kind) { return kind_row(kind).name; }

std::string row_kind_names() {
  std::string names;
  for (const KindRow& kind : kind_rows) {
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

Vocabulary::Vocabulary() : rows_(keyword_table.begin(), keyword_table.end()) {
  add_term_words(words_);
  kinds_.reserve(keyword_table.size());
  // The first row of a keyword wins, as a scan in stored order would find it.
  for (std::size_t row = 0; row < keyword_table.size(); ++row) {
    kinds_.push_back(kind_of_builtin(keyword_table[row]));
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
  const KindRow& how = kind_row(kind);
  // A file that repeats a built-in row, as a listing of the vocabulary does, leaves that row as
  // it is: an added row would differ in small ways, such as a '.' keyword joining its word
  // anywhere in a statement.
  const int builtin = builtin_vocabulary().find(keyword);
  if (builtin >= 0 && !builtin_vocabulary().is_added(builtin) &&
      kinds_[static_cast<std::size_t>(builtin)] == kind) {
    const std::string_view built = row(builtin).target;
    if (built.size() == target.size() + how.appended.size() && built.starts_with(target) &&
        built.ends_with(how.appended)) {
      words_.entry(keyword).keyword = builtin;
      return;
    }
  }
  const std::string& source = texts_.emplace_back(keyword);
  std::string& written = texts_.emplace_back(target);
  written += how.appended;
  const int row = static_cast<int>(rows_.size());
  rows_.push_back({source, written, how.handler, how.reserve});
  kinds_.push_back(kind);
  dot_rows_ = dot_rows_ || source.front() == '.';
  if (source.size() <= WordIndex::max_length) {
    words_.entry(source).keyword = row;
  } else {
    long_words_.insert_or_assign(source, row);
  }
}

std::string_view Vocabulary::file_target(int index) const {
  std::string_view target = row(index).target;
  target.remove_suffix(kind_row(kind(index)).appended.size());
  return target;
}

bool Vocabulary::defines_name(int index) const { return kind_row(kind(index)).defines_name; }

HeadWord Vocabulary::head_kind(int index, HeadWord otherwise) const {
  switch (kind(index)) {
    case RowKind::data_b:
      return HeadWord::data_byte;
    case RowKind::data_w:
      return HeadWord::data_word;
    case RowKind::data_l:
      return HeadWord::data_long;
    // A new equate word has no text equates: only EQU itself does.
    case RowKind::equate:
      return HeadWord::equals;
    case RowKind::proc:
      return HeadWord::proc;
    case RowKind::segment:
      return HeadWord::segment;
    case RowKind::label:
      return HeadWord::label;
    case RowKind::include:
      return HeadWord::include;
    default:
      // A close word may end a procedure or a segment: neither is guessed.
      return otherwise;
  }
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
