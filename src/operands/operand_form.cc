/*
 * Splits operand translation into a decision and a rendering: the first function turns the flags
 * and value of a translated expression into a form, and the second writes the text for that form.
 */
#include "operands/operand_form.h"

namespace tralumex {

OperandForm operand_form(const ExpressionResult& result, const OperandRules& rules) {
  const OperandClass& oc = result.operand_class;
  const bool has_value = !result.expr_out.empty();
  // A segment register alone is an operand, as in "push es", not a prefix.
  if (oc.has_segment && !has_value && !oc.has_base && !oc.has_index) {
    return {OperandShape::as_written, false, false};
  }
  if (oc.has_base) {
    // Without an index, a base counts as a group only when it is a memory access; a plain
    // register, or one register under an address, keeps its source text.
    const bool group = oc.has_index || (oc.is_memory && !rules.address_operand);
    // Under an address a register pair keeps its displacement: "lea di,[bx+si+4]" is 4(bx,si).
    return {group ? OperandShape::register_group : OperandShape::as_written,
            has_value && (!rules.address_operand || oc.has_index), oc.has_segment};
  }
  if (!oc.has_segment && !oc.is_memory && has_value && !rules.address_operand &&
      !rules.branch_operand) {
    return {OperandShape::immediate, false, false};
  }
  // Constants under an address or branch also end here, so they get no '#'.
  return {OperandShape::value, false, oc.has_segment};
}

// `segment_prefix` is not written here; the caller has to act on it.
void write_operand(OperandForm form, std::string_view written, const ExpressionResult& result,
                   std::string& out) {
  // `written` must not view `out`, since this clears it before the copy.
  out.clear();
  if (form.displaced) out += result.expr_out;
  switch (form.shape) {
    case OperandShape::as_written:
      out += written;
      break;
    case OperandShape::register_group:
      out += '(';
      out += result.base_reg;
      if (result.operand_class.has_index) {
        out += ',';
        out += result.index_reg;
      }
      out += ')';
      break;
    case OperandShape::immediate:
      out += '#';
      out += result.expr_out;
      break;
    case OperandShape::value:
      out += result.expr_out;
      break;
  }
}

}  // namespace tralumex
