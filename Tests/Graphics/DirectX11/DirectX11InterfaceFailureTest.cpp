// The second renderer's failure exits: no device, a lower capability level, a packed effect that does not build or is
// missing, and Graphics falling back to kind 1.
#include <filesystem>

#include "Graphics/DirectX11/DirectX11Fixture.h"
#include "Graphics/GraphicsLibraryInterface.h"
#include "Support/WorkingFolder.h"

namespace d3d11_test {
namespace {

using D3D11::DirectXllInterface;
using D3D11::EffectRegistry;

class D3D11FailureTest : public D3D11Fixture {
 protected:
  // Enters <temp>/work beside <temp>/bin/BasicV5.cso holding `packed` (no file when null).
  void UseWorkingFolderWithPackedEffect(const char* packed) {
    folder_ = std::make_unique<WorkingFolder>();
    std::filesystem::create_directories("work");
    if (packed != nullptr) WorkingFolder::Write("bin/BasicV5.cso", packed);
    std::filesystem::current_path("work");
  }

  // A failed Init has given back everything it made: no object is held and the device has only
  // the test's own reference left.
  void ExpectNothingHeld(const DirectXllInterface& renderer) {
    EXPECT_EQ(renderer.GetDevice(), nullptr);
    EXPECT_EQ(renderer.GetImmediateContext(), nullptr);
    EXPECT_EQ(renderer.GetSwapChain(), nullptr);
    EXPECT_EQ(renderer.GetRenderTargetView(), nullptr);
    EXPECT_EQ(renderer.GetDepthStencilView(), nullptr);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(renderer.States().Rasterizer(i), nullptr);
    EXPECT_EQ(EffectRegistry::BasicFX, nullptr);
    EXPECT_EQ(D3D11::InputLayouts::PosNormalTex, nullptr);
    if (LastDevice()) {
      EXPECT_EQ(LastDevice()->RefCount(), 1u);
    }
  }

  std::unique_ptr<WorkingFolder> folder_;
};

TEST_F(D3D11FailureTest, InitStopsWithTheBoxOfItsCause) {
  struct Case {
    D3D11::DeviceFactory factory;
    const char* box;
  } cases[] = {
      {&NoD3D11Device, "Direct3D11 Device Creation Failed."},
      {&RecordingAt10_1, "Sorry, your machine does not support DirectX11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Boxes().clear();
    LastDevice().Reset();
    DirectXllInterface::SetDeviceFactory(c.factory);
    DirectXllInterface renderer(1280, 720);
    EXPECT_FALSE(renderer.Init(nullptr));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{c.box}));
    ExpectNothingHeld(renderer);
  }
}

// Bytes that open but do not build: Init says so instead of looking names up on nothing, and
// gives back the device, swap chain and states it had made.
TEST_F(D3D11FailureTest, PackedEffectThatDoesNotBuildFailsInitAndReleasesEverything) {
  UseWorkingFolderWithPackedEffect("technique Light1 { pass P0 { vertex = Missing; fragment = none; } }\n");
  DirectXllInterface renderer(1280, 720);
  EXPECT_FALSE(renderer.Init(nullptr));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Checks().empty());
  ExpectNothingHeld(renderer);
  // A renderer that failed may still be asked for a frame or deleted: neither touches anything.
  renderer.Update(0.016f);
  renderer.Render(0.016f);
  EXPECT_EQ(LastDevice()->RefCount(), 1u);
}

TEST_F(D3D11FailureTest, MissingPackedEffectFailsTheFileCheck) {
  UseWorkingFolderWithPackedEffect(nullptr);
  SetAssertHandler(&RecordCheck);
  DirectXllInterface renderer(1280, 720);
  EXPECT_FALSE(renderer.Init(nullptr));
  EXPECT_EQ(Checks(), (std::vector<std::string>{"!fin.is_open() | shader failed to open or was not found..."}));
  ExpectNothingHeld(renderer);
}

// A renderer whose Init never made a device or swap chain stops on the size check.
TEST_F(D3D11FailureTest, ResizeWithoutDeviceFailsItsChecks) {
  SetAssertHandler(&RecordCheck);
  DirectXllInterface renderer(1280, 720);
  renderer.OnResize();
  EXPECT_EQ(Checks(), (std::vector<std::string>{"!pDevice_ | DirectX11 device pointer is NULL!",
                                                "!pSwapChain_ | DirectX11 swap chain is NULL!"}));
}

// Kind 2 on a machine without its device: the renderer's box, then the first renderer runs; the
// final "not supported" box does not appear.
TEST_F(D3D11FailureTest, GraphicsFallsBackToAWorkingFirstRenderer) {
  DirectXllInterface::SetDeviceFactory(&NoD3D11Device);
  Graphics graphics(2);
  ASSERT_TRUE(graphics.InitRenderer());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Direct3D11 Device Creation Failed."}));
  auto* first = dynamic_cast<D3D10::DirectX10Interface*>(graphics.GetRenderer());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(D3D10::DirectX10Interface::Instance(), first);
  graphics.Update(0.016f);
  graphics.Render(0.016f);
  bool presented = false;
  for (const std::string& line : static_cast<gpu::RecordingDevice*>(first->GetDevice())->Log())
    presented = presented || line.rfind("Present", 0) == 0;
  EXPECT_TRUE(presented);
}

TEST_F(D3D11FailureTest, GraphicsFallsBackAfterAnEffectThatDoesNotBuild) {
  UseWorkingFolderWithPackedEffect("not an effect {\n");
  Graphics graphics(2);
  ASSERT_TRUE(graphics.InitRenderer());
  EXPECT_NE(dynamic_cast<D3D10::DirectX10Interface*>(graphics.GetRenderer()), nullptr);
  EXPECT_EQ(LastDevice()->RefCount(), 1u);  // the second renderer's device was given back
  EXPECT_EQ(EffectRegistry::BasicFX, nullptr);
}

// Both renderers failing: each box, then the final one, and no renderer.
TEST_F(D3D11FailureTest, GraphicsWithoutAnyDeviceShowsEveryBoxAndHoldsNoRenderer) {
  DirectXllInterface::SetDeviceFactory(&NoD3D11Device);
  D3D10::DirectX10Interface::SetDeviceFactory(&graphics_test::MakeNoDevice);
  Graphics graphics(2);
  EXPECT_FALSE(graphics.InitRenderer());
  // clang-format off
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Direct3D11 Device Creation Failed.", "Direct3D10 Device Creation Failed.",
                                               "Sorry, your graphics card is not supported"}));
  // clang-format on
  EXPECT_EQ(graphics.GetRenderer(), nullptr);
  graphics.Update(0.016f);
  graphics.Render(0.016f);
}

}  // namespace
}  // namespace d3d11_test
