#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/translator.h"
#include "driver/passes/include_files.h"
#include "driver/passes/structure_reader.h"
#include "driver/report/diagnostics.h"
#include "state/definitions.h"

namespace tralumex {

struct Chunk;
class LineLoop;
class LineReader;

/// A line of a chunk that the first pass must read: one that has a label, defines a name or
/// includes a file, opens or closes a block, or opens a COMMENT block. `offset` and `size` give
/// its bytes in the chunk.
struct MarkedLine {
  std::size_t index = 0;  ///< its place among the chunk's lines, from 0
  std::size_t offset = 0;
  std::size_t size = 0;
  LineHead head;               ///< its first words
  HeadHashes hashes;           ///< what its names hash to
  bool opens_comment = false;  ///< it may open a COMMENT block
};

/// Finds the lines of `chunk` that the first pass must read, whose data rows of `vocabulary`
/// count as data directives, and hashes their names for `symbols`. It depends on the chunk
/// alone (and on nothing in `symbols` that changes), so chunks can be marked side by side while
/// the symbols are being filled.
void mark_lines(const Chunk& chunk, const Vocabulary& vocabulary, const SymbolTable& symbols,
                std::vector<MarkedLine>& marked);

/// True when the first pass must read a line of head `head`, read with `vocabulary`.
bool first_pass_reads(const LineHead& head, const Vocabulary& vocabulary);

/// A COMMENT block of the main source, by the numbers of its first and last lines; `last` is 0
/// for a block that runs to the end of the source.
struct CommentBlock {
  std::size_t first = 0;
  std::size_t last = 0;
  char delimiter = '\0';
};
/// The first pass of a conversion: reads the source, and each file it includes at the point of
/// its INCLUDE, for the equates, the segment and group names, the macros and the FAR names they
/// define, and for what the order of the main source's lines makes of some of its lines. A file
/// is read once, so that files that include each other end, and the files being read form a
/// stack of at most `max_include_depth` included files below the main source; a file that would
/// go deeper is reported, not read. Lines inside COMMENT blocks define nothing.
class FirstPass : public IncludeListener {
 public:
  /// How deep included files may include others.
  static constexpr std::size_t max_include_depth = 64;

  /// Reads with `vocabulary` into `definitions`; both must outlive it, and so must `shared`,
  /// what the sources of the run share of their included files (null: nothing).
  FirstPass(const Vocabulary& vocabulary, Definitions& definitions,
            const std::vector<std::string>& include_dirs, SharedIncludes* shared = nullptr);
  ~FirstPass();
  FirstPass(const FirstPass&) = delete;
  FirstPass& operator=(const FirstPass&) = delete;

  /// Starts the main source: `name` is the source as given, and `identity` the device and inode
  /// of its file (so that an include of it is not read again).
  void start_source(std::string_view name, std::pair<dev_t, ino_t> identity);
  /// Reads no included file: for a source that stands in no folder.
  void read_no_includes() { read_includes_ = false; }
  /// Reads the next chunk of the main source, whose lines that matter are `marked`.
  void read_chunk(const Chunk& chunk, const std::vector<MarkedLine>& marked);
  /// Settles what depends on names defined anywhere, once the whole source is read.
  void finish();

  /// The symbols being learnt; only what never changes in them may be read while the pass runs.
  const SymbolTable& symbols() const { return definitions_.symbols; }
  const std::vector<IncludeProblem>& problems() const { return problems_; }
  std::vector<IncludeProblem>& problems() { return problems_; }
  /// The included files read, as found, in the order they were first read.
  const std::vector<std::string>& included() const { return included_; }
  const std::vector<CommentBlock>& comment_blocks() const { return blocks_; }

 private:
  /// A file being read: the main source, or an included file with its own line loop.
  struct Frame {
    std::string name;      ///< as found, which is the folder of its own includes
    std::size_t line = 0;  ///< the line being read
    OpenBlocks open;       ///< the blocks and procedures open in it
    int fd = -1;           ///< an included file's descriptor, when it is read in blocks
    std::shared_ptr<const IncludedText> text;  ///< an included file held by the run
    std::size_t offset = 0;                    ///< where in the file the reader was last set
    std::size_t resume = 0;  ///< where its reading goes on after a file it includes
    bool ended = false;      ///< no line is left after the one that includes a file
    bool failed = false;     ///< a read failed before the end of the file
    std::unique_ptr<LineLoop> loop;
    IncludeProblem failed_read;  ///< how a failed read of it is reported
  };
  /// An INCLUDE found in the line being read, to be read once that line is done.
  struct Request {
    std::string path;
    IncludeProblem where;
  };

  /// Learns what the statement in `frame`'s line defines, when it may define something.
  void learn_line(Frame& frame);
  /// Learns what the words of `line`, of head `head`, define in `frame`; true when the line
  /// must be translated for the rest.
  bool learn_words(Frame& frame, const LineHead& head, const HeadHashes& hashes,
                   std::string_view line);
  /// Translates the statement in `loop`'s line for what it defines, unless it defines nothing new.
  void translate_for_definitions(LineLoop& loop);
  void follow_state_words(const Frame& frame, const LineHead& head, std::string_view line);
  void read_radix(std::string_view operand, std::size_t main_line);
  void note_radix(std::uint8_t radix, std::size_t main_line);
  void settle_segment_return(const Chunk& chunk, const MarkedLine& line, std::size_t returns);
  void read_main_line(std::string_view raw, std::size_t number);
  /// Translates the main source line `raw` for what it defines, its words being learnt.
  void translate_main_line(std::string_view raw);
  /// True when every line must be read in order: inside a COMMENT block or a structure body.
  bool reads_every_line() const;
  void on_include(std::string_view operand, std::size_t offset) override;
  void read_requested();
  void open_requested();
  void close_top(bool failed);
  /// Sets the reader of included files on `frame` at `offset`; false when it cannot be.
  bool read_from(Frame& frame, std::size_t offset);
  void add_problem(IncludeProblem problem, IncludeFault fault, std::string reason = {});

  const Vocabulary& vocabulary_;
  Definitions& definitions_;
  const std::vector<std::string>& include_dirs_;
  std::vector<Frame> frames_;  // the files being read, the main source first
  std::optional<Request> request_;
  std::set<std::pair<dev_t, ino_t>> read_files_;
  std::vector<IncludeProblem> problems_;
  std::vector<std::string> included_;
  std::vector<CommentBlock> blocks_;
  StructureReader structure_;
  std::map<std::pair<std::string, std::string>, std::string> found_;  // folder and name: path
  IncludeFinder finder_;
  SharedIncludes* shared_;  // what the sources of the run share, or null
  bool read_includes_ = true;
  std::size_t conditionals_ = 0;  // the conditional blocks open, in all files
  // What each PUSHSTATE saved, innermost last: the radix and the processor.
  struct SavedState {
    std::uint8_t radix;
    StructureReader::Processor processor;
  };
  std::vector<SavedState> pushed_states_;
  // The end, in the chunk, of the last ENDS that went back to an outer segment; npos for none.
  std::size_t segment_return_end_ = std::string::npos;
  std::unique_ptr<LineReader> line_reader_;     // reads one line of a chunk at a time
  std::unique_ptr<LineReader> include_reader_;  // reads every included file, one at a time
};

}  // namespace tralumex
