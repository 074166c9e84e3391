// Counter readings for frame timing: the monotonic clock, or a replacement source installed by tests.
#pragma once

#include <cstdint>

// A counter: its value now, and how many counts make a second (0 stands for "no usable counter").
struct PerformanceCounterSource {
  int64_t (*count)();
  int64_t (*frequency)();
};

// The value of the installed counter now; by default the window layer's counter (nanoseconds).
int64_t ReadPerformanceCounter();

// Counts per second of the installed counter; 1e9 by default.
int64_t ReadPerformanceFrequency();

// Installs a replacement counter (tests, scripted start-up runs); a source with a null function
// restores the monotonic clock. Returns the source that was installed before.
PerformanceCounterSource SetPerformanceCounterSource(PerformanceCounterSource source);

// The window layer's counter in nanoseconds, whatever counter is installed: the fallback for a
// counter that reports no frequency.
int64_t ReadSteadyClock();
constexpr int64_t kSteadyClockFrequency = 1000000000;
