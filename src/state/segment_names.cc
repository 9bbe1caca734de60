#include "state/segment_names.h"

#include "char_class.h"
#include "name_index.h"

namespace tralumex {

SegmentNames::SegmentNames() {
  for (const std::string_view name :
       {"@code", "@data", "@data?", "@fardata", "@fardata?", "@stack", "@curseg", "DGROUP"}) {
    add(name);
  }
}

bool SegmentNames::contains(std::string_view name) const {
  return !name.empty() && names_.find(name) != names_.end();
}

void SegmentNames::add(std::string_view name) {
  // Looked up first: emplace would build a node even for a name already known.
  if (!contains(name)) names_.emplace(name);
}

std::size_t SegmentNames::FoldedHash::operator()(std::string_view s) const {
  // FNV-1a over the folded bytes, so that names differing only in case meet.
  std::size_t h = 14695981039346656037ull;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(fold_case(c));
    h *= 1099511628211ull;
  }
  return h;
}

bool SegmentNames::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return equal_folded(a, b);
}

}  // namespace tralumex
