#pragma once

namespace tralumex {

/// Files that must not outlive an interrupted run: a target's temporary file, a kept copy of
/// standard input. On SIGINT, SIGTERM or SIGHUP they are removed before the signal ends the
/// program. A signal handler can reach nothing but static storage, so the registered paths are
/// the one piece of state that lives there.
class CleanupOnSignal {
 public:
  /// Registers `path` (which must stay valid until released) and installs the handlers.
  explicit CleanupOnSignal(const char* path);
  ~CleanupOnSignal();
  CleanupOnSignal(const CleanupOnSignal&) = delete;
  CleanupOnSignal& operator=(const CleanupOnSignal&) = delete;

 private:
  int slot_ = -1;
};

}  // namespace tralumex
