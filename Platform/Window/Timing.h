// Clocks and sleeping for the frame loop and the frame timer.
#pragma once

#include <cstdint>

// Milliseconds on a steady clock that runs from boot; wraps after about 49.7 days.
std::uint32_t timeGetTime();

// Blocks the calling thread for at least `milliseconds` (0 gives up the rest of the time slice).
void Sleep(std::uint32_t milliseconds);

// The steady high-resolution counter. Returns false (and 0) when the clock cannot be read or
// `count` is null.
bool QueryPerformanceCounter(std::int64_t* count);

// Counts per second of QueryPerformanceCounter. Returns false (and 0) when the machine has no
// steady clock or `frequency` is null.
bool QueryPerformanceFrequency(std::int64_t* frequency);
