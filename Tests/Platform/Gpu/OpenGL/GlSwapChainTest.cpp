// The GL swap chain on the test window, and object lifetimes around the GL device.
#include <epoxy/gl.h>

#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

using GlSwapChainTest = GlDeviceTest;

TEST_F(GlSwapChainTest, BackBufferIsATargetOfTheGivenSizeAndPresents) {
  SwapChainDesc desc;
  desc.width = 48;
  desc.height = 32;
  GpuRef<SwapChain> chain = GpuRef<SwapChain>::Adopt(device_->CreateSwapChain(desc));
  ASSERT_TRUE(chain);
  GpuRef<Texture2D> back = GpuRef<Texture2D>::Adopt(chain->GetBuffer(0));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 48u);
  EXPECT_EQ(back->Height(), 32u);
  GpuRef<RenderTargetView> rtv = GpuRef<RenderTargetView>::Adopt(device_->CreateRenderTargetView(back.Get(), nullptr));
  ASSERT_TRUE(rtv);
  const float blue[4] = {0, 0, 1, 1};
  device_->ClearRenderTargetView(rtv.Get(), blue);
  EXPECT_EQ(chain->Present(0), PresentStatus::Ok);
  // Presenting leaves the back buffer as it was.
  EXPECT_TRUE(Near(PixelAt(back.Get(), 10, 10), {0, 0, 255, 255}));

  EXPECT_FALSE(chain->ResizeBuffers(1, 0, 0, Format::Unknown));
  ASSERT_TRUE(chain->ResizeBuffers(1, 20, 10, Format::Unknown));
  GpuRef<Texture2D> resized = GpuRef<Texture2D>::Adopt(chain->GetBuffer(0));
  EXPECT_EQ(resized->Width(), 20u);
  EXPECT_EQ(resized->GetFormat(), Format::R8G8B8A8_Unorm);
  EXPECT_EQ(chain->Present(0), PresentStatus::Ok);
}

// Targets keep row 0 at the top; only the copy into the window flips, so the top of the
// back buffer shows at the top of the window (GL counts window rows from the bottom).
TEST_F(GlSwapChainTest, PresentShowsTheTopOfTheBackBufferAtTheTopOfTheWindow) {
  SwapChainDesc desc;
  desc.width = 64;
  desc.height = 64;
  GpuRef<SwapChain> chain = GpuRef<SwapChain>::Adopt(device_->CreateSwapChain(desc));
  GpuRef<Texture2D> back = GpuRef<Texture2D>::Adopt(chain->GetBuffer(0));
  GpuRef<RenderTargetView> rtv = GpuRef<RenderTargetView>::Adopt(device_->CreateRenderTargetView(back.Get(), nullptr));
  const float black[4] = {0, 0, 0, 1};
  device_->ClearRenderTargetView(rtv.Get(), black);
  GpuRef<Program> program = MakeProgram(kColorVertexShader, kColorFragmentShader);
  GpuRef<InputLayout> layout = GpuRef<InputLayout>::Adopt(device_->CreateInputLayout(kColorLayout, 2, *program));
  RenderTargetView* target = rtv.Get();
  device_->SetRenderTargets(1, &target, nullptr);
  Viewport viewport{0, 0, 64, 64, 0, 1};
  device_->SetViewports(1, &viewport);
  device_->SetProgram(program.Get());
  device_->SetInputLayout(layout.Get());
  device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
  const ColorVertex topHalf[6] = {{-1, 1, 0, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 1}, {-1, 0, 0, 1, 0, 0, 1},
                                  {-1, 0, 0, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 0, 0, 1}};
  GpuRef<Buffer> vb = MakeBuffer(topHalf, sizeof(topHalf), BindVertexBuffer);
  Buffer* buffer = vb.Get();
  uint32_t stride = sizeof(ColorVertex), offset = 0;
  device_->SetVertexBuffers(0, 1, &buffer, &stride, &offset);
  device_->Draw(6, 0);
  ASSERT_EQ(chain->Present(0), PresentStatus::Ok);
  uint8_t windowTop[4] = {}, windowBottom[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_FRONT);
  glReadPixels(5, 60, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, windowTop);
  glReadPixels(5, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, windowBottom);
  EXPECT_EQ(windowTop[0], 255);
  EXPECT_EQ(windowBottom[0], 0);
}

TEST_F(GlSwapChainTest, DesktopFullScreenToggles) {
  SwapChainDesc desc;
  desc.windowed = false;
  GpuRef<SwapChain> chain = GpuRef<SwapChain>::Adopt(device_->CreateSwapChain(desc));
  ASSERT_TRUE(chain);
  EXPECT_TRUE(chain->GetFullscreenState());
  EXPECT_TRUE(chain->SetFullscreenState(false));
  EXPECT_FALSE(chain->GetFullscreenState());
  EXPECT_TRUE(chain->SetFullscreenState(true));
  EXPECT_TRUE(chain->GetFullscreenState());
}

TEST_F(GlSwapChainTest, MultisampledBackBufferResolvesOnPresent) {
  EXPECT_EQ(device_->CheckMultisampleQualityLevels(Format::R8G8B8A8_Unorm, 1), 1u);
  EXPECT_EQ(device_->CheckMultisampleQualityLevels(Format::R8G8B8A8_Unorm, 3), 0u);
  uint32_t quality = device_->CheckMultisampleQualityLevels(Format::R8G8B8A8_Unorm, 4);
  if (quality == 0) GTEST_SKIP() << "no 4x multisampling on this GL";
  SwapChainDesc desc;
  desc.width = 16;
  desc.height = 16;
  desc.sampleCount = 4;
  desc.sampleQuality = quality - 1;
  GpuRef<SwapChain> chain = GpuRef<SwapChain>::Adopt(device_->CreateSwapChain(desc));
  ASSERT_TRUE(chain);
  GpuRef<Texture2D> back = GpuRef<Texture2D>::Adopt(chain->GetBuffer(0));
  EXPECT_EQ(back->SampleCount(), 4u);
  GpuRef<RenderTargetView> rtv = GpuRef<RenderTargetView>::Adopt(device_->CreateRenderTargetView(back.Get(), nullptr));
  const float red[4] = {1, 0, 0, 1};
  device_->ClearRenderTargetView(rtv.Get(), red);
  EXPECT_EQ(chain->Present(0), PresentStatus::Ok);
}

TEST_F(GlSwapChainTest, ObjectsOutliveTheDeviceReference) {
  // The renderer releases its device before some of its buffers; they stay valid and are
  // freed while the context still exists (the sanitizer builds check the frees).
  Texture2DDesc desc;
  desc.width = desc.height = 4;
  desc.format = Format::R8G8B8A8_Unorm;
  desc.bindFlags = BindShaderResource | BindRenderTarget;
  Texture2D* texture = device_->CreateTexture2D(desc, nullptr);
  ShaderResourceView* view = device_->CreateShaderResourceView(texture, nullptr);
  EXPECT_EQ(texture->RefCount(), 2u);
  device_->SetShaderResources(0, 1, &view);
  const float one[4] = {1, 1, 1, 1};
  GpuRef<Buffer> buffer = MakeBuffer(one, sizeof(one), BindVertexBuffer);
  Device* raw = device_.Get();
  device_.Reset();
  EXPECT_EQ(raw->GetShaderResource(0), nullptr);  // bindings dropped with the last outside reference
  EXPECT_EQ(texture->Release(), 1u);              // the view still holds it
  EXPECT_EQ(view->Release(), 0u);                 // view, then texture, go
  buffer.Reset();                                 // last object: the device and its context go
}

}  // namespace
}  // namespace gpu::test
