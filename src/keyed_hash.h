#pragma once

// A keyed hash for the tables that the input fills: names crafted to collide under one key
// spread under another, and the key is drawn anew for each table, so no input can be made to
// collide in advance.

#include <cstdint>
#include <string_view>

namespace tralumex {

/// The 128-bit key of a keyed hash.
struct HashKey {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;

  /// A key from the system's random source (or, failing that, from the time and the addresses
  /// of this run).
  static HashKey random();
};

/// SipHash-1-3 of `text` under `key`; with `folded`, the letters A to Z count as a to z, so that
/// names equal but for their case hash alike. Defined out of line, for `folded` false and true:
/// the callers that look names up stay small.
template <bool folded>
std::uint64_t keyed_hash(std::string_view text, HashKey key);

}  // namespace tralumex
