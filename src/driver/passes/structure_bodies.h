#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/line_head.h"
#include "state/definitions.h"

namespace tralumex {

class Vocabulary;

/// Where a text stands in the text the bodies keep end to end.
struct BodyText {
  std::size_t at = 0;
  std::size_t size = 0;
  bool empty() const { return size == 0; }
};

/// One statement of a structure body, as the first pass found it.
struct BodyLine {
  enum class Kind : std::uint8_t { field, nested_open, nested_close, rept_open, rept_close, other };
  Kind kind = Kind::other;
  std::uint8_t unit = 0;        ///< the bytes of one item (DB 1 ... DT 10); 0 for a structure type
  bool nested_union = false;    ///< a nested_open of a UNION
  std::size_t line = 0;         ///< its line in the main source; 0 in an included file
  std::size_t name_column = 0;  ///< where the name, or the first word, stands in the line
  std::size_t name_end = 0;
  BodyText name;   ///< the field's name; empty for a field without one
  BodyText type;   ///< the structure type of a field that is an instance
  BodyText items;  ///< the items as written, or the count of a REPT
};

/// A STRUC or UNION body, from its opening line to its ENDS.
struct StructureBody {
  std::string name;
  bool union_body = false;
  bool main = false;  ///< in the main source, whose lines are written
  std::size_t open_line = 0;
  std::size_t close_line = 0;
  std::size_t name_column = 0;  ///< where the name or the UNION word stands on the first line
  std::size_t name_end = 0;
  std::vector<BodyLine> lines;
};

/// Reads the bodies of the structures a source and its included files define, then lays them out
/// once every name is known: each field an equate of its offset from the structure's start, each
/// structure an equate of its size, and, for the main source, how each line of a body is written.
class StructureBodies {
 public:
  /// True while a body is open: every line belongs to it.
  bool open() const { return open_; }
  /// Opens the body of structure `name` (a union when `union_body`); the symbol is known as a
  /// structure from here on.
  void start(std::string_view name, bool union_body, std::size_t line, bool main,
             std::size_t name_column, std::size_t name_end, SymbolTable& symbols);
  /// Reads a line of the open body, whose head is `head`; its ENDS closes it.
  void read(const LineHead& head, std::string_view line, std::size_t number, bool main,
            const SymbolTable& symbols);
  /// Lays every structure out, in the order they were read.
  void lay_out(Definitions& definitions, const Vocabulary& vocabulary);

 private:
  /// Keeps `text` with the others; a source may have tens of thousands of body lines.
  BodyText keep(std::string_view text);

  std::vector<StructureBody> bodies_;
  std::string text_;  // the texts of the body lines, end to end
  bool open_ = false;
  int depth_ = 0;  // nested STRUC and UNION bodies open inside the body
};

}  // namespace tralumex
