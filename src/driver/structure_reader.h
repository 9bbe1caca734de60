#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "state/definitions.h"

namespace tralumex {

/// The blocks and procedures open in one file being read.
struct OpenBlocks {
  enum class Block { rept, other };
  std::vector<Block> blocks;  ///< the blocks that ENDM closes, innermost last
  std::vector<bool> procs;    ///< the open procedures, innermost last: true for FAR
};

/// Reads the first words of the lines that the first pass meets for what the translation of other
/// lines depends on: the macros a source defines, the blocks that ENDM closes, which procedures
/// and external names are FAR, and the memory model that makes a procedure FAR by default.
class StructureReader {
 public:
  explicit StructureReader(Definitions& definitions) : definitions_(definitions) {}

  /// Reads `line` (its comment cut off or not), line `number` of a file whose open blocks are
  /// `open`; `main` tells whether the file is the main source, whose line facts are kept.
  void read(std::string_view line, OpenBlocks& open, std::size_t number, bool main);

 private:
  void read_proc(std::string_view name, std::string_view attributes, OpenBlocks& open,
                 std::size_t number, bool main);
  void read_endp(OpenBlocks& open, std::size_t number, bool main);
  void read_externals(std::string_view list);
  void read_model(std::string_view model);

  Definitions& definitions_;
  bool far_model_ = false;  // a memory model whose procedures are FAR unless said otherwise
};

}  // namespace tralumex
