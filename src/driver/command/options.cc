/*
 * Turns the command line into an Options value and prints the help, both driven by one table whose
 * rows pair an option's names with the function that stores its setting. The main loop sorts
 * arguments into file names and options, and hands options to the long or the short parser, which
 * finds the row and calls its function. Both parsers share the loop's index, so that a value taken
 * from the next argument is not read again as a name. Reading stops at the first wrong option,
 * with the settings before it already stored.
 */
#include "driver/command/options.h"

#include <algorithm>
#include <array>

namespace tralumex {

namespace {

/// The number of -j, from 1 up; 0, which makes the option wrong, for anything else.
std::size_t jobs_value(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    // The bound is tested before the multiplication, so n cannot overflow: 4096 may still take one
    // digit and become 40969 at most, and a further digit gives 0. Empty text never enters the
    // loop and gives 0 too.
    if (c < '0' || c > '9' || n > 4096) return 0;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

/// One option of the command line: its names, whether a value follows it, what it sets, and its
/// line in the help text.
struct OptionRow {
  // '\0' when the option has a long name only.
  char short_name;
  // Written without its dashes, as find_long compares it.
  std::string_view long_name;
  std::string_view value_name;  ///< empty when the option takes no value
  // A plain function pointer, which a lambda converts to only if it captures nothing; this lets
  // the whole table be a constant. Options without a value are called with an empty one.
  void (*apply)(Options&, std::string_view value);
  std::string_view help;
};

// A row added here is at once parsed and shown in the help, which lists the rows in this order.
// When an option is repeated, those that append to a vector gather their values, and the others
// keep the last.
constexpr auto option_rows = std::to_array<OptionRow>({
    {'h', "help", "", [](Options& o, std::string_view) { o.help = true; },
     "show this help and exit"},
    {'V', "version", "", [](Options& o, std::string_view) { o.version = true; },
     "show the version and exit"},
    {'q', "quiet", "", [](Options& o, std::string_view) { o.quiet = true; },
     "print neither the banner nor the closing message"},
    {'w', "no-warnings", "", [](Options& o, std::string_view) { o.no_warnings = true; },
     "report no untranslated text on standard error"},
    {'I', "include-dir", "DIR",
     [](Options& o, std::string_view dir) { o.include_dirs.emplace_back(dir); },
     "also look for included files in DIR"},
    {'k', "keywords", "FILE",
     [](Options& o, std::string_view file) { o.keyword_files.emplace_back(file); },
     "add the keywords of the vocabulary FILE"},
    {'o', "output-dir", "DIR", [](Options& o, std::string_view dir) { o.output_dir = dir; },
     "translate every file named, each into DIR"},
    {'j', "jobs", "N",
     [](Options& o, std::string_view n) {
       o.jobs = jobs_value(n);
       // An apply function returns nothing, so a bad number is passed on through this flag, which
       // parse_options tests after each argument.
       o.wrong_value = o.jobs == 0;
     },
     "translate on N threads at most, 1 for none of its own"},
    {'\0', "summary", "", [](Options& o, std::string_view) { o.summary = true; },
     "count the diagnostics and their causes at the end"},
    {'\0', "diagnostics", "FORMAT",
     [](Options& o, std::string_view format) { o.diagnostics_format = format; },
     "write diagnostics as text (the default), gcc or json"},
    {'\0', "no-warn", "KINDS",
     [](Options& o, std::string_view kinds) {
       // The test is <= so that an empty last piece is kept: "a," gives "a" and "", and an empty
       // list gives one empty piece. With no comma left, the cut falls at the size and the next
       // start lies past it, which ends the loop.
       for (std::size_t start = 0; start <= kinds.size();) {
         const std::size_t comma = std::min(kinds.find(',', start), kinds.size());
         o.no_warn.emplace_back(kinds.substr(start, comma - start));
         start = comma + 1;
       }
     },
     "tell no diagnostic of the KINDS, a list parted by commas"},
    {'\0', "list-keywords", "", [](Options& o, std::string_view) { o.list_keywords = true; },
     "print the vocabulary in force as a file, and exit"},
    {'\0', "suggest-keywords", "FILE",
     [](Options& o, std::string_view file) { o.suggest_file = file; },
     "write a vocabulary FILE for the sources, only"},
    {'\0', "MD", "", [](Options& o, std::string_view) { o.depfiles = true; },
     "write beside each target a make rule of its files"},
    {'\0', "same-lines", "", [](Options& o, std::string_view) { o.same_lines = true; },
     "make each source line exactly one target line"},
});

const OptionRow* find_short(char name) {
  for (const OptionRow& row : option_rows) {
    // Rows without a short name all hold '\0', which must not count as a name they share.
    if (row.short_name != '\0' && row.short_name == name) return &row;
  }
  return nullptr;
}

const OptionRow* find_long(std::string_view name) {
  for (const OptionRow& row : option_rows) {
    if (row.long_name == name) return &row;
  }
  return nullptr;
}

/// Reads "--name" or "--name=value"; its value may also be the next argument.
bool parse_long(std::string_view arg, int& i, int argc, const char* const* argv, Options& options) {
  // In "--jobs=4" the sign is at 6: the name is the 4 characters from 2, the value starts at 7.
  // Only the first '=' divides, so a value may hold others.
  const std::size_t equal = arg.find('=');
  const OptionRow* row =
      find_long(arg.substr(2, equal == std::string_view::npos ? arg.npos : equal - 2));
  if (row == nullptr) return false;
  if (row->value_name.empty()) {
    // A flag written with a value, such as "--quiet=1", is refused rather than having its value
    // ignored.
    if (equal != std::string_view::npos) return false;
    row->apply(options, {});
    return true;
  }
  if (equal != std::string_view::npos) {
    // An empty value after '=' is passed on as it is; the next argument is not taken in its place.
    row->apply(options, arg.substr(equal + 1));
  } else if (i + 1 < argc) {
    // The next argument is taken whatever it looks like, even with a leading dash.
    row->apply(options, argv[++i]);
  } else {
    return false;
  }
  return true;
}

/// Reads "-abc": options grouped; one that takes a value takes the rest of the argument ("-IDIR")
/// or else the next argument.
bool parse_short(std::string_view arg, int& i, int argc, const char* const* argv,
                 Options& options) {
  // "-qj4" sets quiet at k = 1, then finds j at k = 2 and gives it "4". If a later letter is
  // unknown, the flags before it have already been applied.
  for (std::size_t k = 1; k < arg.size(); ++k) {
    const OptionRow* row = find_short(arg[k]);
    if (row == nullptr) return false;
    if (row->value_name.empty()) {
      row->apply(options, {});
      continue;
    }
    if (k + 1 < arg.size()) {
      row->apply(options, arg.substr(k + 1));
    } else if (i + 1 < argc) {
      row->apply(options, argv[++i]);
    } else {
      return false;
    }
    // The value has used up the rest of the argument, so no letters are left to read.
    return true;
  }
  return true;
}

// One line of the help: the option's names, then what it does.
void write_option_help(const OptionRow& row, std::ostream& out) {
  // Built by appends: GCC 12 warns falsely about a text literal added to a string.
  std::string names = "  ";
  if (row.short_name != '\0') {
    names += '-';
    names += row.short_name;
    names += ", ";
  } else {
    names += "    ";
  }
  // -MD is written as compilers write it, with one dash.
  names += row.long_name == "MD" ? "-" : "--";
  names += row.long_name;
  if (!row.value_name.empty()) {
    names += '=';
    names += row.value_name;
  }
  // The help text starts at column 32, or two blanks after the names when they are longer than 30
  // characters.
  names.resize(std::max<std::size_t>(names.size() + 2, 32), ' ');
  out << names << row.help << '\n';
}

}  // namespace

/// True when `arg`, an option that could not be read, names known options only.
bool names_known_options(std::string_view arg) {
  if (arg == "-MD") return true;
  // Without '=', find gives npos, and npos - 2 is still longer than any argument, so the name runs
  // to the end.
  if (arg.substr(0, 2) == "--") return find_long(arg.substr(2, arg.find('=') - 2)) != nullptr;
  for (std::size_t k = 1; k < arg.size(); ++k) {
    const OptionRow* row = find_short(arg[k]);
    // One unknown letter is enough: "-qj" without a number is known, "-qz" is not.
    if (row == nullptr) return false;
    // The rest of the argument is the value of an option that takes one.
    if (!row->value_name.empty()) return true;
  }
  return true;
}

// Neither the number of file names nor the word given as diagnostics format is checked here.
bool parse_options(int argc, const char* const* argv, Options& options, WrongOption& wrong) {
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-" alone names standard input or output; after "--" every argument is a name.
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      // An empty argument also lands here, as a file name.
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // The compilers' spelling of the make rule option.
    const bool known = arg == "-MD"    ? parse_long("--MD", i, argc, argv, options)
                       : arg[1] == '-' ? parse_long(arg, i, argc, argv, options)
                                       : parse_short(arg, i, argc, argv, options);
    if (!known || options.wrong_value) {
      // The text is the option's own argument even if its value came from the next one: "-j 0" is
      // told as "-j". An option that was read but had a wrong value is known by that alone.
      wrong = {std::string(arg), !known ? names_known_options(arg) : true};
      return false;
    }
  }
  return true;
}

void write_help(std::ostream& out) {
  out << "tralumex translates an x86 assembly source written for TASM into the Orvo dialect,\n"
         "line for line, and reports on standard error the text it could not translate.\n"
         "\n"
         "Usage: tralumex [OPTION]... SOURCE [TARGET]\n"
         "       tralumex [OPTION]... -o DIR SOURCE...\n"
         "\n"
         "Without TARGET the translation goes to the source's file name cut at its first '.',\n"
         "with \".s\", in the source's folder. '-' as SOURCE reads standard input, '-' as TARGET\n"
         "writes standard output (the messages then go to standard error); with '-' as SOURCE\n"
         "and no TARGET the translation goes to standard output. Before translating, the whole\n"
         "source and the files it includes are read once for their equates and segment names,\n"
         "so that names are known wherever they are defined.\n"
         "\n"
         "A vocabulary FILE (-k may be given more than once) holds rows \"KEYWORD TARGET KIND\"\n"
         "(TARGET '-' for none; KIND plain, instruction, branch, drop, data-b, data-w,\n"
         "data-l, or one of those that --list-keywords shows for the built-in rows); a row\n"
         "wins over a built-in keyword and over an earlier row of the same keyword, whatever\n"
         "its letter case. ';' begins a comment line.\n"
         "\n"
         "With -o, every file name is a source and its target goes under DIR, at the source's\n"
         "path when that path is relative and holds no '..', else at its file name.\n"
         "\n"
         "Options (anywhere among the file names; '--' ends them):\n";
  // The rows are printed from the table the parsers search, so the help cannot list an option they
  // would not find.
  for (const OptionRow& row : option_rows) write_option_help(row, out);
  out << "\n"
         "Exit status:\n"
         "  0    the source was translated (with or without diagnostics)\n"
         "  255  the command line is wrong, a file cannot be read or written, the target is\n"
         "       the source itself or another source, two sources would have one target, or\n"
         "       a vocabulary file is wrong\n";
}

}  // namespace tralumex
