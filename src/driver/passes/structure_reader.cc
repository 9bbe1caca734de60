#include "driver/passes/structure_reader.h"

#include <algorithm>
#include <charconv>

#include "char_class.h"
#include "dispatch/vocabulary.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

/// The words of a text, one after another: runs of word characters.
class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : text_(text) {}

  /// The next word, or empty at the end.
  std::string_view next() {
    while (pos_ < text_.size() && !is_word_char(text_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && is_word_char(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

/// The distance word among the attributes of a PROC, before its arguments: +1 FAR, -1 NEAR, 0 none.
int distance_of(std::string_view attributes) {
  attributes = attributes.substr(0, attributes.find(':'));
  WordCursor words(attributes);
  for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
    const HeadWord kind = head_word(word);
    if (kind == HeadWord::far_word) return 1;
    if (kind == HeadWord::near_word) return -1;
  }
  return 0;
}

/// True when a PROC's attributes save registers (USES) or name arguments ("x:WORD"), for which
/// TASM writes code before each return.
bool framed(std::string_view attributes) {
  if (attributes.find(':') != std::string_view::npos) return true;
  WordCursor words(attributes);
  for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
    if (head_word(word) == HeadWord::uses) return true;
  }
  return false;
}

/// True for the data directives, LABEL, EQU and '=': the words that make the word before them a
/// name of data or of a value.
bool defines_word_before(HeadWord kind) {
  switch (kind) {
    case HeadWord::data_byte:
    case HeadWord::data_word:
    case HeadWord::data_long:
    case HeadWord::data_6:
    case HeadWord::data_8:
    case HeadWord::data_10:
    case HeadWord::label:
    case HeadWord::equ:
    case HeadWord::equals:
      return true;
    default:
      return false;
  }
}

/// The name an item of a list names: its first word, or the last one before a ':'.
std::string_view item_name(std::string_view item) {
  const std::size_t colon = item.find(':');
  std::string_view name;
  WordCursor words(item.substr(0, colon));
  for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
    name = word;
    if (colon == std::string_view::npos) break;
  }
  return name;
}

/// Calls `each(item)` for the items of a list, parted by commas, up to the comment.
template <class Each>
void for_each_item(std::string_view list, Each each) {
  list = list.substr(0, find_outside_quotes(list, 0, ';'));
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    each(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
}

}  // namespace

HeadHashes hash_head(const LineHead& head, const SymbolTable& symbols) {
  // Most lines have no label, and a first word is defined mostly by a defining word after it.
  return {head.label.empty() ? 0 : symbols.hash(head.label),
          head.kinds[1] == HeadWord::other ? 0 : symbols.hash(head.words[0])};
}

void StructureReader::read(const LineHead& head, std::string_view line, OpenBlocks& open,
                           std::size_t number, bool main) {
  read(head, hash_head(head, definitions_.symbols), line, open, number, main);
}

// Statements are recognised by their first words, after an optional "label:".
void StructureReader::read(const LineHead& head, const HeadHashes& hashes, std::string_view line,
                           OpenBlocks& open, std::size_t number, bool main) {
  if (bodies_.open()) return bodies_.read(head, line, number, main, definitions_.symbols);
  head_ = &head;
  hashes_ = &hashes;
  if (open.macros != 0) note_expanded_names(head, line, open);
  place_label(head.label);
  if (!read_block_statement(head, line, open, number, main)) {
    read_label_statement(head, line, open, number, main);
  }
  head_ = nullptr;
  hashes_ = nullptr;
}

Symbol& StructureReader::symbol_of(std::string_view name) {
  SymbolTable& symbols = definitions_.symbols;
  if (head_ != nullptr && name.data() == head_->label.data() &&
      name.size() == head_->label.size()) {
    return symbols.define(name, hashes_->label);
  }
  if (head_ != nullptr && head_->kinds[1] != HeadWord::other &&
      name.data() == head_->words[0].data() && name.size() == head_->words[0].size()) {
    return symbols.define(name, hashes_->first);
  }
  return symbols.define(name);
}

// A statement of a block, a procedure's end or a list of names, told by its first word.
bool StructureReader::read_block_statement(const LineHead& head, std::string_view line,
                                           OpenBlocks& open, std::size_t number, bool main) {
  if (head.kinds[0] == HeadWord::other) return false;
  // "model db 0", "arg equ 4": a name of such a word is defined by the word after it.
  if (defines_word_before(head.kinds[1])) return false;
  const std::string_view rest = line.substr(head.ends[0]);
  switch (head.kinds[0]) {
    case HeadWord::macro:  // Ideal: MACRO name parameters
      add_macro(head.words[1]);
      open_block(OpenBlocks::Block::macro, line.substr(head.ends[1]), open, number, main);
      return true;
    case HeadWord::rept:
      open_block(OpenBlocks::Block::rept, {}, open, number, main);
      return true;
    case HeadWord::repeat_with:  // IRP x, <...>: x is its parameter
      open_block(OpenBlocks::Block::other, item_name(rest.substr(0, rest.find(','))), open, number,
                 main);
      return true;
    case HeadWord::endm:
      close_block(open, number, main);
      return true;
    case HeadWord::proc:  // Ideal: PROC name attributes
      read_proc(head.words[1], line.substr(head.ends[1]), open, number, main);
      return true;
    case HeadWord::endp:
      read_endp(open, number, main);
      return true;
    case HeadWord::externals:
    case HeadWord::public_word:
      read_names(rest, head.kinds[0] == HeadWord::externals);
      return true;
    case HeadWord::arg:
      read_names(rest, false, FrameNames::all);
      frame_procedure(open, number, main);
      return true;
    case HeadWord::local:
      // In a procedure LOCAL names its variables; in a macro, its labels, unless typed.
      if (!open.procs.empty() && open.blocks.empty()) {
        read_names(rest, false, FrameNames::all);
        frame_procedure(open, number, main);
      } else {
        read_names(rest, false, FrameNames::typed);
      }
      return true;
    case HeadWord::uses:
      frame_procedure(open, number, main);
      return true;
    case HeadWord::model:
      read_model(head.words[1]);
      return true;
    case HeadWord::label:  // Ideal: LABEL name type
      define(head.words[1]);
      read_data_label(head.words[1], head.kinds[2], head.words[2]);
      return true;
    case HeadWord::struc:  // Ideal: STRUC name
    case HeadWord::union_word:
      start_structure(head, 1, 0, number, main);
      return true;
    case HeadWord::enum_word:  // Ideal: ENUM name members
      if (head.words[1].empty()) return false;
      read_enum(head.words[1], line.substr(head.ends[1]));
      return true;
    case HeadWord::record:  // Ideal: RECORD name fields
      if (head.words[1].empty()) return false;
      read_record(head.words[1], line.substr(head.ends[1]));
      return true;
    case HeadWord::group:  // Ideal: GROUP name segments
      if (head.words[1].empty()) return false;
      define(head.words[1]);
      read_group(head.words[1], line.substr(head.ends[1]));
      return true;
    case HeadWord::segment:  // Ideal: SEGMENT name attributes
      define(head.words[1]);
      open_segment(head.words[1], line.substr(head.ends[1]), number, main);
      return true;
    case HeadWord::ends:
      close_segment(head.words[1], number, main);
      return true;
    case HeadWord::simplified:
      // Ideal's CODESEG and DATASEG stand alone; followed by SEGMENT they name a segment.
      if (head.words[0].front() != '.' && !head.words[1].empty()) return false;
      open_model_segment(head.words[0], head.words[1], number, main);
      return true;
    default:
      return false;
  }
}

// "name STRUC" or "STRUC name" opens a body; a UNION is named where its word stands.
void StructureReader::start_structure(const LineHead& head, std::size_t name_word,
                                      std::size_t keyword, std::size_t number, bool main) {
  const bool union_body = head.kinds[keyword] == HeadWord::union_word;
  const std::size_t reported = union_body ? keyword : name_word;
  bodies_.start(head.words[name_word], union_body, number, main,
                head.ends[reported] - head.words[reported].size(), head.ends[reported],
                definitions_.symbols);
}

// "name KEYWORD ...": what the second word makes of the first.
bool StructureReader::read_label_statement(const LineHead& head, std::string_view line,
                                           OpenBlocks& open, std::size_t number, bool main) {
  const std::string_view name = head.words[0];
  if (name.empty()) return false;
  switch (head.kinds[1]) {
    case HeadWord::macro:
      add_macro(name);
      open_block(OpenBlocks::Block::macro, line.substr(head.ends[1]), open, number, main);
      return true;
    case HeadWord::proc:
      define(name);
      read_proc(name, line.substr(head.ends[1]), open, number, main);
      return true;
    case HeadWord::endp:
      read_endp(open, number, main);
      return true;
    case HeadWord::label:
      define(name);
      read_data_label(name, head.kinds[2], head.words[2]);
      return true;
    case HeadWord::equ:
      // "name EQU THIS type" is a label of the place it stands, not an equate.
      if (head.kinds[2] == HeadWord::this_word) {
        define(name);
        read_data_label(name, head.kinds[3], head.words[3]);
      }
      return true;
    case HeadWord::equals:
      // "name = THIS type" is a label of the place, as with EQU.
      if (head.kinds[2] == HeadWord::this_word) {
        define(name);
        read_data_label(name, head.kinds[3], head.words[3]);
      }
      return true;
    case HeadWord::record:
      read_record(name, line.substr(head.ends[1]));
      return true;
    case HeadWord::enum_word:
      read_enum(name, line.substr(head.ends[1]));
      return true;
    case HeadWord::tasm_defined:
      // A procedure's prototype, a type, a text worked out by TASM: what the name stands for
      // is TASM's to know.
      symbol_of(name).tasm_value = true;
      return true;
    case HeadWord::segment:
      define(name);
      open_segment(name, line.substr(head.ends[1]), number, main);
      return true;
    case HeadWord::group:
      define(name);
      read_group(name, line.substr(head.ends[1]));
      return true;
    case HeadWord::ends:
      close_segment(name, number, main);
      return true;
    case HeadWord::struc:
    case HeadWord::union_word:
      start_structure(head, 0, 1, number, main);
      return true;
    default:
      break;
  }
  // An instance of a structure is data, whose size TYPE gives.
  // An instruction, the common case, names no instance.
  if (head.kinds[1] == HeadWord::other && vocabulary_.find(name) < 0 &&
      definitions_.symbols.is_structure(head.words[1])) {
    Symbol& symbol = symbol_of(name);
    symbol.data = true;
    symbol.label = true;
    place_in_segment(symbol);
    return true;
  }
  // So is one of a record, of the byte, word or long word its fields fill.
  if (head.kinds[1] == HeadWord::other && !head.words[1].empty()) {
    const Symbol* type = definitions_.symbols.record(head.words[1]);
    if (type != nullptr && vocabulary_.find(name) < 0) {
      const std::uint8_t size = type->type_size;
      Symbol& symbol = symbol_of(name);
      symbol.data = true;
      symbol.label = true;
      place_in_segment(symbol);
      if (size != 0) {
        if (symbol.type_size == 0) symbol.type_size = size;
        SymbolTable::add_data_size(symbol, size);
      } else {
        // Its size is TASM's to work out: a use that needs it is told, as for two sizes.
        symbol.size_conflict = true;
      }
      return true;
    }
  }
  if (const std::uint8_t type = head.type_size(1); type != 0) {
    Symbol& symbol = symbol_of(name);
    symbol.data = true;
    symbol.label = true;
    place_in_segment(symbol);
    if (symbol.type_size == 0) symbol.type_size = type;
    if (const std::uint8_t size = head.data_size(1); size != 0) {
      SymbolTable::add_data_size(symbol, size);
      symbol.declared_size = true;
    }
    return true;
  }
  return false;
}

void StructureReader::read_data_label(std::string_view name, HeadWord type,
                                      std::string_view type_word) {
  std::uint8_t size = 0;
  if (type == HeadWord::byte_word) size = 1;
  if (type == HeadWord::word_word) size = 2;
  if (type == HeadWord::dword_word) size = 4;
  // A LABEL of PROC distance is FAR where procedures are.
  if (type == HeadWord::far_word || (type == HeadWord::proc && far_model_)) {
    definitions_.symbols.add_far(name);
  }
  if (type == HeadWord::near_word || type == HeadWord::far_word || type == HeadWord::proc) {
    place_label(name);
  }
  // Data of a size that no suffix writes: a pointer of six bytes, a quadword, ten bytes.
  std::uint8_t wide = 0;
  if (equal_folded(type_word, "fword") || equal_folded(type_word, "pword")) wide = 6;
  if (equal_folded(type_word, "qword")) wide = 8;
  if (equal_folded(type_word, "tbyte")) wide = 10;
  // A type of TASM's own (CODEPTR, DATAPTR, one of TYPEDEF) says what only TASM knows; a
  // structure's makes data, as an instance does.
  if (type == HeadWord::other && wide == 0 && !type_word.empty() && !name.empty()) {
    Symbol& symbol = symbol_of(name);
    if (definitions_.symbols.is_structure(type_word)) {
      symbol.data = true;
      place_in_segment(symbol);
    } else {
      symbol.tasm_value = true;
    }
    return;
  }
  if ((size == 0 && wide == 0) || name.empty()) return;
  Symbol& symbol = symbol_of(name);
  symbol.data = true;
  place_in_segment(symbol);
  if (symbol.type_size == 0) symbol.type_size = size != 0 ? size : wide;
  if (size != 0) SymbolTable::add_data_size(symbol, size);
}

namespace {

/// True when a SEGMENT statement's attributes say USE16 or USE32.
bool names_segment_size(std::string_view attributes) {
  attributes = attributes.substr(0, find_outside_quotes(attributes, 0, ';'));
  return find_word_if(attributes, [&](std::size_t begin, std::size_t end) {
    const std::string_view word = attributes.substr(begin, end - begin);
    return equal_folded(word, "use16") || equal_folded(word, "use32");
  });
}

}  // namespace

void StructureReader::open_segment(std::string_view name, std::string_view attributes,
                                   std::size_t number, bool main) {
  if (name.empty()) return;
  Symbol& segment = symbol_of(name);
  // A segment that no USE16 or USE32 sizes is of the processor selected where it is first
  // opened.
  if (!segment.opened && processor_ != Processor::bits16 && main &&
      !names_segment_size(attributes)) {
    definitions_.lines.default_32bit_segments.push_back(number);
  }
  segment.opened = true;
  segments_.push_back(definitions_.symbols.number_of(segment));
}

// A segment's ENDS closes it; ENDS alone, as Ideal may write it, closes the innermost.
void StructureReader::close_segment(std::string_view name, std::size_t number, bool main) {
  if (segments_.empty()) return;
  const SymbolTable& symbols = definitions_.symbols;
  if (name.empty() || symbols.find(name) == &symbols.symbol_at(segments_.back())) {
    segments_.pop_back();
    // The segment around it is open again, which no line of the translation says.
    if (main && !segments_.empty()) definitions_.lines.segment_returns.push_back(number);
  }
}

// A code label is in its segment too: read as memory ("mov al, table[bx]" with "table:" or
// "patch: mov dx, 1234h"), it is read through a register that holds that segment.
void StructureReader::place_label(std::string_view name) {
  if (name.empty()) return;
  Symbol& symbol = symbol_of(name);
  symbol.label = true;
  symbol.placed_label = true;
  place_in_segment(symbol);
}

void StructureReader::place_in_segment(Symbol& symbol) const {
  if (symbol.container == 0 && !segments_.empty()) symbol.container = segments_.back() + 1;
}

// "name GROUP a, b": the segments a and b are in the group.
void StructureReader::read_group(std::string_view name, std::string_view members) {
  SymbolTable& symbols = definitions_.symbols;
  // A group stands for its number wherever it is used, as a segment does.
  symbols.add_segment(name);
  const std::uint32_t group = symbols.number_of(symbol_of(name));
  for_each_item(members, [&](std::string_view item) {
    const std::string_view member = WordCursor(item).next();
    if (member.empty()) return;
    Symbol& segment = symbols.define(member);
    if (segment.container == 0 && symbols.number_of(segment) != group) {
      segment.container = group + 1;
    }
  });
}

// Under a memory model .CODE, .DATA and the others open segments of known names; without one, or
// for code named after its file, the segment is not followed.
void StructureReader::open_model_segment(std::string_view directive, std::string_view named,
                                         std::size_t number, bool main) {
  segments_.clear();
  if (!model_known_) return;
  std::string_view name;
  // Far data is a segment of its own, FAR_DATA or FAR_BSS unless named, which @fardata or
  // @fardata? stands for as a group would.
  std::string_view far_group;
  if (equal_folded(directive, ".code") || equal_folded(directive, "codeseg")) {
    if (far_model_) {
      // Code named after its file: @code stands for it, and CS is assumed to hold it from
      // here, as TASM assumes.
      name = "@code";
      if (main) {
        Assumption assumption{number, {}};
        const LineFacts& facts = definitions_.lines;
        if (!facts.assumptions.empty()) assumption = facts.assumptions.back();
        assumption.line = number;
        assumption.registers[1] = definitions_.symbols.number_of(symbol_of(name)) + 1;
        assumption.uncertain &= static_cast<std::uint8_t>(~2u);
        add_assumption(assumption);
      }
    } else {
      name = "_TEXT";
    }
  } else if (equal_folded(directive, ".fardata") || equal_folded(directive, "fardata")) {
    far_group = "@fardata";
    name = named.empty() ? "FAR_DATA" : named;
  } else if (equal_folded(directive, ".fardata?") || equal_folded(directive, "ufardata")) {
    far_group = "@fardata?";
    name = named.empty() ? "FAR_BSS" : named;
  } else if (equal_folded(directive, ".data") || equal_folded(directive, "dataseg")) {
    name = "_DATA";
  } else if (equal_folded(directive, ".data?") || equal_folded(directive, "udataseg")) {
    name = "_BSS";
  } else if (equal_folded(directive, ".const")) {
    name = "CONST";
  } else if (equal_folded(directive, ".stack")) {
    name = "STACK";
  }
  if (name.empty()) return;
  SymbolTable& symbols = definitions_.symbols;
  if (!far_group.empty()) {
    symbols.add_segment(name);
    Symbol& segment = symbols.define(name);
    if (segment.container == 0)
      segment.container = symbols.number_of(symbols.define(far_group)) + 1;
  }
  segments_.push_back(symbols.number_of(symbol_of(name)));
}

void StructureReader::assume_model(std::size_t main_line) {
  // The model's segments are segments of the source, as TASM makes them.
  SymbolTable& symbols = definitions_.symbols;
  for (const std::string_view name : {"_TEXT", "_DATA", "CONST", "_BSS", "STACK"}) {
    symbols.add_segment(name);
  }
  const std::uint32_t dgroup = symbols.number_of(symbols.define("DGROUP"));
  const auto in_dgroup = [&](std::string_view name) {
    Symbol& segment = symbols.define(name);
    if (segment.container == 0) segment.container = dgroup + 1;
  };
  for (const std::string_view name : {"_DATA", "CONST", "_BSS", "STACK"}) in_dgroup(name);
  if (tiny_model_) in_dgroup("_TEXT");
  const std::uint32_t text = symbols.number_of(symbols.define("_TEXT"));
  Assumption assumption{main_line, {}};
  assumption.registers[0] = dgroup + 1;  // ds
  assumption.registers[3] = dgroup + 1;  // ss
  if (tiny_model_) {
    assumption.registers[1] = dgroup + 1;
  } else if (!far_model_) {
    assumption.registers[1] = text + 1;
  }
  add_assumption(assumption);
}

void StructureReader::add_assumption(const Assumption& assumption) {
  definitions_.lines.note_assumption(assumption);
}

void StructureReader::read_assume(std::string_view list, std::size_t main_line, bool uncertain,
                                  bool in_macro) {
  LineFacts& facts = definitions_.lines;
  Assumption assumption{main_line, {}};
  if (!facts.assumptions.empty()) {
    assumption.registers = facts.assumptions.back().registers;
    assumption.uncertain = facts.assumptions.back().uncertain;
  }
  SymbolTable& symbols = definitions_.symbols;
  for_each_item(list, [&](std::string_view item) {
    WordCursor words(item);
    const std::string_view reg = words.next();
    if (equal_folded(reg, "nothing")) {
      assumption.registers = {};
      assumption.uncertain = uncertain ? 0x3F : volatile_registers_;
      if (in_macro) volatile_registers_ = 0x3F;
      return;
    }
    for (std::size_t i = 0; i < segment_register_names.size(); ++i) {
      if (!equal_folded(reg, segment_register_names[i])) continue;
      const auto bit = static_cast<std::uint8_t>(1u << i);
      // A macro's body changes the register wherever the macro is called, which the
      // translation does not follow: what it holds is not known again.
      if (in_macro) volatile_registers_ |= bit;
      if (uncertain) {
        assumption.registers[i] = 0;
        assumption.uncertain |= bit;
        continue;
      }
      if ((volatile_registers_ & bit) == 0) assumption.uncertain &= static_cast<std::uint8_t>(~bit);
      // @data and @code stand for the model's segments. A name may be a segment or group that
      // the source opens only later: its symbol is held, and a name that never becomes one is
      // as good as nothing, as it holds no data label.
      std::string_view name = words.next();
      if (model_known_ && (equal_folded(name, "@data") || equal_folded(name, "@stack"))) {
        name = "DGROUP";
      } else if (model_known_ && !far_model_ && equal_folded(name, "@code")) {
        name = tiny_model_ ? "DGROUP" : "_TEXT";
      }
      const Symbol* held = symbols.find(name);
      if (held == nullptr && !name.empty() && !equal_folded(name, "nothing")) {
        held = &symbols.define(name);
      }
      assumption.registers[i] = held != nullptr ? symbols.number_of(*held) + 1 : 0;
    }
  });
  add_assumption(assumption);
}

void StructureReader::read_proc(std::string_view name, std::string_view attributes,
                                OpenBlocks& open, std::size_t number, bool main) {
  place_label(name);
  attributes = attributes.substr(0, find_outside_quotes(attributes, 0, ';'));
  const int distance = distance_of(attributes);
  const bool far = distance > 0 || (distance == 0 && far_model_);
  // A procedure that an earlier PROC made FAR, as one branch of an IF does where the other makes
  // it NEAR, may be either: its returns are told as a FAR one's are.
  const Symbol* before = definitions_.symbols.find(name);
  const bool far_returns = far || (before != nullptr && before->far);
  if (far) definitions_.symbols.add_far(name);
  // A PROC in a macro's body opens a procedure where the macro is expanded, not here.
  if (open.macros != 0) {
    if (far) definitions_.lines.macros_open_far_procedures = true;
  } else {
    open.procs.push_back({number, far_returns, framed(attributes), true});
    if (main) definitions_.lines.note_returns(open.procs.back());
  }
  // "name PROC [distance] [USES si di,] arg:WORD, ...": the arguments, each with its type, are
  // names of the procedure; the words before them are not.
  if (attributes.find(':') != std::string_view::npos) {
    read_names(attributes, false, FrameNames::typed);
  }
}

void StructureReader::read_endp(OpenBlocks& open, std::size_t number, bool main) {
  if (open.procs.empty() || open.macros != 0) return;
  open.procs.pop_back();
  ReturnChange outer = open.procs.empty() ? ReturnChange{} : open.procs.back();
  outer.line = number;
  if (main) definitions_.lines.note_returns(outer);
}

// ARG, LOCAL or USES in the body of a procedure: TASM writes code before its returns from here
// on.
void StructureReader::frame_procedure(OpenBlocks& open, std::size_t number, bool main) {
  if (open.procs.empty()) return;
  ReturnChange& proc = open.procs.back();
  proc.framed = true;
  proc.line = number;
  if (main) definitions_.lines.note_returns(proc);
}

// A block that ENDM closes; the names of `parameters` (a list such as "a, b:REQ") are known
// inside it.
void StructureReader::open_block(OpenBlocks::Block kind, std::string_view parameters,
                                 OpenBlocks& open, std::size_t number, bool main) {
  LineFacts& facts = definitions_.lines;
  open.blocks.push_back({kind, facts.parameters.size(), number,
                         kind == OpenBlocks::Block::macro ? std::string(parameters) : ""});
  if (kind == OpenBlocks::Block::macro) ++open.macros;
  if (!main) return;
  for_each_item(parameters, [&](std::string_view item) {
    // A default value ("c:=<1>", "d=5") is no part of the name.
    const std::string_view name = item_name(item.substr(0, item.find('=')));
    if (!name.empty()) facts.parameters.push_back({number, 0, std::string(name)});
  });
}

namespace {

/// True for the words that define the name before them.
bool names_word_before(HeadWord kind) {
  if (defines_word_before(kind)) return true;
  switch (kind) {
    case HeadWord::proc:
    case HeadWord::macro:
    case HeadWord::struc:
    case HeadWord::union_word:
    case HeadWord::record:
    case HeadWord::segment:
    case HeadWord::group:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A macro whose body defines a name made of a parameter ("lbl db txt", "lbl&_len equ $-lbl",
// "nm PROC FAR") defines, where it is expanded, names that only the expansion spells: a name
// that nothing else defines may be one of them.
void StructureReader::note_expanded_names(const LineHead& head, std::string_view line,
                                          const OpenBlocks& open) {
  LineFacts& facts = definitions_.lines;
  if (facts.expansions_define_names) return;
  std::size_t defining = 0;
  for (std::size_t i = 1; i < head.kinds.size() && defining == 0; ++i) {
    if (names_word_before(head.kinds[i])) defining = i;
  }
  if (defining == 0 && head.label.empty()) return;
  // The innermost macro: a block of another kind inside it passes its parameters on.
  const auto macro = std::find_if(
      open.blocks.rbegin(), open.blocks.rend(),
      [](const OpenBlocks::OpenBlock& b) { return b.kind == OpenBlocks::Block::macro; });
  if (macro == open.blocks.rend()) return;
  const auto is_parameter = [&](std::string_view name) {
    bool found = false;
    for_each_item(macro->parameters, [&](std::string_view item) {
      found = found || equal_folded(item_name(item.substr(0, item.find('='))), name);
    });
    return found;
  };
  const std::size_t name_end =
      defining == 0 ? 0 : head.ends[defining] - head.words[defining].size();
  if ((!head.label.empty() && is_parameter(head.label)) ||
      (defining != 0 && (is_parameter(head.words[0]) ||
                         line.substr(0, name_end).find('&') != std::string_view::npos))) {
    facts.expansions_define_names = true;
  }
}

void StructureReader::close_block(OpenBlocks& open, std::size_t number, bool main) {
  if (open.blocks.empty()) return;
  const OpenBlocks::OpenBlock block = open.blocks.back();
  open.blocks.pop_back();
  if (block.kind == OpenBlocks::Block::macro) --open.macros;
  if (!main) return;
  LineFacts& facts = definitions_.lines;
  if (block.kind == OpenBlocks::Block::rept) facts.rept_ends.push_back(number);
  if (block.kind == OpenBlocks::Block::macro) facts.note_macro_body(block.line, number);
  for (std::size_t i = block.first_parameter; i < facts.parameters.size(); ++i) {
    ParameterRange& range = facts.parameters[i];
    if (range.last != 0) continue;
    range.last = number;
    if (number - range.first > facts.longest_block) facts.longest_block = number - range.first;
  }
}

// A list of names, each maybe with a type after ':'. An external of FAR distance is a far name,
// and so is one of PROC distance where procedures are FAR by default; one of BYTE, WORD or DWORD
// is data of that size, as a label of the source would be.
void StructureReader::read_names(std::string_view list, bool externals, FrameNames frame) {
  for_each_item(list, [&](std::string_view item) {
    const std::string_view name = item_name(item);
    define(name);
    const std::size_t colon = item.find(':');
    if (!name.empty() && (frame == FrameNames::all ||
                          (frame == FrameNames::typed && colon != std::string_view::npos))) {
      symbol_of(name).tasm_value = true;
    }
    if (!externals) return;
    if (colon == std::string_view::npos) return;
    const std::string_view type_word = WordCursor(item.substr(colon + 1)).next();
    const HeadWord type = head_word(type_word);
    if (type == HeadWord::far_word || (far_model_ && type == HeadWord::proc)) {
      definitions_.symbols.add_far(name);
    } else if (equal_folded(type_word, "abs")) {
      // An external of type ABS is a number that another module defines.
      if (!name.empty()) symbol_of(name).absolute = true;
    } else {
      read_data_label(name, type, type_word);
    }
  });
}

// An enumeration and its members ("BLACK, BLUE=5", maybe in braces) are values TASM counts.
void StructureReader::read_enum(std::string_view name, std::string_view members) {
  symbol_of(name).tasm_value = true;
  for_each_item(members, [&](std::string_view item) {
    const std::size_t brace = item.find('{');
    if (brace != std::string_view::npos) item.remove_prefix(brace + 1);
    const std::string_view member = item_name(item.substr(0, item.find_first_of("=}")));
    if (!member.empty()) symbol_of(member).tasm_value = true;
  });
}

// A record and its fields are values that TASM works out from the fields' widths.
void StructureReader::read_record(std::string_view name, std::string_view fields) {
  define(name);
  read_names(fields, false, FrameNames::all);
  if (name.empty()) return;
  Symbol& record = definitions_.symbols.add_record(name);
  record.tasm_value = true;
  // "name:width[=value]": the widths add up to a byte, a word or a long word, when each is a
  // number.
  unsigned bits = 0;
  bool known = true;
  for_each_item(fields, [&](std::string_view item) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view width = trim_white(item.substr(colon + 1, item.find('=') - colon - 1));
    unsigned value = 0;
    const auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), value);
    known = known && error == std::errc() && end == width.data() + width.size();
    bits += value;
  });
  if (known && bits > 0 && bits <= 32) record.type_size = bits <= 8 ? 1 : bits <= 16 ? 2 : 4;
}

// A macro may take the name of a keyword, which then no longer translates where it stands first.
void StructureReader::add_macro(std::string_view name) {
  definitions_.symbols.add_macro(name);
  if (vocabulary_.find(name) >= 0) definitions_.lines.keyword_macros = true;
}

void StructureReader::read_model(std::string_view model) {
  model_known_ = true;
  tiny_model_ = equal_folded(model, "tiny");
  far_model_ = equal_folded(model, "medium") || equal_folded(model, "large") ||
               equal_folded(model, "huge") || equal_folded(model, "tchuge");
}

}  // namespace tralumex
