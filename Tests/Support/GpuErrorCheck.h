// Test support: GL test fixtures fail when the driver reported an error during the test.
#pragma once

#include <gtest/gtest.h>

#include "Platform/Gpu/GpuErrors.h"

// Fails the running test when the GPU layer counted errors since `baseline`; the lines the
// layer printed ("GPU: GL error ...") tell which call.
inline void ExpectNoGpuErrorsSince(unsigned baseline) {
  const unsigned now = gpu::GetGpuErrorCount();
  EXPECT_EQ(now, baseline) << (now - baseline)
                           << " GL error(s) reported during the test: see the \"GPU: GL error\" lines";
}

// Held by a GL fixture: asks for synchronous reports before any device is made and remembers
// the count; the fixture's TearDown calls Check.
class GpuErrorWatch {
 public:
  GpuErrorWatch() : baseline_(gpu::GetGpuErrorCount()) { gpu::SetSynchronousGpuErrors(true); }
  // Fails the test for errors since construction or the previous Check.
  void Check() {
    ExpectNoGpuErrorsSince(baseline_);
    baseline_ = gpu::GetGpuErrorCount();
  }
  // Takes the errors so far as expected (a test that provokes one on purpose).
  void Accept() { baseline_ = gpu::GetGpuErrorCount(); }
  unsigned Baseline() const { return baseline_; }

 private:
  unsigned baseline_;
};
