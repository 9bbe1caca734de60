#include "char_class.h"
#include "data/data_list.h"
#include "dispatch/line_head.h"
#include "dispatch/translator.h"
#include "dispatch/vocabulary.h"
#include "operands/operand_form.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

/// The string instructions, whose registers make their memory operands: a name there tells TASM
/// the size (XLAT has one only) and the segment of the operand DS addresses.
constexpr std::string_view string_instructions[] = {"movs", "cmps", "scas", "lods",
                                                    "stos", "ins",  "outs", "xlat"};
/// The descriptor table loads and stores, whose memory a name's size does not describe either.
constexpr std::string_view descriptor_tables[] = {"lgdt", "lidt", "sgdt", "sidt"};
/// The shifts and rotations, whose CL count says nothing of the size.
constexpr std::string_view shifts[] = {"sal", "sar", "shl", "shr", "rol", "ror", "rcl", "rcr"};
/// The moves that widen their source, whose size is not the destination's.
constexpr std::string_view widening_moves[] = {"movzx", "movsx"};
/// The instructions whose first operand is a value they read, a number more often than not.
constexpr std::string_view first_operand_read[] = {"out", "int", "enter"};

template <std::size_t N>
bool is_one_of(std::string_view word, const std::string_view (&words)[N]) {
  for (const std::string_view candidate : words) {
    if (equal_folded(word, candidate)) return true;
  }
  return false;
}

/// The operand of string instruction `word` that addresses ES:DI, whose segment no prefix
/// changes; -1 for none.
int fixed_segment_operand(std::string_view word) {
  if (equal_folded(word, "cmps")) return 1;
  constexpr std::string_view first_operand[] = {"movs", "scas", "stos", "ins"};
  return is_one_of(word, first_operand) ? 0 : -1;
}

}  // namespace

int Translator::split_operands() {
  LineState& ls = line_state;
  const std::string_view text = ls.in_line;
  // Takes up to the next ',' outside quotes as operand `i`; true when a ',' stopped it.
  auto collect = [&](int i) {
    const std::size_t comma = find_outside_quotes(text, ls.cursor, ',');
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    operand_source_[i] = text.substr(ls.cursor, end - ls.cursor);
    operand_written_[i] = operand_source_[i];
    operand_offset_[i] = ls.cursor;
    ls.cursor = end;
    return comma != std::string::npos;
  };
  const bool more = collect(0);
  if (operand_source_[0].empty() || operand_source_[0] == "\n") return operand_count_ = 0;
  if (!more) return operand_count_ = 1;
  ++ls.cursor;
  if (!collect(1)) return operand_count_ = 2;
  ++ls.cursor;
  // A third operand takes the rest, further commas included.
  operand_source_[2] = text.substr(ls.cursor);
  operand_written_[2] = operand_source_[2];
  operand_offset_[2] = ls.cursor;
  ls.cursor = text.size();
  return operand_count_ = 3;
}

void Translator::cut_trailing_space(std::string& text) {
  const std::size_t keep = trailing_space_start(text, 0);
  line_state.operand_field.assign(text, keep);
  text.resize(keep);
}

ExprContext Translator::operand_context() const {
  const bool data = line_state.line_flags.data_statement;
  return {&symbols,
          data,
          segment_values_ && !data,
          &vocabulary_.words(),
          keep_word_gaps_,
          report_names_ && learnt_ == nullptr,
          definitions_.lines.radix_at(line_state.line_number)};
}

