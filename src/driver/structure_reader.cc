/*
 * Recognises the statements that define macros, open or close blocks and procedures, declare
 * labels and external names, or choose the memory model. read() takes a line's first words from a
 * WordCursor and hands the longer cases to the read_ methods, which store what they learn in
 * `definitions_`. Open blocks and procedures live in the caller's OpenBlocks, while the memory
 * model stays in the reader and carries over from one file to the next. Lines must come in source
 * order, since a model affects only the procedures and externals read after it.
 */
#include "driver/structure_reader.h"

#include "char_class.h"

namespace tralumex {

namespace {

/// The words of a statement, one after another: runs of word characters, with a '.' written
/// right before one joined to it.
class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : text_(text) {}

  /// The next word, or empty at the end; `rest()` is then what follows it.
  std::string_view next() {
    while (pos_ < text_.size() && !starts_word(pos_)) ++pos_;
    // At the end of the text this equals its size, so the substr() below gives an empty view,
    // which ends the callers' loops.
    const std::size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '.') ++pos_;
    while (pos_ < text_.size() && is_word_char(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  /// True when the word just read is followed directly by ':'.
  bool at_colon() const { return pos_ < text_.size() && text_[pos_] == ':'; }
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  // A '.' counts only with a word character right after it, so ".MODEL" is one word and a lone '.'
  // is skipped.
  bool starts_word(std::size_t at) const {
    if (is_word_char(text_[at])) return true;
    return text_[at] == '.' && at + 1 < text_.size() && is_word_char(text_[at + 1]);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_any(std::string_view word, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (equal_folded(word, name)) return true;
  }
  return false;
}

/// The distance word among the attributes of a PROC, before its arguments: +1 FAR, -1 NEAR, 0 none.
int distance_of(std::string_view attributes) {
  // Cut at the first ':' so that an argument's type is not taken for the distance: "C buf:FAR PTR"
  // leaves "C buf" and gives 0. Without a ':' the whole text is kept.
  attributes = attributes.substr(0, attributes.find(':'));
  WordCursor words(attributes);
  for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
    if (equal_folded(word, "FAR")) return 1;
    if (equal_folded(word, "NEAR")) return -1;
  }
  return 0;
}

}  // namespace

// Statements are recognised by their first words, after an optional "label:".
void StructureReader::read(std::string_view line, OpenBlocks& open, std::size_t number, bool main) {
  // Words in a comment must not be taken for statements.
  line = line.substr(0, find_outside_quotes(line, 0, ';'));
  WordCursor words(line);
  std::string_view first = words.next();
  // In "start: foo PROC FAR" the label is dropped, which leaves "foo" as first word and "PROC" as
  // second.
  if (words.at_colon()) first = words.next();
  // Taken before the cursor moves on, because the list of an EXTRN begins with what becomes the
  // second word.
  const std::string_view rest_after_first = words.rest();
  const std::string_view second = words.next();
  const std::string_view rest_after_second = words.rest();
  using Block = OpenBlocks::Block;
  // Both "name MACRO" and "MACRO name" are accepted, as for PROC, ENDP and LABEL below.
  if (equal_folded(second, "MACRO") || equal_folded(first, "MACRO")) {
    definitions_.symbols.add_macro(equal_folded(first, "MACRO") ? second : first);
    open.blocks.push_back(Block::other);
  } else if (equal_folded(first, "REPT")) {
    open.blocks.push_back(Block::rept);
  } else if (is_any(first, {"IRP", "IRPC", "WHILE", "FOR", "FORC"})) {
    // These are pushed only so that each ENDM closes the right block. With an IRP inside a REPT,
    // the first ENDM pops the IRP and the second one is recorded as the end of the REPT.
    open.blocks.push_back(Block::other);
  } else if (equal_folded(first, "ENDM")) {
    // An ENDM with no open block is ignored.
    if (!open.blocks.empty()) {
      if (main && open.blocks.back() == Block::rept) definitions_.lines.rept_ends.push_back(number);
      open.blocks.pop_back();
    }
  } else if (equal_folded(second, "PROC")) {
    read_proc(first, rest_after_second, open, number, main);
  } else if (equal_folded(first, "PROC")) {
    // The attributes follow the second word in either order, so only the name differs.
    read_proc(second, rest_after_second, open, number, main);
  } else if (equal_folded(first, "ENDP") || equal_folded(second, "ENDP")) {
    read_endp(open, number, main);
  } else if (equal_folded(second, "LABEL") || equal_folded(first, "LABEL")) {
    const std::string_view name = equal_folded(first, "LABEL") ? second : first;
    // The third word is the type in both orders.
    if (equal_folded(words.next(), "FAR")) definitions_.symbols.add_far(name);
  } else if (is_any(first, {"EXTRN", "EXTERN", "GLOBAL"})) {
    read_externals(rest_after_first);
  } else if (is_any(first, {"MODEL", ".MODEL"})) {
    read_model(second);
  }
}

void StructureReader::read_proc(std::string_view name, std::string_view attributes,
                                OpenBlocks& open, std::size_t number, bool main) {
  const int distance = distance_of(attributes);
  // A written distance wins over the model: under "large", a plain PROC is FAR but "PROC NEAR" is
  // not.
  const bool far = distance > 0 || (distance == 0 && far_model_);
  if (far) definitions_.symbols.add_far(name);
  // Pushed for included files too, so that their ENDPs pair up; only the main source records the
  // change.
  open.procs.push_back(far);
  if (main) definitions_.lines.return_distance.push_back({number, far});
}

void StructureReader::read_endp(OpenBlocks& open, std::size_t number, bool main) {
  if (open.procs.empty()) return;
  open.procs.pop_back();
  // Returns go back to the distance of the enclosing procedure, or to near outside any. A FAR
  // procedure from 10 to 40 holding a NEAR one from 20 to 25 records 10 far, 20 near, 25 far, 40
  // near.
  const bool outer_far = !open.procs.empty() && open.procs.back();
  if (main) definitions_.lines.return_distance.push_back({number, outer_far});
}

// "name:FAR, other:NEAR": the names of FAR distance, and of PROC distance where procedures are
// FAR by default.
void StructureReader::read_externals(std::string_view list) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    // The test for npos matters: npos + 1 wraps to 0, which would give the whole list again
    // without end.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name;
    WordCursor before(item.substr(0, colon));
    // The last word before the ':' is the name, so a word ahead of it, as in "C foo:FAR", is
    // passed over.
    for (std::string_view word = before.next(); !word.empty(); word = before.next()) name = word;
    const std::string_view type = WordCursor(item.substr(colon + 1)).next();
    if (equal_folded(type, "FAR") || (far_model_ && equal_folded(type, "PROC"))) {
      definitions_.symbols.add_far(name);
    }
  }
}

void StructureReader::read_model(std::string_view model) {
  // Set both ways, so a later smaller model turns the default back to near.
  far_model_ = is_any(model, {"medium", "large", "huge"});
}

}  // namespace tralumex
