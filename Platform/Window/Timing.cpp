// Steady clocks and sleeping.
#include "Platform/Window/Timing.h"

#include <cerrno>
#include <ctime>

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// The one clock the engine reads, in nanoseconds; false when it cannot be read.
bool ReadMonotonic(std::int64_t* nanoseconds) {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  *nanoseconds = static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
  return true;
}
}  // namespace

std::uint32_t timeGetTime() {
  std::int64_t now = 0;
  ReadMonotonic(&now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now) / 1000000u);
}

void Sleep(std::uint32_t milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal may cut the sleep short; sleep the rest.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

bool QueryPerformanceCounter(std::int64_t* count) {
  if (count == nullptr) return false;
  if (ReadMonotonic(count)) return true;
  *count = 0;
  return false;
}

bool QueryPerformanceFrequency(std::int64_t* frequency) {
  if (frequency == nullptr) return false;
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) {
    *frequency = 0;
    return false;
  }
  *frequency = kNanosecondsPerSecond;
  return true;
}
