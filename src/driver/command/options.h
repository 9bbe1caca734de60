#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tralumex {

/// What the command line asks for.
struct Options {
  bool help = false;
  bool version = false;
  bool quiet = false;                      ///< neither banner nor closing message
  bool no_warnings = false;                ///< no diagnostics of untranslated text
  std::vector<std::string> include_dirs;   ///< where included files are looked for, in order
  std::vector<std::string> keyword_files;  ///< vocabulary files, in order
  std::vector<std::string> files;          ///< the source and, optionally, the target
};

/// Reads the options, which come before the file names, and the file names. False when the
/// command line is wrong: an unknown option, or one that lacks its value.
bool parse_options(int argc, const char* const* argv, Options& options);

/// Writes what `--help` shows: what the program does, its usage, every option, the exit statuses.
void write_help(std::ostream& out);

}  // namespace tralumex
