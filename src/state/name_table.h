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

/// Names, each with a text of its own, in one flat open-addressing table: the slots hold a hash
/// and an entry number, the entries their positions in one block of text. A lookup costs one hash
/// and, nearly always, one probe. The hash has a random key of the table's own, so that names
/// crafted to share slots do not: what the table finds never depends on the key. Names are never
/// changed or removed; there is no limit on their number or length.
template <NameCase compare>
class NameTable {
 public:
  NameTable() : NameTable(HashKey::random()) {}
  /// A table whose hash has the key `key`.
  explicit NameTable(HashKey key) : slots_(16), key_(key) {}

  /// The text stored with `name`, or nothing when `name` is not stored. The view stays valid
  /// until the next add.
  std::optional<std::string_view> find(std::string_view name) const {
    const std::uint32_t hash = hash_of(name);
    for (std::size_t i = hash & mask(); slots_[i].entry != 0; i = (i + 1) & mask()) {
      if (slots_[i].hash != hash) continue;
      const Entry& entry = entries_[slots_[i].entry - 1];
      if (same(name_of(entry), name)) return value_of(entry);
    }
    return std::nullopt;
  }

  /// Stores `name` with `value` unless it is stored already: the first one stays.
  void add(std::string_view name, std::string_view value) {
    if (find(name)) return;
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    entries_.push_back({text_.size(), static_cast<std::uint32_t>(name.size()), 0,
                        static_cast<std::uint32_t>(value.size())});
    text_ += name;
    entries_.back().value_at = text_.size();
    text_ += value;
    place(hash_of(name), static_cast<std::uint32_t>(entries_.size()));
  }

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
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // entry number plus one; 0 for a free slot
  };
  struct Entry {
    std::size_t name_at;
    std::uint32_t name_size;
    std::size_t value_at;
    std::uint32_t value_size;
  };

  std::uint32_t hash_of(std::string_view name) const {
    return static_cast<std::uint32_t>(keyed_hash<compare == NameCase::folded>(name, key_));
  }

  static bool same(std::string_view a, std::string_view b) {
    if constexpr (compare == NameCase::folded) {
      return equal_folded(a, b);
    } else {
      return a == b;
    }
  }

  std::size_t mask() const { return slots_.size() - 1; }
  std::string_view name_of(const Entry& e) const { return {text_.data() + e.name_at, e.name_size}; }
  std::string_view value_of(const Entry& e) const {
    return {text_.data() + e.value_at, e.value_size};
  }

  void place(std::uint32_t hash, std::uint32_t entry) {
    std::size_t i = hash & mask();
    while (slots_[i].entry != 0) i = (i + 1) & mask();
    slots_[i] = {hash, entry};
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.entry != 0) place(slot.hash, slot.entry);
    }
  }

  std::vector<Slot> slots_;
  HashKey key_;
  std::vector<Entry> entries_;
  std::string text_;  // every name followed by its text
};

}  // namespace tralumex
