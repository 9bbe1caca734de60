#include "driver/files/cleanup.h"

#include <unistd.h>

#include <array>
#include <atomic>

namespace tralumex {

namespace {

constexpr int slot_count = 4;
std::atomic<const char*> registered[slot_count];

/// The signals whose default action ends the program and that another process can send.
constexpr std::array<int, 12> ending_signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM,
                                                SIGPIPE, SIGALRM, SIGUSR1,   SIGUSR2,
                                                SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF};

/// True for the SIGPIPE that the kernel sends to a process writing to a pipe with no reader: it
/// names the process itself as the sender.
bool is_own_broken_pipe(int sig, const siginfo_t* info) {
  return sig == SIGPIPE && info != nullptr && info->si_code == SI_USER &&
         info->si_pid == ::getpid();
}

extern "C" void remove_and_stop(int sig, siginfo_t* info, void*) {
  if (is_own_broken_pipe(sig, info)) return;
  for (std::atomic<const char*>& slot : registered) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigaction(sig, &action, nullptr);
  // Blocked until the handler returns, then delivered with its default action.
  ::raise(sig);
}

}  // namespace

CleanupOnSignal::CleanupOnSignal(const char* path) {
  for (int i = 0; i < slot_count; ++i) {
    const char* expected = nullptr;
    if (registered[i].compare_exchange_strong(expected, path)) {
      slot_ = i;
      return;
    }
  }
}

CleanupOnSignal::~CleanupOnSignal() {
  if (slot_ >= 0) registered[slot_].store(nullptr);
}

void install_signal_cleanup() {
  struct sigaction action {};
  action.sa_sigaction = remove_and_stop;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (const int sig : ending_signals) {
    struct sigaction before {};
    // An ignored signal stays ignored, so that nohup keeps the program running.
    if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : ending_signals) sigaddset(&held, sig);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace tralumex
