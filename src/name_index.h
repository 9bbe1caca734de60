#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "char_class.h"

namespace tralumex {

/// Orders two names by their ASCII-case-folded bytes.
constexpr int compare_folded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(fold_case(a[i]));
    const auto y = static_cast<unsigned char>(fold_case(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

constexpr bool equal_folded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compare_folded(a, b) == 0;
}

/// Case-insensitive lookup of a word in a constant table of names, built at compile time. Rows are
/// sorted by folded name and then by row number, so among equal names the earliest row is found,
/// exactly as a scan in stored order would find it.
template <std::size_t N>
class NameIndex {
 public:
  /// `names[i]` is the name of row i.
  constexpr explicit NameIndex(const std::array<std::string_view, N>& names) : names_(names) {
    std::iota(order_.begin(), order_.end(), std::uint16_t{0});
    std::sort(order_.begin(), order_.end(), [this](std::uint16_t x, std::uint16_t y) {
      const int c = compare_folded(names_[x], names_[y]);
      return c != 0 ? c < 0 : x < y;
    });
  }

  /// The first row whose name equals `word` ignoring ASCII case, or -1.
  constexpr int find(std::string_view word) const {
    const auto* it = std::lower_bound(order_.begin(), order_.end(), word,
                                      [this](std::uint16_t row, std::string_view w) {
                                        return compare_folded(names_[row], w) < 0;
                                      });
    if (it == order_.end() || !equal_folded(names_[*it], word)) return -1;
    return *it;
  }

 private:
  std::array<std::string_view, N> names_;
  std::array<std::uint16_t, N> order_{};
};

/// Builds the index of `table` from the name that `name_of` gives for each row.
template <typename Row, std::size_t N, typename NameOf>
constexpr NameIndex<N> make_name_index(const std::array<Row, N>& table, NameOf name_of) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = name_of(table[i]);
  return NameIndex<N>(names);
}

}  // namespace tralumex
