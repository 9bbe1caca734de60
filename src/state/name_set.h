#pragma once

#include <string_view>

#include "state/name_table.h"

namespace tralumex {

/// A set of names that match without regard to letter case, as TASM's names do.
class NameSet {
 public:
  bool contains(std::string_view name) const { return !name.empty() && names_.find(name); }
  bool empty() const { return names_.size() == 0; }
  void add(std::string_view name) {
    if (!name.empty()) names_.add(name, {});
  }

 private:
  NameTable<NameCase::folded> names_;
};

}  // namespace tralumex
