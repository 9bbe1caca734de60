#pragma once

#include <charconv>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace tralumex {

/// Appends `n` in decimal, right-aligned in `width` columns (wider numbers take more).
inline void append_number(std::string& out, std::size_t n, std::size_t width = 0) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
  const auto size = static_cast<std::size_t>(end - digits);
  if (size < width) out.append(width - size, ' ');
  out.append(digits, end);
}

/// Appends `text` as a JSON string. The source may hold any byte, and no encoding is known for
/// it: every byte outside printable ASCII is written \u00XX, so that the line is ASCII and valid
/// JSON whatever the bytes, and each character of the string read back is one byte of the text
/// (Latin-1 gives the bytes again).
inline void append_json_string(std::string& out, std::string_view text) {
  constexpr std::string_view hex = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace tralumex
