/*
 * Finds equate texts by exact name and stores new ones, passing over empty names both ways.
 */
#include "state/equate_table.h"

namespace tralumex {

const std::string* EquateTable::search(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto it = values_.find(name);
  // A stored empty text still gives a non-null pointer; null means only not found.
  return it == values_.end() ? nullptr : &it->second;
}

void EquateTable::add(std::string_view name, std::string_view value) {
  if (name.empty() || is_equate(name)) return;
  values_.emplace(name, value);
}

}  // namespace tralumex
