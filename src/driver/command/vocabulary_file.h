#pragma once

#include <string>

namespace tralumex {

class Vocabulary;

/// Adds the rows of the vocabulary file `path` to `vocabulary`. A row is "KEYWORD TARGET KIND"
/// separated by white space, with "-" as TARGET for an empty text; blank lines and lines whose
/// first character that is not white space is ';' are passed over. False when the file cannot be
/// read or a row is wrong; `error` then says why, as "FILE:LINE: ..." or "FILE: ...".
bool read_vocabulary_file(const std::string& path, Vocabulary& vocabulary, std::string& error);

}  // namespace tralumex