void Translator::translate_operand(int index, OperandRole role, TrailingSpace trailing) {
  LineState& ls = line_state;
  std::string_view& source = operand_source_[index];
  const ExprContext context = operand_context();
  tell_parameter_words(source, operand_offset_[index]);
  expanders_[index].keep(source);
  const ExpressionResult* translated = &expression_.translate(source, context);
  // Most operands name no text equate: only those that do are translated again, expanded.
  if (translated->text_equate) {
    const std::string_view expanded = expand_text_equates(source, operand_offset_[index], index);
    if (expanded.data() != source.data()) {
      // "mov REGS" with REGS equ <ax,bx>: TASM reads two operands where the line has one, and
      // they would be written in the order of the text.
      if (!ls.line_flags.data_statement &&
          find_outside_quotes(expanded, 0, ',') != std::string_view::npos) {
        tell_text(operand_offset_[index], source);
      }
      source = expanded;
      translated = &expression_.translate(source, context);
    }
  }
  const ExpressionResult& result = *translated;
  if (result.address_operand) ls.line_flags.address_operand = true;
  if (result.far_at != std::string::npos) far_written_at_ = operand_offset_[index] + result.far_at;
  // A '?' makes a reservation of the statement, chosen by the keyword's second letter.
  if (result.reserve_mode && ls.word.size() >= 2) {
    if (const std::string_view reserve = reserve_directive(ls.word[1]); !reserve.empty()) {
      ls.target = reserve;
    }
  }
  // The operand is read with its trailing white space; only its finished form loses it.
  if (trailing == TrailingSpace::cut) {
    const std::size_t keep = trailing_space_start(source, 0);
    ls.operand_field.assign(source.substr(keep));
    source = source.substr(0, keep);
  }
  OperandSize& size = operand_sizes_[index];
  size.data_size = result.data_size;
  size.size_conflict = result.size_conflict;
  size.size_declared = result.size_declared;
  size.parameter = false;
  size.size_word = result.size_word || !result.size_suffix.empty();
  size.register_alone = registers_alone(result);
  size.memory = result.operand_class.is_memory;
  size.registers = size.memory && (result.operand_class.has_base || result.operand_class.has_index);
  size.size_suffix = result.size_suffix;
  size.constant_bracket = result.constant_bracket && !size.size_word;
  std::string& operand = index == 0 ? ls.operand1 : index == 1 ? ls.operand2 : ls.operand3;
  // An operand written as it stands loses nothing.
  if (finish_operand(source, operand, role, index) != OperandShape::as_written) {
    keep_lost(result.lost, operand_offset_[index], index);
    // "mov ah, fn" in a macro: whether the value is a number or memory depends on the argument,
    // which the translation, writing memory, cannot know. What an instruction writes to (its
    // first operand, but for the port of OUT and the number of INT) is never a number, nor is
    // the same text read from there ("xor reg, reg").
    size.parameter = size.memory && !size.registers && !definitions_.lines.parameters.empty() &&
                     names_parameter(result.lost);
    if (names_give_size_ && size.parameter && !address_load_ &&
        (index > 0 || is_one_of(ls.word, first_operand_read)) &&
        (index == 0 || !equal_folded(trim_white(source), trim_white(operand_source_[0])))) {
      tell_operand(index);
    }
  } else if (result.size_word ||
             (address_load_ && result.operand_class.is_memory && !bracket_alone(source)) ||
             // A segment register alone is an operand ("push es"); in a bracket, what follows
             // its ':' was not read ("[es:(point di).x]").
             (result.operand_class.has_segment && !result.operand_class.has_base &&
              trim_white(source).starts_with('[')) ||
             (result.operand_class.has_base &&
              ((!result.expr_out.empty() && result.lost.empty() &&
                !spelt_within(result.expr_out, source)) ||
               (result.operand_class.is_memory &&
                !bracket_words_within(source, result.expr_out))))) {
    // An address kept as written keeps its size word, segment, field or name too, as "les di,
    // dword ptr [bp+6]" or "lea di, es:[bx].name" would: TASM's words, which Orvo does not read.
    // So does a displacement that Orvo writes otherwise: "[bx+10h]", "[bx+N]" for an equate N.
    // (What the translation could not use of it is no part of it, and is not lost here.)
    tell_operand(index);
  }
  if (result.name_container != 0) add_assumed_segment(result, index);
}

void Translator::tell_operand(int index) {
  tell_text(operand_offset_[index], operand_written_[index]);
}

void Translator::tell_text(std::size_t offset, std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\n\r\v\f");
  if (begin == std::string_view::npos) return;
  const LostText told{offset + begin, offset + trailing_space_start(text, begin),
                      LostKind::untranslated_text};
  // A part told before, where the whole is told now from the same place, is said by the whole.
  if (!lost_text.empty() && lost_text.back().kind == told.kind &&
      lost_text.back().begin == told.begin && lost_text.back().end <= told.end) {
    lost_text.pop_back();
  }
  lost_text.push_back(told);
}

