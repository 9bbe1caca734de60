#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "char_class.h"
#include "state/expression_state.h"
#include "state/symbol_table.h"
#include "word_index.h"

namespace tralumex {

/// What the statement tells the expression translator about the text it hands over.
struct ExprContext {
  const SymbolTable* symbols = nullptr;  ///< the names known; null for none
  bool data_statement = false;           ///< double quotes stay double quotes
  /// Segment and group names stand for their numbers, read as values; else they are plain names.
  bool segment_values = false;
  /// The vocabulary's words; null for the term keywords and registers alone.
  const WordIndex* words = nullptr;
  /// White space between words that would be joined stays, as in "at 0".
  bool keep_word_gaps = false;
  /// A name that no symbol knows is told as lost text of the kind unknown_name.
  bool report_unknown_names = false;
  /// The radix of numbers written without a suffix, as .RADIX sets it.
  std::uint8_t radix = 10;
};

/// Translates TASM expressions into Orvo text, one operand or one data item at a time. Nothing is
/// evaluated: numbers, names and operators are rewritten in the order they stand. Registers, the
/// segment override and the size word go to the result record instead of the text.
class ExpressionTranslator {
 public:
  /// Groups, operator operands and DUP groups nested deeper than this end the text being
  /// translated, so that no input can exhaust the stack.
  static constexpr int max_nesting = 1000;

  /// Translates `text` as one operand. The result stays valid until the next translation.
  const ExpressionResult& translate(std::string_view text, const ExprContext& context);
  /// As translate, always through the whole grammar: the result that every shortcut of
  /// translate must give.
  const ExpressionResult& translate_in_full(std::string_view text, const ExprContext& context);
  const ExpressionResult& result() const { return result_; }

  // ---- the reader, for callers that read a text item by item ----

  /// Puts `text` into the reader, rewound, with clean results; `context` must outlive the reading.
  void load_expression(std::string_view text, const ExprContext& context);
  /// Clears the results of the previous translation; the reader position stays.
  void reset_expression();
  /// Reads the next character that is not white space into `expr_char`.
  void next_char() {
    do {
      take_char();
    } while (is_white(expression_state.expr_char));
  }
  /// Reads the word that starts at `expr_char` into `word`, then skips white space.
  void read_word(std::string& word);
  /// Appends the Orvo form of the number at `expr_char` to `result`; false when none starts there.
  bool read_number(std::string& result);
  /// Classifies and rewrites one word of an expression; true when the word was recognised.
  bool translate_term(std::string& word);
  /// sum: appends the translation of one expression at `expr_char` to `result`.
  void parse_sum(std::string& result);
  /// Records as lost the text from the first character not used so far to the end.
  void note_unused();

  const ExpressionState& state() const { return expression_state; }
  /// The DUP and '?' marks of the item just read, cleared by the data-list translator per item.
  ExpressionResult& mutable_result() { return result_; }

  /// Holds one nested level of a construct while it lives. At the bound the level is refused and
  /// the text ends, as if a character that cannot continue it stood there.
  class Level {
   public:
    explicit Level(ExpressionTranslator& translator)
        : translator_(translator), entered_(translator.enter_level()) {}
    ~Level() {
      if (entered_) --translator_.nesting_;
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    bool entered() const { return entered_; }

   private:
    ExpressionTranslator& translator_;
    bool entered_;
  };

 private:
  // reader
  void take_char() {
    ExpressionState& e = expression_state;
    const std::size_t size = e.expr_buffer.size();
    e.expr_char = e.expr_cursor < size ? e.expr_buffer[e.expr_cursor] : '\0';
    if (e.expr_cursor <= size) ++e.expr_cursor;
  }
  void end_text();
  void read_quote(std::string& word);
  void take_name_span(std::string& word);
  bool continues_with_dollar(const std::string& word) const;
  bool dollar_begins_name() const;
  /// True when the current character begins a name at the sum level.
  bool starts_sum_name() const;

  void read_decimal(std::string& result);
  void read_fraction(std::string& result);
  void read_suffixed(std::string& result, std::size_t digits_end, char suffix);
  void keep_unreadable_number(std::string& result, std::size_t from);
  bool read_in_radix(std::string& result, std::size_t start);
  void end_number(std::size_t end);
  bool drops_segment_prefix(bool was_memory);

  // joined words
  void write_word(std::string& result);
  void note_token(std::string& result, std::size_t out_pos, std::size_t begin, std::size_t end);

