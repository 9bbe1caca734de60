#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/name_table.h"

namespace tralumex {

/// What one EQU definition of a name makes of it, where the name has a text definition.
enum class EquateKind : std::uint8_t {
  value,       ///< a value: the name is written "!NAME"
  text,        ///< a text that replaces the name where it is used
  maybe_text,  ///< one name, maybe moved by numbers: a text when that name is a data label or a
               ///< text equate
};

/// One EQU definition of a name that has several kinds of them, by the main source line it
/// counts at (an included file's definitions count at its INCLUDE line).
struct TextVersion {
  std::size_t line = 0;
  EquateKind kind = EquateKind::value;
  /// Defined in a conditional block or a macro, where TASM may not have read it.
  bool conditional = false;
  std::uint32_t text = 0;   ///< its value text, in the table's texts
  std::uint32_t next = 0;   ///< while the source is read: the name's next one, plus one; or 0
  std::uint32_t owner = 0;  ///< the symbol it defines, by number
};

/// What the source and its included files make of one name. A name can be several things at
/// once (a label named again by an equate); each use reads what it needs.
struct Symbol {
  bool value_equate : 1 = false;     ///< an equate of a value: written "!NAME"
  bool register_equate : 1 = false;  ///< an '=' whose value holds a register: that text replaces it
  bool segment : 1 = false;          ///< a segment or group: its number
  bool macro : 1 = false;
  bool far : 1 = false;             ///< a FAR procedure, label or external name
  bool field : 1 = false;           ///< a structure field: an equate of its offset
  bool structure : 1 = false;       ///< a structure type: an equate of its size
  bool data : 1 = false;            ///< a data label: its uses are memory of its size
  bool label : 1 = false;           ///< a label, procedure, external or public name...
  bool size_conflict : 1 = false;   ///< defined with different data sizes
  bool reserved : 1 = false;        ///< a structure whose fields all reserve, all '?'
  bool layout_unknown : 1 = false;  ///< a structure or union whose offsets the translation lacks
  /// A name whose value only TASM works out: an argument or local variable of a procedure (a
  /// place BP addresses), a record or its field.
  bool tasm_value : 1 = false;
  /// An '=' of a data label moved by numbers, or an equate of the location counter: a place,
  /// not a value.
  bool moved_label : 1 = false;
  bool absolute : 1 = false;      ///< an external of type ABS: a number
  bool text_version : 1 = false;  ///< one of its EQU definitions is a text
  /// A DB, DW or DD defines it: its line in the translation says its size, as a field's, a
  /// LABEL's or a structure instance's does not.
  bool declared_size : 1 = false;
  /// A field of two structures at different offsets: each use means the one its structure says.
  bool field_twice : 1 = false;
  /// A RECORD: an instance of it is data of its type_size, worked out from its fields' widths.
  bool record : 1 = false;
  /// A field of a structure or union whose offsets the translation lacks: its line is a
  /// comment, and no equate of it is written.
  bool unplaced_field : 1 = false;
  /// A code label ("saved: dw 0", "patch: mov dx, 0", a PROC, LABEL NEAR): no data size, but
  /// read as memory through its segment as data is.
  bool placed_label : 1 = false;
  /// A SEGMENT statement has opened it: later ones open it again, of the size it has.
  bool opened : 1 = false;
  /// An equate of a name moved by numbers where nothing defines that name: TASM may read it
  /// as the place it is.
  bool moves_unknown_name : 1 = false;
  std::uint8_t data_size = 0;       ///< 1, 2 or 4 for a byte, word or long datum; 0 for none
  std::uint8_t type_size = 0;       ///< what TYPE gives for it; 0 for none
  std::uint32_t register_text = 0;  ///< the text of a register equate, plus one
  /// For a data label: the segment it was defined in, by symbol number plus one; 0 when not
  /// known. For a segment: the group that holds it, the same way.
  std::uint32_t container = 0;
  /// Its EQU definitions of several kinds: while the source is read, the first and last of a
  /// chain, plus one; once finish() has run, the first one plus one and the one past the last,
  /// side by side in the order of the source.
  std::uint32_t first_version = 0;
  std::uint32_t last_version = 0;
  std::size_t value_line = 0;  ///< the line of its first EQU of a value

