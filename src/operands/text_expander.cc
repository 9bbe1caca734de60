#include "operands/text_expander.h"

#include "char_class.h"

namespace tralumex {

namespace {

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

/// True when `text` holds '$' as the location counter, not as a character of a name.
bool holds_location_counter(std::string_view text) {
  char quote = '\0';
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (quote != '\0') {
      if (c == quote) quote = '\0';
    } else if (is_quote(c)) {
      quote = c;
    } else if (c == '$' && (pos == 0 || !(is_name_char(text[pos - 1]) || text[pos - 1] == '$')) &&
               !(pos + 1 < text.size() && follows_name_dollar(text[pos + 1]))) {
      return true;
    }
  }
  return false;
}

// No failure: the chain was followed to its end.
constexpr LostKind expanded = LostKind::untranslated_text;

}  // namespace

const TextVersion* TextExpander::text_of(std::string_view name) const {
  const Symbol* symbol = symbols_->find(name);
  if (symbol == nullptr || symbol->first_version == 0) return nullptr;
  const TextVersion* version = symbols_->version_at(*symbol, line_);
  return version->kind == EquateKind::text ? version : nullptr;
}

bool TextExpander::conditional_value(std::string_view name) const {
  const Symbol* symbol = symbols_->find(name);
  if (symbol == nullptr || symbol->first_version == 0) return false;
  const TextVersion* version = symbols_->version_at(*symbol, line_);
  return version != nullptr && version->conditional;
}

std::string_view TextExpander::expand(std::string_view text, const SymbolTable& symbols,
                                      std::size_t line, std::size_t offset,
                                      std::vector<LostText>& lost) {
  substitutions_.clear();
  if (!symbols.has_text_equates()) return text;
  symbols_ = &symbols;
  line_ = line;
  out_.clear();
  std::size_t copied = 0;
  for_each_name(text, [&](std::size_t begin, std::size_t end) {
    const std::string_view name = text.substr(begin, end - begin);
    const TextVersion* version = text_of(name);
    if (version == nullptr) {
      // A value in force from a conditional block, where the name has texts too: TASM may have
      // read the text instead.
      if (conditional_value(name)) {
        lost.push_back({offset + begin, offset + end, LostKind::untranslated_text});
      }
      return;
    }
    out_.append(text, copied, begin - copied);
    const std::size_t from = out_.size();
    open_.assign(1, name);
    conditional_ = version->conditional;
    const LostKind failure = append(symbols.text_of(*version), 1);
    if (failure != expanded) {
      // The outermost name stays, and the user is told why.
      out_.resize(from);
      out_ += name;
      lost.push_back({offset + begin, offset + end, failure});
    } else if (conditional_ || holds_location_counter(std::string_view(out_).substr(from))) {
      // A text defined in a conditional block or a macro is one TASM may not have read, or may
      // have read another of: the name is told. So is one of the location counter, which TASM
      // reads where the EQU stands, not where its name is used.
      lost.push_back({offset + begin, offset + end, LostKind::untranslated_text});
    }
    substitutions_.push_back({from, out_.size(), begin, end});
    copied = end;
  });
  if (substitutions_.empty()) return text;
  out_.append(text, copied);
  return out_;
}

// Appends `value` with its own text equates replaced; `expanded` when all went well, otherwise
// why the chain was given up.
LostKind TextExpander::append(std::string_view value, int depth) {
  std::size_t copied = 0;
  LostKind failure = expanded;
  for_each_name(value, [&](std::size_t begin, std::size_t end) {
    if (failure != expanded) return;
    const std::string_view name = value.substr(begin, end - begin);
    const TextVersion* version = text_of(name);
    if (version == nullptr) return;
    for (const std::string_view open : open_) {
      if (equal_folded(open, name)) failure = LostKind::text_equate_cycle;
    }
    if (failure == expanded && depth >= deepest) failure = LostKind::text_equate_depth;
    if (failure != expanded) return;
    out_.append(value, copied, begin - copied);
    open_.push_back(name);
    conditional_ = conditional_ || version->conditional;
    failure = append(symbols_->text_of(*version), depth + 1);
    open_.pop_back();
    copied = end;
  });
  if (failure == expanded) out_.append(value, copied);
  return failure;
}

std::size_t TextExpander::source_position(std::size_t pos, bool end) const {
  std::size_t source = pos;
  for (const Substitution& sub : substitutions_) {
    if (pos < sub.from) break;
    if (pos < sub.to || (end && pos == sub.to)) return end ? sub.source_end : sub.source_begin;
    source = pos - sub.to + sub.source_end;
  }
  return source;
}

}  // namespace tralumex