void Translator::keep_lost(const std::vector<LostText>& pieces, std::size_t offset, int slot) {
  if (!report_lost_) return;
  for (const LostText& piece : pieces) {
    // A macro's parameters are names inside its body.
    if (piece.kind == LostKind::unknown_name &&
        definitions_.lines.is_parameter(piece.word, line_state.line_number)) {
      continue;
    }
    lost_text.push_back({expanders_[slot].source_position(piece.begin, false) + offset,
                         expanders_[slot].source_position(piece.end, true) + offset, piece.kind,
                         piece.word});
  }
}

// True when one of the names that nothing defines is a parameter of the block around the line.
bool Translator::names_parameter(const std::vector<LostText>& pieces) const {
  for (const LostText& piece : pieces) {
    if (piece.kind == LostKind::unknown_name &&
        definitions_.lines.is_parameter(piece.word, line_state.line_number)) {
      return true;
    }
  }
  return false;
}

// In a string TASM replaces a parameter that an '&' joins: "'&text&'", "'&n'".
bool Translator::names_parameter_in_string(std::string_view string, std::size_t line) const {
  return find_word_if(string, [&](std::size_t start, std::size_t end) {
    const bool joined =
        (start > 0 && string[start - 1] == '&') || (end < string.size() && string[end] == '&');
    return joined && definitions_.lines.is_parameter(string.substr(start, end - start), line);
  });
}

// TASM puts a macro argument's text in place of its parameter wherever the name stands in the
// body, before anything reads the line: a parameter named as a register or as a name of the
// source is not that register or name, which the translation read, and "&name&" in a string is
// replaced too, which Orvo would not do. Both are told.
void Translator::tell_words_of_parameters(std::string_view text, std::size_t offset) {
  const LineFacts& facts = definitions_.lines;
  const std::size_t line = line_state.line_number;
  // The operands of a line ask once.
  if (line != parameters_line_) {
    parameters_line_ = line;
    parameters_here_ = facts.has_parameters(line);
  }
  if (!parameters_here_) return;
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    const std::size_t start = pos;
    if (is_quote(c)) {
      const std::size_t close = text.find(c, pos + 1);
      pos = close == std::string_view::npos ? text.size() : close + 1;
      if (names_parameter_in_string(text.substr(start, pos - start), line)) {
        lost_text.push_back({offset + start, offset + pos, LostKind::untranslated_text});
      }
      continue;
    }
    if (!is_name_char(c)) {
      ++pos;
      continue;
    }
    while (pos < text.size() && is_name_char(text[pos])) ++pos;
    const std::string_view word = text.substr(start, pos - start);
    if (is_digit(c) || !facts.is_parameter(word, line)) continue;
    const WordInfo* info = vocabulary_.words().find(word);
    const bool reg = info != nullptr && (info->register_number >= 0 || info->segment_register >= 0);
    // Data tells a register of its own.
    if ((reg && !line_state.line_flags.data_statement) || (!reg && symbols.find(word) != nullptr) ||
        (!line_state.line_flags.data_statement && argument_shapes_operand(text, word))) {
      lost_text.push_back({offset + start, offset + pos, LostKind::untranslated_text});
    }
  }
}

// A parameter inside a larger operand ("[reg]", "keys[scan]", "[bx+reg]", "sz ptr [bx]") is a
// register, a number, a size or a name as the argument makes it, and the operand's form in Orvo
// with it; so is one alone that PUSH or RET reads, a number there or not.
bool Translator::argument_shapes_operand(std::string_view operand,
                                         std::string_view parameter) const {
  operand = trim_white(operand);
  // After OFFSET or SEG the argument is a name, whatever it is.
  for (const std::string_view word : {"offset", "seg"}) {
    if (operand.size() > word.size() && equal_folded(operand.substr(0, word.size()), word) &&
        trim_white(operand.substr(word.size())) == parameter) {
      return false;
    }
  }
  if (operand != parameter) return true;
  const std::string_view word = line_state.word;
  return equal_folded(word, "push") || equal_folded(word, "ret") || equal_folded(word, "retn") ||
         equal_folded(word, "retf");
}