  /// Data and also a value (an equate, or a structure spelt in another letter case): TASM
  /// takes one of them, by the branch of an IF it assembles or by letter case (/ml).
  bool data_and_value() const { return data && !field && (value_equate || structure); }
};
// A symbol per name of the source: its flags are bits, so that it takes 32 bytes.
static_assert(sizeof(Symbol) <= 32);

/// Every name a conversion knows, matched without regard to letter case as TASM matches names,
/// each with what its definitions make of it. TASM's predefined segment names are known from the
/// start. There is no limit on the number or the length of the names.
class SymbolTable {
 public:
  SymbolTable();

  /// The symbol of `name`, or null when nothing defines it.
  const Symbol* find(std::string_view name) const {
    if (name.empty()) return nullptr;
    const std::int64_t index = names_.index_of(name);
    return index < 0 ? nullptr : &symbols_[static_cast<std::size_t>(index)];
  }
  /// The symbol of `name`, made when it is new; `name` must not be empty.
  Symbol& define(std::string_view name) { return define(name, hash(name)); }
  /// The same, for a name whose hash() is `hash`.
  Symbol& define(std::string_view name, std::uint32_t hash) {
    const std::uint32_t index = names_.insert(name, hash);
    if (index == symbols_.size()) symbols_.emplace_back();
    return symbols_[index];
  }
  /// The number of `symbol`, a symbol of this table, which stays while names are added.
  std::uint32_t number_of(const Symbol& symbol) const {
    return static_cast<std::uint32_t>(&symbol - symbols_.data());
  }
  const Symbol& symbol_at(std::uint32_t number) const { return symbols_[number]; }
  /// What the table hashes `name` to; it may be worked out on any thread.
  std::uint32_t hash(std::string_view name) const { return names_.hash(name); }
  std::size_t size() const { return symbols_.size(); }

  /// Makes `name` an equate, of a value when `register_value` is empty, unless it is one
  /// already: the first definition of a name stays in force.
  void add_equate(std::string_view name, std::string_view register_value) {
    if (!name.empty()) add_equate(define(name), register_value);
  }
  /// The same for a symbol of the table.
  void add_equate(Symbol& symbol, std::string_view register_value);
  /// The text that replaces an equate's name: the value of a register equate, empty for any
  /// other equate (written "!NAME"); nothing when `name` is no equate.
  std::optional<std::string_view> equate(std::string_view name) const {
    const Symbol* symbol = find(name);
    return symbol == nullptr ? std::nullopt : equate(*symbol);
  }
  /// The same for a symbol of the table.
  std::optional<std::string_view> equate(const Symbol& symbol) const;
  bool is_equate(std::string_view name) const {
    // Once the table is frozen, most names that are no equate are told so by the filter alone.
    if (!equate_filter_.empty() && !may_be_equate(name)) return false;
    return equate(name).has_value();
  }

