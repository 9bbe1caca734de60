#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tralumex {

/// The `n` bytes at `p`, eight at most, packed in order into one word, first byte lowest. Loads
/// of fixed size: one for eight bytes, two that overlap for four to seven, three single ones
/// fewer; only the `n` bytes are read.
inline std::uint64_t packed_bytes(const char* p, std::size_t n) {
  const auto byte = [p](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  };
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t x = 0;
    for (std::size_t i = 0; i < n; ++i) x |= byte(i);
    return x;
  }
  if (n == 8) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
  }
  if (n >= 4) {
    std::uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    // The bytes the two loads share are the same bytes: or-ing them changes nothing.
    return std::uint64_t{low} | (std::uint64_t{high} << (8 * (n - 4)));
  }
  if (n == 0) return 0;
  return byte(0) | byte(n / 2) | byte(n - 1);
}

}  // namespace tralumex
