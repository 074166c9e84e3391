// The second renderer on llvmpipe: Init on a real window, frames read back as the fog colour, clean release, Graphics'
// fall-back.
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Graphics/DirectX11/DirectX11Fixture.h"
#include "Graphics/GraphicsLibraryInterface.h"
#include "Platform/Gpu/CreateDevice.h"
#include "Platform/Window/Window.h"
#include "Support/GpuErrorCheck.h"
#include "Support/TextureReadBack.h"
#include "Support/WorkingFolder.h"

namespace d3d11_test {
namespace {

using D3D11::DirectXllInterface;
using gpu::test::ReadBackBuffer;
using gpu::test::Rgba;

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The window's GL device, kept by the test as well so that its release can be seen.
gpu::Device* KeptGlDevice(HWND window, D3D11::DriverType, D3D11::FeatureLevel* level) {
  *level = D3D11::FeatureLevel::Level_11_0;
  return Keep(gpu::CreateDevice(window));
}

// References the second renderer's device still had when the first renderer asked for its own.
unsigned& SecondDeviceRefsAtFallBack() {
  static unsigned refs = 0;
  return refs;
}

// The first renderer's device: notes what the second renderer left of its device, lets the
// test's reference go (one GL context at a time on the window), then makes the window's device.
gpu::Device* FirstDeviceAfterSecond(HWND window) {
  SecondDeviceRefsAtFallBack() = LastDevice() ? LastDevice()->RefCount() : 0;
  LastDevice().Reset();
  return gpu::CreateDevice(window);
}

// Counts pixels further than 2/255 from `expected` in red, green or blue (what the window shows).
size_t CountOff(const std::vector<Rgba>& pixels, Rgba expected) {
  size_t off = 0;
  for (const Rgba& pixel : pixels)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(pixel[c]) - int(expected[c])) > 2) {
        ++off;
        break;
      }
  return off;
}

constexpr Rgba kFog = {120, 120, 144, 255};  // (0.471, 0.471, 0.565, 1) in bytes

class D3D11GlTest : public D3D11Fixture {
 protected:
  D3D11GlTest() {
    DirectXllInterface::SetDeviceFactory(nullptr);
    D3D10::DirectX10Interface::SetDeviceFactory(nullptr);
    EXPECT_TRUE(RegisterWindowClass(WindowClass{"D3D11GlTest", &TestWindowProc}));
    window_ = CreateWindow("D3D11GlTest", "second renderer", 1280, 720);
    EXPECT_NE(window_, nullptr);
    *root_->GetHandle<HWND>("MainWindowHandle") = window_;
  }
  void TearDown() override { gpuErrors_.Check(); }
  ~D3D11GlTest() override {
    d3d11_.reset();
    LastDevice().Reset();
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterWindowClass("D3D11GlTest");
  }

  GpuErrorWatch gpuErrors_;
  HWND window_ = nullptr;
};

TEST_F(D3D11GlTest, FramesShowTheFogColourEverywhereAndDeletionReleasesTheDevice) {
  d3d11_ = std::make_unique<DirectXllInterface>(1280, 720);
  ASSERT_TRUE(d3d11_->Init(window_));
  EXPECT_EQ(d3d11_->GetSwapChain()->Desc().width, 1280u);
  for (int frame = 0; frame < 3; ++frame) {
    d3d11_->Update(0.016f);
    d3d11_->Render(0.016f);
  }
  EXPECT_EQ(d3d11_->LastTechnique().name, "Light1TexAlphaClipFog");
  const std::vector<Rgba> pixels = ReadBackBuffer(*d3d11_->GetDevice(), *d3d11_->GetSwapChain());
  ASSERT_EQ(pixels.size(), 1280u * 720u);
  EXPECT_EQ(CountOff(pixels, kFog), 0u) << "first pixel " << int(pixels[0][0]) << "," << int(pixels[0][1]) << ","
                                        << int(pixels[0][2]);
  gpuErrors_.Check();
  d3d11_.reset();
  EXPECT_EQ(D3D11::EffectRegistry::BasicFX, nullptr);
  EXPECT_EQ(D3D11::InputLayouts::PosNormalTex, nullptr);
}

// Every technique of the packed effect compiles and links on the GL device.
TEST_F(D3D11GlTest, EveryPackedTechniqueLinksOnTheGlDevice) {
  DirectXllInterface::SetDeviceFactory(&KeptGlDevice);
  d3d11_ = std::make_unique<DirectXllInterface>(1280, 720);
  ASSERT_TRUE(d3d11_->Init(window_));
  gpu::Effect& fx = *D3D11::EffectRegistry::BasicFX->GetFX();
  ASSERT_EQ(fx.TechniqueCount(), 22u);
  for (uint32_t i = 0; i < fx.TechniqueCount(); ++i) {
    const gpu::EffectPass pass = fx.GetTechniqueByIndex(i).GetPassByIndex(0);
    EXPECT_NE(pass.GetDesc().inputSignature, nullptr) << fx.GetTechniqueByIndex(i).GetDesc().name;
  }
  ASSERT_NE(D3D11::InputLayouts::PosNormalTex, nullptr);
  d3d11_.reset();
  EXPECT_EQ(LastDevice()->RefCount(), 1u);
}

TEST_F(D3D11GlTest, GraphicsWithTheSeamRunsTheSecondRendererOnTheWindow) {
  Graphics graphics(2);
  ASSERT_TRUE(graphics.InitRenderer());
  auto* renderer = dynamic_cast<DirectXllInterface*>(graphics.GetRenderer());
  ASSERT_NE(renderer, nullptr);
  graphics.Update(0.016f);
  graphics.Render(0.016f);
  const std::vector<Rgba> pixels = ReadBackBuffer(*renderer->GetDevice(), *renderer->GetSwapChain());
  ASSERT_EQ(pixels.size(), 1280u * 720u);
  EXPECT_EQ(CountOff(pixels, kFog), 0u);
  EXPECT_TRUE(Boxes().empty());
}

// An effect that opens but does not build: the second renderer gives its GL device (and with it
// the context) back before the first renderer starts on the same window and draws its frame.
TEST_F(D3D11GlTest, FallBackAfterAnEffectThatDoesNotBuildStartsTheFirstRendererCleanly) {
  WorkingFolder folder;
  std::filesystem::create_directories("work");
  std::filesystem::copy(HP_GAME_SHADERS, "work/shaders");
  WorkingFolder::Write("bin/BasicV5.cso", "technique Light1 { pass P0 { vertex = Nowhere; fragment = none; } }\n");
  std::filesystem::current_path("work");
  DirectXllInterface::SetDeviceFactory(&KeptGlDevice);
  D3D10::DirectX10Interface::SetDeviceFactory(&FirstDeviceAfterSecond);
  Graphics graphics(2);
  ASSERT_TRUE(graphics.InitRenderer());
  EXPECT_EQ(SecondDeviceRefsAtFallBack(), 1u);  // only the test's own
  auto* first = dynamic_cast<D3D10::DirectX10Interface*>(graphics.GetRenderer());
  ASSERT_NE(first, nullptr);
  graphics.Update(0.016f);
  graphics.Render(0.016f);
  const std::vector<Rgba> pixels = ReadBackBuffer(*first->GetDevice(), *first->GetSwapChain());
  ASSERT_EQ(pixels.size(), 1280u * 720u);
  // The first renderer's empty scene composes to black.
  EXPECT_EQ(CountOff(pixels, Rgba{0, 0, 0, 255}), 0u);
}

}  // namespace
}  // namespace d3d11_test
