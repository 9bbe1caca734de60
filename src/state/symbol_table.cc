#include "state/symbol_table.h"

#include <algorithm>

namespace tralumex {

SymbolTable::SymbolTable() {
  for (const std::string_view name :
       {"@code", "@data", "@data?", "@fardata", "@fardata?", "@stack", "@curseg", "DGROUP"}) {
    add_segment(name);
  }
  // TASM's predefined values: what they are is TASM's to know.
  for (const std::string_view name :
       {"@Model", "@CodeSize", "@DataSize", "@Cpu", "@WordSize", "@Interface", "@FileName",
        "@Startup", "??version", "??date", "??time", "??filename"}) {
    define(name).tasm_value = true;
  }
}

void SymbolTable::add_equate(Symbol& symbol, std::string_view register_value) {
  if (symbol.value_equate || symbol.register_equate) return;
  if (register_value.empty()) {
    symbol.value_equate = true;
  } else {
    symbol.register_equate = true;
    symbol.register_text = store(register_value) + 1;
  }
}

std::optional<std::string_view> SymbolTable::equate(const Symbol& symbol) const {
  if (symbol.register_equate && !symbol.value_equate) return text(symbol.register_text - 1);
  if (symbol.value_equate || symbol.field || symbol.structure || symbol.first_version != 0) {
    return std::string_view();
  }
  return std::nullopt;
}

void SymbolTable::add_data_size(Symbol& symbol, std::uint8_t size) {
  if (symbol.size_conflict) return;
  if (symbol.data_size == 0) {
    symbol.data_size = size;
  } else if (symbol.data_size != size) {
    symbol.data_size = 0;
    symbol.size_conflict = true;
  }
}

void SymbolTable::add_version(Symbol& symbol, std::size_t line, EquateKind kind,
                              std::string_view value, bool conditional) {
  const auto owner = static_cast<std::uint32_t>(&symbol - symbols_.data());
  versions_.push_back({line, kind, conditional, store(value), 0, owner});
  const auto number = static_cast<std::uint32_t>(versions_.size());
  if (symbol.last_version != 0) {
    versions_[symbol.last_version - 1].next = number;
  } else {
    symbol.first_version = number;
  }
  symbol.last_version = number;
  if (kind == EquateKind::text) symbol.text_version = true;
}

const TextVersion* SymbolTable::version_at(const Symbol& symbol, std::size_t line) const {
  if (symbol.first_version == 0) return nullptr;
  const auto first = versions_.begin() + (symbol.first_version - 1);
  const auto end = versions_.begin() + symbol.last_version;
  // The versions of a name stand in the order of their lines.
  const auto after = std::lower_bound(
      first, end, line, [](const TextVersion& version, std::size_t n) { return version.line < n; });
  return after == first ? &*first : &*(after - 1);
}

void SymbolTable::freeze() {
  std::size_t equates = 0;
  for (const Symbol& symbol : symbols_) {
    equates += equate(symbol).has_value() ? 1 : 0;
    wide_data_ = wide_data_ || (symbol.data && symbol.data_size == 0 && symbol.type_size > 4);
  }
  // Some sixteen bits for each equate keep most other names out.
  int bits = 6;
  while ((std::size_t{1} << bits) < 16 * equates) ++bits;
  filter_shift_ = 64 - bits;
  equate_filter_.assign((std::size_t{1} << bits) / 64, 0);
  for (std::uint32_t i = 0; i < symbols_.size(); ++i) {
    if (!equate(symbols_[i]).has_value()) continue;
    const std::size_t bit = filter_bit(names_.name_at(i));
    equate_filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

namespace {

/// Calls `each(word)` for the words of `text`, names and numbers, until one returns true.
template <class Each>
bool find_name_word(std::string_view text, Each each) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (!is_name_char(text[pos]) && text[pos] != '$') {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && (is_name_char(text[pos]) || text[pos] == '$')) ++pos;
    if (each(text.substr(start, pos - start))) return true;
  }
  return false;
}

/// The name in a text of one name and numbers: its first word that begins with no digit.
std::string_view name_in(std::string_view text) {
  std::string_view name;
  find_name_word(text, [&](std::string_view word) {
    if (is_digit(word.front())) return false;
    name = word;
    return true;
  });
  return name;
}

}  // namespace

// "dta + F_ATTR": of the names a sum adds, the one data label or text equate, which the others
// (values) move; null where there is none, several, one taken away or one in a product.
const Symbol* SymbolTable::placed_name(std::string_view text) const {
  const Symbol* placed = nullptr;
  char before = '+';  // the operator before the current word
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (!is_name_char(c) && c != '$') {
      if (c == '+' || c == '-' || c == '*' || c == '/') before = c;
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && (is_name_char(text[pos]) || text[pos] == '$')) ++pos;
    std::size_t next = pos;
    while (next < text.size() && is_white(text[next])) ++next;
    const bool factor = before == '*' || before == '/' ||
                        (next < text.size() && (text[next] == '*' || text[next] == '/'));
    if (is_digit(text[start])) continue;
    const Symbol* named = find(text.substr(start, pos - start));
    // A code label is a place too: "entry equ start" is start under another name.
    if (named == nullptr || !(named->data || named->placed_label || named->text_version)) continue;
    if (placed != nullptr || before == '-' || factor) return nullptr;
    placed = named;
  }
  return placed;
}

