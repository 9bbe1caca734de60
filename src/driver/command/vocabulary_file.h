#pragma once

#include <string>

namespace tralumex {

class Vocabulary;

/// Adds the rows of the vocabulary file `path` to `vocabulary`. A row is "KEYWORD TARGET KIND"
/// separated by white space, with "-" as TARGET for an empty text and KIND in any letter case;
/// blank lines and lines whose first character that is not white space is ';' are passed over,
/// and so is a UTF-8 byte order mark at the start. False when the file cannot be read or a row
/// is wrong; `error` then says why, as "FILE: ..." or as one "FILE:LINE: ..." for each wrong
/// row, up to 20, parted by line ends.
bool read_vocabulary_file(const std::string& path, Vocabulary& vocabulary, std::string& error);

}  // namespace tralumex
