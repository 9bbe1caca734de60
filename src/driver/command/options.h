#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tralumex {

/// What the command line asks for.
struct Options {
  bool help = false;
  bool version = false;
  bool quiet = false;                       ///< neither banner nor closing message
  bool no_warnings = false;                 ///< no diagnostics of untranslated text
  std::vector<std::string> include_dirs;    ///< where included files are looked for, in order
  std::vector<std::string> keyword_files;   ///< vocabulary files, in order
  std::vector<std::string> files;           ///< the file names, in order
  std::string output_dir;                   ///< -o: every file name is a source, targets go here
  bool summary = false;                     ///< a summary after the diagnostics
  std::string diagnostics_format = "text";  ///< text, gcc or json
  std::vector<std::string> no_warn;         ///< the kinds of diagnostics not told, short names
  bool list_keywords = false;               ///< print the vocabulary in force and stop
  std::string suggest_file;                 ///< write a vocabulary file for the sources here
  bool depfiles = false;                    ///< -MD: a make rule beside each target
  bool same_lines = false;                  ///< one target line for each source line
  std::size_t jobs = 0;                     ///< -j: workers at most, 1 for none; 0: as many as fit
  bool wrong_value = false;                 ///< an option's value it cannot take
};

/// An option that makes the command line wrong.
struct WrongOption {
  std::string text;    ///< as written
  bool known = false;  ///< a known option without its value, or with a value it does not take
};

/// Reads the options and the file names, in any order: options may stand before, between or
/// after the names, and "--" ends them. False when the command line is wrong, with the option
/// that makes it so in `wrong`.
bool parse_options(int argc, const char* const* argv, Options& options, WrongOption& wrong);

/// Writes what `--help` shows: what the program does, its usage, every option, the exit statuses.
void write_help(std::ostream& out);

}  // namespace tralumex
