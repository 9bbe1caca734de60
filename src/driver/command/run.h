#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tralumex {

/// The whole program: greets, checks the arguments, converts the source file into the target file
/// and reports on `out`; the text the translation lost is told on `err`. Returns the exit status.
/// It first opens closed standard streams on /dev/null and installs the signal handlers that
/// remove a temporary target.
int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

/// Converts a whole source text held in memory, as the program converts a file.
std::string translate_text(std::string_view source);

}  // namespace tralumex
