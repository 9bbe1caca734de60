#include "char_class.h"
#include "translator.h"

namespace tralumex {

int Translator::split_operands() {
  LineState& ls = line_state;
  const std::string& text = ls.in_line;
  // Collects up to the next ',' outside quotes into `operand`; true when a ',' stopped it.
  auto collect = [&](std::string& operand) {
    const std::size_t comma = find_outside_quotes(text, ls.cursor, ',');
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    operand.assign(text, ls.cursor, end - ls.cursor);
    ls.cursor = end;
    return comma != std::string::npos;
  };
  const bool more = collect(ls.operand1);
  if (ls.operand1.empty() || ls.operand1 == "\n") return 0;
  if (!more) {
    ls.operand2.clear();
    return 1;
  }
  ++ls.cursor;
  if (!collect(ls.operand2)) {
    ls.operand3.clear();
    return 2;
  }
  ++ls.cursor;
  // A third operand takes the rest, further commas included.
  ls.operand3.assign(text, ls.cursor);
  ls.cursor = text.size();
  return 3;
}

void Translator::cut_trailing_space(std::string& text) {
  const std::size_t keep = trailing_space_start(text, 0);
  line_state.operand_field.assign(text, keep);
  text.resize(keep);
}

void Translator::finish_operand(std::string& text) {
  LineState& ls = line_state;
  LineFlags& flags = ls.line_flags;
  const ExpressionState& e = expression_state;
  const OperandClass& oc = e.operand_class;

  // Only the destination gives the size, and a statement gets one suffix at most.
  if (!e.size_suffix.empty() && !flags.suffix_written && !e.expr_flags.source_operand &&
      (!flags.address_operand || flags.branch_operand)) {
    ls.target += e.size_suffix;
    flags.suffix_written = true;
  }
  if (oc.has_segment && e.expr_out.empty() && !oc.has_base && !oc.has_index) return;
  if (oc.has_segment) {
    ls.target.insert(0, 1, ':');
    ls.target.insert(0, e.segment_override);
  }
  if (oc.has_base) {
    if (oc.has_index) {
      set_register_group(text, e.base_reg, &e.index_reg);
    } else if (oc.is_memory && !flags.address_operand) {
      set_register_group(text, e.base_reg, nullptr);
    }
    // Otherwise a register operand, or an address with one register, stays as written.
    if (flags.address_operand) return;
    if (!e.expr_out.empty()) text.insert(0, e.expr_out);
    return;
  }
  if (!oc.has_segment && !oc.is_memory && !e.expr_out.empty() && !flags.address_operand &&
      !flags.branch_operand) {
    text = '#';
    text += e.expr_out;
    return;
  }
  text = e.expr_out;
}

void Translator::set_register_group(std::string& text, const std::string& base,
                                    const std::string* index) {
  text = '(';
  text += base;
  if (index != nullptr) {
    text += ',';
    text += *index;
  }
  text += ')';
}

void Translator::translate_operand(std::string& operand, bool last, bool source) {
  load_expression(operand);
  // The text is loaded first, so the last operand is read with its trailing white space.
  if (last) cut_trailing_space(operand);
  translate_expression();
  expression_state.expr_flags.source_operand = source;
  finish_operand(operand);
  expression_state.expr_flags.source_operand = false;
}

// Operands are translated last first and written source first: "mov ax,bx" gives "bx,ax", and a
// third operand stays last.
void Translator::translate_instruction() {
  LineState& ls = line_state;
  std::string& target = ls.target;
  const int count = split_operands();
  if (count >= 2) {
    if (count == 3) translate_operand(ls.operand3, true, true);
    translate_operand(ls.operand2, count == 2, true);
    translate_operand(ls.operand1, false, false);
    target += '\t';
    target += ls.operand2;
    target += ',';
    target += ls.operand1;
    if (count == 3) {
      target += ',';
      target += ls.operand3;
    }
  } else if (count == 1) {
    translate_operand(ls.operand1, true, false);
    if (ls.line_flags.proc_statement && !ls.operand1.empty()) {
      // The name after PROC becomes a label line of its own.
      ls.out_line = ls.operand1;
      ls.out_line += ls.operand_field;
      return;
    }
    if (ls.line_flags.address_operand && !ls.operand1.empty() && ls.operand1.front() == '#') {
      ls.operand1.erase(0, 1);
    }
    target += '\t';
    target += ls.operand1;
  } else {
    // No operand: operand1 is empty or the line end, which the separator holds too.
    target += ls.operand1;
  }
  target += ls.operand_field;
  ls.out_line += target;
}

}  // namespace tralumex
