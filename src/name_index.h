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
    // Sorted rows that start with byte b lie in [first_[b], first_[b + 1]).
    for (const std::string_view name : names_) {
      ++first_[first_byte(name) + 1];
      longest_ = std::max(longest_, name.size());
    }
    for (std::size_t b = 1; b < first_.size(); ++b) first_[b] += first_[b - 1];
  }

  /// The first row whose name equals `word` ignoring ASCII case, or -1.
  constexpr int find(std::string_view word) const {
    if (word.empty() || word.size() > longest_) return -1;
    const std::size_t b = first_byte(word);
    const auto* begin = order_.begin() + first_[b];
    const auto* end = order_.begin() + first_[b + 1];
    const auto* it =
        std::lower_bound(begin, end, word, [this](std::uint16_t row, std::string_view w) {
          return compare_folded(names_[row], w) < 0;
        });
    if (it == end || !equal_folded(names_[*it], word)) return -1;
    return *it;
  }

 private:
  static constexpr std::size_t first_byte(std::string_view name) {
    return name.empty() ? 0 : static_cast<unsigned char>(fold_case(name.front()));
  }

  std::array<std::string_view, N> names_;
  std::array<std::uint16_t, N> order_{};
  std::array<std::uint16_t, 257> first_{};
  std::size_t longest_ = 0;
};

/// Builds the index of `table` from the name that `name_of` gives for each row.
template <typename Row, std::size_t N, typename NameOf>
constexpr NameIndex<N> make_name_index(const std::array<Row, N>& table, NameOf name_of) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = name_of(table[i]);
  return NameIndex<N>(names);
}

}  // namespace tralumex
