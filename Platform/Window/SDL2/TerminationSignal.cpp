// SIGINT and SIGTERM in front of SDL's handler: the first of them is SDL's quit request, the second ends the process.
#include "Platform/Window/SDL2/TerminationSignal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

namespace {

// Ctrl+C in a terminal and the ordinary request to end a program count together.
constexpr int kSignals[] = {SIGINT, SIGTERM};
constexpr int kSignalCount = static_cast<int>(std::size(kSignals));

// Written by the main thread only while our handler is not installed for that signal; read by
// the handler.
struct sigaction gReplaced[kSignalCount];
bool gInstalled[kSignalCount] = {};
// Counted in the handler: a lock-free atomic is safe to touch there.
std::atomic<int> gTerminations{0};
static_assert(std::atomic<int>::is_always_lock_free);

int IndexOf(int number) { return number == SIGINT ? 0 : 1; }

void OnTerminate(int number, siginfo_t* info, void* context);

// Both signals stay blocked while either is handled, so the other one waits until ours is back
// in place for both.
struct sigaction OurAction() {
  struct sigaction action = {};
  action.sa_sigaction = &OnTerminate;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int number : kSignals) sigaddset(&action.sa_mask, number);
  return action;
}

bool IsOurs(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == &OnTerminate;
}

// Only async-signal-safe calls: _exit, sigaction and the replaced handler, itself a handler.
void OnTerminate(int number, siginfo_t* info, void* context) {
  if (gTerminations.fetch_add(1) >= 1) _exit(128 + number);
  const struct sigaction& replaced = gReplaced[IndexOf(number)];
  if ((replaced.sa_flags & SA_SIGINFO) != 0) {
    replaced.sa_sigaction(number, info, context);
  } else {
    replaced.sa_handler(number);
  }
  // SDL's handler puts itself back with signal(); ours goes back in front of it.
  const struct sigaction ours = OurAction();
  sigaction(number, &ours, nullptr);
}

// Ours in front of the handler function `number` has; false when it has none.
bool Install(int number) {
  struct sigaction current;
  if (sigaction(number, nullptr, &current) != 0 || IsOurs(current)) return false;
  const bool hasFunction = (current.sa_flags & SA_SIGINFO) != 0
                               ? current.sa_sigaction != nullptr
                               : current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
  if (!hasFunction) return false;
  gReplaced[IndexOf(number)] = current;
  const struct sigaction ours = OurAction();
  return sigaction(number, &ours, nullptr) == 0;
}

}  // namespace

void InstallTerminationSignal() {
  bool anyInstalled = false;
  for (bool installed : gInstalled) anyInstalled = anyInstalled || installed;
  // The count starts afresh with the handlers: none of ours can run while none is installed.
  if (!anyInstalled) gTerminations.store(0);
  for (int i = 0; i < kSignalCount; ++i) {
    if (!gInstalled[i]) gInstalled[i] = Install(kSignals[i]);
  }
}

void RemoveTerminationSignal() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (!gInstalled[i]) continue;
    gInstalled[i] = false;
    struct sigaction current;
    if (sigaction(kSignals[i], nullptr, &current) == 0 && IsOurs(current))
      sigaction(kSignals[i], &gReplaced[i], nullptr);
  }
}
