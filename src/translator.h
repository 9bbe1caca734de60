#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dispatch/equate_table.h"
#include "state/expression_state.h"
#include "state/line_state.h"

namespace tralumex {

class LineReader;
class TextWriter;

/// The state of one conversion and every operation on it. Handlers take no arguments: they read
/// and extend `line_state` and the expression state, as the keyword table dispatches them.
class Translator {
 public:
  Translator() = default;
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // ---- driver (src/driver/line_loop.cc) ----

  /// Translates every line of `source` and writes the result to `target`.
  void convert_lines(LineReader& source, TextWriter& target);
  /// Translates the line read into `line_state.in_line` (line end included, if it has one) into
  /// `line_state.out_line`.
  void convert_line();

  // ---- statement dispatch (src/dispatch/) ----

  /// Walks the statement text: copies separators, takes the label, dispatches keywords.
  void split_statement();
  /// Looks `line_state.word` up; on success fills `target` and `keyword_index`.
  bool find_keyword();

  void emit_plain();
  void emit_include();
  void drop_statement();
  void translate_assume();
  /// Appends the rest of the statement text to `out_line`.
  void append_rest();

  void translate_segment();
  void translate_org();
  void translate_equate();
  void translate_proc();
  void translate_return();
  void translate_address_load();
  void translate_branch();
  void translate_repeat_prefix();
  /// Marks an equate line with "!" or ";" and records a name that is not known yet.
  void define_equate();

  // ---- operand translation (src/operands/) ----

  void translate_instruction();
  /// Cuts the operand text at its commas into operand1..3; returns how many there are.
  int split_operands();
  /// Moves the trailing white space of `text` into `operand_field`.
  void cut_trailing_space(std::string& text);
  /// Rewrites a translated operand into its Orvo form; may extend `target`.
  void finish_operand(std::string& text);

  /// Puts `text` into the reader and rewinds it.
  void load_expression(std::string_view text);
  /// Clears the results of the previous translation.
  void reset_expression();
  /// Reads the next character that is not white space into `expr_char`.
  void next_char();
  /// Reads the word that starts at `expr_char` into `word`.
  void read_word(std::string& word);
  /// Classifies and rewrites one word of an expression; true when the word was recognised.
  bool translate_term(std::string& word);
  /// Appends the Orvo form of the number at `expr_char` to `result`; false when none starts there.
  bool read_number(std::string& result);

  /// Translates the loaded text as one operand into `expr_out` and the result texts.
  void translate_expression();
  void parse_sum(std::string& result);
  void parse_product(std::string& result);
  void parse_factor(std::string& result);
  /// True when the letters after `expr_char` name a register.
  bool next_word_is_register() const;

  // ---- data definitions (src/data/) ----

  void translate_data();
  void build_data_list();
  void translate_data_item(bool joined);

  /// Groups, DUP groups and operator chains nested deeper than this end the text being
  /// translated, so that no input can exhaust the stack.
  static constexpr int max_nesting = 1000;

  LineState line_state;
  ExpressionState expression_state;
  EquateTable equates;
  std::string comment;  ///< the line's comment, from its first ';' on

 private:
  // line loop
  void add_comment();

  // splitter
  void collect_separator();
  void take_label();
  void call_handler();

  // instruction operands
  void translate_operand(std::string& operand, bool last, bool source);
  static void set_register_group(std::string& text, const std::string& base,
                                 const std::string* index);

  // reader and terms
  void take_char();
  void end_text();
  void read_quote(std::string& word);
  void reserve_rewrite(std::string& word);

  // grammar
  void add_operator_part(std::string& result, char op, std::size_t sum_start);
  void parse_terms(std::string& result);
  void take_segment_operand(std::string& result);
  /// True, and the text ended, when one more nested level would pass `max_nesting`.
  bool nesting_exhausted();
  void attach_scale(std::string& reg);

  // data
  void translate_data_list(bool in_group);
  void translate_dup_group();
  void start_data_line();
  void add_plain_item(bool joined);
  void add_reserve_item();
  void close_reserve_run();

  std::string term_word_;        // the word the grammar is working on
  std::string sum_text_;         // result of the sum just parsed
  std::string line_tail_;        // white space that ends a data statement
  std::string data_text_;        // the data lines under construction
  std::string dc_directive_;     // "dc.b  " etc. for this data statement
  std::string ds_directive_;     // "ds.b  " etc. for this data statement
  std::size_t reserve_run_ = 0;  // '?' items in the open reservation line
  int items_in_list_ = 0;        // items of the innermost data list so far
  bool last_item_reserve_ = false;
  int nesting_ = 0;  // nested groups and operator operands being translated
};

}  // namespace tralumex
