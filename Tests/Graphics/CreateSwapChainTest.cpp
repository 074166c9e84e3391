// The swap-chain description the shared creation routine gives, on the recording device.
#include <gtest/gtest.h>

#include "Graphics/RenderInterface/DirectX/iDirectX.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"

namespace {

// A renderer shell with settable flags; only CreateSwapChain is exercised.
class ShellRenderer final : public iDirectX {
 public:
  // The flags are set after the base constructor, so CreateSwapChain reads these values.
  ShellRenderer(unsigned width, unsigned height, bool fullScreen, bool msaa, unsigned quality)
      : iDirectX(width, height) {
    bFullScreen_ = fullScreen;
    bEnable4xMsaa_ = msaa;
    u4xMsaaQuality_ = quality;
  }
  // Releases the swap chain if one was made.
  ~ShellRenderer() override {
    if (pSwapChain_ != nullptr) pSwapChain_->Release();
  }
  // The remaining overrides do nothing; the test calls only CreateSwapChain.
  void OnResize() override {}
  bool Init(HWND) override { return true; }
  void Update(float) override {}
  void Render(float) override {}
  void SetMultisampling(bool) override {}
  void SetRenderOption(int, int) override {}
};

// One flag set, with the device's expected first log line.
struct DescCase {
  bool fullScreen, msaa;
  unsigned quality;
  const char* expected;
};

TEST(SwapChainTest, DescriptionFollowsTheRendererFlags) {
  const DescCase cases[] = {
      {true, false, 4, "CreateSwapChain 800x600 60/1 R8G8B8A8_UNORM samples=1/0 buffers=1 windowed=0"},
      {false, false, 4, "CreateSwapChain 800x600 60/1 R8G8B8A8_UNORM samples=1/0 buffers=1 windowed=1"},
      {false, true, 4, "CreateSwapChain 800x600 60/1 R8G8B8A8_UNORM samples=4/3 buffers=1 windowed=1"},
      // No 4x support: single-sampled instead of quality -1.
      {false, true, 0, "CreateSwapChain 800x600 60/1 R8G8B8A8_UNORM samples=1/0 buffers=1 windowed=1"},
  };
  // Each case uses a fresh device and renderer, so log index 0 is this creation's description.
  for (const DescCase& c : cases) {
    SCOPED_TRACE(c.expected);
    gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
    ShellRenderer renderer(800, 600, c.fullScreen, c.msaa, c.quality);
    renderer.CreateSwapChain(device.Get());
    // Checks the size before indexing so a short log fails the test instead of reading past the
    // end.
    ASSERT_GE(device->Log().size(), 2u);
    EXPECT_EQ(device->Log()[0], c.expected);
    ASSERT_NE(renderer.GetSwapChain(), nullptr);
    // The new chain's fullscreen state must match the flag.
    EXPECT_EQ(renderer.GetSwapChain()->GetFullscreenState(), c.fullScreen);
  }
}

TEST(SwapChainTest, RecreationLeavesFullScreenOnTheOldChainFirst) {
  gpu::GpuRef<gpu::RecordingDevice> device = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  ShellRenderer renderer(640, 480, true, false, 4);
  renderer.CreateSwapChain(device.Get());
  // The old chain's name is taken now, because recreation destroys it.
  const std::string oldName = device->NameOf(renderer.GetSwapChain());
  // Clearing the log makes the indices below count from the second creation.
  device->ClearLog();
  renderer.CreateSwapChain(device.Get());
  const std::vector<std::string>& log = device->Log();
  ASSERT_GE(log.size(), 4u);
  // The old chain leaves fullscreen before it is destroyed, and only the new chain is set
  // fullscreen at the end.
  EXPECT_EQ(log[0], "SetFullscreenState " + oldName + " 0");
  // rfind with position 0 tests whether the line starts with "Destroy ".
  EXPECT_EQ(log[1].rfind("Destroy ", 0), 0u) << log[1];
  EXPECT_EQ(log.back(), "SetFullscreenState " + device->NameOf(renderer.GetSwapChain()) + " 1");
}

}  // namespace
