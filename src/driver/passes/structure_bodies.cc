/*
 * Gathers the bodies of TASM STRUC and UNION blocks while lines are read, then works out where
 * each field lies and gives Orvo equates for the field offsets and structure sizes.
 * StructureBodies::start opens a body, read sorts each of its lines into a BodyLine until the
 * matching ENDS, and lay_out hands the bodies, in the order they were opened, to one Layout.
 * Layout writes an offset as the last named field plus the sizes since, with Evaluator working out
 * plain numbers and the expression translator the counts that only the assembler knows. Once a
 * line of a body cannot be sized, the rest of that body is reported instead of equated, while its
 * symbols are still marked.
 */
#include "driver/passes/structure_bodies.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>

#include "char_class.h"
#include "dispatch/vocabulary.h"
#include "operands/expression.h"
#include "operands/text_expander.h"

namespace tralumex {

namespace {

// The longest long long takes 20 characters with its sign, so to_chars cannot run out of room
// here. It writes no terminating zero, hence the string made from a range.
std::string number_text(long long n) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
  return std::string(digits, end);
}

/// The text after word `i` of a head, up to the comment, without white space around it.
std::string_view rest_after(const LineHead& head, std::string_view line, std::size_t i) {
  // With the line "msg db 'a;b',0 ; note" and word 1 this gives "'a;b',0": the ';' inside the
  // quotes does not end the items. Without a comment the search gives npos, and substr then keeps
  // the whole rest.
  std::string_view rest = line.substr(head.ends[i]);
  rest = rest.substr(0, find_outside_quotes(rest, 0, ';'));
  return trim_white(rest);
}

// With neither `equate` nor `reported` set, such an entry stands for a line kept as a comment; the
// callers set more where they want an equate or a report.
StructureLine entry_of(std::size_t line) {
  StructureLine entry;
  entry.line = line;
  return entry;
}

// The head stores where a word ends, not where it begins, so the column comes from subtracting the
// word's length.
std::size_t start_of(const LineHead& head, std::size_t i) {
  return head.ends[i] - head.words[i].size();
}

/// Reads an integer expression of TASM numbers, + - * / and parentheses; false for anything
/// else, such as a name.
class Evaluator {
 public:
  explicit Evaluator(std::string_view text) : text_(text) {}
  // The whole text must be used up: "3 4" reads 3 and then fails on what is left. `value` may have
  // been written by then, so it means nothing unless the result is true.
  bool evaluate(long long& value) { return sum(value, 0) && (skip(), pos_ == text_.size()); }

