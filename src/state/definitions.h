#pragma once

#include "state/equate_table.h"
#include "state/segment_names.h"

namespace tralumex {

/// The names a conversion defines: its equates and its segment and group names. A first pass over
/// the source and its included files fills them, so that the translation knows every name from
/// its first line on.
struct Definitions {
  EquateTable equates;
  SegmentNames segments;
};

}  // namespace tralumex
