#include "word_index.h"

namespace tralumex {

WordInfo& WordIndex::entry(std::string_view word) {
  const std::uint64_t key = folded_key(word);
  for (std::size_t i = slot_of(key);; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.key == key) return slot.info;
    if (slot.key != 0) continue;
    // At most half full, so that a probe for a missing word stops soon.
    if (2 * (used_ + 1) > slots_.size()) {
      grow();
      return entry(word);
    }
    ++used_;
    slot.key = key;
    return slot.info;
  }
}

void WordIndex::grow() {
  std::vector<Slot> old(std::size_t{2} << bits_);
  old.swap(slots_);
  ++bits_;
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == 0) continue;
    std::size_t i = slot_of(slot.key);
    while (slots_[i].key != 0) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

}  // namespace tralumex
