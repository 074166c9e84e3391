// Shared fixture of the renderer's GL tests: a hidden offscreen window, the GL device, read-back of textures.
#pragma once

#include "Platform/Window/Window.h"
#include "RendererFixture.h"
#include "Support/GpuErrorCheck.h"
#include "Support/GpuTestSupport.h"

namespace graphics_test {

inline LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The renderer on a real (hidden, offscreen) window with the GL device.
class RendererGlTest : public RendererFixture {
 protected:
  // A window of `width` x `height` client pixels.
  explicit RendererGlTest(int width = 320, int height = 180) {
    D3D10::DirectX10Interface::SetDeviceFactory(nullptr);
    EXPECT_TRUE(RegisterWindowClass(WindowClass{"GraphicsGlTest", &TestWindowProc}));
    window_ = CreateWindow("GraphicsGlTest", "renderer", width, height);
    EXPECT_NE(window_, nullptr);
  }
  // Any driver error reported during the test fails it.
  void TearDown() override { gpuErrors_.Check(); }
  ~RendererGlTest() override {
    renderer_.reset();
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterWindowClass("GraphicsGlTest");
  }

  // Level 0 of a colour texture (the back buffer or a render texture), rows from the top.
  std::vector<gpu::test::Rgba> Read(gpu::Texture2D* texture) {
    return gpu::test::ReadTexture(*renderer_->GetDevice(), texture);
  }

  // The composed frame: the back buffer after the last Render.
  std::vector<gpu::test::Rgba> ReadFrame() {
    return gpu::test::ReadBackBuffer(*renderer_->GetDevice(), *renderer_->GetSwapChain());
  }

  GpuErrorWatch gpuErrors_;
  HWND window_ = nullptr;
};

}  // namespace graphics_test
