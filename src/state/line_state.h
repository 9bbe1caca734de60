#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralumex {

/// Statement-level switches shared by the splitter, the handlers and the operand translator.
struct LineFlags {
  bool address_operand = false;   ///< operands are addresses or constants, not immediates
  bool branch_operand = false;    ///< the operand is a jump or call target
  bool suffix_written = false;    ///< this statement already carries its size suffix
  bool label_taken = false;       ///< this line has its label
  bool proc_statement = false;    ///< this line holds a PROC statement
  bool return_statement = false;  ///< this line holds a ret statement
  bool data_statement = false;    ///< a data definition is being translated
  bool no_word = false;           ///< the splitter's last pass read no word
  bool comment_in_place = false;  ///< the statement keeps its comment where it stood
};

/// The line and statement being translated.
struct LineState {
  std::string_view in_line;     ///< the statement text: the line as read, cut before its comment
  std::string out_line;         ///< the output line under construction
  std::size_t cursor = 0;       ///< read position in `in_line`, shared by splitter and handlers
  std::size_t line_number = 0;  ///< the line's number in the main source, from 1; 0 elsewhere
  LineFlags line_flags;

  std::string_view word;      ///< the word read by the current pass (the keyword, for handlers)
  std::string label;          ///< the label taken last, with its ':' when one followed it
  std::string target;         ///< target text of the keyword found last, extended by handlers
  std::string operand_field;  ///< white space after the keyword, later after the last operand
  int keyword_index = 0;      ///< row of the keyword found last; -1 for ENDM as endr

  std::string operand1;  ///< operands in source order; operand1 is the destination
  std::string operand2;
  std::string operand3;
};

}  // namespace tralumex