  void add_segment(std::string_view name) {
    if (!name.empty()) define(name).segment = true;
  }
  bool is_segment(std::string_view name) const {
    const Symbol* symbol = find(name);
    return symbol != nullptr && symbol->segment;
  }
  void add_macro(std::string_view name) {
    if (name.empty()) return;
    Symbol& symbol = define(name);
    if (!symbol.macro) macro_names_.emplace_back(name);
    symbol.macro = true;
  }
  /// The names of the macros, each as its first definition spells it, in the order defined.
  const std::vector<std::string>& macro_names() const { return macro_names_; }
  void add_far(std::string_view name) {
    if (name.empty()) return;
    define(name).far = true;
    far_names_ = true;
  }
  /// True when some name is FAR.
  bool has_far_names() const { return far_names_; }
  /// True, once frozen, when some data is of more than four bytes and no data size.
  bool has_wide_data() const { return wide_data_; }
  /// The symbol of `name`, made a structure type.
  Symbol& add_structure(std::string_view name) {
    Symbol& symbol = define(name);
    symbol.structure = true;
    structures_ = true;
    return symbol;
  }
  /// True when `name` is a structure type; most sources define none, and are not looked up.
  bool is_structure(std::string_view name) const {
    if (!structures_) return false;
    const Symbol* symbol = find(name);
    return symbol != nullptr && symbol->structure;
  }
  /// The symbol of `name`, made a RECORD.
  Symbol& add_record(std::string_view name) {
    Symbol& symbol = define(name);
    symbol.record = true;
    records_ = true;
    return symbol;
  }
  /// The RECORD that `name` is, or null; most sources define none, and are not looked up.
  const Symbol* record(std::string_view name) const {
    if (!records_) return nullptr;
    const Symbol* symbol = find(name);
    return symbol != nullptr && symbol->record ? symbol : nullptr;
  }

  /// Records that `symbol` holds data of `size` bytes; two different sizes leave it none.
  static void add_data_size(Symbol& symbol, std::uint8_t size);

  /// Adds an EQU definition of several kinds to `symbol`, in the order of the source.
  void add_version(Symbol& symbol, std::size_t line, EquateKind kind, std::string_view text,
                   bool conditional = false);
  /// Notes that `symbol` is an '=' of `value`, one name moved by numbers: once every name is
  /// known, it is a moved label when that name is a data label.
  void add_moved_name(const Symbol& symbol, std::string_view value) {
    moved_names_.push_back({number_of(symbol), store(value)});
  }
  /// The definition in force at main source line `line`: the last one above it, or the first
  /// when none is; null for a name without such definitions. Only once finish() has run.
  const TextVersion* version_at(const Symbol& symbol, std::size_t line) const;
  std::string_view text_of(const TextVersion& version) const { return text(version.text); }
  /// Decides the definitions that depend on names defined anywhere; true when some name then
  /// has a text definition.
  bool finish();
  /// Before finish(): notes the equates of one name moved by numbers where nothing defines
  /// that name, `is_word(name)` telling the words that are no names.
  void note_unknown_places(const std::function<bool(std::string_view)>& is_word);
  /// Ends the learning: from now on the table is only read.
  void freeze();
  /// True once finish() found a text definition.
  bool has_text_equates() const { return text_equates_; }

 private:
  std::uint32_t store(std::string_view text);
  std::string_view text(std::uint32_t index) const {
    const TextRef& ref = texts_[index];
    return std::string_view(text_block_).substr(ref.at, ref.size);
  }
  bool settle_one_name_versions();
  const Symbol* placed_name(std::string_view text) const;
  void inherit_far(std::uint32_t number, const Symbol* named);
  void lay_versions_side_by_side();
  std::size_t filter_bit(std::string_view name) const {
    return static_cast<std::size_t>(decltype(names_)::quick_hash(name) >> filter_shift_);
  }
  bool may_be_equate(std::string_view name) const {
    const std::size_t bit = filter_bit(name);
    return (equate_filter_[bit / 64] >> (bit % 64) & 1) != 0;
  }

  struct TextRef {
    std::size_t at;
    std::size_t size;
  };

  NameTable<NameCase::folded> names_;
  std::vector<Symbol> symbols_;  // by entry number of `names_`
  std::vector<TextVersion> versions_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> moved_names_;  // symbol, text
  std::vector<std::string> macro_names_;
  std::vector<TextRef> texts_;
  std::string text_block_;
  // Of a frozen table: a bit for the filter hash of each name that is an equate.
  std::vector<std::uint64_t> equate_filter_;
  int filter_shift_ = 64;
  bool text_equates_ = false;
  bool far_names_ = false;
  bool wide_data_ = false;
  bool structures_ = false;
  bool records_ = false;
};

}  // namespace tralumex
