#include "dispatch/line_head.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "char_class.h"
#include "dispatch/keyword_table.h"
#include "dispatch/vocabulary.h"
#include "packed_bytes.h"
#include "word_index.h"

namespace tralumex {

namespace {

struct HeadKey {
  std::uint64_t key;
  HeadWord word;
};

constexpr HeadKey key(std::string_view word, HeadWord kind) {
  return {WordIndex::folded_key(word), kind};
}

// Every word of the table has one to eight characters, so its packed key tells it apart.
constexpr auto head_keys = std::to_array<HeadKey>({
    key("=", HeadWord::equals),
    key("db", HeadWord::data_byte),
    key("dw", HeadWord::data_word),
    key("dd", HeadWord::data_long),
    key("df", HeadWord::data_6),
    key("dp", HeadWord::data_6),
    key("dq", HeadWord::data_8),
    key("dt", HeadWord::data_10),
    key("label", HeadWord::label),
    key("equ", HeadWord::equ),
    key("this", HeadWord::this_word),
    key("proc", HeadWord::proc),
    key("endp", HeadWord::endp),
    key("macro", HeadWord::macro),
    key("rept", HeadWord::rept),
    key("irp", HeadWord::repeat_with),
    key("irpc", HeadWord::repeat_with),
    key("while", HeadWord::repeat_with),
    key("for", HeadWord::repeat_with),
    key("forc", HeadWord::repeat_with),
    key("endm", HeadWord::endm),
    key("struc", HeadWord::struc),
    key("union", HeadWord::union_word),
    key("ends", HeadWord::ends),
    key("segment", HeadWord::segment),
    key("group", HeadWord::group),
    key("include", HeadWord::include),
    key("extrn", HeadWord::externals),
    key("extern", HeadWord::externals),
    key("global", HeadWord::externals),
    key("comm", HeadWord::externals),
    key("public", HeadWord::public_word),
    key("record", HeadWord::record),
    key("local", HeadWord::local),
    key("arg", HeadWord::arg),
    key("model", HeadWord::model),
    key(".model", HeadWord::model),
    key("byte", HeadWord::byte_word),
    key("word", HeadWord::word_word),
    key("dword", HeadWord::dword_word),
    key("near", HeadWord::near_word),
    key("far", HeadWord::far_word),
    key("comment", HeadWord::comment),
    key("assume", HeadWord::assume),
    key(".code", HeadWord::simplified),
    key(".data", HeadWord::simplified),
    key(".data?", HeadWord::simplified),
    key(".const", HeadWord::simplified),
    key(".fardata", HeadWord::simplified),
    key("fardata", HeadWord::simplified),
    key("ufardata", HeadWord::simplified),
    key(".stack", HeadWord::simplified),
    key(".radix", HeadWord::radix),
    key("radix", HeadWord::radix),
    key("codeseg", HeadWord::simplified),
    key("dataseg", HeadWord::simplified),
    key("udataseg", HeadWord::simplified),
    key("if", HeadWord::conditional),
    key("ife", HeadWord::conditional),
    key("if1", HeadWord::conditional),
    key("if2", HeadWord::conditional),
    key("ifdef", HeadWord::conditional),
    key("ifndef", HeadWord::conditional),
    key("ifb", HeadWord::conditional),
    key("ifnb", HeadWord::conditional),
    key("ifidn", HeadWord::conditional),
    key("ifidni", HeadWord::conditional),
    key("ifdif", HeadWord::conditional),
    key("ifdifi", HeadWord::conditional),
    key("endif", HeadWord::endif),
    key("end", HeadWord::end_word),
    key("uses", HeadWord::uses),
    key("enum", HeadWord::enum_word),
    key("popstate", HeadWord::popstate),
    key("procdesc", HeadWord::tasm_defined),
    key("proctype", HeadWord::tasm_defined),
    key("typedef", HeadWord::tasm_defined),
    key("catstr", HeadWord::tasm_defined),
    key("substr", HeadWord::tasm_defined),
    key("instr", HeadWord::tasm_defined),
    key("sizestr", HeadWord::tasm_defined),
    key("textequ", HeadWord::tasm_defined),
    key(".8086", HeadWord::cpu16),
    key(".186", HeadWord::cpu16),
    key(".286", HeadWord::cpu16),
    key(".286c", HeadWord::cpu16),
    key(".286p", HeadWord::cpu16),
    key("p8086", HeadWord::cpu16),
    key("p186", HeadWord::cpu16),
    key("p286", HeadWord::cpu16),
    key("p286n", HeadWord::cpu16),
    key("p286p", HeadWord::cpu16),
    key(".386", HeadWord::cpu32),
    key(".386c", HeadWord::cpu32),
    key(".386p", HeadWord::cpu32),
    key(".486", HeadWord::cpu32),
    key(".486c", HeadWord::cpu32),
    key(".486p", HeadWord::cpu32),
    key(".586", HeadWord::cpu32),
    key(".586p", HeadWord::cpu32),
    key(".686", HeadWord::cpu32),
    key(".686p", HeadWord::cpu32),
    key("p386", HeadWord::cpu32),
    key("p386n", HeadWord::cpu32),
    key("p386p", HeadWord::cpu32),
    key("p486", HeadWord::cpu32),
    key("p486n", HeadWord::cpu32),
    key("p586", HeadWord::cpu32),
    key("p586n", HeadWord::cpu32),
    key("p686", HeadWord::cpu32),
    key("p686n", HeadWord::cpu32),
});

/// The table's keys in open addressing, so that a word costs one multiply and, nearly always,
/// one compare.
constexpr int key_bits = 8;
constexpr std::size_t slot_of(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - key_bits));
}
constexpr std::array<HeadKey, std::size_t{1} << key_bits> key_slots = [] {
  std::array<HeadKey, std::size_t{1} << key_bits> slots{};
  for (const HeadKey& entry : head_keys) {
    std::size_t i = slot_of(entry.key);
    while (slots[i].key != 0) i = (i + 1) % slots.size();
    slots[i] = entry;
  }
  return slots;
}();

