#pragma once

#include "state/line_facts.h"
#include "state/symbol_table.h"

namespace tralumex {

/// What a conversion knows before it translates: the names the source and its included files
/// define, and what the order of the main source's lines makes of some of them. A first pass
/// fills it, so that the translation knows every name from its first line on.
struct Definitions {
  SymbolTable symbols;
  LineFacts lines;
};

}  // namespace tralumex
