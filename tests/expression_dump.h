#pragma once

#include <string>
#include <string_view>

#include "operands/expression.h"

namespace tralumex::test {

/// Renders the results of one expression translation as one line, so that a table row can state
/// all of them at once: `out="4" base="bx" index="si" memory base index`. Empty texts other than
/// `out` and clear bits are left out; the bits follow in a fixed order.
inline std::string dump_expression(const ExpressionTranslator& translator) {
  const ExpressionResult& r = translator.result();
  const ExprFlags& f = translator.state().expr_flags;
  const OperandClass& oc = r.operand_class;
  std::string out = "out=\"" + r.expr_out + "\"";
  const auto text = [&out](std::string_view name, std::string_view value) {
    if (value.empty()) return;
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
  };
  text("suffix", r.size_suffix);
  text("segment", r.segment_override);
  text("base", r.base_reg);
  text("index", r.index_reg);
  const auto bit = [&out](std::string_view name, bool set) {
    if (!set) return;
    out += ' ';
    out += name;
  };
  bit("segment", oc.has_segment);
  bit("memory", oc.is_memory);
  bit("base", oc.has_base);
  bit("index", oc.has_index);
  bit("string", oc.in_string);
  bit("offset", f.offset_seen);
  bit("dup", r.dup_seen);
  bit("equate", f.equate_seen);
  bit("pending", f.segment_pending);
  bit("reserve", r.reserve_mode);
  bit("address", r.address_operand);
  return out;
}

}  // namespace tralumex::test
