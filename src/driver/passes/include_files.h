#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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
  const NameTable<NameCase::folded>& listing(const std::string& folder);

  // The entries of each folder listed so far, each name stored with itself.
  std::map<std::string, NameTable<NameCase::folded>> listings_;
};

}  // namespace tralumex
