#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "char_class.h"
#include "keyed_hash.h"
#include "packed_bytes.h"

namespace tralumex {

/// What a word of the vocabulary is, in each of the roles it can play; -1 where it plays none.
struct WordInfo {
  std::int32_t keyword = -1;          ///< row of the vocabulary
  std::int8_t term = -1;              ///< row of the term keywords (OR, PTR, OFFSET...)
  std::int8_t register_number = -1;   ///< index in the register names
  std::int8_t segment_register = -1;  ///< index in the segment register names
};

/// The words of the vocabulary, found in one hashed probe whatever their letter case. A word of
/// up to eight bytes is packed, folded to lower case, into one 64-bit key; longer words are not
/// indexed (no word of the vocabulary is that long).
class WordIndex {
 public:
  static constexpr std::size_t max_length = 8;

  WordIndex() : slots_(std::size_t{1} << initial_bits), multiplier_(HashKey::random().k0 | 1) {}

  /// The roles of `word`, or null when it plays none.
  const WordInfo* find(std::string_view word) const {
    if (word.empty() || word.size() > max_length) return nullptr;
    return find_key(folded_key(word));
  }
  /// The roles of the word whose folded_key is `key`, for a caller that made the key already.
  const WordInfo* find_key(std::uint64_t key) const {
    for (std::size_t i = slot_of(key);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.key == key) return &slot.info;
      if (slot.key == 0) return nullptr;
    }
  }

  /// The entry for `word`, made when it is new; `word` must be 1 to 8 bytes without a zero byte.
  WordInfo& entry(std::string_view word);

  /// `word` folded to lower case and packed into the bytes of a 64-bit value, first byte lowest.
  static constexpr std::uint64_t folded_key(std::string_view word) {
    if (!std::is_constant_evaluated()) return fold_word(packed_bytes(word.data(), word.size()));
    std::uint64_t x = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
      x |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
    }
    return fold_word(x);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    WordInfo info;
  };

  static constexpr int initial_bits = 10;
  // Multiplied by a random odd number, as few keys share a slot as chance gives, whatever the
  // words of a vocabulary file.
  std::size_t slot_of(std::uint64_t key) const {
    return static_cast<std::size_t>((key * multiplier_) >> (64 - bits_));
  }
  void grow();

  std::vector<Slot> slots_;
  std::uint64_t multiplier_;
  int bits_ = initial_bits;
  std::size_t mask_ = (std::size_t{1} << initial_bits) - 1;
  std::size_t used_ = 0;
};

}  // namespace tralumex
