#include "driver/report/causes.h"

#include "char_class.h"

namespace tralumex {

std::string cause_key(DiagnosticKind kind, std::string_view word) {
  std::string key(1 + word.size(), static_cast<char>(kind));
  for (std::size_t i = 0; i < word.size(); ++i) key[i + 1] = fold_case(word[i]);
  return key;
}

void CauseTally::add(DiagnosticKind kind, std::string_view word) {
  const auto [place, added] = index_.try_emplace(cause_key(kind, word), causes_.size());
  if (added) {
    causes_.push_back({kind, std::string(word), 0});
    last_line_.push_back(0);
  }
  const std::size_t cause = place->second;
  // Lines are numbered from 1, so that no cause seems counted before the first.
  if (last_line_[cause] == line_ + 1) return;
  last_line_[cause] = line_ + 1;
  ++causes_[cause].lines;
}

}  // namespace tralumex
