#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "state/name_table.h"

namespace tralumex {

/// The names defined by equate statements so far. A value equate has an empty value text; a
/// register equate keeps the text that replaces its name. Names match exactly, case included.
/// Entries are never changed or removed, and there is no limit on their number or length.
class EquateTable {
 public:
  /// The value text of `name` (empty for a value equate), or nothing when `name` is not stored.
  /// The view stays valid until the next add.
  std::optional<std::string_view> search(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    return names_.find(name);
  }

  /// True when `name` is stored.
  bool is_equate(std::string_view name) const { return search(name).has_value(); }

  /// Stores `name` with its value text (empty for a value equate), unless it is stored already:
  /// the first definition of a name stays in force.
  void add(std::string_view name, std::string_view value) {
    if (!name.empty()) names_.add(name, value);
  }

  std::size_t size() const { return names_.size(); }

 private:
  NameTable<NameCase::exact> names_;
};

}  // namespace tralumex
