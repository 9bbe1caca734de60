#include "operands/term_tables.h"
#include "translator.h"

namespace tralumex {

bool Translator::translate_term(std::string& word) {
  ExpressionState& e = expression_state;
  ExprFlags& f = e.expr_flags;
  OperandClass& oc = e.operand_class;

  if (const int row = term_keyword_index.find(word); row >= 0) {
    const TermKeyword& keyword = term_keywords[row];
    switch (keyword.kind) {
      case TermKind::size:
        e.size_suffix = keyword.size_suffix;
        break;
      case TermKind::offset:
        f.offset_seen = true;
        break;
      case TermKind::dup:
        // DUP adds no text and is left for the data translator, without making a memory operand.
        f.dup_seen = true;
        word.clear();
        return false;
      case TermKind::reserve:
        reserve_rewrite(word);
        return true;
      case TermKind::para:
        // Nothing after PARA counts, as in "PARA PUBLIC 'CODE'".
        end_text();
        break;
      case TermKind::operator_word:
      case TermKind::distance:
      case TermKind::seg:
        break;
    }
    word = keyword.becomes;
    return true;
  }
  if (!word.empty() && word.front() == '\'') return true;
  if (is_register(word)) {
    if (word.size() >= 2 && (fold_case(word[1]) == 'l' || fold_case(word[1]) == 'h')) {
      e.size_suffix = ".b";
    }
    if (!oc.has_base) {
      oc.has_base = true;
      e.base_reg += word;
    } else {
      oc.has_index = true;
      e.index_reg += word;
    }
    return true;
  }
  if (is_segment_register(word)) {
    oc.has_segment = true;
    f.segment_pending = true;
    e.segment_override = word;
    return true;
  }
  if (const int slot = equates.search(word); slot >= 0) {
    f.equate_seen = true;
    const std::string& value = equates.equate_value(slot);
    if (value.empty()) {
      word.insert(0, 1, '!');
    } else {
      // A register equate stands for its text; its operand is then taken as written.
      word = value;
      line_state.line_flags.address_operand = true;
    }
    return true;
  }
  if (!f.offset_seen) oc.is_memory = true;
  return false;
}

// "?" reserves storage: the directive becomes a reservation whose operand is the repeat count of
// the enclosing DUP group, or 1.
void Translator::reserve_rewrite(std::string& word) {
  ExpressionState& e = expression_state;
  LineState& ls = line_state;
  if (ls.word.size() >= 2) {
    switch (fold_case(ls.word[1])) {
      case 'b':
        ls.target = "ds.b  ";
        break;
      case 'w':
        ls.target = "ds.w  ";
        break;
      case 'd':
        ls.target = "ds.l  ";
        break;
      default:
        break;
    }
  }
  if (!e.expr_flags.reserve_mode) {
    e.expr_out = ls.operand_field;
    e.expr_out += ls.target;
  }
  if (!e.pending_item.empty()) {
    e.expr_out += e.pending_item;
    e.pending_item.clear();
    word.clear();
  } else {
    word = '1';
  }
  e.expr_flags.reserve_mode = true;
  e.expr_flags.directive_due = false;
}

}  // namespace tralumex