  // terms
  bool translate_term_keyword(int row, std::string& word);
  void take_register(const std::string& word);
  void take_segment_register(const std::string& word);
  bool take_equate(const Symbol& symbol, std::string& word);
  void note_name_size(const Symbol& symbol);
  void note_unknown_name(const std::string& word);
  void skip_type_word();
  bool takes_type_of(std::string& result, bool was_memory);
  bool is_segment_value(const Symbol& symbol) const;

  // grammar
  bool translate_register_alone(std::string_view text, const ExprContext& context);
  bool translate_number_alone(std::string_view text, const ExprContext& context);
  bool labels_cancel() const;
  void parse_product(std::string& result);
  void parse_factor(std::string& result);
  void parse_group(std::string& result);
  void parse_terms(std::string& result);
  bool finish_recognised_term(std::string& result, bool operator_word);
  void take_operator_operand(std::string& result);
  void add_operator_part(std::string& result, char op, std::size_t sum_start);
  void parse_sum_level(std::string& result);
  void note_sum_operator(char op);
  bool note_operator_word();
  void tell_precedence(std::size_t begin);
  void add_field_part(std::string& result, std::size_t sum_start);
  void take_segment_operand(std::string& result);
  void attach_scale(std::string& reg);
  bool move_scale_factor(std::string& result, std::size_t product_start);
  /// True when the letters after `expr_char` name a register.
  bool next_word_is_register() const;
  bool enter_level();
  /// True when the current character is a '.' that a field's name follows.
  bool field_follows() const;
  bool ptr_follows() const;
  bool register_follows() const;
  void skip_ptr_word();

  ExpressionState expression_state;
  ExpressionResult result_;
  const ExprContext* context_ = nullptr;
  const WordIndex* words_ = nullptr;
  bool operator_word_ = false;           // the last word translated was OR, AND, NOT...
  const Symbol* last_symbol_ = nullptr;  // what the last word translated names, if anything
  // The operand's size: of its first name, or of the field after its last '.'.
  bool first_name_seen_ = false;
  std::uint8_t name_size_ = 0;
  std::uint32_t name_container_ = 0;
  bool in_field_part_ = false;
  bool field_seen_ = false;
  std::uint8_t field_size_ = 0;
  bool name_conflict_ = false;  // the first name has data of several sizes
  bool name_declared_ = false;  // the first name's size is one its data line says
  // Where the last operator written as a name ("high", "size"...) stands, until a word joins
  // it; {0, 0} for none.
  std::pair<std::size_t, std::size_t> operator_name_;
  bool field_conflict_ = false;  // the last field has
  // The reports of names of places (an equate of the location counter, an '=' of a moved data
  // label), by their index in the result's lost text: a difference of places needs none.
  std::vector<std::size_t> place_reports_;
  std::string_view whole_text_;  // the loaded text, also where the reader has cut it short
  std::size_t cut_at_ = 0;       // where the text was cut short, or npos
  std::string term_word_;        // the word the grammar is working on
  std::size_t word_begin_ = 0;   // where the last word read stands in the text
  std::size_t word_end_ = 0;
  std::size_t number_end_ = 0;  // where the last number read ends
  // The last name or number written: where its text ends in the result and in the source.
  std::size_t token_out_end_ = 0;
  std::size_t token_src_end_ = 0;
  // Where the reader stood after the last size, distance, OFFSET or SEG word: a '$' right there
  // is the location counter they apply to, as in "short $+2".
  std::size_t prefix_word_end_ = std::string_view::npos;
  int nesting_ = 0;  // nested levels in use
  // The operators one level of a sum joined so far. TASM binds SHL and SHR as tightly as '*'
  // and NOT more loosely than any of them, where most assemblers bind a shift more loosely
  // than '+' and a NOT most tightly: written in the order of the source, a mix of them reads
  // either way, and is told.
  // Bits of one byte, saved and restored at every level of a sum.
  struct SumOperators {
    bool additive : 1 = false;  // a '+' or '-' between two parts
    bool shift : 1 = false;     // SHL or SHR
    bool negation : 1 = false;  // NOT
    bool mixed : 1 = false;
    // OR, which TASM binds as tightly as XOR, where most assemblers bind it more loosely.
    bool disjunction : 1 = false;
  };
  SumOperators sum_operators_;
  bool product_joined_ = false;    // the last product read joined factors with '*', '/' or '\'
  bool drop_offset_mark_ = false;  // the equate just read is a field after OFFSET
  bool named_memory_ = false;      // a name, not a bracket alone, made the operand memory
};

}  // namespace tralumex
