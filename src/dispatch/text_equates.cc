#include "char_class.h"
#include "dispatch/translator.h"

namespace tralumex {

namespace {

/// A chain of text equates longer than this stops: TASM gives up much the same way.
constexpr int deepest_expansion = 16;

/// Calls `each(begin, end)` for each name in `text`, passing over quoted strings and numbers.
template <class Each>
void for_each_name(std::string_view text, Each each) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (is_quote(c)) {
      const std::size_t close = text.find(c, pos + 1);
      pos = close == std::string_view::npos ? pos + 1 : close + 1;
      continue;
    }
    const bool name = (is_name_char(c) && !is_digit(c)) ||
                      (c == '$' && pos + 1 < text.size() && follows_name_dollar(text[pos + 1]));
    if (!name && !is_digit(c)) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && (is_name_char(text[pos]) || text[pos] == '$')) ++pos;
    if (name) each(start, pos);
  }
}

}  // namespace

const TextVersion* Translator::text_at_line(std::string_view name) const {
  const Symbol* symbol = symbols.find(name);
  if (symbol == nullptr || symbol->first_version == 0) return nullptr;
  const TextVersion* version = symbols.version_at(*symbol, line_state.line_number);
  return version->kind == EquateKind::text ? version : nullptr;
}

// Each name of a text equate in `text` is replaced by its text, and so on in that text, as TASM
// substitutes them before it reads an operand. `slot` keeps the expanded text and where its
// pieces came from; `offset` is where `text` stands in the line.
std::string_view Translator::expand_text_equates(std::string_view text, std::size_t offset,
                                                 int slot) {
  Expansion& expansion = expansions_[slot];
  expansion.substitutions.clear();
  if (!expanding_ || learning_ || !symbols.has_text_equates()) return text;
  std::string& out = expansion.text;
  out.clear();
  std::size_t copied = 0;
  for_each_name(text, [&](std::size_t begin, std::size_t end) {
    const std::string_view name = text.substr(begin, end - begin);
    const TextVersion* version = text_at_line(name);
    if (version == nullptr) return;
    out.append(text, copied, begin - copied);
    const std::size_t from = out.size();
    expansion_stack_.assign(1, name);
    const LostKind failure = append_expansion(symbols.text_of(*version), 1, out);
    if (failure != LostKind::untranslated_text) {
      // The outermost name stays, and the user is told why.
      out.resize(from);
      out += name;
      lost_text.push_back({offset + begin, offset + end, failure});
    }
    expansion.substitutions.push_back({from, out.size(), begin, end});
    copied = end;
  });
  if (expansion.substitutions.empty()) return text;
  out.append(text, copied);
  return out;
}

// Appends `value` with its own text equates replaced; untranslated_text when all went well,
// otherwise why the chain was given up.
LostKind Translator::append_expansion(std::string_view value, int depth, std::string& out) {
  std::size_t copied = 0;
  LostKind failure = LostKind::untranslated_text;
  for_each_name(value, [&](std::size_t begin, std::size_t end) {
    if (failure != LostKind::untranslated_text) return;
    const std::string_view name = value.substr(begin, end - begin);
    const TextVersion* version = text_at_line(name);
    if (version == nullptr) return;
    for (const std::string_view open : expansion_stack_) {
      if (equal_folded(open, name)) failure = LostKind::text_equate_cycle;
    }
    if (failure == LostKind::untranslated_text && depth >= deepest_expansion) {
      failure = LostKind::text_equate_depth;
    }
    if (failure != LostKind::untranslated_text) return;
    out.append(value, copied, begin - copied);
    expansion_stack_.push_back(name);
    failure = append_expansion(symbols.text_of(*version), depth + 1, out);
    expansion_stack_.pop_back();
    copied = end;
  });
  if (failure == LostKind::untranslated_text) out.append(value, copied);
  return failure;
}

// A position in an expanded text as a position in the text it was expanded from: inside a
// substituted text, the name it replaced.
std::size_t Translator::source_position(int slot, std::size_t pos, bool end) const {
  std::size_t shift_to = pos;
  for (const Substitution& sub : expansions_[slot].substitutions) {
    if (pos < sub.from) break;
    if (pos < sub.to || (end && pos == sub.to)) return end ? sub.source_end : sub.source_begin;
    shift_to = pos - sub.to + sub.source_end;
  }
  return shift_to;
}

}  // namespace tralumex
