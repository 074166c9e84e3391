// Counter readings for frame timing over CLOCK_MONOTONIC, with a replaceable source.
#include "Core/PerformanceCounter.h"

#include <time.h>

#include <chrono>
#include <mutex>

namespace {

int64_t MonotonicCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t MonotonicFrequency() { return 1000000000; }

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

int64_t ReadSteadyClock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
