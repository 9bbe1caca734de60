#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tralumex {

/// What a diagnostic tells: a piece of text the translation lost or could not trust, or an
/// included file that could not be read. The order is the one ties are broken in.
enum class DiagnosticKind : std::uint8_t {
  ignored_word,
  untranslated_text,
  joined_word,
  unknown_statement,
  untranslated_macro,
  far_distance,
  unknown_name,
  text_equate_cycle,
  text_equate_depth,
  structure_line,
  field_defined,
  union_body,
  initialized_instance,
  include_missing,
  include_unreadable,
  include_too_deep,
  include_unread,
};
inline constexpr std::size_t diagnostic_kind_count = 17;

/// The French text that names `kind` in a diagnostic.
std::string_view kind_text(DiagnosticKind kind);
/// The short name of `kind` that --no-warn and the JSON form use ("unknown", "macro"...).
std::string_view kind_name(DiagnosticKind kind);
/// The kind whose short name is `name`; false when there is none.
bool parse_kind_name(std::string_view name, DiagnosticKind& kind);

/// How diagnostics are written on standard error.
enum class DiagnosticFormat : std::uint8_t {
  text,  ///< "SOURCE:LINE:COLUMN: attention : KIND: TEXT", in French
  gcc,   ///< "SOURCE:LINE:COLUMN: warning: KIND: TEXT", as compilers write them
  json,  ///< one JSON object a line
};

/// What a conversion does with the diagnostics it finds.
struct DiagnosticOptions {
  DiagnosticFormat format = DiagnosticFormat::text;
  std::bitset<diagnostic_kind_count> silenced;  ///< by kind: neither told nor counted
  bool written = true;                          ///< false: counted, but not written
  bool tallied = false;                         ///< count the lines of each cause, for a summary

  bool tells(DiagnosticKind kind) const { return !silenced[static_cast<std::size_t>(kind)]; }
};

/// Reads the value of --diagnostics and the kinds of --no-warn into `options`. False when one
/// is wrong, with the message that names it in `wrong`.
bool read_diagnostic_options(std::string_view format, const std::vector<std::string>& no_warn,
                             DiagnosticOptions& options, std::string& wrong);

}  // namespace tralumex