/// What the word of packed key `key` is; words of more than eight characters are none.
HeadWord kind_of_key(std::uint64_t key) {
  for (std::size_t i = slot_of(key);; i = (i + 1) % key_slots.size()) {
    if (key_slots[i].key == key) return key_slots[i].word;
    if (key_slots[i].key == 0) return HeadWord::other;
  }
}

/// True for the kinds that make a statement define something or open or close a block.
constexpr bool defining_kind(HeadWord kind) {
  switch (kind) {
    case HeadWord::other:
    case HeadWord::this_word:
    case HeadWord::byte_word:
    case HeadWord::word_word:
    case HeadWord::dword_word:
    case HeadWord::near_word:
    case HeadWord::far_word:
    case HeadWord::comment:
      return false;
    default:
      return true;
  }
}

}  // namespace

HeadWord head_word(std::string_view word) {
  if (word.empty() || word.size() > 8) return HeadWord::other;
  return kind_of_key(WordIndex::folded_key(word));
}

namespace {

/// What a character is to the reading of a head, in one table lookup: for a character of a
/// word, its lower-case form, which packs the word's key on the way.
constexpr std::uint8_t passed = 0;
constexpr std::uint8_t stop = 1;
constexpr std::uint8_t dot = 2;

constexpr std::array<std::uint8_t, 256> head_classes = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (is_word_char(static_cast<char>(c))) {
      classes[c] = static_cast<std::uint8_t>(fold_case(static_cast<char>(c)));
    }
  }
  // A comment ends the statement; a quoted string holds no word that defines.
  for (const char c : {';', '\'', '"'}) classes[static_cast<unsigned char>(c)] = stop;
  classes['.'] = dot;
  return classes;
}();

/// True for the classes of the characters of a word, which are their own lower-case forms.
constexpr bool in_word(std::uint8_t c) { return c > dot; }

std::uint8_t head_class(char c) { return head_classes[static_cast<unsigned char>(c)]; }

/// The first `length` bytes at `p` (eight at most) packed first byte lowest; `room` bytes may be
/// read from `p`. One load where eight bytes can be read, byte by byte where not.
std::uint64_t first_block(const char* p, std::size_t room, std::size_t length) {
  const std::size_t n = length < 8 ? length : 8;
  std::uint64_t x = 0;
  if (room >= 8) {
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    return n == 8 ? x : x & ((std::uint64_t{1} << (8 * n)) - 1);
  }
  return packed_bytes(p, n);
}

