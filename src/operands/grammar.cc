#include <algorithm>
#include <charconv>
#include <iterator>

#include "char_class.h"
#include "operands/expression.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

constexpr bool starts_factor(char c) { return is_name_char(c) || is_quote(c); }

/// A '.' that a name follows adds a structure field, as in "[bx].next".
constexpr bool starts_field(std::string_view text, std::size_t after) {
  if (after >= text.size()) return false;
  const char c = text[after];
  return is_letter(c) || c == '_' || c == '?' || c == '@';
}

}  // namespace

bool ExpressionTranslator::starts_sum_name() const {
  const char c = expression_state.expr_char;
  return is_letter(c) || c == '_' || c == '@' || dollar_begins_name();
}

bool ExpressionTranslator::field_follows() const {
  const ExpressionState& e = expression_state;
  return e.expr_char == '.' && starts_field(e.expr_buffer, e.expr_cursor);
}

// True when the next word is PTR: a structure's name before it casts what follows to its type.
bool ExpressionTranslator::ptr_follows() const {
  const ExpressionState& e = expression_state;
  if (e.expr_char == '\0' || e.expr_cursor == 0) return false;
  const std::string_view rest = std::string_view(e.expr_buffer).substr(e.expr_cursor - 1);
  return rest.size() >= 3 && equal_folded(rest.substr(0, 3), "ptr") &&
         (rest.size() == 3 || !is_name_char(rest[3]));
}

const ExpressionResult& ExpressionTranslator::translate(std::string_view text,
                                                        const ExprContext& context) {
  if (translate_register_alone(text, context) || translate_number_alone(text, context)) {
    return result_;
  }
  return translate_in_full(text, context);
}

// A decimal number, or a hexadecimal one with its 'h', and nothing else: the grammar would write
// it as the number reader does, and find nothing more.
bool ExpressionTranslator::translate_number_alone(std::string_view text,
                                                  const ExprContext& context) {
  if (context.radix != 10) return false;
  std::size_t start = 0;
  while (start < text.size() && is_white(text[start])) ++start;
  if (start == text.size() || !is_digit(text[start])) return false;
  std::size_t end = start;
  bool decimal = true;
  while (end < text.size() && is_hex_digit(text[end])) {
    decimal = decimal && is_digit(text[end]);
    ++end;
  }
  const bool hex = end < text.size() && (text[end] == 'h' || text[end] == 'H');
  if (!decimal && !hex) return false;
  const std::size_t digits_end = end;
  if (hex) ++end;
  for (std::size_t i = end; i < text.size(); ++i) {
    if (!is_white(text[i])) return false;
  }
  load_expression(text, context);
  std::string& out = result_.expr_out;
  if (hex) out += '$';
  out.append(text, start, digits_end - start);
  number_end_ = end;
  token_out_end_ = out.size();
  token_src_end_ = end;
  expression_state.expr_cursor = text.size() + 1;
  expression_state.expr_char = '\0';
  return true;
}

// A register and nothing else, as most operands are: the result the grammar would give, without
// its walk through every level of a sum.
bool ExpressionTranslator::translate_register_alone(std::string_view text,
                                                    const ExprContext& context) {
  // In data a register is lost text, which the grammar tells.
  if (context.data_statement) return false;
  std::size_t start = 0;
  while (start < text.size() && is_white(text[start])) ++start;
  if (start == text.size() || !is_letter(text[start])) return false;
  std::size_t end = start + 1;
  while (end < text.size() && (is_letter(text[end]) || is_digit(text[end]))) ++end;
  if (end - start > WordIndex::max_length) return false;
  for (std::size_t i = end; i < text.size(); ++i) {
    if (!is_white(text[i])) return false;
  }
  const WordIndex& words = context.words != nullptr ? *context.words : term_word_index();
  const WordInfo* info = words.find(text.substr(start, end - start));
  if (info == nullptr || info->term >= 0 || info->register_number < 0) return false;
  load_expression(text, context);
  term_word_.assign(text.substr(start, end - start));
  take_register(term_word_);
  // Where the grammar leaves its reader: past the end of the text.
  expression_state.expr_cursor = text.size() + 1;
  expression_state.expr_char = '\0';
  return true;
}

