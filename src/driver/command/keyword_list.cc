#include "driver/command/keyword_list.h"

#include <string_view>

#include "dispatch/vocabulary.h"
#include "driver/messages.h"

namespace tralumex {

namespace {

/// The columns are padded for the eye; a reader of the file sees only white space.
void write_field(std::string_view text, std::size_t width, std::ostream& out) {
  out << text;
  for (std::size_t n = text.size(); n < width; ++n) out << ' ';
  out << ' ';
}

}  // namespace

void write_keyword_list(const Vocabulary& vocabulary, std::ostream& out) {
  out << "; tralumex " << messages::version << ": the vocabulary in force, a file for -k\n"
      << "; KEYWORD TARGET    KIND ('-' as TARGET for none)\n";
  for (int index = 0; index < vocabulary.rows(); ++index) {
    if (!vocabulary.in_force(index)) continue;
    const std::string_view target = vocabulary.file_target(index);
    write_field(vocabulary.row(index).source, 9, out);
    write_field(target.empty() ? "-" : target, 9, out);
    out << row_kind_name(vocabulary.kind(index)) << '\n';
  }
}

}  // namespace tralumex
