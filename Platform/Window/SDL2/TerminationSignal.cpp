// SIGTERM in front of SDL's handler: the first is SDL's quit request, the second ends the process.
#include "Platform/Window/SDL2/TerminationSignal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace {

// Written by the main thread only while our handler is not installed; read by the handler.
struct sigaction gReplaced;
bool gInstalled = false;
// Counted in the handler: a lock-free atomic is safe to touch there.
std::atomic<int> gTerminations{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminate(int number, siginfo_t* info, void* context);

struct sigaction OurAction() {
  struct sigaction action = {};
  action.sa_sigaction = &OnTerminate;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  return action;
}

bool IsOurs(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == &OnTerminate;
}

// Only async-signal-safe calls: _exit, sigaction and the replaced handler, itself a handler.
void OnTerminate(int number, siginfo_t* info, void* context) {
  if (gTerminations.fetch_add(1) >= 1) _exit(128 + SIGTERM);
  if ((gReplaced.sa_flags & SA_SIGINFO) != 0) {
    gReplaced.sa_sigaction(number, info, context);
  } else {
    gReplaced.sa_handler(number);
  }
  // SDL's handler puts itself back with signal(); ours goes back in front of it. SIGTERM stays
  // blocked until this returns, so a second one cannot slip in between.
  const struct sigaction ours = OurAction();
  sigaction(SIGTERM, &ours, nullptr);
}

}  // namespace

void InstallTerminationSignal() {
  if (gInstalled) return;
  struct sigaction current;
  if (sigaction(SIGTERM, nullptr, &current) != 0 || IsOurs(current)) return;
  const bool hasFunction = (current.sa_flags & SA_SIGINFO) != 0
                               ? current.sa_sigaction != nullptr
                               : current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
  if (!hasFunction) return;
  gReplaced = current;
  gTerminations.store(0);
  const struct sigaction ours = OurAction();
  if (sigaction(SIGTERM, &ours, nullptr) == 0) gInstalled = true;
}

void RemoveTerminationSignal() {
  if (!gInstalled) return;
  gInstalled = false;
  struct sigaction current;
  if (sigaction(SIGTERM, nullptr, &current) == 0 && IsOurs(current)) sigaction(SIGTERM, &gReplaced, nullptr);
}
