#include "char_class.h"
#include "operands/expression.h"
#include "operands/term_tables.h"

namespace tralumex {

namespace {

/// TASM's operators of one operand that the translation writes as names: the word after one is
/// told as joined to it, and where none is, the operator is told itself.
constexpr std::string_view operator_names[] = {"size", "length",   "width",   "mask",   "high",
                                               "low",  "highword", "lowword", "symtype"};

bool is_operator_name(std::string_view word) {
  for (const std::string_view name : operator_names) {
    if (equal_folded(word, name)) return true;
  }
  return false;
}

}  // namespace

// A word is, in this order: a term keyword, a quoted string, a register, a segment register, an
// equate, a segment's name, or a name. Only a name (and DUP) is left unrecognised.
bool ExpressionTranslator::translate_term(std::string& word) {
  operator_word_ = false;
  last_symbol_ = nullptr;
  // A quoted word is in no table, so one probe answers the first four questions.
  if (const WordInfo* info = words_->find(word)) {
    if (info->term >= 0) return translate_term_keyword(info->term, word);
    if (info->register_number >= 0 || info->segment_register >= 0) {
      // Data holds values: a register there writes nothing, and is told. A segment register
      // after OFFSET or SEG adds nothing to the number there, but elsewhere makes it a place.
      const bool after_offset =
          info->segment_register >= 0 && expression_state.expr_flags.offset_seen;
      if (context_->data_statement != after_offset) {
        result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
      }
      if (info->register_number >= 0) {
        take_register(word);
      } else {
        take_segment_register(word);
      }
      return true;
    }
  }
  if (!word.empty() && word.front() == '\'') return true;
  // One lookup tells all that the names of the source make of the word.
  const Symbol* symbol =
      word.empty() || context_->symbols == nullptr ? nullptr : context_->symbols->find(word);
  last_symbol_ = symbol;
  if (symbol != nullptr && symbol->first_version != 0) result_.text_equate = true;
  // A name that is data and also a value is the one TASM takes: the translation cannot tell
  // which. So is an equate of a name that nothing defines (an expansion's, a missing
  // include's), which TASM may read as memory.
  if (symbol != nullptr &&
      (symbol->data_and_value() || (symbol->moves_unknown_name && !context_->data_statement))) {
    result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
  }
  // "point.x" is the offset of the field x in a point, and "point PTR [bx]" (Ideal: "(point
  // bx).x") is the place bx addresses: the structure's name adds nothing to either. After
  // OFFSET the translation would still write the name; it is told.
  const bool structure = symbol != nullptr && symbol->structure;
  const bool ptr_cast = structure && ptr_follows();
  if (structure && (ptr_cast || register_follows() || field_follows())) {
    if (!expression_state.expr_flags.offset_seen) {
      word.clear();
      // The PTR is no size word: a field after the group still gives the operand its size.
      if (ptr_cast) skip_ptr_word();
      return true;
    }
    result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
  }
  // A field named as another structure's field, or as a label or data of the source, is the one
  // its use means (Ideal keeps fields apart): the equate the translation writes may be another.
  // So is a field whose offset the translation lacks, or a structure whose size it lacks: no
  // equate of theirs is written.
  if (symbol != nullptr &&
      ((symbol->field && (symbol->field_twice || symbol->label || symbol->data)) ||
       symbol->unplaced_field || (symbol->structure && symbol->layout_unknown))) {
    result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
  }
  if (symbol != nullptr && take_equate(*symbol, word)) {
    // A structure field is an equate of its offset, and also memory of its size.
    if (symbol->field) note_name_size(*symbol);
    return true;
  }
  // The name is written as it stands, and Orvo reads "$add" as the number $ADD ("$$IF1" and
  // "$x" are no numbers).
  if (word.size() > 1 && word.front() == '$' && is_hex_digit(word[1])) {
    result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
  }
  if (symbol != nullptr && (is_segment_value(*symbol) || symbol->absolute)) return true;
  if (!expression_state.expr_flags.offset_seen) {
    result_.operand_class.is_memory = true;
    named_memory_ = true;
  }
  if (symbol != nullptr) {
    note_name_size(*symbol);
    // An argument or local variable stands for a place that BP addresses, which only TASM's
    // frame gives, and a record's field for a shift count TASM works out: the name is written
    // as it stands, and told.
    if (symbol->tasm_value && context_->report_unknown_names) {
      result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
    }
  } else if (!word.empty()) {
    first_name_seen_ = true;
    note_unknown_name(word);
    if (is_operator_name(word)) operator_name_ = {word_begin_, word_end_};
    // LARGE and SMALL set the size of an address in TASM: written as a name, the word would
    // be a displacement or joined to the name after it.
    if (equal_folded(word, "large") || equal_folded(word, "small")) {
      result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
    }
  }
  // An empty word, such as the nothing between "es:" and a bracket, names nothing: the name
  // inside the bracket is still the first, and gives the operand its size.
  return false;
}

namespace {

/// TASM's operators and reserved names that the translation writes as names: no definition
/// is missing for them.
constexpr std::string_view reserved_names[] = {
    "type", "size", "length", "width", "mask", "high", "low",   "highword", "lowword", "st",
    "eq",   "ne",   "lt",     "le",    "gt",   "ge",   "large", "small",    "symtype", "nothing"};

}  // namespace

bool is_reserved_name(std::string_view word) {
  for (const std::string_view name : reserved_names) {
    if (equal_folded(word, name)) return true;
  }
  return false;
}

// A name that nothing defines; never a keyword, a register, an operator or a string.
void ExpressionTranslator::note_unknown_name(const std::string& word) {
  if (!context_->report_unknown_names || word.empty() || is_quote(word.front()) ||
      is_digit(word.front()) || words_->find(word) != nullptr || is_reserved_name(word)) {
    return;
  }
  result_.lost.push_back({word_begin_, word_end_, LostKind::unknown_name,
                          whole_text_.substr(word_begin_, word_end_ - word_begin_)});
}

// The first name gives the operand's size; a field after a '.' gives it whatever came before.
void ExpressionTranslator::note_name_size(const Symbol& symbol) {
  // After OFFSET or SEG the name is a number, of no data size.
  if (expression_state.expr_flags.offset_seen) return;
  if (in_field_part_) {
    field_size_ = symbol.data_size;
    field_conflict_ = symbol.size_conflict;
    field_seen_ = true;
  } else if (!first_name_seen_) {
    name_size_ = symbol.data_size;
    name_conflict_ = symbol.size_conflict;
    name_declared_ = symbol.declared_size;
    if (symbol.data || symbol.placed_label) name_container_ = symbol.container;
  }
  first_name_seen_ = true;
}

bool ExpressionTranslator::translate_term_keyword(int row, std::string& word) {
  const TermKeyword& keyword = term_keywords[row];
  word = keyword.becomes;
  switch (keyword.kind) {
    case TermKind::size:
    case TermKind::distance:
    case TermKind::far:
    case TermKind::unsized:
    case TermKind::offset:
    case TermKind::seg:
      prefix_word_end_ = expression_state.expr_cursor;
      break;
    default:
      break;
  }
  switch (keyword.kind) {
    case TermKind::size:
      // TASM sizes an operand by its outer size word ("word ptr V" with "V equ dword ptr [x]"
      // is a word), where the last one written gives the suffix: two sizes are told.
      if (result_.size_word && !result_.size_suffix.empty() &&
          result_.size_suffix != keyword.size_suffix) {
        result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
      }
      result_.size_suffix = keyword.size_suffix;
      result_.size_word = true;
      break;
    case TermKind::distance:
      result_.size_word = true;
      break;
    case TermKind::far:
      if (result_.far_at == std::string_view::npos) result_.far_at = word_begin_;
      result_.size_word = true;
      break;
    case TermKind::unsized:
      result_.lost.push_back({word_begin_, word_end_, LostKind::ignored_word});
      result_.size_word = true;
      break;
    case TermKind::this_word:
      skip_type_word();
      break;
    case TermKind::offset:
      expression_state.expr_flags.offset_seen = true;
      break;
    case TermKind::seg:
      // A segment's number is a value, as an offset is: the name after SEG is no memory.
      expression_state.expr_flags.offset_seen = true;
      break;
    case TermKind::dup:
      // DUP adds no text and is left for the data translator, without making a memory operand.
      result_.dup_seen = true;
      return false;
    case TermKind::reserve:  // the statement becomes a reservation of one element
      result_.reserve_mode = true;
      break;
    case TermKind::para:  // nothing after PARA counts, as in "PARA PUBLIC 'CODE'"
      end_text();
      break;
    case TermKind::operator_word:
      operator_word_ = true;
      break;
    default:
      break;
  }
  return true;
}

// The first register met is the base, every later one goes to the index text.
void ExpressionTranslator::take_register(const std::string& word) {
  if (word.size() >= 2 && (fold_case(word[1]) == 'l' || fold_case(word[1]) == 'h')) {
    result_.size_suffix = ".b";
  }
  OperandClass& oc = result_.operand_class;
  if (!oc.has_base) {
    oc.has_base = true;
    result_.base_reg += word;
  } else {
    oc.has_index = true;
    result_.index_reg += word;
  }
}

void ExpressionTranslator::skip_ptr_word() {
  ExpressionState& e = expression_state;
  e.expr_cursor += 2;
  next_char();
}

// THIS and the type after it are the place where they stand: the type adds nothing.
void ExpressionTranslator::skip_type_word() {
  ExpressionState& e = expression_state;
  const std::string_view text = e.expr_buffer;
  std::size_t end = e.expr_cursor - 1;
  if (end >= text.size()) return;
  while (end < text.size() && is_name_char(text[end])) ++end;
  const std::string_view type = text.substr(e.expr_cursor - 1, end - (e.expr_cursor - 1));
  const WordInfo* info = words_->find(type);
  const bool size_or_distance = info != nullptr && info->term >= 0 &&
                                term_keywords[info->term].kind != TermKind::operator_word;
  if (!size_or_distance && !equal_folded(type, "PROC")) return;
  e.expr_cursor = end;
  next_char();
}

void ExpressionTranslator::take_segment_register(const std::string& word) {
  result_.operand_class.has_segment = true;
  expression_state.expr_flags.segment_pending = true;
  result_.segment_override = word;
}

// A value equate is marked with "!"; a register equate stands for its text, and its operand is
// then taken as written.
bool ExpressionTranslator::take_equate(const Symbol& symbol, std::string& word) {
  const std::optional<std::string_view> value = context_->symbols->equate(symbol);
  if (!value) return false;
  expression_state.expr_flags.equate_seen = true;
  // An '=' of a data label moved by numbers, or an equate of the location counter, is a place,
  // which TASM reads as memory: written as a value, it is told. In data it is the place's
  // address, as TASM writes it.
  if (symbol.moved_label && context_->report_unknown_names && !context_->data_statement &&
      !expression_state.expr_flags.offset_seen) {
    place_reports_.push_back(result_.lost.size());
    result_.lost.push_back({word_begin_, word_end_, LostKind::untranslated_text});
  }
  // OFFSET of a field is the field's offset, a number: the mark of an address's offset goes.
  if (symbol.field && expression_state.expr_flags.offset_seen) drop_offset_mark_ = true;
  if (value->empty()) {
    word.insert(0, 1, '!');
  } else {
    word = *value;
    result_.address_operand = true;
  }
  return true;
}

// A segment's name is its number, a value; before a ':' it is an override and stays a name.
bool ExpressionTranslator::is_segment_value(const Symbol& symbol) const {
  return context_->segment_values && expression_state.expr_char != ':' && symbol.segment;
}

}  // namespace tralumex
