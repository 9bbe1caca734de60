/*
 * Gives every diagnostic kind its message text and its short name, and reads the command-line
 * values that choose a format and silence kinds. One table, indexed by the value of
 * DiagnosticKind, serves both directions: kind_text and kind_name index it, while parse_kind_name
 * searches it and turns the position found back into a kind. Its rows must therefore stay in the
 * order of the enum.
 */
#include "driver/report/diagnostic_kinds.h"

#include <array>

#include "driver/messages.h"

namespace tralumex {

namespace {

struct KindNames {
  std::string_view text;  // in the diagnostics
  std::string_view name;  // for tools and --no-warn
};

// By DiagnosticKind. The short names are single words, so that a list of them needs no quoting.
constexpr std::array<KindNames, diagnostic_kind_count> kind_names = {{
    {messages::ignored_word, "ignored"},
    {messages::untranslated_text, "untranslated"},
    {messages::joined_word, "joined"},
    {messages::unknown_statement, "unknown"},
    {messages::untranslated_macro, "macro"},
    {messages::far_distance, "far"},
    {messages::unknown_name, "name"},
    {messages::text_equate_cycle, "cycle"},
    {messages::text_equate_depth, "depth"},
    {messages::structure_line, "structure"},
    {messages::field_defined, "field"},
    {messages::union_body, "union"},
    {messages::initialized_instance, "instance"},
    {messages::include_missing, "include"},
    {messages::include_unreadable, "unreadable"},
    {messages::include_too_deep, "nesting"},
    {messages::include_unread, "unread"},
}};

// In the order of DiagnosticFormat, since the position found is cast to the format: "json" at
// index 2 gives DiagnosticFormat::json.
constexpr std::array<std::string_view, 3> format_names = {"text", "gcc", "json"};

}  // namespace

std::string_view kind_text(DiagnosticKind kind) {
  return kind_names[static_cast<std::size_t>(kind)].text;
}

std::string_view kind_name(DiagnosticKind kind) {
  return kind_names[static_cast<std::size_t>(kind)].name;
}

// On false, `kind` is left as it was. The comparison is exact, so "Macro" does not match "macro".
bool parse_kind_name(std::string_view name, DiagnosticKind& kind) {
  for (std::size_t i = 0; i < kind_names.size(); ++i) {
    if (kind_names[i].name == name) {
      kind = static_cast<DiagnosticKind>(i);
      return true;
    }
  }
  return false;
}

bool read_diagnostic_options(std::string_view format, const std::vector<std::string>& no_warn,
                             DiagnosticOptions& options, std::string& wrong) {
  bool known = false;
  for (std::size_t i = 0; i < format_names.size(); ++i) {
    if (format_names[i] == format) {
      options.format = static_cast<DiagnosticFormat>(i);
      known = true;
    }
  }
  if (!known) {
    wrong = std::string(messages::unknown_format) + std::string(format);
    return false;
  }
  // The format and the kinds before a wrong one are already stored when this returns false, so
  // `options` may be partly changed. A kind given twice just sets its bit again.
  for (const std::string& name : no_warn) {
    DiagnosticKind kind;
    if (!parse_kind_name(name, kind)) {
      // The message lists the names, from the same table that reads them.
      wrong = messages::unknown_kind;
      for (std::size_t i = 0; i < kind_names.size(); ++i) {
        if (i > 0) wrong += ", ";
        wrong += kind_names[i].name;
      }
      wrong += "): ";
      wrong += name;
      return false;
    }
    options.silenced.set(static_cast<std::size_t>(kind));
  }
  return true;
}

}  // namespace tralumex
