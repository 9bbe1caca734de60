#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "driver/report/causes.h"
#include "driver/report/diagnostic_kinds.h"

namespace tralumex {

/// What the diagnostics of a run add up to, over every source given to it: the sources, their
/// lines, the lines with diagnostics, and the causes of those, each with its lines and sources.
class Summary {
 public:
  /// The cause lines that the text form writes before one line for all the rest.
  static constexpr std::size_t shown_causes = 20;

  /// One cause over every source.
  struct Entry {
    Cause cause;  ///< its lines, summed over the sources
    std::size_t sources = 0;
  };

  /// Adds a source of `lines` lines, of which `lines_with_diagnostics` have some told, with
  /// the causes of those.
  void add_source(std::size_t lines, std::size_t lines_with_diagnostics, const CauseTally& causes);

  std::size_t sources() const { return sources_.size(); }
  /// The causes, the most lines first; ties by kind, in the order of DiagnosticKind, then by
  /// the folded word's bytes.
  std::vector<const Entry*> ranked() const;

  /// The summary in `format`: text and gcc forms in lines of French, the JSON form as one
  /// object with every cause.
  std::string render(DiagnosticFormat format) const;
  void write(std::ostream& out, DiagnosticFormat format) const;
  /// Appends how a cause line begins: "   412 lignes, 37 sources".
  static void append_counts(std::string& out, std::size_t lines, std::size_t sources);

 private:
  std::string render_text() const;
  std::string render_json() const;

  std::vector<Entry> entries_;
  std::vector<std::string> keys_;  // by entry, for the ties
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::vector<std::size_t>> sources_;  // the entries of each source
  std::size_t lines_ = 0;
  std::size_t lines_with_diagnostics_ = 0;
};

}  // namespace tralumex