 private:
  void skip() {
    while (pos_ < text_.size() && is_white(text_[pos_])) ++pos_;
  }
  // Sums call products and products call factors, which gives * and / their precedence. Each loop
  // folds to the left as it goes, so "8-3-2" is 5-2 = 3.
  bool sum(long long& value, int depth) {
    if (!product(value, depth)) return false;
    for (skip(); pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'); skip()) {
      const char op = text_[pos_++];
      long long right = 0;
      if (!product(right, depth)) return false;
      value = op == '+' ? value + right : value - right;
    }
    return true;
  }
  bool product(long long& value, int depth) {
    if (!factor(value, depth)) return false;
    for (skip(); pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '/'); skip()) {
      const char op = text_[pos_++];
      long long right = 0;
      // A zero divisor makes the whole expression fail instead of dividing. Division drops the
      // fraction at each step: "7/2*2" is 3*2 = 6.
      if (!factor(right, depth) || (op == '/' && right == 0)) return false;
      value = op == '*' ? value * right : value / right;
    }
    return true;
  }
  bool factor(long long& value, int depth) {
    skip();
    // The depth limit bounds the recursion. A 65th nested parenthesis is passed to number(), which
    // finds no word at '(' and fails. A leading sign fails the same way, so a negative result can
    // only come from a subtraction such as "2-5".
    if (pos_ < text_.size() && text_[pos_] == '(' && depth < 64) {
      ++pos_;
      if (!sum(value, depth + 1)) return false;
      skip();
      return pos_ < text_.size() && text_[pos_++] == ')';
    }
    return number(value);
  }
  bool number(long long& value) {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (is_name_char(text_[pos_]) || text_[pos_] == '$')) ++pos_;
    std::string_view word = text_.substr(start, pos_ - start);
    // A number must begin with a digit, which tells 0FFh, a number, from FFh, a name.
    if (word.empty() || !is_digit(word.front())) return false;
    int base = 10;
    switch (fold_case(word.back())) {
      case 'h':
        base = 16;
        break;
      case 'b':
        base = 2;
        break;
      case 'o':
      case 'q':
        base = 8;
        break;
      case 'd':
        break;
      default:
        word = word.substr(0, word.size() + 1);
        break;
    }
    if (!is_digit(word.back())) word.remove_suffix(1);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // Every digit must belong to the base and the value must fit: "129o" stops at the 9 and fails,
    // and so does a number too large for long long.
    return error == std::errc() && end == word.data() + word.size();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

/// A count of items: the product of counts that only the assembler knows, in their order, times
/// a number.
struct CountTerm {
  // Order matters for the text only: the factors of an outer DUP come before those of the DUPs
  // inside it.
  std::vector<std::string> factors;  ///< in Orvo, bracketed where they hold an operator
  long long times = 1;
};

/// The items of a field, counted.
struct Count {
  // One term for each item of the list, after DUPs are opened up; the field's size is the sum of
  // them all.
  std::vector<CountTerm> terms;
  bool reserved = true;  ///< every item is '?'
};

/// A size in bytes: a number, and the terms in Orvo whose value only the assembler knows.
struct Size {
  long long bytes = 0;
  std::vector<std::string> terms;

  void add(const Size& other) {
    bytes += other.bytes;
    terms.insert(terms.end(), other.terms.begin(), other.terms.end());
  }
  bool empty() const { return bytes == 0 && terms.empty(); }
  // Terms come first and the number last, as in "!N*2+3". A zero number is left out unless nothing
  // else is there, so an empty size reads "0" and the text is never empty.
  std::string text() const {
    std::string out;
    for (const std::string& term : terms) {
      if (!out.empty()) out += '+';
      out += term;
    }
    if (bytes != 0 || out.empty()) {
      if (!out.empty()) out += '+';
      out += number_text(bytes);
    }
    return out;
  }
};

/// Lays out the bodies one after the other.
class Layout {
 public:
  Layout(Definitions& definitions, const Vocabulary& vocabulary, std::string_view text)
      : definitions_(definitions),
        symbols_(definitions.symbols),
        words_(vocabulary.words()),
        text_(text) {}

  void lay_out(const StructureBody& body);

 private:
  void lay_out_union(const StructureBody& body);
  void read_field(const BodyLine& line);
  void add_size(const Size& size);
  void write_comment(std::size_t line) {
    if (line != 0) definitions_.lines.structure_lines.add(entry_of(line));
  }
  void report(std::size_t line, LostKind kind, std::size_t begin, std::size_t end,
              std::string_view word = {}) {
    if (line == 0) return;
    StructureLine entry = entry_of(line);
    entry.reported = true;
    entry.report = kind;
    entry.report_begin = begin;
    entry.report_end = end;
    entry.report_word = word;
    definitions_.lines.structure_lines.add(entry);
  }
  // The offset of whatever comes next. In a body with "a dw ?", "b db 3 dup (?)", an unnamed "dd
  // ?" and then c, a is at "0", b at "!a+2" and c at "!b+7", since the unnamed field only adds its
  // 4 bytes to the 3 of b. At the end of a body the same text is the structure's size.
  std::string offset() const {
    if (base_.empty()) return pending_.text();
    std::string out = "!";
    out += base_;
    if (!pending_.empty()) {
      out += '+';
      out += pending_.text();
    }
    return out;
  }