/// True when a byte of `block` is '='.
constexpr bool holds_equals(std::uint64_t block) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  const std::uint64_t x = block ^ ('=' * ones);
  // Exact: a byte is zero in x where, and only where, it was '=' in the block.
  const std::uint64_t low7 = 0x7F * ones;
  return (~(((x & low7) + low7) | x | low7)) != 0;
}

}  // namespace

// The head is filled field by field, so that a head reused from line to line costs no clearing.
void read_line_head(std::string_view line, const Vocabulary* vocabulary, LineHead& head) {
  head.label = {};
  head.equals = false;
  head.first_key = 0;
  head.words = {};
  head.kinds = {};
  head.ends = {};
  const char* const text = line.data();
  const std::size_t size = line.size();
  const bool added_rows = vocabulary != nullptr && vocabulary->has_added_rows();
  std::size_t pos = 0;
  std::size_t count = 0;
  while (count < head.words.size()) {
    std::uint8_t c = passed;
    while (pos < size && !in_word(c = head_class(text[pos]))) {
      if (c == stop) return;
      if (c == dot && pos + 1 < size && in_word(head_class(text[pos + 1]))) break;
      ++pos;
    }
    if (pos >= size) break;
    const std::size_t start = pos;
    for (++pos; pos < size && in_word(head_class(text[pos])); ++pos) {
    }
    const std::string_view word = line.substr(start, pos - start);
    // The word's first eight characters, folded, make its key; '.' and all.
    const std::uint64_t block = first_block(text + start, size - start, word.size());
    const std::uint64_t key = fold_word(block);
    head.equals = head.equals || holds_equals(block) ||
                  (word.size() > 8 && word.find('=', 8) != std::string_view::npos);
    if (count == 0 && head.label.empty() && pos < size && text[pos] == ':') {
      head.label = word;
      ++pos;
      continue;
    }
    HeadWord kind = word.size() > 8 ? HeadWord::other : kind_of_key(key);
    // The defining words longer than a key.
    if (word.size() == 9) {
      if (equal_folded(word, ".fardata?")) kind = HeadWord::simplified;
      if (equal_folded(word, "pushstate")) kind = HeadWord::pushstate;
    }
    // A row of a vocabulary file of a defining kind defines as its built-in word does.
    if (kind == HeadWord::other && added_rows) {
      const int row = vocabulary->find(word);
      if (row >= 0 && vocabulary->is_added(row)) kind = vocabulary->head_kind(row, kind);
    }
    if (count == 0 && word.size() <= 8) head.first_key = key;
    head.words[count] = word;
    head.kinds[count] = kind;
    head.ends[count] = pos;
    ++count;
    // Two words that define nothing, as in most instructions, leave the rest of the line
    // nothing to define either.
    if (count == 2 && kind == HeadWord::other && head.kinds[0] == HeadWord::other && !head.equals) {
      break;
    }
  }
}

bool LineHead::translates_definitions() const {
  if (equals) return true;
  for (const HeadWord kind : kinds) {
    switch (kind) {
      case HeadWord::equ:
      case HeadWord::equals:
      case HeadWord::segment:
      case HeadWord::group:
      case HeadWord::include:
        return true;
      default:
        break;
    }
  }
  return false;
}

bool LineHead::defines() const {
  if (equals) return true;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // A data directive defines the name before it, and nothing without one.
    if (defining_kind(kinds[i]) && (i == 1 || type_size(i) == 0)) return true;
  }
  return false;
}

std::uint8_t LineHead::data_size(std::size_t i) const {
  switch (kinds[i]) {
    case HeadWord::data_byte:
      return 1;
    case HeadWord::data_word:
      return 2;
    case HeadWord::data_long:
      return 4;
    default:
      return 0;
  }
}

std::uint8_t LineHead::type_size(std::size_t i) const {
  switch (kinds[i]) {
    case HeadWord::data_6:
      return 6;
    case HeadWord::data_8:
      return 8;
    case HeadWord::data_10:
      return 10;
    default:
      return data_size(i);
  }
}

}  // namespace tralumex
