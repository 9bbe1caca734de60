/*
 * Adds up the causes of lost text over a run's sources and renders the totals as French text or as
 * JSON. add_source() merges each tally into `entries_`, finding an entry through `index_`, and
 * notes in `sources_` which entries that source touched. ranked() orders the entries for both
 * forms. The text form tells the first causes singly and folds the others into one line, where
 * `sources_` is needed to count a source once; the JSON form tells them all.
 */
#include "driver/report/summary.h"

#include <algorithm>

#include "driver/messages.h"
#include "driver/report/output_text.h"

namespace tralumex {

namespace {

/// Appends "N ligne" or "N lignes", and the same for sources: French keeps 0 and 1 singular.
void append_count(std::string& out, std::size_t n, std::string_view one, std::string_view many,
                  std::size_t width = 0) {
  append_number(out, n, width);
  out += n < 2 ? one : many;
}

/// The width of the count that begins each cause line.
constexpr std::size_t count_width = 6;

}  // namespace

void Summary::add_source(std::size_t lines, std::size_t lines_with_diagnostics,
                         const CauseTally& causes) {
  // Each call counts as one more source, even one without causes: sources() is the size of
  // `sources_`, so an empty list is added too.
  lines_ += lines;
  lines_with_diagnostics_ += lines_with_diagnostics;
  std::vector<std::size_t>& own = sources_.emplace_back();
  own.reserve(causes.causes().size());
  for (const Cause& cause : causes.causes()) {
    std::string key = cause_key(cause.kind, cause.word);
    // The index proposed for a new key is the place its entry is about to take. try_emplace()
    // copies the key here, which leaves it free to be moved into `keys_`; `entries_` and `keys_`
    // must grow together, as one index serves both.
    const auto [place, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.push_back({{cause.kind, cause.word, 0}, 0});
      keys_.push_back(std::move(key));
    }
    // Taken only after the push_back, which may move the entries. A cause with 3 lines in one
    // source and 2 in the next ends with 5 lines and 2 sources. A tally holding the same key twice
    // would count its source twice.
    Entry& entry = entries_[place->second];
    entry.cause.lines += cause.lines;
    ++entry.sources;
    own.push_back(place->second);
  }
}

// The pointers lead into `entries_`, so they hold only until the next add_source().
std::vector<const Summary::Entry*> Summary::ranked() const {
  // Indices are sorted, not the entries, because `index_`, `keys_` and `sources_` refer to entries
  // by place.
  std::vector<std::size_t> order(entries_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The key begins with the kind, so that comparing keys orders by kind, then by folded word.
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    if (entries_[a].cause.lines != entries_[b].cause.lines) {
      return entries_[a].cause.lines > entries_[b].cause.lines;
    }
    return std::lexicographical_compare(
        keys_[a].begin(), keys_[a].end(), keys_[b].begin(), keys_[b].end(), [](char x, char y) {
          // Compared as unsigned, so that bytes from 0x80 up come after ASCII whether or not char
          // is signed. Keys are distinct, so no two entries tie and the order is the same on every
          // run.
          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
  });
  std::vector<const Entry*> ranked;
  ranked.reserve(order.size());
  for (const std::size_t i : order) ranked.push_back(&entries_[i]);
  return ranked;
}

void Summary::append_counts(std::string& out, std::size_t lines, std::size_t sources) {
  append_count(out, lines, messages::one_line, messages::many_lines, count_width);
  out += ", ";
  append_count(out, sources, messages::one_source, messages::many_sources);
}

std::string Summary::render(DiagnosticFormat format) const {
  return format == DiagnosticFormat::json ? render_json() : render_text();
}

void Summary::write(std::ostream& out, DiagnosticFormat format) const {
  const std::string text = render(format);
  // Unformatted output, which ignores any width or fill set on the stream.
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Summary::render_text() const {
  std::string out(messages::summary_head);
  append_count(out, sources(), messages::one_source, messages::many_sources);
  out += ", ";
  append_count(out, lines_, messages::one_line, messages::many_lines);
  out += messages::of_which;
  append_number(out, lines_with_diagnostics_);
  out += messages::with_lost_text;
  const std::vector<const Entry*> causes = ranked();
  const std::size_t shown = std::min(causes.size(), shown_causes);
  for (std::size_t i = 0; i < shown; ++i) {
    const Entry& entry = *causes[i];
    append_counts(out, entry.cause.lines, entry.sources);
    out += ": ";
    out += kind_text(entry.cause.kind);
    out += ": ";
    out += entry.cause.word;
    out += '\n';
  }
  // With exactly `shown_causes` causes or fewer there is no line for the rest; one more cause
  // brings it, with a count of 1.
  if (shown == causes.size()) return out;
  // The rest: its causes' lines added up, and the sources where any of them is told.
  std::vector<bool> rest(entries_.size(), false);
  std::size_t rest_lines = 0;
  for (std::size_t i = shown; i < causes.size(); ++i) {
    // The distance from the start of `entries_` turns a ranked pointer back into the index that
    // `sources_` holds.
    rest[static_cast<std::size_t>(causes[i] - entries_.data())] = true;
    rest_lines += causes[i]->cause.lines;
  }
  // Adding up the entries' own source counts would count a source once for each of its remaining
  // causes: one source with two of them must give 1, not 2.
  const std::size_t rest_sources = static_cast<std::size_t>(
      std::count_if(sources_.begin(), sources_.end(), [&rest](const std::vector<std::size_t>& own) {
        return std::any_of(own.begin(), own.end(), [&rest](std::size_t e) { return rest[e]; });
      }));
  append_counts(out, rest_lines, rest_sources);
  out += ": ";
  const std::size_t others = causes.size() - shown;
  append_number(out, others);
  out += others < 2 ? messages::other_cause : messages::other_causes;
  return out;
}

std::string Summary::render_json() const {
  std::string out = "{\"sources\":";
  append_number(out, sources());
  out += ",\"lines\":";
  append_number(out, lines_);
  out += ",\"lines_with_diagnostics\":";
  append_number(out, lines_with_diagnostics_);
  out += ",\"causes\":[";
  bool first = true;
  // Every cause is written, without the cut at `shown_causes`; with none the array stays empty.
  for (const Entry* entry : ranked()) {
    out += first ? "{\"kind\":" : ",{\"kind\":";
    first = false;
    append_json_string(out, kind_name(entry->cause.kind));
    out += ",\"word\":";
    append_json_string(out, entry->cause.word);
    out += ",\"lines\":";
    append_number(out, entry->cause.lines);
    out += ",\"sources\":";
    append_number(out, entry->sources);
    out += '}';
  }
  out += "]}\n";
  return out;
}

}  // namespace tralumex
