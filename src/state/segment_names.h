#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tralumex {

/// The names that stand for a segment's number: TASM's predefined segment names and every name
/// that a SEGMENT or GROUP statement has defined. Letter case does not matter.
class SegmentNames {
 public:
  SegmentNames();

  bool contains(std::string_view name) const;
  void add(std::string_view name);

 private:
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  std::unordered_set<std::string, FoldedHash, FoldedEqual> names_;
};

}  // namespace tralumex
