#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "operands/expression.h"

namespace tralumex {

/// The directives of one data statement: "dc.b  " and "ds.b  ", for example.
struct DataDirectives {
  std::string_view define;   ///< starts a line of items
  std::string_view reserve;  ///< starts a reservation, followed by the number of elements
  /// Items of four bytes, where TASM makes a name a far pointer: its segment and offset.
  bool longs = false;
};

inline constexpr std::string_view reserve_bytes = "ds.b  ";
inline constexpr std::string_view reserve_words = "ds.w  ";
inline constexpr std::string_view reserve_longs = "ds.l  ";

/// The reservation directive for a size letter as the data keywords spell it (b, w, d in either
/// case), or empty.
constexpr std::string_view reserve_directive(char size_letter) {
  switch (size_letter) {
    case 'b':
    case 'B':
      return reserve_bytes;
    case 'w':
    case 'W':
      return reserve_words;
    case 'd':
    case 'D':
      return reserve_longs;
    default:
      return {};
  }
}

/// Translates the item list of a DB, DW or DD statement into Orvo data lines.
///
/// A list is a sequence of plain items, '?' items and groups "count DUP (list)". Each run of plain
/// items is one data line, each run of '?' items one reservation line with their number, a group
/// of a single '?' one reservation line with the group's count, and any other group a "rept"
/// block around the lines of its list.
class DataListTranslator {
 public:
  /// Appends the lines for `items` to `out`. The first line continues what `out` holds; every
  /// later line starts with `indentation`.
  void translate(std::string_view items, std::string_view indentation,
                 const DataDirectives& directives, const ExprContext& context, std::string& out);
  /// The text of the items that the last translation could not use, by position in `items`.
  const std::vector<LostText>& lost() const { return expression_.result().lost; }
  /// True when the last translation met a name with an EQU of a text.
  bool text_equate() const { return expression_.result().text_equate; }

 private:
  void translate_data_list(bool in_group);
  void translate_data_item(bool joined);
  void translate_dup_group();
  void translate_group_body();
  void start_data_line();
  void add_plain_item(bool joined);
  void add_reserve_item();
  void close_reserve_run();

  ExpressionTranslator expression_;
  std::string pending_item;  // text of the item just read

  // The statement being translated.
  std::string* out_ = nullptr;
  std::size_t out_start_ = 0;
  std::string_view indentation_;
  DataDirectives directives_;

  bool directive_due_ = false;   // the next plain item must open a data line
  std::size_t reserve_run_ = 0;  // '?' items in the open reservation line
  int items_in_list_ = 0;        // items of the innermost list so far
  bool last_item_reserve_ = false;
};

}  // namespace tralumex
