#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "driver/report/diagnostics.h"
#include "state/name_table.h"

namespace tralumex {

/// The file name of an INCLUDE statement: its operand up to white space or ';', with the quotes
/// removed. `start` receives where the name begins in `operand`.
std::string_view include_name(std::string_view operand, std::size_t& start);

/// Finds included files. Each folder is listed at most once, the first time a name is not found
/// in it as written, so that many missing names cost no more than one listing of their folder.
class IncludeFinder {
 public:
  /// Where an included file is: the name's '\' read as '/', looked for in `including_folder`
  /// and then in each of `include_dirs`, in order. A name with a drive or an absolute path is
  /// looked for by its last part. Each part of the name matches a folder entry exactly or, when
  /// none does, without regard to letter case (the first such entry in byte order). Empty when
  /// no such file exists.
  std::string find(std::string_view name, std::string_view including_folder,
                   const std::vector<std::string>& include_dirs);

 private:
  std::string find_entry(const std::string& folder, std::string_view part);
  std::string resolve_in(std::string base, std::string_view name);
  /// A folder's entries, as listed.
  struct Listing {
    std::string names;                // the entries one after another
    std::vector<std::size_t> starts;  // where each begins, and where the last ends
    int lookups = 0;
    // Built at a later lookup: each entry without regard to letter case, with the first entry
    // in byte order that it matches, by entry number.
    NameTable<NameCase::folded> folded;
    std::vector<std::string_view> first;

    std::string_view entry(std::size_t i) const;
    std::string_view find(std::string_view part);
  };
  Listing& listing(const std::string& folder);

  // The entries of each folder listed so far.
  std::map<std::string, Listing> listings_;
};

/// An included file read whole, to be shared by the sources of a run.
struct IncludedText {
  dev_t device = 0;
  ino_t inode = 0;
  std::string text;  ///< the bytes read: up to the last line end before a failed read
  int error = 0;     ///< errno of a read that failed, or 0
};

/// What the sources of one run share of their included files, on any thread: the lookups of
/// names and the listings of folders, the text of small files, read once, and which problems
/// were reported already, so that each place that includes a missing file is reported once
/// in the run, by the first source in the order given that meets it.
class SharedIncludes {
 public:
  /// Files above this size are not held: their readers read them in blocks.
  static constexpr std::size_t largest_held = std::size_t{1} << 20;

  /// As IncludeFinder::find, once for each name and folder.
  std::string find(std::string_view name, std::string_view including_folder,
                   const std::vector<std::string>& include_dirs);
  /// The file at `path`, read the first time it is asked for; null when it is larger than
  /// `largest_held` or is not a regular file (the caller opens it itself and learns why).
  std::shared_ptr<const IncludedText> read(const std::string& path);
  /// Keeps in `problems`, those of source `source` (counted from 0 in the order given), the
  /// ones no earlier source reported. Waits until every earlier source has settled its own.
  void settle(std::size_t source, std::vector<IncludeProblem>& problems);
  /// Lets sources after `source` settle even if it never does (its reading failed); nothing
  /// for a source that settled.
  void skip(std::size_t source);

 private:
  void mark_settled(std::size_t source);

  std::mutex mutex_;
  std::condition_variable settled_;
  IncludeFinder finder_;
  std::map<std::pair<std::string, std::string>, std::string> found_;  // folder and name: path
  std::map<std::string, std::shared_ptr<const IncludedText>> texts_;  // by path, null: not held
  std::set<std::tuple<std::string, std::size_t, std::size_t, std::string>> reported_;
  std::set<std::size_t> done_;  // the sources settled out of turn
  std::size_t next_ = 0;        // every source before it has settled
};

}  // namespace tralumex
