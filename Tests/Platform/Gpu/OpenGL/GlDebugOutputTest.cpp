// Driver errors: printed with the layer's prefix, counted, and failing the GL fixture's check.
#include <epoxy/gl.h>

#include <gtest/gtest-spi.h>

#include <string>

#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

using GlErrorTest = GlDeviceTest;

// The failure-expecting macro takes no locals or members, so the baseline travels in a global.
unsigned gBaseline = 0;

TEST_F(GlErrorTest, AFailingCallIsPrintedCountedAndFailsTheFixtureCheck) {
  ASSERT_EQ(GetGpuErrorCount(), gpuErrors_.Baseline()) << "making the device reported nothing";
  testing::internal::CaptureStdout();
  glEnable(0xFFFF);  // no such capability
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(GetGpuErrorCount(), gpuErrors_.Baseline() + 1) << "reported inside the call";
  EXPECT_EQ(printed.rfind("GPU: GL error", 0), 0u) << printed;

  gBaseline = gpuErrors_.Baseline();
  EXPECT_NONFATAL_FAILURE(ExpectNoGpuErrorsSince(gBaseline), "1 GL error(s) reported during the test");
  gpuErrors_.Accept();  // the fixture's own check at TearDown would fail the same way
}

TEST_F(GlErrorTest, DriverNotesThatAreNotFaultsAreNeitherPrintedNorCounted) {
  testing::internal::CaptureStdout();
  glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PERFORMANCE, 1, GL_DEBUG_SEVERITY_HIGH, -1, "slow");
  glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_ERROR, 2, GL_DEBUG_SEVERITY_HIGH, -1, "broken");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "GPU: GL error (error 2): broken\n");
  EXPECT_EQ(GetGpuErrorCount(), gpuErrors_.Baseline() + 1);
  gpuErrors_.Accept();
}

}  // namespace
}  // namespace gpu::test
