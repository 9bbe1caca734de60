#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_list.h"
#include "dispatch/line_head.h"
#include "operands/expression.h"
#include "operands/operand_form.h"
#include "operands/text_expander.h"
#include "state/definitions.h"
#include "state/line_state.h"
#include "state/lost_text.h"
#include "word_index.h"

namespace tralumex {

/// Which operand of a statement is being finished.
enum class OperandRole {
  destination,  ///< the first operand: the only one that gives the size suffix
  source,       ///< every later operand
};

/// Whether the white space that ends an operand moves to the separator after it.
enum class TrailingSpace { keep, cut };

class Vocabulary;

/// Told of every INCLUDE statement that the translation meets.
class IncludeListener {
 public:
  /// `operand` is the statement text after the keyword, found at `offset` in the line.
  virtual void on_include(std::string_view operand, std::size_t offset) = 0;

 protected:
  ~IncludeListener() = default;
};

/// Statement dispatch for one conversion: splits the statement text of a line, finds keywords
/// and runs their handlers. Handlers take no arguments, as the keyword table dispatches them:
/// they read and extend `line_state` and leave the read position at the end of the statement.
class Translator {
 public:
  /// A translator of the built-in vocabulary with definitions of its own.
  Translator();
  /// A translator of the built-in vocabulary that reads `definitions`.
  explicit Translator(const Definitions& definitions);
  /// A translator of `vocabulary` that reads `definitions`; both must outlive it.
  Translator(const Vocabulary& vocabulary, const Definitions& definitions);
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  /// Walks the statement text from `line_state.cursor`: copies separators, takes the label and
  /// dispatches keywords, appending the translation to `line_state.out_line`.
  void split_statement();
  /// Looks `line_state.word` up; on success fills `target` and `keyword_index`.
  bool find_keyword();
  /// False when `line` can define nothing and open or close no block or procedure.
  static bool may_define(std::string_view line) { return read_line_head(line).defines(); }
  /// True when translating `line` can define nothing new: it reads "NAME equ ...", "NAME = ..."
  /// or "NAME SEGMENT ...", its operands begin with no ',', and NAME is no keyword and already
  /// has that kind of definition.
  bool redefines_known_name(std::string_view line) const;
  /// Learns what the statement `line`, of head `head` and main source line `number`, defines
  /// when it reads "NAME EQU value" or "NAME = value" without a register, as the first pass
  /// does; false when it reads otherwise and must be translated to be learnt. NAME, the head's
  /// first word, hashes to `name_hash` in the symbols.
  bool learn_equate(const LineHead& head, std::string_view line, std::size_t number,
                    std::uint32_t name_hash);

  // ---- handlers ----

  void emit_plain();
  void translate_repeat_count();
  void emit_include();
  void drop_statement();
  void translate_end();
  void translate_assume();
  void translate_segment();
  void translate_org();
  void translate_equate();
  void translate_label();
  void translate_proc();
  void translate_return();
  void translate_address_load();
  void translate_branch();
  void translate_repeat_prefix();
  void translate_instruction();
  void translate_data();

  /// Makes this translator record what its statements define in `definitions`, the ones it
  /// reads, as the first pass does. The translators of the second pass cannot: they only hold
  /// the definitions for reading.
  void learn_definitions(Definitions& definitions);
  /// The first pass: the lines learnt from now on stand in a conditional block or a macro (or
  /// no longer do).
  void learn_conditionally(bool conditional) { learning_conditionally_ = conditional; }

  /// Makes every statement give exactly one line, ended as the source line is: no empty line after
  /// a keyword that ends the line, a dropped statement leaving an empty line.
  void keep_line_count(bool keep) { same_lines_ = keep; }

  /// Tells `listener` (which must outlive it) of INCLUDE statements; null for none.
  void listen_for_includes(IncludeListener* listener) { includes_ = listener; }

  /// The first keyword the line being translated dispatched, as written, or empty: the word
  /// that names the statement in a summary of what was lost.
  std::string_view statement_keyword() const { return statement_keyword_; }

