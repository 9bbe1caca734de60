/*
 * Turns the item list of a data statement into data, reservation and "rept" lines by recursive
 * descent, with expression_ holding the current character and parsing each value or count. Text is
 * appended straight to the caller's string. A reservation line stays open without its number until
 * close_reserve_run writes it, so that call must come before any other kind of text.
 * directive_due_ tells whether the next plain item can extend the current line.
 */
#include "data/data_list.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tralumex {

void DataListTranslator::translate(std::string_view items, std::string_view indentation,
                                   const DataDirectives& directives, const ExprContext& context,
                                   std::string& out) {
  out_ = &out;
  out_start_ = out.size();
  indentation_ = indentation;
  directives_ = directives;
  directive_due_ = true;
  reserve_run_ = 0;
  items_in_list_ = 0;
  last_item_reserve_ = false;
  expression_.load_expression(items, context);
  expression_.next_char();
  translate_data_list(false);
  close_reserve_run();
  expression_.note_unused();
}

// list: item { ',' item }; a stray character between items is dropped, and what follows it is
// joined to the item before it.
void DataListTranslator::translate_data_list(bool in_group) {
  bool joined = false;
  for (;;) {
    translate_data_item(joined);
    const char c = expression_.state().expr_char;
    // The end of the text also ends an unclosed group; outside a group a ')' is dropped as a stray
    // character.
    if (c == '\0' || (in_group && c == ')')) return;
    joined = c != ',';
    if (joined) {
      const std::size_t at = expression_.state().expr_cursor - 1;
      expression_.mutable_result().lost.push_back({at, at + 1, LostKind::untranslated_text});
    }
    expression_.next_char();
  }
}

// item: sum [ DUP ( '(' list ')' | item ) ]
void DataListTranslator::translate_data_item(bool joined) {
  ExpressionResult& r = expression_.mutable_result();
  r.dup_seen = false;
  r.reserve_mode = false;
  pending_item.clear();
  // Cleared so that the test for longs below sees this item alone; the earlier value is merged
  // back afterwards.
  const bool memory_before = r.operand_class.is_memory;
  r.operand_class.is_memory = false;
  const std::size_t item_begin = expression_.state().expr_cursor - 1;
  const std::size_t lost_before = r.lost.size();
  expression_.parse_sum(pending_item);
  // "dd handler" is handler's segment and offset in TASM: Orvo's long of the name may be its
  // offset alone. A name told already as unknown is not told again.
  if (directives_.longs && r.operand_class.is_memory && !r.dup_seen && !r.reserve_mode &&
      std::none_of(r.lost.begin() + static_cast<std::ptrdiff_t>(lost_before), r.lost.end(),
                   [](const LostText& piece) { return piece.kind == LostKind::unknown_name; })) {
    const std::string_view text = expression_.state().expr_buffer;
    const std::size_t end = std::min(expression_.state().expr_cursor - 1, text.size());
    r.lost.push_back({item_begin, trailing_space_start(text.substr(0, end), item_begin),
                      LostKind::untranslated_text});
  }
  r.operand_class.is_memory = r.operand_class.is_memory || memory_before;
  if (r.dup_seen) {
    r.dup_seen = false;
    translate_dup_group();
  } else if (r.reserve_mode) {
    add_reserve_item();
  } else {
    add_plain_item(joined);
  }
}

// With word directives, "4 dup (1, 2 dup (?)), 5" gives the lines rept 4, dc.w 1, ds.w 2, endr and
// dc.w 5: the inner group collapses, while the outer one holds two items and keeps its block.
void DataListTranslator::translate_dup_group() {
  std::string& out = *out_;
  close_reserve_run();
  start_data_line();
  const std::size_t block_start = out.size();
  out += "rept ";
  const std::size_t count_start = out.size();
  out += pending_item;
  const std::size_t count_end = out.size();

  const int outer_items = items_in_list_;
  items_in_list_ = 0;
  directive_due_ = true;
  translate_group_body();
  close_reserve_run();
  const bool single_reserve = items_in_list_ == 1 && last_item_reserve_;
  items_in_list_ = outer_items + 1;
  // A finished group does not count as a lone '?', so "2 dup (3 dup (?))" keeps its rept 2 block
  // around a reservation of 3.
  last_item_reserve_ = false;

  if (single_reserve) {
    // "count DUP (?)" reserves count elements: the "rept" line becomes the reservation.
    out.resize(count_end);
    // The cut comes first, since a directive of another length than "rept " would shift count_end.
    out.replace(block_start, count_start - block_start, directives_.reserve);
  } else {
    start_data_line();
    out += "endr";
  }
  directive_due_ = true;
}

void DataListTranslator::translate_group_body() {
  const ExpressionTranslator::Level level(expression_);
  // If the level is not entered, the body stays unread: the caller closes an empty block and the
  // enclosing list goes on from the same character.
  if (!level.entered()) return;
  const char c = expression_.state().expr_char;
  if (c == '(') {
    expression_.next_char();
    translate_data_list(true);
    if (expression_.state().expr_char == ')') expression_.next_char();
  } else if (c != '\0' && c != ',' && c != ')') {
    // Without parentheses the group repeats the one item that follows, if any.
    translate_data_item(false);
  }
}

void DataListTranslator::start_data_line() {
  if (out_->size() > out_start_) *out_ += '\n';
  *out_ += indentation_;
}

void DataListTranslator::add_plain_item(bool joined) {
  // An empty text after a dropped character adds nothing.
  if (joined && pending_item.empty()) return;
  close_reserve_run();
  // After a '?' or a group no data line is open, so even joined text starts one and counts as an
  // item.
  const bool new_item = !joined || directive_due_;
  if (directive_due_) {
    start_data_line();
    *out_ += directives_.define;
    directive_due_ = false;
  } else if (!joined) {
    *out_ += ',';
  }
  *out_ += pending_item;
  if (new_item) {
    ++items_in_list_;
    last_item_reserve_ = false;
  }
}

void DataListTranslator::add_reserve_item() {
  // For "?, ?, 7" the directive is written once, the count 2 follows when the run closes, and 7
  // opens a new data line.
  if (reserve_run_ == 0) {
    start_data_line();
    *out_ += directives_.reserve;
  }
  ++reserve_run_;
  directive_due_ = true;
  ++items_in_list_;
  last_item_reserve_ = true;
}

void DataListTranslator::close_reserve_run() {
  if (reserve_run_ == 0) return;
  // A 64-bit count has at most 20 digits, so the conversion cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), reserve_run_).ptr;
  out_->append(digits, end);
  reserve_run_ = 0;
}

}  // namespace tralumex