  bool field_size(const BodyLine& line, Size& size, bool& reserved);
  static std::string term_text(const CountTerm& term, std::uint8_t unit,
                               const std::string& unit_name);
  bool count_items(std::string_view items, std::uint8_t unit, Count& count, int depth);
  bool count_item(std::string_view item, std::uint8_t unit, Count& count, int depth);
  bool count_factor(std::string_view text, CountTerm& term);
  static std::size_t dup_position(std::string_view item);

  std::string_view text(BodyText span) const { return text_.substr(span.at, span.size); }

  Definitions& definitions_;
  SymbolTable& symbols_;
  const WordIndex& words_;
  std::string_view text_;  // the texts of the body lines
  ExpressionTranslator expression_;
  TextExpander expander_;
  std::vector<LostText> expansion_failures_;
  // Kept from one body to the next, unlike the members below, because a field name stands for one
  // offset in the whole program.
  std::unordered_map<std::string, std::string> field_offsets_;  // by folded name: the first

  // The body being laid out.
  std::string base_;  // the last field with a name
  Size pending_;      // the sizes after it
  // Only ever turned on while a body is read: an offset after an unsized line cannot be known
  // again.
  bool unknown_ = false;
  bool reserved_ = true;
  struct Repeat {
    long long count;
    // What one pass through the block adds, including the full size of the blocks nested in it.
    Size inside;
  };
  // The open REPT blocks, innermost last.
  std::vector<Repeat> repeats_;
};

void Layout::lay_out(const StructureBody& body) {
  if (body.union_body) return lay_out_union(body);
  base_.clear();
  pending_ = {};
  // Its sizes are worked out in decimal: under another radix the body is kept as written.
  unknown_ = definitions_.lines.radix_at(body.open_line) != 10;
  // True until a field holds a value. It is stored with the structure, so that a field of this
  // type in a later body can tell whether it is reserved too.
  reserved_ = true;
  repeats_.clear();
  if (body.main) write_comment(body.open_line);
  for (const BodyLine& line : body.lines) {
    switch (line.kind) {
      case BodyLine::Kind::field:
        read_field(line);
        break;
      case BodyLine::Kind::nested_open:
      case BodyLine::Kind::other:
        // What TASM makes of such a line decides every offset after it.
        if (line.kind == BodyLine::Kind::other || line.nested_union) unknown_ = true;
        if (unknown_) {
          report(line.line, LostKind::structure_line, line.name_column, line.name_end);
        } else {
          write_comment(line.line);
        }
        break;
      case BodyLine::Kind::rept_open: {
        long long count = 0;
        // The count must be a plain number here. The block is pushed even when it is not, so that
        // its ENDM has something to take off the stack.
        if (!Evaluator(text(line.items)).evaluate(count) || count < 0) unknown_ = true;
        repeats_.push_back({count, {}});
        unknown_ ? report(line.line, LostKind::structure_line, line.name_column, line.name_end)
                 : write_comment(line.line);
        break;
      }
      case BodyLine::Kind::rept_close:
        if (!repeats_.empty()) {
          // The block is taken off before its size is added, so that add_size reaches only the
          // blocks around it. For a REPT 2 holding a REPT 3 of one byte, the inner end adds 2,
          // which makes the outer block 3 bytes, and the outer end adds 3 more: 6 in all. A count
          // of 0 adds minus one pass, which takes the bytes back out.
          const Repeat repeat = repeats_.back();
          repeats_.pop_back();
          // The block is read once; the other times add its size again.
          if (!repeat.inside.terms.empty()) unknown_ = true;
          add_size({repeat.inside.bytes * (repeat.count - 1), {}});
        }
        [[fallthrough]];
      case BodyLine::Kind::nested_close:
        unknown_ ? report(line.line, LostKind::structure_line, line.name_column, line.name_end)
                 : write_comment(line.line);
        break;
    }
  }
  Symbol& structure = symbols_.add_structure(body.name);
  structure.layout_unknown = unknown_;
  // A structure whose layout is unknown is not called reserved, even if the fields read so far
  // held only '?'.
  structure.reserved = reserved_ && !unknown_;
  // The symbol is filled in before this return, since fields of this type elsewhere need it; only
  // the output line is left out for a body that is not `main` or was never closed.
  if (body.close_line == 0 || !body.main) return;
  if (unknown_) {
    report(body.close_line, LostKind::structure_line, body.name_column, body.name_end);
    return;
  }
  // Giving the structure's name the offset after its last field makes "!name" its size, which is
  // what field_size writes for a field of that type.
  const std::string value = offset();
  StructureLine size = entry_of(body.close_line);
  size.equate = true;
  size.name = body.name;
  size.value = value;
  definitions_.lines.structure_lines.add(size);
}

// A union's fields share their place, which Orvo cannot say: its lines are kept as comments,
// reported once.
void Layout::lay_out_union(const StructureBody& body) {
  Symbol& structure = symbols_.add_structure(body.name);
  // A later structure with a field of this union type then becomes unknown as well, as field_size
  // turns such types down.
  structure.layout_unknown = true;
  for (const BodyLine& line : body.lines) {
    // The fields are defined even for a body that is not `main`, so that their uses can be
    // recognized as fields without a place.
    if (line.name.empty()) continue;
    Symbol& field = symbols_.define(text(line.name));
    field.label = true;
    field.unplaced_field = true;
  }
  if (!body.main) return;
  report(body.open_line, LostKind::union_body, body.name_column, body.name_end);
  for (const BodyLine& line : body.lines) write_comment(line.line);
  write_comment(body.close_line);
}

void Layout::read_field(const BodyLine& line) {
  Size size;
  bool reserved = true;
  // Once the body is unknown the size is not worked out any more, and the field takes the path
  // below with the ones after it.
  if (!unknown_ && !field_size(line, size, reserved)) unknown_ = true;
  if (unknown_) {
    if (!line.name.empty()) {
      Symbol& field = symbols_.define(text(line.name));
      field.label = true;
      field.unplaced_field = true;
    }
    report(line.line, LostKind::structure_line, line.name_column, line.name_end);
    return;
  }
  // Unnamed fields count here too: a value without a name still makes the structure hold data.
  reserved_ = reserved_ && reserved;
  if (line.name.empty()) {
    write_comment(line.line);
    add_size(size);
    return;
  }
  // Taken before the field's own size is added: the offset is where the field begins.
  const std::string here = offset();
  Symbol& symbol = symbols_.define(text(line.name));
  // Names are compared without regard to letter case, and offsets as text. Two structures that
  // both begin with "x dw ?" and "y dw ?" give y as "!x+2" twice, which agrees; "!z+2" in another
  // would count as a different place.
  auto [known, added] = field_offsets_.try_emplace(folded_copy(text(line.name)), here);
  if (!added && known->second != here) {
    // Fields are names of their own: the first offset stays, and its uses are told.
    symbol.field_twice = true;
    report(line.line, LostKind::field_defined, line.name_column, line.name_end, text(line.name));
    // The name keeps meaning its first offset, so it cannot serve as the base for what follows
    // here. `base_` stays at the field before, and this field only adds to the bytes after it.
    add_size(size);
    return;
  }
  symbol.field = true;
  if (line.unit == 1 || line.unit == 2 || line.unit == 4)
    SymbolTable::add_data_size(symbol, line.unit);
  // The first size found for a name stays. A field of a structure type has unit 0 and leaves the
  // size unset.
  if (symbol.type_size == 0) symbol.type_size = line.unit;
  // A field without a line of its own gets no equate here, yet it still becomes the base of the
  // offsets after it.
  if (line.line != 0) {
    StructureLine entry = entry_of(line.line);
    entry.equate = true;
    entry.name = text(line.name);
    entry.value = here;
    definitions_.lines.structure_lines.add(entry);
  }
  // From here on offsets count from this field, so the sizes before it are dropped and its own is
  // the first one after.
  base_ = text(line.name);
  pending_ = {};
  add_size(size);
}

// Every open REPT gets the size as well as the running offset, so that the end of each block knows
// how much to repeat.
void Layout::add_size(const Size& size) {
  pending_.add(size);
  for (Repeat& repeat : repeats_) repeat.inside.add(size);
}

// A field's size is its unit times the count of its items.
bool Layout::field_size(const BodyLine& line, Size& size, bool& reserved) {
  // Unit 0 means the type is a structure, whose size is written by name. That structure must have
  // been laid out with success before, or the field has no size.
  std::string unit_name;
  if (line.unit == 0) {
    const Symbol* type = symbols_.find(text(line.type));
    if (type == nullptr || !type->structure || type->layout_unknown) return false;
    unit_name.push_back('!');
    unit_name += text(line.type);
  }
  const std::string_view items =
      expander_.expand(text(line.items), symbols_, line.line, 0, expansion_failures_);
  Count count;
  if (!count_items(items, line.unit, count, 0)) return false;
  // A '?' for a structure field is not enough: the structure's own fields must be reserved too.
  // The lookup cannot be null, as unit 0 was checked against the same symbol above.
  reserved = count.reserved && (line.unit != 0 || symbols_.find(text(line.type))->reserved);
  for (const CountTerm& term : count.terms) {
    // Only a count and a unit that are both numbers can be added up here. With unit 2, "3 dup (?),
    // N dup (?)" gives 6 bytes and the term "!N*2".
    if (term.factors.empty() && unit_name.empty()) {
      size.bytes += term.times * line.unit;
    } else {
      size.terms.push_back(term_text(term, line.unit, unit_name));
    }
  }
  return true;
}

// A size is written count first, unit last: "!N*2", "3*!point", "[!N+1]*4".
std::string Layout::term_text(const CountTerm& term, std::uint8_t unit,
                              const std::string& unit_name) {
  std::string text;
  for (const std::string& factor : term.factors) {
    if (!text.empty()) text += '*';
    text += factor;
  }
  // A known unit is multiplied into the number at once, so that 3 times a unit of 4 reads "*12". A
  // factor of 1 is left out below; the text still holds something, because a term with neither
  // factors nor a unit name is added as bytes by field_size.
  const long long times = unit_name.empty() ? term.times * unit : term.times;
  if (times != 1) {
    if (!text.empty()) text += '*';
    text += number_text(times);
  }
  if (!unit_name.empty()) {
    if (!text.empty()) text += '*';
    text += unit_name;
  }
  return text;
}

// items: item { ',' item }
bool Layout::count_items(std::string_view items, std::uint8_t unit, Count& count, int depth) {
  // Each nested DUP goes one level deeper; past the limit the field counts as one without a known
  // size.
  if (depth > 64) return false;
  if (trim_white(items).empty()) {
    // No items at all count as one item that holds a value.
    count.terms.push_back({});
    count.reserved = false;
    return true;
  }
  std::size_t start = 0;
  int nesting = 0;
  // The position after the last character is read as a comma, so that the last item is counted by
  // the same code as the others.
  for (std::size_t pos = 0; pos <= items.size(); ++pos) {
    const char c = pos < items.size() ? items[pos] : ',';
    // Jumps to the closing quote, so that commas and brackets inside a string do not split the
    // list. A doubled quote works too: it ends one string and begins the next.
    if (is_quote(c) && pos < items.size()) {
      const std::size_t close = items.find(c, pos + 1);
      if (close != std::string_view::npos) pos = close;
      continue;
    }
    if (c == '(' || c == '<') ++nesting;
    if ((c == ')' || c == '>') && nesting > 0) --nesting;
    // A comma within brackets belongs to the item: "2 dup (1,2),<3,4>" is two items.
    if (c != ',' || nesting > 0) continue;
    if (!count_item(trim_white(items.substr(start, pos - start)), unit, count, depth)) return false;
    start = pos + 1;
  }
  return true;
}

// item: count DUP '(' items ')' | string | '?' | '<' ... '>' | value
bool Layout::count_item(std::string_view item, std::uint8_t unit, Count& count, int depth) {
  const std::size_t dup = dup_position(item);
  if (dup != std::string_view::npos) {
    CountTerm factor;
    if (!count_factor(trim_white(item.substr(0, dup)), factor)) return false;
    // The parentheses are dropped when they enclose the rest, and "2 dup ?" without them is read
    // alike.
    std::string_view inner = trim_white(item.substr(dup + 3));
    if (inner.size() >= 2 && inner.front() == '(' && inner.back() == ')') {
      inner = inner.substr(1, inner.size() - 2);
    }
    Count inside;
    if (!count_items(inner, unit, inside, depth + 1)) return false;
    count.reserved = count.reserved && inside.reserved;
    // The outer count multiplies each inner term. "2 dup (3 dup (?), 1)" has inner terms of 3 and
    // 1, which become 6 and 2; as words that is 16 bytes.
    for (CountTerm& term : inside.terms) {
      term.factors.insert(term.factors.begin(), factor.factors.begin(), factor.factors.end());
      term.times *= factor.times;
      count.terms.push_back(std::move(term));
    }
    return true;
  }
  CountTerm term;
  // Uninitialized items leave `reserved` as it is; like any other single item they count once,
  // from the default of `times`.
  if (item == "?" || item == "<>") {
  } else if (unit == 1 && item.size() >= 2 && is_quote(item.front()) &&
             item.back() == item.front()) {
    // A string of bytes is one item a character; a doubled quote is one character.
    const std::string_view content = item.substr(1, item.size() - 2);
    long long length = 0;
    for (std::size_t i = 0; i < content.size(); ++i, ++length) {
      // The second of two quotes is stepped over without being counted: 'it''s' has five
      // characters between its quotes and a length of 4.
      if (content[i] == item.front() && i + 1 < content.size()) ++i;
    }
    term.times = length;
    count.reserved = false;
  } else {
    // A value, or a group such as "<1,2>", is one item however much it holds.
    count.reserved = false;
  }
  count.terms.push_back(std::move(term));
  return true;
}

// A count is a number, or an expression in Orvo, in brackets where it holds an operator.
bool Layout::count_factor(std::string_view text, CountTerm& term) {
  long long value = 0;
  if (Evaluator(text).evaluate(value)) {
    if (value < 0) return false;
    term.times = value;
    return true;
  }
  const ExprContext context{&symbols_, false, false, &words_};
  const ExpressionResult& result = expression_.translate(text, context);
  // An expression translated only in part would give a wrong size, so it is refused and the body
  // becomes unknown.
  if (result.expr_out.empty() || !result.lost.empty()) return false;
  std::string factor = result.expr_out;
  // The brackets enclose the whole only if the first ']' is the last character: "[a+1]" is left
  // alone, while "[a]+[b]" gets a pair of its own. Without it, the product that term_text writes
  // would apply to one operand only.
  const bool grouped =
      factor.front() == '[' && factor.back() == ']' && factor.find(']') == factor.size() - 1;
  if (!grouped && factor.find_first_of("+-*/|&^~%<>\\") != std::string::npos) {
    factor = "[" + factor + "]";
  }
  term.factors.push_back(std::move(factor));
  return true;
}

// Where the first DUP stands outside strings, groups and values in "<...>".
std::size_t Layout::dup_position(std::string_view item) {
  int nesting = 0;
  for (std::size_t pos = 0; pos + 3 <= item.size(); ++pos) {
    const char c = item[pos];
    if (is_quote(c)) return std::string_view::npos;
    if (c == '(' || c == '<') ++nesting;
    if ((c == ')' || c == '>') && nesting > 0) --nesting;
    if (nesting > 0) continue;
    // DUP must be a word of its own: neither "ndup" nor "dupe" is taken for it.
    const bool starts = pos == 0 || !is_name_char(item[pos - 1]);
    const bool ends = pos + 3 == item.size() || !is_name_char(item[pos + 3]);
    if (starts && ends && equal_folded(item.substr(pos, 3), "dup")) return pos;
  }
  return std::string_view::npos;
}

}  // namespace