  LineState line_state;
  /// The source text this line's translation lost, by position in the line; the line loop
  /// empties it for every line.
  std::vector<LostText> lost_text;

 private:
  /// Words dropped one after another: they make one piece of lost text.
  struct IgnoredWords {
    std::size_t begin = std::string::npos;
    std::size_t end = 0;
    void add(std::size_t from, std::size_t to) {
      if (begin == std::string::npos) begin = from;
      end = to;
    }
    void close(Translator& translator) {
      if (begin != std::string::npos) translator.note_ignored(begin, end);
      begin = std::string::npos;
    }
  };

  // splitter
  std::size_t read_pass_word(bool first_word);
  std::string_view take_word();
  void split_at_equals(bool first_word, std::size_t word_start);
  bool takes_dot_word(bool first_word);
  void collect_separator();
  void take_label();
  void take_name(IgnoredWords& ignored);
  bool follows_label_word() const;
  std::string_view peek_word() const;
  /// What the word after a statement's first word makes of it.
  enum class NextWord { defines_nothing, defines, structure };
  NextWord next_word() const;
  bool next_word_is_macro() const;
  /// True when the keyword just found is the name of a macro of the source, and of no row that
  /// a vocabulary file added.
  bool calls_keyword_macro() const;
  void translate_instance();
  bool instance_size(std::string_view initial, std::string_view type, std::string& size);
  void write_structure_line(const StructureLine& entry);
  void write_after_end();
  void dispatch(IgnoredWords& ignored, std::size_t word_start, void (Translator::*handler)());
  void copy_unknown(IgnoredWords& ignored, std::size_t word_start);

  // simple handlers
  void append_rest();
  bool find_data_register();

  // equates and segment names
  void define_equate();
  void write_label_alone();
  EquateKind classify_equate(std::string_view value) const;
  /// True when a ',' stands in `value` outside its quoted strings, as in "13,10".
  static bool holds_list(std::string_view value);
  bool text_equate_here();
  bool learn_text_equate(Symbol& symbol, std::string_view value, std::size_t number);
  bool holds_register(std::string_view value) const;
  bool names_sized_place(std::string_view value) const;
  void write_text_equate();
  /// `text`, found at `offset` in the line, with its text equates replaced in expander `slot`.
  std::string_view expand_text_equates(std::string_view text, std::size_t offset, int slot);
  void define_segment_name();
  /// Runs translate_instruction with segment names read as plain names.
  void translate_without_segment_values();

  // instruction operands
  int split_operands();
  void tell_unsized_memory(int count);
  bool argument_shapes_operand(std::string_view operand, std::string_view parameter) const;
  void cut_trailing_space(std::string& text);
  void translate_operand(int index, OperandRole role, TrailingSpace trailing);
  OperandShape finish_operand(std::string_view source, std::string& text, OperandRole role,
                              int index);
  bool fixed_extra_segment(int index, const ExpressionResult& result) const;
  /// Tells operand `index`, without the white space around it, as text not translated.
  void tell_operand(int index);
  /// Tells `text`, found at `offset` in the line, without the white space around it.
  void tell_text(std::size_t offset, std::string_view text);
  bool stack_list(std::string_view operand) const;
  bool tell_proc_attributes(int count);
  /// Keeps the pieces a translation lost, found at `offset` in the line, of the text that
  /// expansion `slot` made.
  void keep_lost(const std::vector<LostText>& pieces, std::size_t offset, int slot);
  bool names_parameter(const std::vector<LostText>& pieces) const;
  bool unsized_parameter(int count) const;
  // Most sources have no block with parameters: they pay no call.
  void tell_parameter_words(std::string_view text, std::size_t offset) {
    if (!definitions_.lines.parameters.empty() && learnt_ == nullptr) {
      tell_words_of_parameters(text, offset);
    }
  }
  void tell_words_of_parameters(std::string_view text, std::size_t offset);
  bool names_parameter_in_string(std::string_view string, std::size_t line) const;
  void note_ignored(std::size_t begin, std::size_t end);
  void note_far(std::size_t at);
  void add_assumed_segment(const ExpressionResult& result, int index);
  void add_size_of_source(int count);
  void tell_unsized_widening(int count);
  void tell_constant_brackets(int count);
  bool texts_bring_register(std::string_view value);
  static bool bracket_alone(std::string_view operand);
  static bool spelt_within(std::string_view part, std::string_view text);
  bool bracket_words_within(std::string_view source, std::string_view part) const;
  static bool holds_word(std::string_view text, std::string_view word);
  void tell_lost_use32(std::size_t attributes, std::size_t written);
  static std::size_t find_word(std::string_view text, std::size_t from, std::string_view word);
  const Symbol* name_alone(std::string_view operand) const;
  bool far_name_alone(std::string_view operand) const;
  bool wide_pointer_alone(std::string_view operand) const;
  void translate_operands(int count);
  static bool registers_alone(const ExpressionResult& result);
  void add_size_of_names(int count);
  void write_operands(int count);
  ExprContext operand_context() const;

