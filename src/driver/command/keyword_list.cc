#include "driver/command/keyword_list.h"

#include <string_view>

#include "dispatch/vocabulary.h"
#include "driver/command/run.h"
#include "driver/command/vocabulary_file.h"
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

int list_keywords(const std::vector<std::string>& keyword_files, std::ostream& out,
                  std::ostream& err) {
  Vocabulary vocabulary;
  for (const std::string& file : keyword_files) {
    std::string error;
    if (!read_vocabulary_file(file, vocabulary, error)) {
      err << error << '\n';
      return failure_status;
    }
  }
  write_keyword_list(vocabulary, out);
  return 0;
}

}  // namespace tralumex
