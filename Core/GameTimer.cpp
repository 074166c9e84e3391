// The frame timer over the performance counter.
#include "Core/GameTimer.h"

#include "Core/MessageBox.h"
#include "Core/PerformanceCounter.h"

GameTimer::GameTimer()
    : dSecondsPerCount_(0.0),
      dDeltaTime_(-1.0),
      iBaseCount_(0),
      iPrevCount_(0),
      iCurrCount_(0),
      bSteadyFallback_(false) {
  const int64_t frequency = ReadPerformanceFrequency();
  if (frequency <= 0) {
    ShowMessageBox(nullptr, "Sorry, your machine does not support a high frequency timer");
    // 1 / 0 would make every time infinite or NaN; the steady clock always ticks.
    bSteadyFallback_ = true;
    dSecondsPerCount_ = 1.0 / static_cast<double>(kSteadyClockFrequency);
    return;
  }
  dSecondsPerCount_ = 1.0 / static_cast<double>(frequency);
}

int64_t GameTimer::Now() const { return bSteadyFallback_ ? ReadSteadyClock() : ReadPerformanceCounter(); }

double GameTimer::Elapsed(int64_t from, int64_t to) const {
  // Wrapping subtraction: a counter that jumps across the whole range gives a large difference, not
  // undefined behaviour.
  const int64_t counts = static_cast<int64_t>(static_cast<uint64_t>(to) - static_cast<uint64_t>(from));
  return static_cast<double>(counts) * dSecondsPerCount_;
}

void GameTimer::Reset() {
  iBaseCount_ = Now();
  iPrevCount_ = iBaseCount_;
}

void GameTimer::Tick() {
  iCurrCount_ = Now();
  dDeltaTime_ = Elapsed(iPrevCount_, iCurrCount_);
  iPrevCount_ = iCurrCount_;
  // The counter can step back (a core switch, a suspended machine); a frame never lasts negative time.
  if (dDeltaTime_ < 0.0) dDeltaTime_ = 0.0;
}

double GameTimer::DeltaTime() const { return dDeltaTime_; }

double GameTimer::TimeSinceTick() {
  iCurrCount_ = Now();
  const double elapsed = Elapsed(iPrevCount_, iCurrCount_);
  return elapsed < 0.0 ? 0.0 : elapsed;
}

double GameTimer::TotalTime() const { return Elapsed(iBaseCount_, iCurrCount_); }
