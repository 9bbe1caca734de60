#pragma once

#include <signal.h>

namespace tralumex {

/// Files that must not outlive an interrupted run: a target's temporary file. A signal that ends
/// the program removes them first. A signal handler can reach nothing but static storage, so the
/// registered paths are the one piece of state that lives there.
class CleanupOnSignal {
 public:
  /// Registers `path`, which must stay valid until released.
  explicit CleanupOnSignal(const char* path);
  ~CleanupOnSignal();
  CleanupOnSignal(const CleanupOnSignal&) = delete;
  CleanupOnSignal& operator=(const CleanupOnSignal&) = delete;

 private:
  int slot_ = -1;
};

/// Makes every signal that ends the program and can come from outside (HUP, INT, QUIT, TERM,
/// PIPE, ALRM, USR1, USR2, XFSZ, XCPU, VTALRM, PROF) remove the registered files before it ends
/// the program as it would have; a signal that was ignored stays ignored. A broken pipe that a
/// write of the program meets does not end it: the write fails with EPIPE instead.
void install_signal_cleanup();

/// Holds back the signals of install_signal_cleanup while it lives, so that none comes between
/// the creation of a file and its registration.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace tralumex