const ExpressionResult& ExpressionTranslator::translate_in_full(std::string_view text,
                                                                const ExprContext& context) {
  load_expression(text, context);
  next_char();
  parse_sum(result_.expr_out);
  note_unused();
  OperandClass& oc = result_.operand_class;
  if (oc.is_memory && !oc.has_base && !oc.has_index && !oc.has_segment && !result_.size_word &&
      whole_text_.find('-') != std::string_view::npos && labels_cancel()) {
    // A difference of labels is a number: no memory, and no size of a name; the places among
    // them are no doubt.
    oc.is_memory = false;
    for (auto it = place_reports_.rbegin(); it != place_reports_.rend(); ++it) {
      result_.lost.erase(result_.lost.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    name_size_ = 0;
    name_conflict_ = false;
    name_declared_ = false;
    field_seen_ = false;
    name_container_ = 0;
  }
  result_.data_size = field_seen_ ? field_size_ : name_size_;
  result_.size_conflict = field_seen_ ? field_conflict_ : name_conflict_;
  result_.size_declared = !field_seen_ && name_declared_;
  result_.name_container = name_container_;
  result_.constant_bracket =
      oc.is_memory && !named_memory_ && !oc.has_base && !oc.has_index && !oc.has_segment;
  return result_;
}

// True when the operand's names are labels whose signs add up to nothing, as in "last - first"
// or "(last - first) / 2": TASM reads a difference of labels as a number, not as memory. Numbers
// and value equates may stand among them; anything else (a register, a bracket, a product of a
// name) answers false.
bool ExpressionTranslator::labels_cancel() const {
  const std::string_view text = whole_text_;
  constexpr int deepest = 16;
  int group_sign[deepest] = {1};
  int depth = 0;
  int sign = 1;  // of the next term, in its group
  int balance = 0;
  int labels = 0;
  // The last operator or parenthesis; '0' after a number or group, 'l' after a label.
  char before = '+';
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (is_white(c)) {
      ++pos;
      continue;
    }
    if (c == '(') {
      if (depth + 1 == deepest) return false;
      group_sign[depth + 1] = group_sign[depth] * sign;
      ++depth;
      sign = 1;
      before = '(';
      ++pos;
      continue;
    }
    if (c == ')' || c == '+' || c == '-' || c == '*' || c == '/') {
      if (c == ')') {
        if (depth == 0) return false;
        --depth;
      }
      sign = c == '-' ? -1 : 1;
      before = c == ')' ? '0' : c;
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && (is_name_char(text[pos]) || text[pos] == '$')) ++pos;
    if (pos == start) return false;
    const std::string_view word = text.substr(start, pos - start);
    if (is_digit(word.front())) {
      before = '0';
      continue;
    }
    const WordInfo* info = words_->find(word);
    if (info != nullptr && info->term >= 0 &&
        term_keywords[static_cast<std::size_t>(info->term)].kind == TermKind::operator_word) {
      // SHR, AND and the other operator words join numbers as '*' and '/' do, as in
      // "(last - first + 15) shr 4": a label next to one is no part of a difference.
      if (before == 'l') return false;
      sign = 1;
      before = '*';
      continue;
    }
    std::size_t next = pos;
    while (next < text.size() && is_white(text[next])) ++next;
    if (before == '*' || before == '/' ||
        (next < text.size() && (text[next] == '*' || text[next] == '/'))) {
      return false;
    }
    // The location counter is a label too.
    if (word != "$") {
      if (info != nullptr || context_->symbols == nullptr) return false;
      const Symbol* symbol = context_->symbols->find(word);
      if (symbol == nullptr) return false;
      // A value equate is a number, unless it names a place.
      if (symbol->value_equate && !symbol->register_equate && !symbol->moved_label) {
        before = '0';
        continue;
      }
      if (!(symbol->label || symbol->data || symbol->moved_label) || symbol->field ||
          symbol->structure) {
        return false;
      }
    }
    balance += group_sign[depth] * sign;
    ++labels;
    before = 'l';
  }
  return depth == 0 && labels >= 2 && balance == 0;
}

// Appends the word just read, as rewritten; a name, a number or an equate is a token that may
// join the one written before it.
void ExpressionTranslator::write_word(std::string& result) {
  if (drop_offset_mark_) {
    drop_offset_mark_ = false;
    if (!result.empty() && result.back() == ':') result.pop_back();
  }
  const std::size_t out_pos = result.size();
  result += term_word_;
  const char first = term_word_.empty() ? '\0' : term_word_.front();
  if (is_name_char(first) || first == '$' || first == '!') {
    note_token(result, out_pos, word_begin_, word_end_);
  }
}

// A token written right after the one before it, where only white space parted them in the
// source, has lost that white space: the two read as one word.
void ExpressionTranslator::note_token(std::string& result, std::size_t out_pos, std::size_t begin,
                                      std::size_t end) {
  const std::size_t last_end = token_src_end_;
  const bool adjacent = out_pos > 0 && out_pos == token_out_end_ && begin > last_end;
  token_out_end_ = result.size();
  token_src_end_ = end;
  if (!adjacent) return;
  const std::string_view gap = whole_text_.substr(last_end, begin - last_end);
  const bool white = std::all_of(gap.begin(), gap.end(), [](char c) { return is_white(c); });
  // Where words stay apart, one that wrote nothing between two ("_TEXT BYTE PUBLIC") leaves a
  // blank.
  if (context_->keep_word_gaps) {
    result.insert(out_pos, white ? gap : std::string_view(" "));
    token_out_end_ = result.size();
    return;
  }
  if (!white) return;
  if (operator_name_.second == last_end) operator_name_ = {};
  result_.lost.push_back({begin, end, LostKind::joined_word});
}

bool ExpressionTranslator::enter_level() {
  if (nesting_ >= max_nesting) {
    end_text();
    return false;
  }
  ++nesting_;
  return true;
}

bool ExpressionTranslator::next_word_is_register() const {
  const ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  std::size_t pos = std::min(e.expr_cursor, text.size());
  while (pos < text.size() && is_white(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && is_letter(text[pos])) ++pos;
  const WordInfo* info = words_->find(text.substr(start, pos - start));
  return info != nullptr && info->register_number >= 0;
}

// True when the current character begins a register's name, or a segment register's with its
// ':', as in Ideal's "(point es:di)".
bool ExpressionTranslator::register_follows() const {
  const ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  if (e.expr_cursor == 0 || e.expr_cursor > text.size()) return false;
  const std::size_t start = e.expr_cursor - 1;
  std::size_t end = start;
  while (end < text.size() && is_letter(text[end])) ++end;
  if (end == start || (end < text.size() && is_name_char(text[end]))) return false;
  const WordInfo* info = words_->find(text.substr(start, end - start));
  return info != nullptr && (info->register_number >= 0 || (info->segment_register >= 0 &&
                                                            end < text.size() && text[end] == ':'));
}

// sum: product { '+' product | '-' product | '.' product | word [product] | '$' product | '['
// product }
void ExpressionTranslator::parse_sum(std::string& result) {
  const SumOperators outer = sum_operators_;
  sum_operators_ = {};
  const std::size_t begin = expression_state.expr_cursor - 1;
  parse_sum_level(result);
  if (sum_operators_.mixed) tell_precedence(begin);
  sum_operators_ = outer;
}

// Tells the sum that began at `begin` and ends at the current character.
void ExpressionTranslator::tell_precedence(std::size_t begin) {
  const ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  std::size_t end = e.expr_char != '\0' ? e.expr_cursor - 1 : std::min(e.expr_cursor, text.size());
  while (end > begin && is_white(text[end - 1])) --end;
  if (begin < end) result_.lost.push_back({begin, end, LostKind::untranslated_text});
}

// A part joined by `op` ('+', '-', or '<' and '>' for SHL and SHR) after one that began with a
// NOT, or a shift and a '+' or '-' at one level, make a sum whose reading depends on precedence.
void ExpressionTranslator::note_sum_operator(char op) {
  SumOperators& ops = sum_operators_;
  const bool shift = op == '<' || op == '>';
  if (ops.negation || (shift ? ops.additive : ops.shift)) ops.mixed = true;
  if (shift) {
    ops.shift = true;
  } else {
    ops.additive = true;
  }
}

void ExpressionTranslator::parse_sum_level(std::string& result) {
  ExpressionState& e = expression_state;
  const std::size_t start = result.size();
  parse_product(result);
  for (;;) {
    const char c = e.expr_char;
    if (starts_sum_name()) {
      read_word(term_word_);
      const bool was_memory = result_.operand_class.is_memory;
      const std::size_t registers = result_.base_reg.size() + result_.index_reg.size();
      const bool recognised = translate_term(term_word_);
      const bool shift = recognised && operator_word_ && note_operator_word();
      // A segment register after another word, as Ideal writes "[byte es:di]", takes what
      // follows its ':' as it does at the start of an operand.
      if (recognised && e.expr_flags.segment_pending) {
        take_segment_operand(result);
        continue;
      }
      if (!recognised && e.expr_char == ':' && drops_segment_prefix(was_memory)) {
        continue;
      }
      if (!recognised && takes_type_of(result, was_memory)) continue;
      // A register after a word, as in Ideal's "[byte si+1]", joins the registers, not the text.
      if (result_.base_reg.size() + result_.index_reg.size() == registers) write_word(result);
      if (recognised) {
        parse_product(result);
        // "a SHL b * c" shifts by b in TASM.
        if (shift && product_joined_) sum_operators_.mixed = true;
      }
    } else if (c == '+' || c == '-') {
      // A sign that begins the sum joins nothing.
      if (result.size() > start) note_sum_operator(c);
      next_char();
      add_operator_part(result, c, start);
    } else if (field_follows()) {
      next_char();
      add_field_part(result, start);
    } else if (c == '$' && !dollar_begins_name() && e.expr_cursor == prefix_word_end_) {
      parse_product(result);
    } else if (c == '[') {
      // A bracket adds to what stands before it: "table[bx]" reads as "table+[bx]", "4[bx+2]"
      // as "4+[bx+2]"; one of registers alone writes nothing, and no '+'.
      add_operator_part(result, '+', start);
    } else {
      return;
    }
  }
}

// A leading '+' and the sign before a part without text (a register) are not written.
void ExpressionTranslator::add_operator_part(std::string& result, char op, std::size_t sum_start) {
  ExprFlags& f = expression_state.expr_flags;
  // Signs in a row combine: "5 - -3" adds three.
  while (expression_state.expr_char == '-' || expression_state.expr_char == '+') {
    op = op == expression_state.expr_char ? '+' : '-';
    next_char();
  }
  const std::size_t op_pos = result.size();
  const bool may_write = op == '-' || op_pos > sum_start;
  if (may_write) result += op;
  const std::size_t part_start = result.size();
  const std::size_t part_begin = expression_state.expr_cursor - 1;
  parse_product(result);
  if (may_write && (result.size() == part_start || f.segment_pending)) {
    result.erase(op_pos, 1);
    // What a '-' takes away and writes nothing, as "OFFSET x" after a register does, would be
    // added by what follows it.
    const bool told = !result_.lost.empty() && result_.lost.back().begin == part_begin;
    if (op == '-' && !f.segment_pending && !told && expression_state.expr_cursor - 1 > part_begin) {
      result_.lost.push_back(
          {part_begin, expression_state.expr_cursor - 1, LostKind::untranslated_text});
    }
  }
  f.segment_pending = false;
}

// A field is the offset of a structure member, added to what stands before it.
void ExpressionTranslator::add_field_part(std::string& result, std::size_t sum_start) {
  const std::size_t plus_pos = result.size();
  const bool may_write = plus_pos > sum_start;
  if (may_write) result += '+';
  const std::size_t part_start = result.size();
  in_field_part_ = true;
  parse_product(result);
  in_field_part_ = false;
  if (may_write && result.size() == part_start) result.erase(plus_pos, 1);
}

// product: factor { '*' factor | '/' factor | '\' factor }
void ExpressionTranslator::parse_product(std::string& result) {
  ExpressionState& e = expression_state;
  const std::size_t start = result.size();
  bool joined = false;
  parse_factor(result);
  for (;;) {
    const char c = e.expr_char;
    if (c == '*') {
      result += '*';
      if (next_word_is_register() && !move_scale_factor(result, start)) {
        // A scale Orvo reads only as one digit: another factor is not translated.
        result.pop_back();
        end_text();
        return;
      }
      next_char();
      parse_factor(result);
    } else if (c == '/' || c == '\\') {
      next_char();
      result += c;
      parse_factor(result);
    } else {
      // Written last, so that the factors' own products do not count.
      product_joined_ = joined;
      return;
    }
    joined = true;
  }
}

// A scale factor written before its register: "2*" goes to the register text, which the register
// then joins. False when what stands before the '*' is not one digit.
bool ExpressionTranslator::move_scale_factor(std::string& result, std::size_t product_start) {
  if (result.size() - product_start != 2 || !is_digit(result[product_start])) return false;
  std::string& reg = result_.operand_class.has_base ? result_.index_reg : result_.base_reg;
  reg.assign(result, product_start, 2);
  result.erase(product_start);
  return true;
}

// factor: '(' sum ')' | '[' sum ']' | '$' | number | word { word | number } | operator factor
void ExpressionTranslator::parse_factor(std::string& result) {
  const char c = expression_state.expr_char;
  if (c == '(' || c == '[') {
    parse_group(result);
  } else if (c == '$' && !dollar_begins_name()) {
    // The location counter.
    result += '*';
    next_char();
  } else if (starts_factor(c) || c == '$') {
    parse_terms(result);
  }
}

// Parentheses become brackets; brackets only mark a memory reference. A group left open gets no
// closing bracket.
void ExpressionTranslator::parse_group(std::string& result) {
  ExpressionState& e = expression_state;
  const Level level(*this);
  if (!level.entered()) return;
  const std::size_t open = result.size();
  const bool parenthesis = e.expr_char == '(';
  if (parenthesis) {
    result += '[';
  } else {
    result_.operand_class.is_memory = true;
  }
  next_char();
  parse_sum(result);
  if (e.expr_char == ']') {
    next_char();
  } else if (e.expr_char == ')') {
    // A group that writes nothing, as "(point PTR [bx])" or "(word ptr [si])", leaves no
    // brackets.
    if (parenthesis && result.size() == open + 1) {
      result.resize(open);
    } else {
      result += ']';
    }
    next_char();
  }
}

// terms: { number | word } — words and numbers that follow each other without an operator are
// joined, up to the first number or recognised word.
void ExpressionTranslator::parse_terms(std::string& result) {
  ExpressionState& e = expression_state;
  std::string& word = term_word_;
  for (;;) {
    const std::size_t out_pos = result.size();
    const std::size_t begin = e.expr_cursor - 1;
    if (read_number(result)) {
      note_token(result, out_pos, begin, number_end_);
      return;
    }
    read_word(word);
    const bool was_memory = result_.operand_class.is_memory;
    if (translate_term(word)) {
      if (!finish_recognised_term(result, operator_word_)) take_operator_operand(result);
      return;
    }
    if (takes_type_of(result, was_memory)) return;
    // A bracket after the name is the sum's to add to it.
    const bool bracket = e.expr_char == '[';
    if (e.expr_char == ':' && drops_segment_prefix(was_memory)) {
      if (!(starts_factor(e.expr_char) || e.expr_char == '$')) return;
      continue;
    }
    if (e.expr_char == ':') {
      word += ':';
      word_end_ = e.expr_cursor;
      next_char();
    }
    write_word(result);
    if (bracket || !(is_name_char(e.expr_char) || dollar_begins_name())) return;
  }
}

// An operator word takes the product after it as its operand, one level deeper; after a name,
// as in "table shl 1", it joins the name's sum as it does after a number.
void ExpressionTranslator::take_operator_operand(std::string& result) {
  const Level level(*this);
  if (!level.entered()) return;
  const bool negation = term_word_ == "~";
  const bool shift = note_operator_word();
  result += term_word_;
  parse_product(result);
  // TASM shifts by the first factor, and its NOT takes the whole product and what a '+' or a
  // shift joins to it.
  if ((shift || negation) && product_joined_) sum_operators_.mixed = true;
  if (negation) sum_operators_.negation = true;
}

// Notes the operator word just translated at the level of its sum; true for a shift.
bool ExpressionTranslator::note_operator_word() {
  const std::string_view op = term_word_;
  if (op == "<" || op == ">") {
    note_sum_operator(op[0]);
    return true;
  }
  SumOperators& ops = sum_operators_;
  // MOD binds as '*' does, so as tightly as a shift in TASM: after a shift or a NOT it reads
  // either way.
  if (op == "%" && (ops.shift || ops.negation)) ops.mixed = true;
  // AND, OR and XOR bind more loosely than all of them everywhere: what stands on either side
  // of one reads alike, but for an XOR after an OR.
  if (op == "&" || op == "|" || op == "^") {
    const bool mixed = ops.mixed || (op == "^" && ops.disjunction);
    ops = {false, false, false, mixed, ops.disjunction || op == "|"};
  }
  return false;
}

// Writes a recognised word; false when it is an operator word, which its operand must follow.
bool ExpressionTranslator::finish_recognised_term(std::string& result, bool operator_word) {
  ExprFlags& f = expression_state.expr_flags;
  const OperandClass& oc = result_.operand_class;
  if (f.equate_seen) {
    f.equate_seen = false;
    write_word(result);
    return true;
  }
  if (f.segment_pending) {
    take_segment_operand(result);
    return true;
  }
  // Once a register was met, recognised words add no text; a '*' scales the register. A quoted
  // character is a number, though: that it is lost is told.
  if (oc.has_base) {
    if (!context_->data_statement && !term_word_.empty() && term_word_.front() == '\'') {
      result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
    }
    attach_scale(oc.has_index ? result_.index_reg : result_.base_reg);
    return true;
  }
  if (operator_word) return false;
  write_word(result);
  return true;
}

// What follows a segment register's ':' is the operand; the register's name is not written.
void ExpressionTranslator::take_segment_operand(std::string& result) {
  ExpressionState& e = expression_state;
  if (e.expr_char == ':') next_char();
  const std::size_t out_pos = result.size();
  const std::size_t begin = e.expr_cursor - 1;
  if (read_number(result)) {
    note_token(result, out_pos, begin, number_end_);
  } else {
    read_word(term_word_);
    if (!translate_term(term_word_)) {
      write_word(result);
    } else if (e.expr_flags.equate_seen) {
      e.expr_flags.equate_seen = false;
      write_word(result);
    }
  }
  e.expr_flags.segment_pending = false;
}

// "TYPE name" of a data label or a field is the size of its items, and "TYPE name" or "SIZE
// name" of a structure its size: the word and the name give that value. Anything else after
// them stays as it was, the two words joined.
bool ExpressionTranslator::takes_type_of(std::string& result, bool was_memory) {
  const bool type = equal_folded(term_word_, "TYPE");
  if ((!type && !equal_folded(term_word_, "SIZE")) || context_->symbols == nullptr) return false;
  ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  // ".TYPE x" is another operator: the bits of what x is, not its size.
  if (word_begin_ > 0 && word_begin_ <= text.size() && text[word_begin_ - 1] == '.') return false;
  const std::size_t start = e.expr_cursor - 1;
  std::size_t end = start;
  while (end < text.size() && (is_name_char(text[end]) || text[end] == '$')) ++end;
  const std::string_view name = text.substr(start, end - start);
  const Symbol* symbol = start < text.size() ? context_->symbols->find(name) : nullptr;
  if (symbol == nullptr) return false;
  if (symbol->structure) {
    if (symbol->layout_unknown) result_.lost.push_back({start, end, LostKind::untranslated_text});
    result += '!';
    result += name;
  } else if (type && symbol->type_size != 0 && !symbol->size_conflict) {
    char digits[4];
    const auto last = std::to_chars(std::begin(digits), std::end(digits), symbol->type_size).ptr;
    result.append(digits, last);
  } else {
    return false;
  }
  result_.operand_class.is_memory = was_memory;
  operator_name_ = {};  // translated, with its operand
  e.expr_cursor = end;
  next_char();
  return true;
}

// "DGROUP:msg" means msg, addressed through its group: the group or segment name and its ':'
// are left out, and reported, as if they were not written.
bool ExpressionTranslator::drops_segment_prefix(bool was_memory) {
  if (last_symbol_ == nullptr || !last_symbol_->segment) return false;
  result_.operand_class.is_memory = was_memory;
  result_.lost.push_back({word_begin_, word_end_, LostKind::ignored_word});
  next_char();
  return true;
}

void ExpressionTranslator::attach_scale(std::string& reg) {
  ExpressionState& e = expression_state;
  if (e.expr_char != '*') return;
  // The scale is a number alone: a name, a group or a further factor is not translated.
  const std::string_view text = e.expr_buffer;
  std::size_t next = e.expr_cursor;
  while (next < text.size() && is_white(text[next])) ++next;
  if (next == text.size() || !is_digit(text[next])) return end_text();
  next_char();
  reg += '*';
  read_number(reg);
  if (e.expr_char == '*' || e.expr_char == '/' || e.expr_char == '\\') end_text();
}

}  // namespace tralumex