std::string_view Translator::expand_text_equates(std::string_view text, std::size_t offset,
                                                 int slot) {
  if (!expanding_ || learnt_ != nullptr) {
    expanders_[slot].keep(text);
    return text;
  }
  return expanders_[slot].expand(text, symbols, line_state.line_number, offset, lost_text);
}

void Translator::note_ignored(std::size_t begin, std::size_t end) {
  lost_text.push_back({begin, end, LostKind::ignored_word});
}

// The ES:DI operand of a string instruction: its segment is fixed, and TASM writes no prefix
// for the "es:" on it (a byte more would move every address after it). Written as the prefix
// nearest the mnemonic of MOVS or CMPS, it would override the DS of the other operand instead:
// "movs es:[di],[si]" reads DS:SI. Behind the other operand's own prefix it changes nothing, and
// stays.
bool Translator::fixed_extra_segment(int index, const ExpressionResult& result) const {
  const LineState& ls = line_state;
  return index == fixed_segment_operand(ls.word) && equal_folded(result.segment_override, "es") &&
         ls.target.find(':') == std::string::npos;
}

OperandShape Translator::finish_operand(std::string_view source, std::string& text,
                                        OperandRole role, int index) {
  LineState& ls = line_state;
  LineFlags& flags = ls.line_flags;
  const ExpressionResult& r = expression_.result();
  // Only the destination gives the size, and a statement gets one suffix at most.
  if (!r.size_suffix.empty() && !flags.suffix_written && role == OperandRole::destination &&
      (!flags.address_operand || flags.branch_operand)) {
    ls.target += r.size_suffix;
    flags.suffix_written = true;
  }
  const OperandForm form = operand_form(r, {flags.address_operand, flags.branch_operand});
  if (form.segment_prefix && !fixed_extra_segment(index, r)) {
    ls.target.insert(0, 1, ':');
    ls.target.insert(0, r.segment_override);
  }
  write_operand(form, source, r, text);
  return form.shape;
}

// Operands are translated last first and written source first: "mov ax,bx" gives "bx,ax", and a
// third operand stays last.
// "push ax bx cx": TASM pushes (or pops) each item of a list in turn, where Orvo takes one
// operand. The items are registers, segment registers or bracketed references, split by blanks.
bool Translator::stack_list(std::string_view operand) const {
  const std::string_view word = line_state.word;
  // Most instructions are told apart by their first letter alone.
  if (word.empty() || fold_case(word.front()) != 'p' ||
      (!equal_folded(word, "push") && !equal_folded(word, "pop"))) {
    return false;
  }
  std::size_t items = 0;
  for (std::size_t pos = 0; pos < operand.size();) {
    if (is_white(operand[pos])) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    int depth = 0;
    bool bracket = false;
    for (; pos < operand.size() && (depth > 0 || !is_white(operand[pos])); ++pos) {
      if (operand[pos] == '[') {
        ++depth;
        bracket = true;
      } else if (operand[pos] == ']' && depth > 0) {
        --depth;
      }
    }
    const WordInfo* info = vocabulary_.words().find(operand.substr(start, pos - start));
    if (!bracket &&
        (info == nullptr || (info->register_number < 0 && info->segment_register < 0))) {
      return false;
    }
    ++items;
  }
  return items >= 2;
}

