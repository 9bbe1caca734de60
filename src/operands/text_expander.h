#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/lost_text.h"
#include "state/symbol_table.h"

namespace tralumex {

/// Replaces the names of text equates in a text by their texts, and so on in those texts, as
/// TASM substitutes them before it reads an operand. The text that a name stands for depends
/// on the line of the use. It keeps where each piece of the result came from, so that what the
/// translation of the result loses can be told at its place in the source.
class TextExpander {
 public:
  /// A chain of text equates longer than this stops: TASM gives up much the same way.
  static constexpr int deepest = 16;

  /// `text` expanded for a use on main source line `line`: a view of `text` itself when it
  /// names no text equate. A name whose chain leads back to itself or goes deeper than `deepest`
  /// stays, and a piece of `lost` (offset by `offset`) tells why. The view stays valid until the
  /// next expansion.
  std::string_view expand(std::string_view text, const SymbolTable& symbols, std::size_t line,
                          std::size_t offset, std::vector<LostText>& lost);
  /// Takes `text` as it stands, as the last expanded text.
  void keep(std::string_view) { substitutions_.clear(); }
  /// Where position `pos` of the last expanded text stood in the text it was expanded from;
  /// inside a substituted text, at the name it replaced (its end when `end` is set).
  std::size_t source_position(std::size_t pos, bool end) const;

 private:
  /// A name replaced by its text: [from, to) of the result stood at [source_begin, source_end).
  struct Substitution {
    std::size_t from, to, source_begin, source_end;
  };

  const TextVersion* text_of(std::string_view name) const;
  /// True when the version of `name` in force is a value defined in a conditional block, and the
  /// name has texts too.
  bool conditional_value(std::string_view name) const;
  LostKind append(std::string_view value, int depth);

  std::string out_;
  std::vector<Substitution> substitutions_;
  std::vector<std::string_view> open_;  // the names being expanded, outermost first
  bool conditional_ = false;  // a text of the expansion was defined in a conditional block
  const SymbolTable* symbols_ = nullptr;
  std::size_t line_ = 0;
};

}  // namespace tralumex
