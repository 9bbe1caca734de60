#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "driver/command/job.h"

namespace tralumex {

/// Where the target of `source` goes under `output_dir`: at the source's path when that path is
/// relative and holds no "..", else at its file name; the name derived as for one source.
std::string batch_target_name(std::string_view output_dir, std::string_view source);

/// Translates every file of `options` (the command line's -o form) into its target under the
/// output folder, several side by side. Sources with one target between them stop the run before
/// anything is written. The messages go to `messages`, and the diagnostics to `err`, one source
/// after the other in the order given. `job` holds what every source shares. Returns the exit
/// status: 0 when every source was translated.
int run_batch(const Options& options, const Job& job, std::ostream& messages, std::ostream& err);

}  // namespace tralumex
