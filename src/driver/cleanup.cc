/*
 * Keeps paths in a static table, one slot per registered object, and unlinks what it finds there
 * when a signal comes, before raising that signal again under its default action.
 */
#include "driver/cleanup.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace tralumex {

namespace {

constexpr int slot_count = 4;
std::atomic<const char*> registered[slot_count];

extern "C" void remove_and_stop(int sig) {
  for (std::atomic<const char*>& slot : registered) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install_handlers() {
  struct sigaction action {};
  action.sa_handler = remove_and_stop;
  sigemptyset(&action.sa_mask);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

}  // namespace

CleanupOnSignal::CleanupOnSignal(const char* path) {
  install_handlers();
  for (int i = 0; i < slot_count; ++i) {
    const char* expected = nullptr;
    // Succeeds only while the slot is still null, so two threads cannot take one slot.
    if (registered[i].compare_exchange_strong(expected, path)) {
      slot_ = i;
      return;
    }
  }
}

CleanupOnSignal::~CleanupOnSignal() {
  if (slot_ >= 0) registered[slot_].store(nullptr);
}

}  // namespace tralumex
