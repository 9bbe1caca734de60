#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/report/causes.h"
#include "driver/report/diagnostic_kinds.h"

namespace tralumex {

class ChunkReader;
class DiagnosticWriter;
class FirstPass;
struct HeldChunks;
class SharedIncludes;
class Vocabulary;
struct Definitions;

/// How a conversion runs.
struct ConversionSettings {
  std::vector<std::string> include_dirs;      ///< where included files are looked for, in order
  bool diagnostics = true;                    ///< tell the text that was lost
  std::size_t threads = 1;                    ///< workers that translate chunks side by side
  std::size_t chunk_size = 1 << 16;           ///< bytes of whole lines in a chunk, at least
  const Vocabulary* vocabulary = nullptr;     ///< the keywords; null for the built-in ones
  SharedIncludes* shared_includes = nullptr;  ///< what the sources of a run share, or null
  std::size_t source_index = 0;               ///< the source's place among the run's sources
  bool same_lines = false;                    ///< exactly one target line for each source line
  DiagnosticOptions report;                   ///< how the diagnostics are told and counted
  bool macro_names = false;                   ///< hand out the names of the macros defined
};

/// How the reading and the writing of a conversion went.
struct ConversionResult {
  bool read_failed = false;
  bool write_failed = false;
  std::size_t lines_with_loss = 0;            ///< for the summary, which the caller writes
  std::size_t lines = 0;                      ///< the lines of the source
  CauseTally causes = {};                     ///< when the settings tally them
  std::vector<std::string> macro_names = {};  ///< when the settings ask for them
  std::vector<std::string> included = {};     ///< the files the first pass read, as found, in order
};

/// The number of workers that suits this machine.
std::size_t default_threads();

/// Converts one source in two passes, each over chunks of whole lines that a pool of threads
/// works on side by side: the first gathers the definitions of the source and of the files it
/// includes, the second translates with every name known. The result does not depend on the
/// number of threads or the size of the chunks.
class Conversion {
 public:
  /// `source_name` names the source in diagnostics and is the folder of its includes.
  Conversion(std::string_view source_name, const ConversionSettings& settings);

  /// Converts the file `source_fd` (device and inode `identity`) into `target_fd`, telling the
  /// lost text on `err`, all but the summary. A source that cannot be read twice is copied into
  /// a temporary file. A negative `target_fd` throws the translation away, for its diagnostics.
  ConversionResult convert(int source_fd, std::pair<dev_t, ino_t> identity, int target_fd,
                           std::ostream& err);
  /// Converts `source`, a text in memory, into `target`; no file is included.
  void convert(std::string_view source, std::string& target);

 private:
  /// Receives, chunk by chunk and in order, the translation and the diagnostics of the source;
  /// false to stop.
  using Sink = std::function<bool(const std::string& text, const std::string& diagnostics)>;

  void first_pass(ChunkReader& reader, FirstPass& pass, HeldChunks* held = nullptr);
  /// Translates, telling the lost text through `diagnostics`.
  void second_pass(ChunkReader& reader, const Definitions& definitions, const FirstPass& pass,
                   bool crlf, DiagnosticWriter& diagnostics, const Sink& sink);

  std::string source_name_;
  const ConversionSettings& settings_;
  const Vocabulary& vocabulary_;
};

}  // namespace tralumex