void SymbolTable::note_unknown_places(const std::function<bool(std::string_view)>& is_word) {
  const auto note = [&](std::uint32_t owner, std::string_view value) {
    if (find_name_word(value, [&](std::string_view name) {
          return !is_digit(name.front()) && name != "$" && find(name) == nullptr && !is_word(name);
        })) {
      symbols_[owner].moves_unknown_name = true;
    }
  };
  for (const TextVersion& version : versions_) {
    if (version.kind == EquateKind::maybe_text) note(version.owner, text(version.text));
  }
  for (const auto& [number, value] : moved_names_) note(number, text(value));
}

bool SymbolTable::finish() {
  // A name that stands for another is a text when the other is a data label or a text equate,
  // which may itself be such a name: repeat until nothing changes.
  while (settle_one_name_versions()) {
  }
  for (const auto& [number, value] : moved_names_) {
    const Symbol* placed = placed_name(text(value));
    if (placed != nullptr && placed->data) symbols_[number].moved_label = true;
    inherit_far(number, find(name_in(text(value))));
  }
  for (TextVersion& version : versions_) {
    if (version.kind == EquateKind::maybe_text) {
      // "alias equ far_proc" is the procedure under another name: a call of it is far too.
      inherit_far(version.owner, find(name_in(text(version.text))));
      version.kind = EquateKind::value;
    }
    if (version.kind == EquateKind::text) text_equates_ = true;
  }
  lay_versions_side_by_side();
  return text_equates_;
}

void SymbolTable::inherit_far(std::uint32_t number, const Symbol* named) {
  if (named == nullptr || !named->far) return;
  symbols_[number].far = true;
  far_names_ = true;
}

// Each name's versions are put side by side, so that the one in force at a line is found by a
// binary search rather than by a walk along the chain.
void SymbolTable::lay_versions_side_by_side() {
  std::vector<TextVersion> laid;
  laid.reserve(versions_.size());
  for (Symbol& symbol : symbols_) {
    if (symbol.first_version == 0) continue;
    const auto first = static_cast<std::uint32_t>(laid.size());
    for (std::uint32_t n = symbol.first_version; n != 0; n = versions_[n - 1].next) {
      laid.push_back(versions_[n - 1]);
      laid.back().next = 0;
    }
    symbol.first_version = first + 1;
    symbol.last_version = static_cast<std::uint32_t>(laid.size());
  }
  versions_.swap(laid);
}

bool SymbolTable::settle_one_name_versions() {
  bool changed = false;
  for (TextVersion& version : versions_) {
    if (version.kind != EquateKind::maybe_text) continue;
    if (placed_name(text(version.text)) == nullptr) continue;
    version.kind = EquateKind::text;
    symbols_[version.owner].text_version = true;
    changed = true;
  }
  return changed;
}

std::uint32_t SymbolTable::store(std::string_view value) {
  texts_.push_back({text_block_.size(), value.size()});
  text_block_ += value;
  return static_cast<std::uint32_t>(texts_.size() - 1);
}

}  // namespace tralumex
