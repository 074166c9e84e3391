// The renderer on the GL device (llvmpipe): started on a window and presenting, and released cleanly by Graphics after
// its window.

#include "Graphics/GraphicsLibraryInterface.h"
#include "RendererGlFixture.h"

namespace graphics_test {
namespace {

TEST_F(RendererGlTest, StartsOnTheWindowAndPresentsAComposedFrame) {
  renderer_ = std::make_unique<D3D10::DirectX10Interface>(320, 180);
  ASSERT_TRUE(renderer_->Init(window_));
  Deliver();
  EXPECT_EQ(Posted(), (std::vector<std::string>{"ShowWindow", "WindowActivated", "ShowWindow"}));
  renderer_->Update(0.016f);
  renderer_->Render(0.016f);
  EXPECT_FALSE(renderer_->IsMinimized());
  gpu::Texture2D* backBuffer = renderer_->GetSwapChain()->GetBuffer(0);
  ASSERT_NE(backBuffer, nullptr);
  EXPECT_EQ(backBuffer->Width(), 320u);
  const std::vector<gpu::test::Rgba> pixels = Read(backBuffer);
  backBuffer->Release();
  ASSERT_EQ(pixels.size(), 320u * 180u);
  EXPECT_EQ(pixels[0], (gpu::test::Rgba{0, 0, 0, 255}));
  EXPECT_EQ(pixels.back(), (gpu::test::Rgba{0, 0, 0, 255}));
  // The window follows "FullScreenMSG" both ways.
  bus_->SendImmediate("FullScreenMSG");
  EXPECT_FALSE(renderer_->GetSwapChain()->GetFullscreenState());
  renderer_->Render(0.016f);
  renderer_.reset();
  EXPECT_EQ(D3D10::DirectX10Interface::Instance(), nullptr);
}

// Closing the window ends the loop before the systems exit: the renderer then still releases
// every GPU object with its context current (the GPU layer keeps the window's surface).
TEST_F(RendererGlTest, GraphicsOutlivingItsWindowStillReleasesTheRendererCleanly) {
  root_->Add<HWND>(window_, "MainWindowHandle");
  auto graphics = std::make_unique<Graphics>();
  ASSERT_TRUE(graphics->InitRenderer());
  graphics->Update(0.016f);
  graphics->Render(0.016f);
  ASSERT_TRUE(DestroyWindow(window_));
  window_ = nullptr;
  graphics.reset();
  EXPECT_EQ(D3D10::DirectX10Interface::Instance(), nullptr);
  EXPECT_EQ(bus_->GetListenerCount("OnResize"), 0u);
  EXPECT_EQ(bus_->GetListenerCount("ChangeResolution"), 0u);
}

}  // namespace
}  // namespace graphics_test
