#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tralumex {

/// From the line after `line` on, returns are far (or not).
struct DistanceChange {
  std::size_t line = 0;
  bool far = false;
};

/// What the lines before a line of the main source make of it, which the line alone cannot tell:
/// found by the first pass in the order of the source, so that chunks translated side by side
/// know it too.
struct LineFacts {
  std::vector<std::size_t> rept_ends;           ///< the lines whose ENDM closes a REPT, ascending
  std::vector<DistanceChange> return_distance;  ///< at each PROC and ENDP, ascending

  bool closes_rept(std::size_t line) const {
    return std::binary_search(rept_ends.begin(), rept_ends.end(), line);
  }
  /// True when a return on `line` leaves a FAR procedure.
  bool far_return(std::size_t line) const {
    const auto after = std::lower_bound(
        return_distance.begin(), return_distance.end(), line,
        [](const DistanceChange& change, std::size_t n) { return change.line < n; });
    return after != return_distance.begin() && (after - 1)->far;
  }
};

}  // namespace tralumex
