#include "keyed_hash.h"

#include <sys/random.h>

#include <chrono>

namespace tralumex {

HashKey HashKey::random() {
  HashKey key;
  if (::getrandom(&key, sizeof key, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof key)) {
    return key;
  }
  // Without the random source: the clock and the addresses, which differ from run to run.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  key.k0 = static_cast<std::uint64_t>(now) ^ reinterpret_cast<std::uintptr_t>(&key);
  key.k1 = detail::rotate(key.k0 * 0x9E3779B97F4A7C15ull, 29) ^
           reinterpret_cast<std::uintptr_t>(&HashKey::random);
  return key;
}

}  // namespace tralumex
