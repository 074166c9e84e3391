// The frame timer: time between frames and since the last frame start, from the performance counter.
#pragma once

#include <cstdint>

// Held by value in the root database entry "GameTimer"; the frame loop resets it once, then ticks it
// at the start of every frame. Counter differences are signed 64-bit, scaled by seconds per count.
class GameTimer {
 public:
  // Reads the counter frequency. A counter without one (frequency 0 or less) gets the box "Sorry,
  // your machine does not support a high frequency timer"; the timer then measures with the steady
  // clock instead, so its times stay finite. DeltaTime is -1.0 until the first Tick; counts start at 0.
  GameTimer();

  // Base and previous count := the counter now. DeltaTime and the current count are unchanged.
  void Reset();

  // Current count := the counter now; delta := the time since the previous Tick (or Reset), 0.0
  // when the counter went backwards; previous count := current count.
  void Tick();

  // Seconds between the last two ticks; -1.0 before the first Tick.
  double DeltaTime() const;

  // Current count := the counter now; returns the seconds since the last Tick (0.0 when negative).
  // The tick itself does not move.
  double TimeSinceTick();

  // Seconds from the last Reset to the latest reading (Tick or TimeSinceTick).
  double TotalTime() const;

 private:
  int64_t Now() const;
  double Elapsed(int64_t from, int64_t to) const;

  double dSecondsPerCount_;
  double dDeltaTime_;
  int64_t iBaseCount_;
  int64_t iPrevCount_;
  int64_t iCurrCount_;
  bool bSteadyFallback_;  // the counter had no frequency: readings come from the steady clock
};
