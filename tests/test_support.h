#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "driver/command/run.h"

namespace tralumex::test {

/// A whole source text and the exact target text it must give.
struct LineCase {
  std::string_view source;
  std::string_view expected;
};

/// Shows control characters so that a failing row can be read.
inline std::string visible(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

/// Converts each row's source as a file of its own and compares the result byte for byte.
inline void expect_translations(std::span<const LineCase> cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE("source: " + visible(c.source));
    EXPECT_EQ(translate_text(c.source), std::string(c.expected));
  }
}

}  // namespace tralumex::test