void StructureBodies::start(std::string_view name, bool union_body, std::size_t line, bool main,
                            std::size_t name_column, std::size_t name_end, SymbolTable& symbols) {
  if (name.empty()) return;
  // The name is made known as a structure at once, before its layout is worked out, so that read
  // can recognize fields of this type in the bodies that follow.
  symbols.add_structure(name);
  bodies_.push_back({std::string(name), union_body, main, line, 0, name_column, name_end, {}});
  open_ = true;
  depth_ = 0;
}

// field: [name] directive items | [name] structure items; any other statement makes the
// offsets after it unknown.
void StructureBodies::read(const LineHead& head, std::string_view line, std::size_t number,
                           bool main, const SymbolTable& symbols) {
  // Needs a body opened by start and not yet closed.
  StructureBody& body = bodies_.back();
  if (head.words[0].empty()) return;
  BodyLine entry;
  // Lines outside the main source are numbered 0, which keeps them out of the output while their
  // sizes still count.
  entry.line = main ? number : 0;
  entry.name_column = start_of(head, 0);
  entry.name_end = head.ends[0];
  const HeadWord first = head.kinds[0];
  const HeadWord second = head.kinds[1];
  // ENDS may stand before or after the name. It closes the body only when no nested STRUC or UNION
  // is open; otherwise it closes the innermost of those.
  if (first == HeadWord::ends || second == HeadWord::ends) {
    if (depth_ == 0) {
      body.close_line = entry.line;
      open_ = false;
      return;
    }
    --depth_;
    entry.kind = BodyLine::Kind::nested_close;
  } else if (first == HeadWord::struc || first == HeadWord::union_word ||
             second == HeadWord::struc || second == HeadWord::union_word) {
    ++depth_;
    entry.kind = BodyLine::Kind::nested_open;
    entry.nested_union = first == HeadWord::union_word || second == HeadWord::union_word;
  } else if (!head.label.empty()) {
    entry.kind = BodyLine::Kind::other;
  } else if (first == HeadWord::rept) {
    entry.kind = BodyLine::Kind::rept_open;
    entry.items = keep(rest_after(head, line, 0));
  } else if (first == HeadWord::endm) {
    entry.kind = BodyLine::Kind::rept_close;
  } else if (head.type_size(1) != 0 || symbols.is_structure(head.words[1])) {
    entry.kind = BodyLine::Kind::field;
    entry.name = keep(head.words[0]);
    entry.unit = head.type_size(1);
    if (entry.unit == 0) entry.type = keep(head.words[1]);
    entry.items = keep(rest_after(head, line, 1));
  } else if (head.type_size(0) != 0 || symbols.is_structure(head.words[0])) {
    entry.kind = BodyLine::Kind::field;
    entry.unit = head.type_size(0);
    if (entry.unit == 0) entry.type = keep(head.words[0]);
    entry.items = keep(rest_after(head, line, 0));
  }
  body.lines.push_back(std::move(entry));
}

