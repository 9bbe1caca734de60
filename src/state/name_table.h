#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "char_class.h"
#include "keyed_hash.h"

namespace tralumex {

/// How a name table compares names.
enum class NameCase { exact, folded };

/// Names, each with a text of its own, in one flat open-addressing table: the slots hold a hash,
/// an entry number and the name's first bytes, the entries their positions in one block of text.
/// A lookup costs one hash and, nearly always, one probe. The hash has a random key of the table's
/// own, so that names crafted to share slots do not: what the table finds never depends on the key.
/// Names are never changed or removed; there is no limit on their number or length.
template <NameCase compare>
class NameTable {
 public:
  NameTable() : NameTable(HashKey::random()) {}
  /// A table whose hash has the key `key`.
  explicit NameTable(HashKey key) : slots_(16), key_(key) {}

  /// The text stored with `name`, or nothing when `name` is not stored. The view stays valid
  /// until the next add.
  std::optional<std::string_view> find(std::string_view name) const {
    const std::int64_t index = index_of(name);
    if (index < 0) return std::nullopt;
    return value_of(entries_[static_cast<std::size_t>(index)]);
  }

  /// Stores `name` with `value` unless it is stored already: the first one stays.
  void add(std::string_view name, std::string_view value) { insert(name, value); }

  /// The number of `name`'s entry (from 0, in the order of adding), or -1 when it is not stored.
  std::int64_t index_of(std::string_view name) const { return index_of(name, hash(name)); }
  /// The same, for a name whose hash() is `hash`.
  std::int64_t index_of(std::string_view name, std::uint32_t hash) const {
    std::size_t slot;
    return find_slot(name, hash, key_of(name), slot);
  }

  /// The number of `name`'s entry, stored with `value` when it is new.
  std::uint32_t insert(std::string_view name, std::string_view value = {}) {
    return insert(name, hash(name), value);
  }
  /// The same, for a name whose hash() is `hash`.
  std::uint32_t insert(std::string_view name, std::uint32_t hash, std::string_view value = {}) {
    const Key key = key_of(name);
    std::size_t slot;
    if (const std::int64_t known = find_slot(name, hash, key, slot); known >= 0) {
      return static_cast<std::uint32_t>(known);
    }
    entries_.push_back({text_.size(), name.size(), text_.size() + name.size(), value.size()});
    text_ += name;
    if (!value.empty()) text_ += value;
    const auto entry = static_cast<std::uint32_t>(entries_.size());
    const Slot filled{hash, entry, key.size, {key.blocks[0], key.blocks[1]}};
    // The free slot the lookup ended at takes the name, unless the table must grow first.
    if (2 * entries_.size() > slots_.size()) {
      grow();
      place(filled);
    } else {
      slots_[slot] = filled;
    }
    return entry - 1;
  }

  /// What the table hashes `name` to. The key never changes, so the hash of a name may be
  /// worked out ahead, on another thread, and handed to index_of or insert.
  std::uint32_t hash(std::string_view name) const {
    return static_cast<std::uint32_t>(keyed_hash<compare == NameCase::folded>(name, key_));
  }

  /// An unkeyed hash of `name`'s length and first sixteen bytes, compared as the table compares
  /// them: cheap, for filters whose mistakes cost no more than a lookup.
  static std::uint64_t quick_hash(std::string_view name) {
    const Key key = key_of(name);
    std::uint64_t h = (key.blocks[0] ^ (key.size << 56)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return (h ^ key.blocks[1]) * 0xBF58476D1CE4E5B9ull;
  }

  /// The name of entry `index`, as it was first stored.
  std::string_view name_at(std::uint32_t index) const { return name_of(entries_[index]); }

  std::size_t size() const { return entries_.size(); }

  /// The most slots that the lookup of a stored name walks through: how well the names spread.
  std::size_t longest_probe() const {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].entry == 0) continue;
      longest = std::max(longest, ((i - (slots_[i].hash & mask())) & mask()) + 1);
    }
    return longest;
  }

 private:
  /// What a lookup compares first: a name's length and its first sixteen bytes, as block_at
  /// gives them. They stand in the slot itself, so that most lookups read one slot and nothing
  /// else; only longer names are compared further in the text.
  struct Key {
    std::uint64_t size;
    std::uint64_t blocks[2];
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // entry number plus one; 0 for a free slot
    std::uint64_t size = 0;
    std::uint64_t blocks[2] = {};
  };
  struct Entry {
    std::size_t name_at;
    std::size_t name_size;
    std::size_t value_at;
    std::size_t value_size;
  };

  static Key key_of(std::string_view name) {
    return {name.size(), {block_at(name, 0), name.size() > 8 ? block_at(name, 8) : 0}};
  }

  /// The entry number of `name`, or -1 with `free` set to the free slot its lookup ended at.
  std::int64_t find_slot(std::string_view name, std::uint32_t hash, const Key& key,
                         std::size_t& free) const {
    std::size_t i = hash & mask();
    for (; slots_[i].entry != 0; i = (i + 1) & mask()) {
      if (slots_[i].hash == hash && holds(slots_[i], name, key)) return slots_[i].entry - 1;
    }
    free = i;
    return -1;
  }

  /// True when `slot` holds `name`, whose key is `key`.
  bool holds(const Slot& slot, std::string_view name, const Key& key) const {
    if (slot.size != key.size || slot.blocks[0] != key.blocks[0] ||
        slot.blocks[1] != key.blocks[1]) {
      return false;
    }
    return name.size() <= 16 || same_from(16, name_of(entries_[slot.entry - 1]), name);
  }

  /// The bytes of `name` from `at`, eight at most, packed first byte lowest and folded where
  /// case does not count: names are hashed and compared eight bytes at a time.
  static std::uint64_t block_at(std::string_view name, std::size_t at) {
    std::uint64_t x = 0;
    if (at >= name.size()) return 0;
    const std::size_t n = name.size() - at;
    const char* p = name.data() + at;
    if (n >= 8) {
      std::memcpy(&x, p, 8);
    } else {
      // The last bytes are read four, two and one at a time, never past the name.
      unsigned shift = 0;
      if ((n & 4) != 0) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        x = v;
        p += 4;
        shift = 32;
      }
      if ((n & 2) != 0) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        x |= std::uint64_t{v} << shift;
        p += 2;
        shift += 16;
      }
      if ((n & 1) != 0) x |= std::uint64_t{static_cast<unsigned char>(*p)} << shift;
    }
    if constexpr (compare == NameCase::folded) x = fold_word(x);
    return x;
  }

  /// True when names `a` and `b`, of one length, are the same from byte `at` on.
  static bool same_from(std::size_t at, std::string_view a, std::string_view b) {
    for (; at < a.size(); at += 8) {
      if (block_at(a, at) != block_at(b, at)) return false;
    }
    return true;
  }

  std::size_t mask() const { return slots_.size() - 1; }
  std::string_view name_of(const Entry& e) const { return {text_.data() + e.name_at, e.name_size}; }
  std::string_view value_of(const Entry& e) const {
    return {text_.data() + e.value_at, e.value_size};
  }

  void place(const Slot& slot) {
    std::size_t i = slot.hash & mask();
    while (slots_[i].entry != 0) i = (i + 1) & mask();
    slots_[i] = slot;
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.entry != 0) place(slot);
    }
  }

  std::vector<Slot> slots_;
  HashKey key_;
  std::vector<Entry> entries_;
  std::string text_;  // every name followed by its text
};

}  // namespace tralumex
