// Shared fixture of the renderer's GL tests: a hidden offscreen window, the GL device, read-back of textures.
#pragma once

#include <cstring>

#include "Support/GpuErrorCheck.h"
#include "Support/GpuTestSupport.h"
#include "Platform/Window/Window.h"
#include "RendererFixture.h"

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
    gpu::Device& device = *renderer_->GetDevice();
    gpu::Texture2DDesc desc = texture->Desc();
    desc.usage = gpu::Usage::Staging;
    desc.bindFlags = 0;
    desc.cpuAccessFlags = gpu::CpuAccessRead;
    desc.miscFlags = 0;
    gpu::GpuRef<gpu::Texture2D> staging = gpu::GpuRef<gpu::Texture2D>::Adopt(device.CreateTexture2D(desc, nullptr));
    std::vector<gpu::test::Rgba> pixels;
    if (!staging) return pixels;
    device.CopyResource(staging.Get(), texture);
    gpu::MappedSubresource mapped;
    if (!staging->Map(0, gpu::MapType::Read, &mapped)) return pixels;
    pixels.resize(static_cast<size_t>(desc.width) * desc.height);
    for (uint32_t y = 0; y < desc.height; ++y)
      std::memcpy(&pixels[static_cast<size_t>(y) * desc.width], static_cast<const uint8_t*>(mapped.data) + y * mapped.rowPitch,
                  desc.width * 4u);
    staging->Unmap(0);
    return pixels;
  }

  // The composed frame: the back buffer after the last Render.
  std::vector<gpu::test::Rgba> ReadFrame() {
    gpu::Texture2D* backBuffer = renderer_->GetSwapChain()->GetBuffer(0);
    std::vector<gpu::test::Rgba> pixels = Read(backBuffer);
    backBuffer->Release();
    return pixels;
  }

  GpuErrorWatch gpuErrors_;
  HWND window_ = nullptr;
};

}  // namespace graphics_test
