#include <charconv>

#include "char_class.h"
#include "nesting_guard.h"
#include "translator.h"

namespace tralumex {

// A data list is a sequence of plain items, '?' items and groups "count DUP (list)". Each run of
// plain items is one data line, each run of '?' items one reservation line with their number, a
// group of a single '?' one reservation line with the group's count, and any other group a
// "rept" block. Every line starts with the statement's indentation.
void Translator::translate_data() {
  LineState& ls = line_state;
  ls.line_flags.data_statement = true;
  const std::size_t tail = trailing_space_start(ls.in_line, ls.cursor);
  line_tail_.assign(ls.in_line, tail);
  ls.in_line.resize(tail);
  load_expression(std::string_view(ls.in_line).substr(ls.cursor));
  // The white space before the keyword is the indentation of every line written.
  cut_trailing_space(ls.out_line);
  build_data_list();
  ls.out_line += expression_state.expr_out;
  ls.cursor = ls.in_line.size();
  ls.out_line += line_tail_;
  ls.line_flags.data_statement = false;
}

void Translator::build_data_list() {
  reset_expression();
  dc_directive_ = line_state.target;
  ds_directive_ = dc_directive_;
  ds_directive_[1] = 's';
  data_text_.clear();
  reserve_run_ = 0;
  items_in_list_ = 0;
  last_item_reserve_ = false;
  next_char();
  translate_data_list(false);
  close_reserve_run();
  expression_state.expr_out = data_text_;
}

// list: item { ',' item }; a stray character between items is dropped, and what follows it is
// joined to the item before it.
void Translator::translate_data_list(bool in_group) {
  bool joined = false;
  for (;;) {
    translate_data_item(joined);
    const char c = expression_state.expr_char;
    if (c == '\0' || (in_group && c == ')')) return;
    joined = c != ',';
    next_char();
  }
}

// item: sum [ DUP ( '(' list ')' | item ) ]
void Translator::translate_data_item(bool joined) {
  ExpressionState& e = expression_state;
  e.expr_flags.dup_seen = false;
  e.expr_flags.reserve_mode = false;
  e.pending_item.clear();
  sum_text_.clear();
  parse_sum(sum_text_);
  e.pending_item = sum_text_;
  if (e.expr_flags.dup_seen) {
    e.expr_flags.dup_seen = false;
    translate_dup_group();
  } else if (e.expr_flags.reserve_mode) {
    add_reserve_item();
  } else {
    add_plain_item(joined);
  }
}

void Translator::translate_dup_group() {
  ExpressionState& e = expression_state;
  close_reserve_run();
  start_data_line();
  data_text_ += "rept ";
  const std::size_t count_start = data_text_.size();
  data_text_ += e.pending_item;
  const std::size_t count_end = data_text_.size();
  e.expr_flags.directive_due = true;

  const int outer_items = items_in_list_;
  items_in_list_ = 0;
  if (!nesting_exhausted()) {
    const NestingGuard guard(nesting_);
    if (e.expr_char == '(') {
      next_char();
      translate_data_list(true);
      if (e.expr_char == ')') next_char();
    } else {
      // Without parentheses the group repeats the one item that follows.
      translate_data_item(false);
    }
  }
  close_reserve_run();
  const bool single_reserve = items_in_list_ == 1 && last_item_reserve_;
  items_in_list_ = outer_items + 1;
  last_item_reserve_ = false;

  if (single_reserve) {
    // "count DUP (?)" reserves count elements: the "rept" line becomes the reservation.
    data_text_.resize(count_end);
    data_text_.replace(count_start - 5, 5, ds_directive_);
  } else {
    start_data_line();
    data_text_ += "endr";
    e.expr_flags.new_line_due = true;
  }
  e.expr_flags.directive_due = true;
}

void Translator::start_data_line() {
  if (!data_text_.empty()) data_text_ += '\n';
  data_text_ += line_state.operand_field;
  expression_state.expr_flags.new_line_due = false;
}

void Translator::add_plain_item(bool joined) {
  ExpressionState& e = expression_state;
  // An empty text after a dropped character adds nothing.
  if (joined && e.pending_item.empty()) return;
  close_reserve_run();
  const bool new_item = !joined || e.expr_flags.directive_due;
  if (e.expr_flags.directive_due) {
    start_data_line();
    data_text_ += dc_directive_;
    e.expr_flags.directive_due = false;
  } else if (!joined) {
    data_text_ += ',';
  }
  data_text_ += e.pending_item;
  e.pending_item.clear();
  if (new_item) {
    ++items_in_list_;
    last_item_reserve_ = false;
  }
}

void Translator::add_reserve_item() {
  if (reserve_run_ == 0) {
    start_data_line();
    data_text_ += ds_directive_;
  }
  ++reserve_run_;
  expression_state.expr_flags.directive_due = true;
  ++items_in_list_;
  last_item_reserve_ = true;
}

void Translator::close_reserve_run() {
  if (reserve_run_ == 0) return;
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), reserve_run_).ptr;
  data_text_.append(digits, end);
  reserve_run_ = 0;
}

}  // namespace tralumex
