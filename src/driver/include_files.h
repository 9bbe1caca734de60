#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralumex {

/// The file name of an INCLUDE statement: its operand up to white space or ';', with the quotes
/// removed. `start` receives where the name begins in `operand`.
std::string_view include_name(std::string_view operand, std::size_t& start);

/// Where an included file is: the name's '\' read as '/', looked for in `including_folder` and
/// then in each of `include_dirs`, in order. A name with a drive or an absolute path is looked
/// for by its last part. Each part of the name matches a folder entry exactly or, when none does,
/// without regard to letter case. Empty when no such file exists.
std::string find_include(std::string_view name, std::string_view including_folder,
                         const std::vector<std::string>& include_dirs);

/// The folder part of `path`, with its final '/', or empty for the current folder.
std::string_view folder_of(std::string_view path);

}  // namespace tralumex
