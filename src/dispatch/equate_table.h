#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tralumex {

/// The names defined by equate statements so far. A value equate has an empty value text; a
/// register equate keeps the text that replaces its name. Names match exactly, case included.
/// Entries are never changed or removed, and there is no limit on their number or length.
class EquateTable {
 public:
  /// Slot of `name`, or -1 when it is not stored.
  int search(std::string_view name) const;

  /// True when `name` is stored.
  bool is_equate(std::string_view name) const { return search(name) >= 0; }

  /// Slot of `name` when it is a register equate, -1 otherwise.
  int equate_value_index(std::string_view name) const;

  /// The value text of slot `slot`.
  const std::string& equate_value(int slot) const { return equate_values[slot]; }

  /// Stores a new name with its value text (empty for a value equate). The caller has checked
  /// that the name is not stored yet.
  void add(std::string_view name, std::string_view value);

  std::size_t size() const { return equate_names.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<std::string> equate_names;   // in order of definition
  std::vector<std::string> equate_values;  // parallel to equate_names
  std::unordered_map<std::string, int, Hash, std::equal_to<>> slots_;
};

}  // namespace tralumex
