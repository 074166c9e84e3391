// Counter readings for frame timing over the window layer's counter, with a replaceable source.
#include "Core/PerformanceCounter.h"

#include <mutex>

#include "Platform/Window/Timing.h"

namespace {

// The engine keeps one clock: the window layer's counter, which the frame loop reads too.
int64_t MonotonicCount() {
  std::int64_t count = 0;
  QueryPerformanceCounter(&count);
  return count;
}

int64_t MonotonicFrequency() { return kSteadyClockFrequency; }

constexpr PerformanceCounterSource kMonotonic{&MonotonicCount, &MonotonicFrequency};

// The pair is swapped as one, so a reader never sees one function of each source.
std::mutex gSourceMutex;
PerformanceCounterSource gSource = kMonotonic;

PerformanceCounterSource CurrentSource() {
  std::lock_guard<std::mutex> lock(gSourceMutex);
  return gSource;
}

}  // namespace

int64_t ReadPerformanceCounter() { return CurrentSource().count(); }

int64_t ReadPerformanceFrequency() { return CurrentSource().frequency(); }

PerformanceCounterSource SetPerformanceCounterSource(PerformanceCounterSource source) {
  if (source.count == nullptr || source.frequency == nullptr) source = kMonotonic;
  std::lock_guard<std::mutex> lock(gSourceMutex);
  const PerformanceCounterSource previous = gSource;
  gSource = source;
  return previous;
}

int64_t ReadSteadyClock() { return MonotonicCount(); }