// "name PROC [distance] [language] [USES regs,] [arg:type, ...]", or Ideal's "PROC name ...":
// only the name and its distance have an Orvo form. Whatever else follows is told, and the name
// is written alone.
bool Translator::tell_proc_attributes(int count) {
  LineState& ls = line_state;
  if (count == 0) return false;
  const std::string_view first = operand_source_[0];
  std::size_t name_begin = 0;
  while (name_begin < first.size() && is_white(first[name_begin])) ++name_begin;
  std::size_t name_end = name_begin;
  if (!ls.line_flags.label_taken) {
    while (name_end < first.size() && is_word_char(first[name_end])) ++name_end;
  }
  std::size_t begin = name_end;
  while (begin < first.size() && is_white(first[begin])) ++begin;
  const std::string_view last = operand_source_[count - 1];
  const std::size_t end = trailing_space_start(last, 0);
  if (count == 1) {
    const std::string_view rest = trim_white(first.substr(begin));
    const HeadWord distance = head_word(rest);
    if (rest.empty() || distance == HeadWord::near_word || distance == HeadWord::far_word) {
      return false;
    }
  }
  lost_text.push_back(
      {operand_offset_[0] + begin, operand_offset_[count - 1] + end, LostKind::untranslated_text});
  if (ls.line_flags.label_taken) {
    ls.operand1.clear();
    ls.operand_field.assign(last.substr(end));
    write_operands(1);
    ls.out_line += ls.target;
  } else {
    ls.out_line.assign(first.substr(name_begin, name_end - name_begin));
    ls.out_line += last.substr(end);
  }
  return true;
}

void Translator::translate_instruction() {
  LineState& ls = line_state;
  const int count = split_operands();
  if (count == 1 && stack_list(operand_source_[0])) {
    // The list stays as written, and is told.
    const std::string_view text = operand_source_[0];
    const std::size_t keep = trailing_space_start(text, 0);
    ls.operand1.assign(text.substr(0, keep));
    ls.operand_field.assign(text.substr(keep));
    tell_operand(0);
    write_operands(1);
    ls.out_line += ls.target;
    return;
  }
  if (ls.line_flags.proc_statement && tell_proc_attributes(count)) return;
  const std::size_t told_before = lost_text.size();
  translate_operands(count);
  if (count == 1 && ls.line_flags.proc_statement && !ls.line_flags.label_taken &&
      !ls.operand1.empty()) {
    // The name after PROC becomes a label line of its own.
    ls.out_line = ls.operand1;
    ls.out_line += ls.operand_field;
    return;
  }
  if (count == 1 && ls.line_flags.address_operand && !ls.operand1.empty() &&
      ls.operand1.front() == '#') {
    ls.operand1.erase(0, 1);
  }
  tell_unsized_widening(count);
  tell_constant_brackets(count);
  if (names_give_size_ && !ls.line_flags.suffix_written) add_size_of_source(count);
  if ((names_give_size_ || branch_through_data_) && !ls.line_flags.suffix_written) {
    add_size_of_names(count);
  }
  if (names_give_size_ && !ls.line_flags.suffix_written && lost_text.size() == told_before) {
    tell_unsized_memory(count);
  }
  write_operands(count);
  ls.out_line += ls.target;
}

namespace {

/// The instructions whose size only their operands say: with memory and no register, no size
/// word and no data name, TASM refuses them or picks a size the translation does not write.
constexpr std::string_view sized_by_operands[] = {
    "mov", "add", "adc",  "sub", "sbb",  "and", "or",  "xor", "cmp", "test", "inc", "dec", "neg",
    "not", "mul", "imul", "div", "idiv", "shl", "shr", "sal", "sar", "rol",  "ror", "rcl", "rcr"};

}  // namespace

// "mov [bx], 0", "inc es:[di]": nothing says the size of the memory.
void Translator::tell_unsized_memory(int count) {
  const LineState& ls = line_state;
  int memory = -1;
  for (int i = 0; i < count; ++i) {
    const OperandSize& operand = operand_sizes_[i];
    // The CL count of a shift says nothing of the size; a macro's parameter may be a register,
    // as its argument makes it.
    if (operand.register_alone && i == 1 && equal_folded(trim_white(operand_source_[i]), "cl")) {
      continue;
    }
    if (operand.register_alone || operand.size_word || operand.parameter) return;
    if (operand.memory && memory < 0) memory = i;
  }
  if (memory < 0 || !is_one_of(ls.word, sized_by_operands)) return;
  // Only a shift takes CL as a count.
  if (count == 2 && operand_sizes_[1].register_alone && !is_one_of(ls.word, shifts)) return;
  tell_operand(memory);
}

// A register, or a segment register, standing alone.
bool Translator::registers_alone(const ExpressionResult& result) {
  const OperandClass& oc = result.operand_class;
  if (!result.expr_out.empty() || oc.has_index) return false;
  return oc.has_base ? !oc.is_memory : oc.has_segment;
}

