// Feeds arbitrary bytes to the translator: it must never crash, hang or read out of bounds, and
// the same source must always give the same target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "driver/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  if (tralumex::translate_text(source) != tralumex::translate_text(source)) std::abort();
  return 0;
}
