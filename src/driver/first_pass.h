#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/translator.h"
#include "state/definitions.h"

namespace tralumex {

class LineLoop;
class LineReader;

/// An included file that the first pass could not find or read.
struct IncludeProblem {
  std::size_t main_line = 0;  ///< the line of the main source that led to it
  std::string source;         ///< the file that holds the INCLUDE, as the user knows it
  std::size_t line = 0;       ///< where the name stands, from 1
  std::size_t column = 0;
  std::string name;    ///< the name as written, without quotes
  std::string reason;  ///< the system's reason when the file exists but cannot be read
};

/// The first pass of a conversion: reads the source, and each file it includes at the point of
/// its INCLUDE, for the equates and the segment and group names they define. A file is read once,
/// so that files that include each other end. Lines inside COMMENT blocks define nothing.
class FirstPass : public IncludeListener {
 public:
  FirstPass(Definitions& definitions, const std::vector<std::string>& include_dirs);
  ~FirstPass();
  FirstPass(const FirstPass&) = delete;
  FirstPass& operator=(const FirstPass&) = delete;

  /// Reads the main source from `reader`; `name` is the source as given, and `identity` the
  /// device and inode of the file (so that an include of it is not read again).
  void read_source(LineReader& reader, std::string_view name, std::pair<dev_t, ino_t> identity);

  const std::vector<IncludeProblem>& problems() const { return problems_; }

 private:
  /// A file being read: its name as found and the line being read.
  struct Frame {
    std::string name;
    std::size_t line = 0;
  };

  void read_lines(LineReader& reader, LineLoop& loop, Frame& frame);
  void read_included(const std::string& path, const std::string& name, std::size_t column);
  void on_include(std::string_view operand, std::size_t offset) override;

  Definitions& definitions_;
  const std::vector<std::string>& include_dirs_;
  std::vector<Frame*> frames_;  // the files being read, the main source first
  std::set<std::pair<dev_t, ino_t>> read_files_;
  std::vector<IncludeProblem> problems_;
};

}  // namespace tralumex