// Gives back a position and a length, not a view: `text_` grows with each call and may move, which
// would leave earlier views pointing at freed memory.
BodyText StructureBodies::keep(std::string_view text) {
  const BodyText span{text_.size(), text.size()};
  text_ += text;
  return span;
}

void StructureBodies::lay_out(Definitions& definitions, const Vocabulary& vocabulary) {
  // A line of a body gives at most one structure line, and so do its first and last lines:
  // room is made once.
  std::size_t most = definitions.lines.structure_lines.size();
  // A body that is not `main` gives no lines, so it needs no room.
  for (const StructureBody& body : bodies_) most += body.main ? body.lines.size() + 2 : 0;
  definitions.lines.structure_lines.reserve(most);
  Layout layout(definitions, vocabulary, text_);
  // A body laid out is read no more: its lines are let go at once, so that the bodies and the
  // lines they give are not all held together.
  for (StructureBody& body : bodies_) {
    layout.lay_out(body);
    std::vector<BodyLine>().swap(body.lines);
  }
  // Swapping with an empty object gives the memory back, which clear() need not do. The text can
  // go only now, since the layout reads it through a view for every body.
  std::vector<StructureBody>().swap(bodies_);
  std::string().swap(text_);
  definitions.lines.structure_lines.sort();
}

}  // namespace tralumex