// "mov [bx], word ptr 5": a memory destination of no size of its own takes that of a size word
// on the value written to it, as TASM sizes the instruction; so does the DX port of OUTS, to
// which its memory operand says what it writes. A register says its own size.
void Translator::add_size_of_source(int count) {
  if (count < 2) return;
  const OperandSize& destination = operand_sizes_[0];
  const OperandSize& source = operand_sizes_[1];
  const std::string_view suffix = source.size_suffix;
  if (suffix.empty() || suffix == ".s" || source.register_alone) return;
  // MOVS and CMPS take their size from either memory operand: "movs es:[di], byte ptr [si]".
  const bool both_memory =
      equal_folded(line_state.word, "movs") || equal_folded(line_state.word, "cmps");
  const std::uint8_t said = suffix == ".b" ? 1 : suffix == ".w" ? 2 : 4;
  const bool sized =
      source.memory && !both_memory
          ? equal_folded(line_state.word, "outs")
          : destination.memory && !destination.size_word &&
                (destination.data_size == 0 || (both_memory && destination.data_size == said));
  if (!sized) return;
  line_state.target += suffix;
  line_state.line_flags.suffix_written = true;
}

// True when `part` stands in `text` as it is, blanks of `text` aside: "-2" in "[bp - 2]".
bool Translator::spelt_within(std::string_view part, std::string_view text) {
  for (std::size_t start = 0; start < text.size(); ++start) {
    std::size_t i = 0;
    for (std::size_t pos = start; pos < text.size() && i < part.size(); ++pos) {
      if (text[pos] == part[i]) {
        ++i;
      } else if (!is_white(text[pos]) || pos == start) {
        break;
      }
    }
    if (i == part.size()) return true;
  }
  return false;
}

// True when every word in the brackets of `source` but its registers stands in `part`, the
// translation of what they hold: not so for TASM's operators ("[bx+offset t]", "[bx+not 1]") or
// a number's suffix ("[bx+100d]"), which Orvo does not read.
bool Translator::bracket_words_within(std::string_view source, std::string_view part) const {
  const std::size_t open = source.find('[');
  const std::size_t close = source.rfind(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return true;
  }
  const std::string_view inside = source.substr(open + 1, close - open - 1);
  return !find_word_if(inside, [&](std::size_t start, std::size_t end) {
    const std::string_view word = inside.substr(start, end - start);
    const WordInfo* info = vocabulary_.words().find(word);
    return (info == nullptr || info->register_number < 0) && !holds_word(part, word);
  });
}

// True when a word of `text` begins with `word`: what follows a bracket joins its last word
// ("[bx+2] x" gives "2x").
bool Translator::holds_word(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    if (at == 0 || !is_name_char(text[at - 1])) return true;
  }
  return false;
}

// True when `operand` begins with its bracket, and holds no segment and no field: "[bx+2]", not
// "table[bx]", "es:[bx]" or "[bx].field".
bool Translator::bracket_alone(std::string_view operand) {
  const std::string_view text = trim_white(operand);
  return !text.empty() && text.front() == '[' && text.find_first_of(":.") == std::string_view::npos;
}

// "mov ax, [5]" reads the number 5 in TASM's MASM mode and memory in Ideal mode; the
// translation, memory, cannot know which the source meant. A size word, or the place an
// instruction writes to, can only be memory.
void Translator::tell_constant_brackets(int count) {
  if (line_state.line_flags.address_operand) return;
  for (int i = count >= 2 ? 1 : 0; i < count; ++i) {
    if (operand_sizes_[i].constant_bracket) tell_operand(i);
  }
}

// "movzx eax, byte ptr [bx]": only the destination gives a suffix, so the byte or word that a
// widening move reads is known to Orvo only from a name of that size in it, defined by a data
// line that says the size (a field is a number there, a LABEL a bare label); otherwise the
// source is told.
void Translator::tell_unsized_widening(int count) {
  if (count != 2 || !operand_sizes_[1].memory || !is_one_of(line_state.word, widening_moves)) {
    return;
  }
  const OperandSize& source = operand_sizes_[1];
  const std::string_view said = source.size_suffix;
  const std::uint8_t size = said == ".b" ? 1 : said == ".w" ? 2 : said == ".l" ? 4 : 0;
  if (source.data_size == 0 || !source.size_declared ||
      (source.size_word && size != source.data_size)) {
    tell_operand(1);
  }
}

