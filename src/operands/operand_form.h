#pragma once

#include <string>
#include <string_view>

#include "state/expression_state.h"

namespace tralumex {

/// What the statement makes of its operands.
struct OperandRules {
  bool address_operand = false;  ///< addresses or constants, not immediates or memory accesses
  bool branch_operand = false;   ///< a branch or call target
};

/// The kinds of Orvo operand.
enum class OperandShape {
  as_written,      ///< a register, a segment register alone, or an address with one register
  register_group,  ///< "(base)" or "(base,index)"
  immediate,       ///< "#" and the value
  value,           ///< the value alone: a name in memory, an address, a branch target
};

struct OperandForm {
  OperandShape shape = OperandShape::value;
  bool displaced = false;       ///< the translated value stands in front, as in "2(bx)"
  bool segment_prefix = false;  ///< the segment register prefixes the mnemonic, as in "es:move"
};

/// Decides the Orvo form of an operand from what its translation found.
OperandForm operand_form(const ExpressionResult& result, const OperandRules& rules);

/// Writes the Orvo form of an operand into `out`, replacing its contents. `written` is the
/// operand as it stands in the source, kept by the as-written forms.
void write_operand(OperandForm form, std::string_view written, const ExpressionResult& result,
                   std::string& out);

}  // namespace tralumex