  Definitions own_definitions_;  // unused when the definitions are shared
  const SymbolTable& symbols;
  const Definitions& definitions_;
  SymbolTable* learnt_ = nullptr;        // the first pass: where statements record what they define
  bool learning_conditionally_ = false;  // the line learnt stands in a conditional block
  IncludeListener* includes_ = nullptr;
  const Vocabulary& vocabulary_;
  ExpressionTranslator expression_;
  DataListTranslator data_list_;
  bool segment_values_ = true;   // segment names in operands stand for their numbers
  bool report_lost_ = true;      // SEGMENT drops its attributes by design: nothing is reported
  bool keep_word_gaps_ = false;  // SEGMENT keeps the blanks between its attribute words
  std::size_t structure_line_place_ = 0;  // where the last structure line was looked up
  bool same_lines_ = false;               // one target line for each source line
  bool expanding_ = true;                 // text equates are replaced in the operands
  /// The operands with their text equates replaced: one for each operand and one for a data
  /// list.
  static constexpr int data_slot = 3;
  TextExpander expanders_[4];
  std::string_view operand_source_[3];  // the operands as written, in source order
  std::size_t operand_offset_[3] = {};  // where each operand stands in the line
  // Each operand as the line writes it, before text equates replace their names.
  std::string_view operand_written_[3] = {};
  int operand_count_ = 0;               // how many the last split found
  std::size_t keyword_offset_ = 0;      // where the statement's keyword stands in the line
  std::string_view statement_keyword_;  // the line's first keyword dispatched, as written
  /// What each operand tells of its size, for the size that names give.
  struct OperandSize {
    std::uint8_t data_size = 0;     // of the memory it names
    bool size_word = false;         // a size or distance word, or a byte register
    bool register_alone = false;    // a register or a segment register alone
    bool memory = false;            // a memory reference
    bool registers = false;         // a memory reference through registers, as [bx] is
    bool size_conflict = false;     // it names data of several sizes
    bool size_declared = false;     // that size is one the name's data line says
    bool parameter = false;         // memory named by a macro's parameter alone
    bool constant_bracket = false;  // a bracket of numbers alone, without a size word
    std::string_view size_suffix;   // of its size word
  };
  OperandSize operand_sizes_[3];
  bool names_give_size_ = false;  // the statement is an instruction of its own row
  // A call or jump through a word or long word of data, as "call vector" is, says so.
  bool branch_through_data_ = false;
  // Whether line `parameters_line_` is in a block with parameters, asked once for the operands
  // of a statement.
  std::size_t parameters_line_ = std::string::npos;
  bool parameters_here_ = false;
  bool address_load_ = false;  // the statement is LEA, LDS, LES...
  bool report_names_ = false;  // a name nothing defines is told: the operands are code or data
  std::size_t far_written_at_ = std::string::npos;  // where a branch operand's FAR stands
};

}  // namespace tralumex
