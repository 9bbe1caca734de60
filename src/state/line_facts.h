#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "char_class.h"
#include "state/lost_text.h"

namespace tralumex {

/// What a return does from the line after `line` on: leave a FAR procedure, or one whose
/// registers saved (USES) or arguments and locals (ARG, LOCAL) make TASM write code before the
/// return.
struct ReturnChange {
  std::size_t line = 0;
  bool far = false;
  bool framed = false;
  bool open = false;  ///< a procedure of the source is open
};

/// What the segment registers are assumed to hold from the line after `line` on: for ds, cs, es,
/// ss, fs and gs (the order of the segment register table), a segment or group by symbol number
/// plus one; 0 for nothing, or for a name the translation does not know.
struct Assumption {
  std::size_t line = 0;
  std::array<std::uint32_t, 6> registers{};
  /// The registers, one bit each by their place, whose content an ASSUME in a macro's body or
  /// a conditional block made unknown: TASM may have read it, or not.
  std::uint8_t uncertain = 0;
};

/// A parameter of a macro or of an IRP or IRPC block, a name from the block's first line to its
/// last; `last` is 0 while the block is open.
struct ParameterRange {
  std::size_t first = 0;
  std::size_t last = 0;
  std::string name;
};

/// How a line of a structure body of the main source is written.
struct StructureLine {
  std::size_t line = 0;
  bool equate = false;     ///< written "!NAME set<tab>VALUE"; otherwise as a comment
  std::string_view name;   ///< the equate's name: a field, or the structure at its ENDS
  std::string_view value;  ///< the offset of a field or the size of the structure, in Orvo
  bool reported = false;
  LostKind report = LostKind::structure_line;
  std::size_t report_begin = 0;  ///< where the reported word stands in the line
  std::size_t report_end = 0;
  std::string_view report_word;  ///< the text of the report, when not the word itself
};

/// The structure lines of the main source, by line. A source may hold tens of thousands of them:
/// their texts are kept end to end in one string, not one string each.
class StructureLines {
 public:
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void reserve(std::size_t lines) { entries_.reserve(lines); }
  /// Adds `entry`, whose texts are copied.
  void add(const StructureLine& entry) {
    Entry& stored = entries_.emplace_back();
    stored.line = entry.line;
    stored.report_begin = entry.report_begin;
    stored.report_end = entry.report_end;
    stored.text = text_.size();
    stored.name_size = entry.name.size();
    stored.value_size = entry.value.size();
    stored.word_size = entry.report_word.size();
    stored.equate = entry.equate;
    stored.reported = entry.reported;
    stored.report = entry.report;
    text_ += entry.name;
    text_ += entry.value;
    text_ += entry.report_word;
  }
  /// Puts the lines in the order of the source; those of one line keep their order.
  void sort() {
    const auto by_line = [](const Entry& a, const Entry& b) { return a.line < b.line; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), by_line)) {
      std::stable_sort(entries_.begin(), entries_.end(), by_line);
    }
  }
  /// Fills `entry` with how line `line` is written, when it stands in a structure body; false
  /// otherwise. Lines are mostly asked for one after another: `place` keeps where the last
  /// answer was found, and is tried before any search.
  bool find(std::size_t line, std::size_t& place, StructureLine& entry) const {
    const std::size_t size = entries_.size();
    const bool in_place = place <= size && (place == size || entries_[place].line >= line) &&
                          (place == 0 || entries_[place - 1].line < line);
    if (!in_place) {
      place = static_cast<std::size_t>(
          std::lower_bound(entries_.begin(), entries_.end(), line,
                           [](const Entry& stored, std::size_t n) { return stored.line < n; }) -
          entries_.begin());
    }
    if (place == size || entries_[place].line != line) return false;
    const Entry& stored = entries_[place];
    const std::string_view text(text_);
    entry.line = stored.line;
    entry.equate = stored.equate;
    entry.name = text.substr(stored.text, stored.name_size);
    entry.value = text.substr(stored.text + stored.name_size, stored.value_size);
    entry.reported = stored.reported;
    entry.report = stored.report;
    entry.report_begin = stored.report_begin;
    entry.report_end = stored.report_end;
    entry.report_word =
        text.substr(stored.text + stored.name_size + stored.value_size, stored.word_size);
    return true;
  }

 private:
  struct Entry {
    std::size_t line = 0;
    std::size_t report_begin = 0;
    std::size_t report_end = 0;
    std::size_t text = 0;  // where its name, value and report word follow each other in text_
    std::size_t name_size = 0;
    std::size_t value_size = 0;
    std::size_t word_size = 0;
    bool equate = false;
    bool reported = false;
    LostKind report = LostKind::structure_line;
  };
  std::vector<Entry> entries_;
  std::string text_;
};