// The place an instruction writes is a macro's parameter, and the argument says its size: a
// register, or memory of a size that only TASM sees. With another parameter beside it ("xor reg,
// reg", "mov reg, count") one is a register or the line is told already.
bool Translator::unsized_parameter(int count) const {
  if (!names_give_size_ || !operand_sizes_[0].parameter ||
      is_one_of(line_state.word, first_operand_read)) {
    return false;
  }
  for (int i = 1; i < count; ++i) {
    if (operand_sizes_[i].parameter) return false;
  }
  return true;
}

// The size of a data label gives the suffix that its declaration implies, where no register
// and no size word says it already.
void Translator::add_size_of_names(int count) {
  LineState& ls = line_state;
  bool sized = false;
  for (int i = 0; i < count; ++i) {
    const OperandSize& operand = operand_sizes_[i];
    sized = sized || operand.data_size != 0 || operand.size_conflict;
  }
  const bool parameter_place = operand_sizes_[0].parameter && unsized_parameter(count);
  sized = sized || parameter_place;
  if (!sized || equal_folded(ls.word, "xlat") || is_one_of(ls.word, descriptor_tables)) return;
  const bool shift = is_one_of(ls.word, shifts);
  // An operand that names data of several sizes, or a macro's parameter read as memory ("inc
  // var"), which may be a byte or a word as the argument makes it.
  int unknown = -1;
  const bool port = equal_folded(ls.word, "ins") || equal_folded(ls.word, "outs");
  std::uint8_t size = 0;
  for (int i = 0; i < count; ++i) {
    const OperandSize& operand = operand_sizes_[i];
    const std::string_view source = operand_source_[i];
    // The CL count of a shift says nothing of the size of what is shifted.
    if (shift && i == 1 && equal_folded(trim_white(source), "cl")) continue;
    // Nor does the DX port of INS and OUTS.
    if (port && equal_folded(trim_white(source), "dx")) continue;
    if (operand.size_word || operand.register_alone) return;
    if (size == 0) size = operand.data_size;
    if (size == 0 && (operand.size_conflict || (i == 0 && parameter_place))) {
      unknown = i;
    }
  }
  const bool stack = equal_folded(ls.word, "push") || equal_folded(ls.word, "pop");
  // TASM takes the size of the definition it assembled, or of the argument, which the
  // translation cannot know. What PUSH and POP move is a word but where a long word is named.
  if (size == 0 && unknown >= 0 && (operand_sizes_[unknown].size_conflict || !stack)) {
    return tell_operand(unknown);
  }
  // A branch goes through a word (near) or a long word (far) of data, never through a byte.
  if (size == 0 || ((stack || branch_through_data_) && size == 1)) return;
  ls.target += size == 1 ? ".b" : size == 2 ? ".w" : ".l";
  ls.line_flags.suffix_written = true;
}

void Translator::translate_operands(int count) {
  switch (count) {
    case 3:
      translate_operand(2, OperandRole::source, TrailingSpace::cut);
      translate_operand(1, OperandRole::source, TrailingSpace::keep);
      translate_operand(0, OperandRole::destination, TrailingSpace::keep);
      break;
    case 2:
      translate_operand(1, OperandRole::source, TrailingSpace::cut);
      translate_operand(0, OperandRole::destination, TrailingSpace::keep);
      break;
    case 1:
      translate_operand(0, OperandRole::destination, TrailingSpace::cut);
      break;
    default:
      // No operand: the text is empty or the line end, which the separator holds too.
      line_state.operand1.assign(operand_source_[0]);
      break;
  }
}

