#include "state/symbol_table.h"

namespace tralumex {

SymbolTable::SymbolTable() {
  for (const std::string_view name :
       {"@code", "@data", "@data?", "@fardata", "@fardata?", "@stack", "@curseg", "DGROUP"}) {
    add_segment(name);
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
                              std::string_view value) {
  versions_.push_back({line, kind, store(value), 0});
  const auto number = static_cast<std::uint32_t>(versions_.size());
  if (symbol.last_version != 0) {
    versions_[symbol.last_version - 1].next = number;
  } else {
    symbol.first_version = number;
  }
  symbol.last_version = number;
}

const TextVersion* SymbolTable::version_at(const Symbol& symbol, std::size_t line) const {
  if (symbol.first_version == 0) return nullptr;
  const TextVersion* found = &versions_[symbol.first_version - 1];
  for (std::uint32_t n = found->next; n != 0; n = versions_[n - 1].next) {
    if (versions_[n - 1].line >= line) break;
    found = &versions_[n - 1];
  }
  return found;
}

void SymbolTable::freeze() {
  std::size_t equates = 0;
  for (const Symbol& symbol : symbols_) equates += equate(symbol).has_value() ? 1 : 0;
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

bool SymbolTable::finish() {
  // A name that stands for another is a text when the other is a data label or a text equate,
  // which may itself be such a name: repeat until nothing changes.
  while (settle_one_name_versions()) {
  }
  for (TextVersion& version : versions_) {
    if (version.kind == EquateKind::maybe_text) version.kind = EquateKind::value;
    if (version.kind == EquateKind::text) text_equates_ = true;
  }
  return text_equates_;
}

bool SymbolTable::settle_one_name_versions() {
  bool changed = false;
  for (TextVersion& version : versions_) {
    if (version.kind != EquateKind::maybe_text) continue;
    const Symbol* named = find(text(version.text));
    if (named == nullptr) continue;
    bool text_equate = false;
    for (std::uint32_t n = named->first_version; n != 0 && !text_equate;
         n = versions_[n - 1].next) {
      text_equate = versions_[n - 1].kind == EquateKind::text;
    }
    if (named->data || text_equate) {
      version.kind = EquateKind::text;
      changed = true;
    }
  }
  return changed;
}

std::uint32_t SymbolTable::store(std::string_view value) {
  texts_.push_back({text_block_.size(), value.size()});
  text_block_ += value;
  return static_cast<std::uint32_t>(texts_.size() - 1);
}

}  // namespace tralumex
