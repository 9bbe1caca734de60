#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dispatch/line_head.h"
#include "driver/passes/structure_bodies.h"
#include "state/definitions.h"

namespace tralumex {

/// The blocks and procedures open in one file being read.
struct OpenBlocks {
  enum class Block { rept, macro, other };
  struct OpenBlock {
    Block kind;
    std::size_t first_parameter;  ///< its parameters in the line facts, from here to the end
    std::size_t line;             ///< the line that opens it
    std::string parameters;       ///< a macro's list of parameters, as written
  };
  std::vector<OpenBlock> blocks;  ///< the blocks that ENDM closes, innermost last
  std::size_t macros = 0;         ///< how many of them are macros
  /// The open procedures, innermost last, by what their returns leave.
  std::vector<ReturnChange> procs;
};

/// What the symbol table hashes a line's label and first word to, worked out ahead of the
/// reading of the line; the first word is hashed only where a defining word follows it.
struct HeadHashes {
  std::uint32_t label = 0;
  std::uint32_t first = 0;
};
/// The hashes of `head`'s names in `symbols`.
HeadHashes hash_head(const LineHead& head, const SymbolTable& symbols);

/// Reads the first words of the lines that the first pass meets for the names they define and
/// for what the translation of other lines depends on: labels, data labels and their sizes,
/// procedures and their distance, macros and their parameters, the blocks that ENDM closes,
/// external, public, record and local names, and the memory model that makes a procedure FAR by
/// default.
class StructureReader {
 public:
  StructureReader(const Vocabulary& vocabulary, Definitions& definitions)
      : vocabulary_(vocabulary), definitions_(definitions) {}

  /// Reads `line`, whose head is `head`, line `number` of a file whose open blocks are `open`;
  /// `main` tells whether the file is the main source, whose line facts are kept.
  void read(const LineHead& head, std::string_view line, OpenBlocks& open, std::size_t number,
            bool main);
  /// The same, for a line whose names hash to `hashes`.
  void read(const LineHead& head, const HeadHashes& hashes, std::string_view line, OpenBlocks& open,
            std::size_t number, bool main);
  /// Reads the assumptions of an ASSUME statement, `list` being what follows its keyword; they
  /// hold from main source line `main_line` on. An `uncertain` one, which TASM may not have
  /// read, makes what the registers it names hold unknown.
  void read_assume(std::string_view list, std::size_t main_line, bool uncertain = false,
                   bool in_macro = false);
  /// Reads what the .MODEL statement just read implies: DGROUP's segments and the ASSUME of CS,
  /// DS and SS, from main source line `main_line` on.
  void assume_model(std::size_t main_line);
  /// Makes what the segment registers hold unknown from main source line `main_line` on.
  void forget_assumptions(std::size_t main_line) { add_assumption({main_line, {}, 0x3F}); }
  /// What the processor directives selected: segments of 16 bits, of 32, or either (one in a
  /// macro's body or a conditional block).
  enum class Processor { bits16, bits32, either };
  void select_processor(Processor processor) { processor_ = processor; }
  Processor processor() const { return processor_; }
  /// True while a structure body is open: every line belongs to it.
  bool in_structure() const { return bodies_.open(); }
  /// Lays the structures out, once every name is known.
  void lay_out_structures(const Vocabulary& vocabulary) {
    bodies_.lay_out(definitions_, vocabulary);
  }

 private:
  bool read_label_statement(const LineHead& head, std::string_view line, OpenBlocks& open,
                            std::size_t number, bool main);
  bool read_block_statement(const LineHead& head, std::string_view line, OpenBlocks& open,
                            std::size_t number, bool main);
  void read_data_label(std::string_view name, HeadWord type, std::string_view type_word);
  void read_proc(std::string_view name, std::string_view attributes, OpenBlocks& open,
                 std::size_t number, bool main);
  void read_endp(OpenBlocks& open, std::size_t number, bool main);
  void frame_procedure(OpenBlocks& open, std::size_t number, bool main);
  void open_block(OpenBlocks::Block kind, std::string_view parameters, OpenBlocks& open,
                  std::size_t number, bool main);
  void close_block(OpenBlocks& open, std::size_t number, bool main);
  void note_expanded_names(const LineHead& head, std::string_view line, const OpenBlocks& open);
  /// Which names of a list have values that only TASM works out: arguments or local variables
  /// of a procedure, the fields of a record.
  enum class FrameNames { none, typed, all };
  void read_names(std::string_view list, bool externals, FrameNames frame = FrameNames::none);
  void read_model(std::string_view model);
  void read_record(std::string_view name, std::string_view fields);
  void read_enum(std::string_view name, std::string_view members);
  void add_macro(std::string_view name);
  void read_group(std::string_view name, std::string_view members);
  void open_segment(std::string_view name, std::string_view attributes = {}, std::size_t number = 0,
                    bool main = false);
  void close_segment(std::string_view name, std::size_t number, bool main);
  void open_model_segment(std::string_view directive, std::string_view named, std::size_t number,
                          bool main);
  void add_assumption(const Assumption& assumption);
  void place_label(std::string_view name);
  /// Notes that the data label `symbol` stands in the segment open, if one is.
  void place_in_segment(Symbol& symbol) const;
  void define(std::string_view name) {
    if (!name.empty()) symbol_of(name).label = true;
  }
  /// The symbol of `name`, made when it is new: the label and the first word of the line being
  /// read are hashed already.
  Symbol& symbol_of(std::string_view name);

  void start_structure(const LineHead& head, std::size_t name_word, std::size_t keyword,
                       std::size_t number, bool main);

  const Vocabulary& vocabulary_;
  Definitions& definitions_;
  StructureBodies bodies_;
  const LineHead* head_ = nullptr;  // the line being read, and its hashes
  const HeadHashes* hashes_ = nullptr;
  // A memory model whose procedures are FAR unless said otherwise, and whose code segments are
  // named after their files.
  bool far_model_ = false;
  // The segments open, by symbol number, innermost last; empty under a simplified segment
  // directive, whose segment is not followed.
  std::vector<std::uint32_t> segments_;
  bool model_known_ = false;  // a .MODEL was read: .CODE and .DATA name their segments
  bool tiny_model_ = false;   // code and data in one group
  Processor processor_ = Processor::bits16;
  // The segment registers that an ASSUME in a macro's body names, one bit each.
  std::uint8_t volatile_registers_ = 0;
};

}  // namespace tralumex
