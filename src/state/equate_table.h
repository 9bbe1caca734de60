#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tralumex {

/// The names defined by equate statements so far. A value equate has an empty value text; a
/// register equate keeps the text that replaces its name. Names match exactly, case included.
/// Entries are never changed or removed, and there is no limit on their number or length.
class EquateTable {
 public:
  /// The value text of `name` (empty for a value equate), or null when `name` is not stored.
  const std::string* search(std::string_view name) const;

  /// True when `name` is stored.
  bool is_equate(std::string_view name) const { return search(name) != nullptr; }

  /// Stores `name` with its value text (empty for a value equate), unless it is stored already:
  /// the first definition of a name stays in force.
  void add(std::string_view name, std::string_view value);

  std::size_t size() const { return values_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> values_;
};

}  // namespace tralumex
