#pragma once

#include <string_view>

#include "state/name_table.h"

namespace tralumex {

/// The names that stand for a segment's number: TASM's predefined segment names and every name
/// that a SEGMENT or GROUP statement has defined. Letter case does not matter.
class SegmentNames {
 public:
  SegmentNames() {
    for (const std::string_view name :
         {"@code", "@data", "@data?", "@fardata", "@fardata?", "@stack", "@curseg", "DGROUP"}) {
      add(name);
    }
  }

  bool contains(std::string_view name) const { return !name.empty() && names_.find(name); }
  void add(std::string_view name) {
    if (!name.empty()) names_.add(name, {});
  }

 private:
  NameTable<NameCase::folded> names_;
};

}  // namespace tralumex
