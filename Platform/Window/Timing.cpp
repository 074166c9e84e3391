// Steady clocks and sleeping.
#include "Platform/Window/Timing.h"

#include <cerrno>
#include <ctime>

namespace {
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
}  // namespace

std::uint32_t timeGetTime() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(milliseconds);
}

void Sleep(std::uint32_t milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal may cut the sleep short; sleep the rest.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

bool QueryPerformanceCounter(std::int64_t* count) {
  if (count == nullptr) return false;
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    *count = 0;
    return false;
  }
  *count = static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
  return true;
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
