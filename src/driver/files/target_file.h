#pragma once

#include <optional>
#include <string>

#include "driver/files/cleanup.h"

namespace tralumex {

/// Where the translation is written. A regular file, or a name that does not exist yet, is
/// written through a temporary file in the same folder that replaces it only once everything
/// was written: a failed or interrupted run leaves the previous target exactly as it was. Where
/// the file system allows, the temporary file has no name until then, so that not even a run
/// killed outright (SIGKILL, a power cut) leaves it behind. A
/// symbolic link is followed (the file it points to is replaced, the link stays), unless it
/// leads into a loop; a device or a FIFO is written directly. A file the user may not write is
/// not replaced.
class TargetFile {
 public:
  TargetFile() = default;
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;
  /// Removes the temporary file of a target that was not committed.
  ~TargetFile();

  /// Opens the target `name`; false when it cannot be written (nothing is created then).
  bool open(const std::string& name);
  /// Takes standard output as the target.
  bool open_standard_output();
  int fd() const { return fd_; }
  /// Closes the file and puts it in place; false on failure, which removes the temporary file.
  bool commit();

 private:
  bool create_temporary();
  bool create_unnamed();
  bool name_unnamed();
  void discard();

  int fd_ = -1;
  bool unnamed_ = false;  // fd_ is a file of no name yet
  std::string path_;      // the file that is replaced, links followed
  std::string temp_;      // the temporary file, while it has a name
  std::optional<CleanupOnSignal> cleanup_;
};

/// `name` with its symbolic links followed into `path`, as far as they lead; false for a loop.
bool follow_links(const std::string& name, std::string& path);

}  // namespace tralumex
