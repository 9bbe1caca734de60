#include "driver/command/batch.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "driver/files/text_io.h"
#include "driver/messages.h"
#include "driver/passes/include_files.h"
#include "driver/report/summary.h"

namespace tralumex {

namespace {

/// The parts of a path between its slashes, without the empty and "." ones.
std::vector<std::string_view> path_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

/// `path` written one way only, so that two names of one file compare equal: "out//./a.s" and
/// "out/a.s" are the same target.
std::string plain_path(std::string_view path) {
  std::string plain = !path.empty() && path.front() == '/' ? "/" : "";
  for (const std::string_view part : path_parts(path)) {
    if (!plain.empty() && plain.back() != '/') plain += '/';
    plain += part;
  }
  return plain;
}

/// Makes the folders of `path` that do not exist; false when one cannot be made.
bool make_folders(std::string_view path) {
  const std::string_view folder = folder_of(path);
  std::string made = !folder.empty() && folder.front() == '/' ? "/" : "";
  for (const std::string_view part : path_parts(folder)) {
    made += part;
    if (::mkdir(made.c_str(), 0777) != 0 && errno != EEXIST) return false;
    made += '/';
  }
  return true;
}

/// What the translation of one source of the batch told, kept until its turn to be written.
struct Told {
  std::string messages;
  std::string diagnostics;
  JobCounts counts;
  int status = 0;
  bool done = false;
};

/// Translates source `index` of the batch into `told`.
void translate_one(const Options& options, const Job& shared, std::size_t index,
                   std::size_t threads, Told& told) {
  Job job = shared;
  job.source_name = options.files[index];
  job.target_name = batch_target_name(options.output_dir, job.source_name);
  job.threads = threads;
  job.source_index = index;
  std::ostringstream messages, diagnostics;
  try {
    if (!make_folders(job.target_name)) {
      messages << messages::write_error << job.target_name;
      told.status = failure_status;
    } else {
      told.status = run_job(job, messages, diagnostics, &told.counts);
    }
  } catch (const std::exception&) {
    messages << messages::write_error << job.target_name;
    told.status = failure_status;
  }
  // A source that stopped before its first pass ended lets the later ones go on.
  if (job.shared_includes != nullptr) job.shared_includes->skip(index);
  told.messages = messages.str();
  if (!told.messages.empty()) told.messages += '\n';
  told.diagnostics = diagnostics.str();
}

/// The sources whose targets are one file, each pair named once; empty when there is none.
std::string same_targets(const Options& options) {
  std::map<std::string, std::size_t> first_of;
  std::string told;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string target = batch_target_name(options.output_dir, options.files[i]);
    const auto [known, is_new] = first_of.try_emplace(plain_path(target), i);
    if (is_new) continue;
    told += messages::same_target;
    told += options.files[known->second];
    told += ", ";
    told += options.files[i];
    told += " -> ";
    told += target;
    told += '\n';
  }
  return told;
}

}  // namespace

std::string batch_target_name(std::string_view output_dir, std::string_view source) {
  const std::vector<std::string_view> parts = path_parts(source);
  const bool keep_path = !source.empty() && source.front() != '/' &&
                         std::find(parts.begin(), parts.end(), "..") == parts.end();
  const std::size_t slash = source.rfind('/');
  const std::string_view kept =
      keep_path || slash == std::string_view::npos ? source : source.substr(slash + 1);
  std::string target(output_dir);
  if (!target.empty() && target.back() != '/') target += '/';
  target += derive_target_name(kept);
  return target;
}

int run_batch(const Options& options, const Job& job, std::ostream& messages, std::ostream& err) {
  if (const std::string told = same_targets(options); !told.empty()) {
    messages << told;
    return failure_status;
  }
  const std::size_t count = options.files.size();
  SharedIncludes shared_includes;
  Job shared = job;
  shared.shared_includes = &shared_includes;
  // Sources side by side, each on one worker, unless there are fewer sources than workers.
  const std::size_t workers = std::clamp<std::size_t>(job.threads, 1, count);
  const std::size_t threads_each = std::max<std::size_t>(1, job.threads / workers);
  std::vector<Told> told(count);
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      Told one;
      translate_one(options, shared, i, threads_each, one);
      {
        const std::lock_guard lock(mutex);
        told[i] = std::move(one);
        told[i].done = true;
      }
      done.notify_all();
    }
  };
  std::vector<std::thread> pool;
  try {
    for (std::size_t i = 0; i < workers && workers > 1; ++i) pool.emplace_back(work);
  } catch (const std::exception&) {
    // The threads that started do the work; with none, this thread does.
  }
  if (pool.empty()) work();
  // What each source told is written in the order given, as soon as its turn comes.
  int status = 0;
  Summary summary;
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return told[i].done; });
    const Told one = std::move(told[i]);
    lock.unlock();
    err << one.diagnostics << std::flush;
    messages << one.messages;
    if (one.status != 0) status = failure_status;
    if (one.counts.converted) {
      summary.add_source(one.counts.lines, one.counts.lines_with_loss, one.counts.causes);
    }
  }
  for (std::thread& thread : pool) thread.join();
  // The summary ends the diagnostics of every source, those that failed included.
  if (options.summary) {
    summary.write(err, job.report != nullptr ? job.report->format : DiagnosticFormat::text);
    err << std::flush;
  }
  return status;
}

}  // namespace tralumex