void Translator::write_operands(int count) {
  LineState& ls = line_state;
  std::string& target = ls.target;
  if (count == 0 && same_lines_) {
    // The separator, which holds no line end here, goes before the line end that ends the line.
    target += ls.operand_field;
    target += ls.operand1;
    return;
  }
  if (count == 0) {
    target += ls.operand1;
  } else if (count == 1) {
    target += '\t';
    target += ls.operand1;
  } else {
    target += '\t';
    target += ls.operand2;
    target += ',';
    target += ls.operand1;
    if (count == 3) {
      target += ',';
      target += ls.operand3;
    }
  }
  target += ls.operand_field;
}

namespace {

/// True for a register (with its scale, if any) that makes SS the segment of a memory operand.
bool stack_register(std::string_view reg) {
  const std::string_view name = reg.substr(0, reg.find('*'));
  return equal_folded(name, "bp") || equal_folded(name, "ebp") || equal_folded(name, "esp");
}

/// True when the registers of a memory operand make SS its segment: BP wherever it stands in
/// 16-bit addressing; in 32-bit addressing EBP or ESP as the base, the register without a
/// scale (the first, when neither has one).
bool stack_addressed(std::string_view base, std::string_view index) {
  const auto wide = [](std::string_view reg) { return !reg.empty() && fold_case(reg[0]) == 'e'; };
  if (!wide(base) && !wide(index)) return stack_register(base) || stack_register(index);
  const std::string_view unscaled = base.find('*') == std::string_view::npos ? base
                                    : index.find('*') == std::string_view::npos
                                        ? index
                                        : std::string_view();
  return stack_register(unscaled);
}

}  // namespace

// Where a data label's segment is not the one its operand's segment register is assumed to hold,
// TASM writes the override of a register that holds it: the translation writes it too, as the
// source could have ("mov ax, old_int" under "assume cs:code, ds:nothing" reads through CS).
void Translator::add_assumed_segment(const ExpressionResult& result, int index) {
  LineState& ls = line_state;
  // A string instruction reads its ES:DI operand through ES, whatever ASSUME says, and the other
  // through DS unless a prefix says otherwise.
  const bool string = is_one_of(ls.word, string_instructions);
  if (string && index == fixed_segment_operand(ls.word)) return;
  // Of the address loads only LEA reads no memory: LDS, LES and the others load a pointer.
  if (learnt_ != nullptr || !result.operand_class.is_memory || !result.segment_override.empty() ||
      (ls.line_flags.address_operand && (!address_load_ || equal_folded(ls.word, "lea")))) {
    return;
  }
  // A branch to a label, which no size makes one through memory (NEAR, FAR and SHORT are
  // distances), reads nothing.
  if (ls.line_flags.branch_operand && result.data_size == 0 && result.base_reg.empty() &&
      (result.size_suffix.empty() || result.size_suffix == ".s")) {
    return;
  }
  const Assumption* assumption = definitions_.lines.assumption_at(ls.line_number);
  if (assumption == nullptr) return;
  const std::uint32_t segment = result.name_container;
  const std::uint32_t group = symbols.symbol_at(segment - 1).container;
  const auto uncertain = [&](std::size_t reg) { return ((assumption->uncertain >> reg) & 1) != 0; };
  const auto holds = [&](std::size_t reg) {
    const std::uint32_t held = assumption->registers[reg];
    return held != 0 && !uncertain(reg) && (held == segment || held == group);
  };
  // Registers by their place in the segment register table: ds 0, cs 1, es 2, ss 3, fs 4, gs 5.
  const bool stack = !string && stack_addressed(result.base_reg, result.index_reg);
  const std::size_t natural = stack ? 3 : 0;
  // Most operands are read where their register holds them: the other checks come after.
  if (holds(natural) || ls.target.find(':') != std::string::npos) return;
  // Where an ASSUME that TASM may not have read names the register the operand uses, TASM may
  // write no override at all: whether it writes one, and which, is not known.
  if (uncertain(natural)) return tell_operand(index);
  for (const std::size_t reg : {0, 3, 2, 1, 4, 5}) {
    if (reg == natural || !holds(reg)) continue;
    ls.target.insert(0, 1, ':');
    ls.target.insert(0, segment_register_names[reg]);
    return;
  }
  // Nor where one names another register, which may hold the segment; and where no register
  // holds it TASM refuses the line ("Can't address with currently ASSUMEd segment registers").
  tell_operand(index);
}

}  // namespace tralumex
