#pragma once

#include <ostream>

namespace tralumex {

class Vocabulary;

/// Writes `vocabulary` as a vocabulary file: a comment that says what it is, then one row
/// "KEYWORD TARGET KIND" for each keyword in force, the built-in ones in the order of their
/// table, then those that files added, in the order read. Read back with -k, the rows translate
/// as the vocabulary does.
void write_keyword_list(const Vocabulary& vocabulary, std::ostream& out);

}  // namespace tralumex
