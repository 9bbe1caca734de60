/*
 * Keeps names and value texts in parallel vectors, with a hash map from name to shared index.
 */
#include "dispatch/equate_table.h"

namespace tralumex {

int EquateTable::search(std::string_view name) const {
  if (name.empty()) return -1;
  const auto it = slots_.find(name);
  return it == slots_.end() ? -1 : it->second;
}

int EquateTable::equate_value_index(std::string_view name) const {
  const int slot = search(name);
  return slot >= 0 && !equate_values[slot].empty() ? slot : -1;
}

void EquateTable::add(std::string_view name, std::string_view value) {
  // Taken before the appends, the size is the new entry's index: 0 for the first.
  const int slot = static_cast<int>(equate_names.size());
  equate_names.emplace_back(name);
  equate_values.emplace_back(value);
  // For a duplicate name, emplace keeps the earlier slot.
  slots_.emplace(equate_names.back(), slot);
}

}  // namespace tralumex
