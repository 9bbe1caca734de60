#include "keyed_hash.h"

#include <sys/random.h>

#include <chrono>
#include <cstring>

#include "char_class.h"
#include "packed_bytes.h"

namespace tralumex {

namespace {

constexpr std::uint64_t rotate(std::uint64_t x, int bits) {
  return (x << bits) | (x >> (64 - bits));
}

/// The state of SipHash, a keyed hash made for tables that an adversary fills.
struct SipState {
  std::uint64_t v0, v1, v2, v3;

  explicit SipState(HashKey key)
      : v0(key.k0 ^ 0x736f6d6570736575ull),
        v1(key.k1 ^ 0x646f72616e646f6dull),
        v2(key.k0 ^ 0x6c7967656e657261ull),
        v3(key.k1 ^ 0x7465646279746573ull) {}

  void round() {
    v0 += v1;
    v1 = rotate(v1, 13) ^ v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16) ^ v2;
    v0 += v3;
    v3 = rotate(v3, 21) ^ v0;
    v2 += v1;
    v1 = rotate(v1, 17) ^ v2;
    v2 = rotate(v2, 32);
  }
  void absorb(std::uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  }
  std::uint64_t finish() {
    v2 ^= 0xff;
    round();
    round();
    round();
    return v0 ^ v1 ^ v2 ^ v3;
  }
};

template <class Word>
Word load(const char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace

// Words are read in the machine's byte order: a hash lives only as long as the run.
template <bool folded>
std::uint64_t keyed_hash(std::string_view text, HashKey key) {
  const auto fold = [](std::uint64_t word) { return folded ? fold_word(word) : word; };
  SipState state(key);
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) state.absorb(fold(load<std::uint64_t>(text.data() + at)));
  // The last word holds the bytes left and, in its top byte, the length.
  const std::uint64_t tail = fold(packed_bytes(text.data() + at, text.size() - at));
  state.absorb(tail | (std::uint64_t{text.size()} << 56));
  return state.finish();
}

template std::uint64_t keyed_hash<false>(std::string_view text, HashKey key);
template std::uint64_t keyed_hash<true>(std::string_view text, HashKey key);

HashKey HashKey::random() {
  HashKey key;
  if (::getrandom(&key, sizeof key, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof key)) {
    return key;
  }
  // Without the random source: the clock and the addresses, which differ from run to run.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  key.k0 = static_cast<std::uint64_t>(now) ^ reinterpret_cast<std::uintptr_t>(&key);
  key.k1 = rotate(key.k0 * 0x9E3779B97F4A7C15ull, 29) ^
           reinterpret_cast<std::uintptr_t>(&HashKey::random);
  return key;
}

}  // namespace tralumex
