#pragma once

#include <map>
#include <ostream>
#include <string>

namespace tralumex {

class Summary;
class Vocabulary;
struct ClosedStreams;
struct DiagnosticOptions;
struct Options;

/// Reads every file named in `options` as a source, as a translation would but writing no
/// target, and writes the vocabulary file `options.suggest_file`: a row for each macro that the
/// sources and the files they include define, which keeps its calls as written, and, as
/// comments, the unknown statements' first words by their lines. `report` says which
/// diagnostics count. A file that cannot be read or written is told on `messages`; the summary,
/// when asked, goes to `err`. Returns the exit status.
int suggest_keywords(const Options& options, const Vocabulary& vocabulary,
                     const DiagnosticOptions& report, const ClosedStreams& closed,
                     std::ostream& messages, std::ostream& err);

/// The text of the vocabulary file for the macros `macros` (by folded name, each as first
/// spelt) and the causes of `summary`.
std::string suggested_vocabulary(const std::map<std::string, std::string>& macros,
                                 const Summary& summary);

}  // namespace tralumex