/// What the lines before a line of the main source make of it, which the line alone cannot tell:
/// found by the first pass in the order of the source, so that chunks translated side by side
/// know it too.
struct LineFacts {
  std::vector<std::size_t> rept_ends;  ///< the lines whose ENDM closes a REPT, ascending
  /// The lines whose ENDS closes a segment inside another one, which is open again after it,
  /// ascending.
  std::vector<std::size_t> segment_returns;
  std::vector<ReturnChange> returns;       ///< at each PROC and ENDP, ascending
  std::vector<ParameterRange> parameters;  ///< by their first line, ascending
  /// The first and last lines of each macro's body, from MACRO to ENDM, by their first line.
  std::vector<std::pair<std::size_t, std::size_t>> macro_bodies;
  StructureLines structure_lines;
  std::vector<Assumption> assumptions;  ///< at each ASSUME, ascending
  /// At each .RADIX, ascending: from the line after it on, numbers without a suffix are read
  /// in that radix.
  std::vector<std::pair<std::size_t, std::uint8_t>> radix_changes;
  /// The line of the END that ends the source, outside any block; 0 for none. TASM reads
  /// nothing after it.
  std::size_t end_line = 0;
  /// The lines of the SEGMENT statements that open a segment without USE16 or USE32 where a
  /// 386 processor is, or may be, selected: TASM makes such a segment 32-bit. Ascending.
  std::vector<std::size_t> default_32bit_segments;
  std::size_t longest_block = 0;  ///< the most lines a parameter's block spans
  std::size_t longest_macro = 0;  ///< the most lines a macro's body spans
  bool keyword_macros = false;    ///< a macro has the name of a keyword
  /// A macro's body opens a FAR procedure: where the macro is expanded, TASM's returns are far
  /// until an ENDP that a macro may hold too.
  bool macros_open_far_procedures = false;
  /// A macro's body defines a name made of a parameter: its expansions define names that the
  /// source spells nowhere.
  bool expansions_define_names = false;

  // A source may hold thousands of procedures and ASSUME statements: only the lines where what
  // is in force changes are kept.
  void note_returns(const ReturnChange& change) {
    const ReturnChange in_force = returns.empty() ? ReturnChange{} : returns.back();
    if (change.far != in_force.far || change.framed != in_force.framed ||
        change.open != in_force.open) {
      returns.push_back(change);
    }
  }
  /// Notes what an ASSUME on `assumption.line` leaves in force; a later one of the same line
  /// replaces it.
  void note_assumption(const Assumption& assumption) {
    if (!assumptions.empty() && assumptions.back().line == assumption.line) assumptions.pop_back();
    const Assumption in_force = assumptions.empty() ? Assumption{} : assumptions.back();
    if (assumption.registers != in_force.registers || assumption.uncertain != in_force.uncertain) {
      assumptions.push_back(assumption);
    }
  }

  bool opens_32bit_segment(std::size_t line) const {
    return std::binary_search(default_32bit_segments.begin(), default_32bit_segments.end(), line);
  }
  bool closes_rept(std::size_t line) const {
    return std::binary_search(rept_ends.begin(), rept_ends.end(), line);
  }
  /// What a return on `line` leaves.
  ReturnChange return_at(std::size_t line) const {
    const auto after =
        std::lower_bound(returns.begin(), returns.end(), line,
                         [](const ReturnChange& change, std::size_t n) { return change.line < n; });
    return after == returns.begin() ? ReturnChange{} : *(after - 1);
  }
  /// The radix of numbers without a suffix on `line`; 0 where it is not known.
  std::uint8_t radix_at(std::size_t line) const {
    if (radix_changes.empty()) return 10;
    const auto after = std::lower_bound(radix_changes.begin(), radix_changes.end(), line,
                                        [](const std::pair<std::size_t, std::uint8_t>& change,
                                           std::size_t n) { return change.first < n; });
    return after == radix_changes.begin() ? 10 : (after - 1)->second;
  }
  /// What the segment registers hold on `line`, by the ASSUME statements before it; null
  /// before the first.
  const Assumption* assumption_at(std::size_t line) const {
    const auto after =
        std::lower_bound(assumptions.begin(), assumptions.end(), line,
                         [](const Assumption& entry, std::size_t n) { return entry.line < n; });
    return after == assumptions.begin() ? nullptr : &*(after - 1);
  }
  // An inner macro closes first: the bodies are kept in the order of their first lines.
  void note_macro_body(std::size_t first, std::size_t last) {
    const auto at = std::lower_bound(macro_bodies.begin(), macro_bodies.end(),
                                     std::pair<std::size_t, std::size_t>{first, 0});
    macro_bodies.insert(at, {first, last});
    if (last - first > longest_macro) longest_macro = last - first;
  }
  /// True when line `line` is in the body of a macro, whose lines TASM reads where it is called.
  bool in_macro_body(std::size_t line) const {
    auto it = std::lower_bound(macro_bodies.begin(), macro_bodies.end(),
                               std::pair<std::size_t, std::size_t>{line, 0});
    while (it != macro_bodies.begin()) {
      --it;
      if (it->first + longest_macro < line) break;
      if (it->second >= line) return true;
    }
    return false;
  }
  /// True when `name` is a parameter of a block that holds line `line`.
  bool is_parameter(std::string_view name, std::size_t line) const {
    return any_parameter(
        line, [&](const ParameterRange& range) { return equal_folded(range.name, name); });
  }
  /// True when a block that holds line `line` has parameters.
  bool has_parameters(std::size_t line) const {
    return any_parameter(line, [](const ParameterRange&) { return true; });
  }

 private:
  template <class Pick>
  bool any_parameter(std::size_t line, Pick pick) const {
    if (parameters.empty()) return false;
    auto it = std::lower_bound(
        parameters.begin(), parameters.end(), line,
        [](const ParameterRange& range, std::size_t n) { return range.first < n; });
    // Blocks span at most `longest_block` lines, so only the ones that begin that close count.
    while (it != parameters.begin()) {
      --it;
      if (it->first + longest_block < line) break;
      if ((it->last == 0 || it->last >= line) && pick(*it)) return true;
    }
    return false;
  }
};

}  // namespace tralumex
