#pragma once

#include "state/equate_table.h"
#include "state/line_facts.h"
#include "state/name_set.h"
#include "state/segment_names.h"

namespace tralumex {

/// What a conversion knows before it translates: the names the source and its included files
/// define, and what the order of the main source's lines makes of some of them. A first pass
/// fills it, so that the translation knows every name from its first line on.
struct Definitions {
  EquateTable equates;
  SegmentNames segments;
  NameSet macros;     ///< names defined by MACRO
  NameSet far_names;  ///< procedures, labels and external names of FAR distance
  LineFacts lines;
};

}  // namespace tralumex
