// The second renderer on the recording device: construction, Init, the frame's uploads and technique, the state set,
// destruction.
#include <cmath>
#include <cstring>

#include "Graphics/DirectX11/DirectX11Fixture.h"
#include "Graphics/GraphicsLibraryInterface.h"
#include "Platform/Window/VirtualKeys.h"

namespace d3d11_test {
namespace {

using D3D11::DirectXllInterface;
using D3D11::EffectRegistry;

// Drives the second renderer on the fixture's recording device, from construction through Init,
// frames and destruction. Most tests call Start for a 1280 x 720 renderer after Init, then read
// the device's call log and bound state through Log and D3D11Lines, or the packed effect's
// variable bytes, to see what a frame sent. The fixture's fake key set is what Update reads, and
// the light count it picks decides the technique name of the next Render. The Graphics tests build
// the renderer through kind 2 and check that it ran without any message box.
class D3D11InterfaceTest : public D3D11Fixture {};

TEST_F(D3D11InterfaceTest, ConstructionSetsTheCameraAndLightsAndMakesNoDeviceObject) {
  DirectXllInterface renderer(1280, 720);
  EXPECT_EQ(renderer.GetDevice(), nullptr);
  EXPECT_EQ(renderer.GetSwapChain(), nullptr);
  // LastDevice is only set by the fixture's factory, so an empty one shows the constructor never
  // asked for a device.
  EXPECT_EQ(LastDevice().Get(), nullptr);
  EXPECT_EQ(renderer.LightCount(), 1);  // read by every Render, so never left unset
  EXPECT_FLOAT_EQ(renderer.Phi(), 0.3f * DirectX::XM_PI);
  EXPECT_FLOAT_EQ(renderer.Theta(), 1.1f * DirectX::XM_PI);
  EXPECT_FLOAT_EQ(renderer.Radius(), 20.0f);
  EXPECT_FLOAT_EQ(renderer.FieldOfView(), 0.785398f);
  EXPECT_TRUE(renderer.IsFullScreen());
  EXPECT_FALSE(renderer.IsMultisampling());
  // Each light is compared as its first 15 floats: ambient, diffuse and specular colours of four
  // floats, then a direction of three; memcpy reads the record raw, so the check depends on that
  // field order.
  const float expected[3][15] = {
      {0.2f, 0.2f, 0.2f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.57735f, -0.57735f, 0.57735f},
      {0, 0, 0, 1, 0.2f, 0.2f, 0.2f, 1, 0.25f, 0.25f, 0.25f, 1, -0.57735f, -0.57735f, 0.57735f},
      {0, 0, 0, 1, 0.2f, 0.2f, 0.2f, 1, 0, 0, 0, 1, 0, -0.707f, -0.707f},
  };
  for (int light = 0; light < 3; ++light) {
    float actual[15];
    std::memcpy(actual, &renderer.DirLight(light), sizeof(actual));
    for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(actual[i], expected[light][i]) << "light " << light << " float " << i;
  }
}

TEST_F(D3D11InterfaceTest, InitBuildsTheDeviceObjectsInOrder) {
  DirectXllInterface& renderer = Start();
  ASSERT_NE(renderer.GetDevice(), nullptr);
  // The recording device also answers as its own immediate context, so both getters give the same
  // pointer.
  EXPECT_EQ(renderer.GetImmediateContext(), renderer.GetDevice());
  // RecordingAt11 leaves the device's quality levels untouched and Init reports 4 here;
  // RecordingWithoutMsaa sets them to 0.
  EXPECT_EQ(renderer.MultisampleQuality(), 4u);
  // Created full screen: windowed = false, then switched.
  ASSERT_NE(renderer.GetSwapChain(), nullptr);
  EXPECT_FALSE(renderer.GetSwapChain()->Desc().windowed);
  EXPECT_TRUE(renderer.GetSwapChain()->GetFullscreenState());
  // Multisampling starts off, so one sample even though a quality level exists.
  EXPECT_EQ(renderer.GetSwapChain()->Desc().sampleCount, 1u);
  EXPECT_EQ(renderer.States().CurrentRasterizer(), RS_SOLID);
  ASSERT_NE(EffectRegistry::BasicFX, nullptr);
  EXPECT_EQ(EffectRegistry::BasicFX->GetFX()->TechniqueCount(), 22u);
  ASSERT_NE(D3D11::InputLayouts::PosNormalTex, nullptr);
  ASSERT_NE(renderer.GetRenderTargetView(), nullptr);
  ASSERT_NE(renderer.GetDepthStencilBuffer(), nullptr);
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Desc().format, gpu::Format::D24_Unorm_S8_Uint);
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Width(), 1280u);
  EXPECT_EQ(renderer.GetViewport().width, 1280.0f);
  EXPECT_EQ(renderer.GetViewport().height, 720.0f);
  EXPECT_EQ(renderer.GetViewport().maxDepth, 1.0f);
  // Init itself binds the size-dependent views, so the recorded state holds them before any frame.
  EXPECT_EQ(Log().State().renderTargets[0].Get(), renderer.GetRenderTargetView());
  EXPECT_EQ(Log().State().depthStencil.Get(), renderer.GetDepthStencilView());
  // The device, its swap chain, the states, the effect, the layout, then the size-dependent views.
  std::vector<std::string> order;
  // Consecutive log lines of the same step, such as several rasterizer states, collapse into one
  // entry; a step that ran again after another would appear twice and fail the comparison below.
  for (const std::string& line : Log().Log()) {
    for (const char* step : {"CheckMultisampleQualityLevels", "CreateSwapChain", "CreateRasterizerState",
                             "CreateEffect", "CreateInputLayout", "SetRenderTargets"})
      if (line.rfind(step, 0) == 0 && (order.empty() || order.back() != step)) order.push_back(step);
  }
  // clang-format off
  EXPECT_EQ(order, (std::vector<std::string>{"CheckMultisampleQualityLevels", "CreateSwapChain", "CreateRasterizerState",
                                             "CreateEffect", "CreateInputLayout", "SetRenderTargets"}));
  // clang-format on
}

// Every variant the renderer can name is in the packed effect with one pass, and every variable
// the renderer writes exists.
TEST_F(D3D11InterfaceTest, PackedEffectHasEveryTechniqueAndVariable) {
  // Start only fills the registry here; the renderer itself is not read.
  Start();
  const D3D11::BasicEffect& fx = *EffectRegistry::BasicFX;
  const gpu::EffectTechnique* techniques[] = {&fx.Light1Tech,
                                              &fx.Light2Tech,
                                              &fx.Light3Tech,
                                              &fx.Light0TexTech,
                                              &fx.Light1TexTech,
                                              &fx.Light2TexTech,
                                              &fx.Light3TexTech,
                                              &fx.Light0TexAlphaClipTech,
                                              &fx.Light1TexAlphaClipTech,
                                              &fx.Light2TexAlphaClipTech,
                                              &fx.Light3TexAlphaClipTech,
                                              &fx.Light1FogTech,
                                              &fx.Light2FogTech,
                                              &fx.Light3FogTech,
                                              &fx.Light0TexFogTech,
                                              &fx.Light1TexFogTech,
                                              &fx.Light2TexFogTech,
                                              &fx.Light3TexFogTech,
                                              &fx.Light0TexAlphaClipFogTech,
                                              &fx.Light1TexAlphaClipFogTech,
                                              &fx.Light2TexAlphaClipFogTech,
                                              &fx.Light3TexAlphaClipFogTech};
  // ASSERT stops at the first technique the effect lacks, before its description is read.
  for (const gpu::EffectTechnique* technique : techniques) {
    ASSERT_TRUE(technique->IsValid());
    EXPECT_EQ(technique->GetDesc().passes, 1u) << technique->GetDesc().name;
  }
  const gpu::EffectVariable* variables[] = {&fx.WorldViewProj, &fx.World,    &fx.WorldInvTranspose, &fx.TexTransform,
                                            &fx.EyePosW,       &fx.FogColor, &fx.FogStart,          &fx.FogRange,
                                            &fx.DirLights,     &fx.Mat,      &fx.DiffuseMap};
  for (const gpu::EffectVariable* variable : variables) EXPECT_TRUE(variable->IsValid());
  // The light records land as raw 64-byte records.
  EXPECT_EQ(fx.GetFX()->VariableOffset("gMaterial") - fx.GetFX()->VariableOffset("gDirLights"), 192);
}

TEST_F(D3D11InterfaceTest, RenderClearsToTheFogColourUploadsLightsEyeAndFogAndPresents) {
  DirectXllInterface& renderer = Start();
  renderer.Update(0.5f);
  // Clearing after Update leaves only Render's calls in the log.
  Log().ClearLog();
  renderer.Render(0.016f);
  const std::string rtv = Log().NameOf(renderer.GetRenderTargetView());
  EXPECT_EQ(D3D11Lines("ClearRenderTargetView"),
            (std::vector<std::string>{"ClearRenderTargetView " + rtv + " (0.471,0.471,0.565,1)"}));
  EXPECT_EQ(D3D11Lines("ClearDepthStencilView").size(), 1u);
  EXPECT_EQ(Log().State().inputLayout.Get(), D3D11::InputLayouts::PosNormalTex);
  EXPECT_EQ(Log().State().topology, gpu::PrimitiveTopology::TriangleList);
  // The scene has nothing to draw, so a frame is only clears, uploads and Present.
  EXPECT_TRUE(D3D11Lines("Draw").empty());
  EXPECT_TRUE(D3D11Lines("EffectApply").empty());
  EXPECT_EQ(D3D11Lines("Present").size(), 1u);

  gpu::Effect& fx = *EffectRegistry::BasicFX->GetFX();
  const uint8_t* bytes = fx.VariableBytes();
  // The 192 bytes from DirLight(0) cover all three lights, so all three are uploaded even when
  // LightCount is 1.
  EXPECT_EQ(std::memcmp(bytes + fx.VariableOffset("gDirLights"), &renderer.DirLight(0), 192), 0);
  EXPECT_EQ(std::memcmp(bytes + fx.VariableOffset("gEyePosW"), &renderer.EyePosition(), 12), 0);
  // Colour (four floats), start and range are gathered into one array: start 10, range 30.
  float fog[6];
  std::memcpy(fog, bytes + fx.VariableOffset("gFogColor"), 16);
  std::memcpy(fog + 4, bytes + fx.VariableOffset("gFogStart"), 4);
  std::memcpy(fog + 5, bytes + fx.VariableOffset("gFogRange"), 4);
  const float expected[6] = {0.471f, 0.471f, 0.565f, 1.0f, 10.0f, 30.0f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(fog[i], expected[i]) << i;
}

TEST_F(D3D11InterfaceTest, UpdateOrbitsTheEyeAndLooksAtTheOrigin) {
  DirectXllInterface& renderer = Start();
  renderer.Update(2.0f);
  // Update turns theta by 0.5 per second: 2.0 seconds adds 1.0, while phi and the radius of 20
  // stay.
  const float theta = 1.1f * DirectX::XM_PI + 1.0f;
  const float phi = 0.3f * DirectX::XM_PI;
  EXPECT_FLOAT_EQ(renderer.Theta(), theta);
  // Spherical to Cartesian with r = 20: x = r sin(phi) sin(theta), y = r cos(phi), z = r sin(phi)
  // cos(theta).
  EXPECT_NEAR(renderer.EyePosition().x, 20.0f * std::sin(phi) * std::sin(theta), 1e-4f);
  EXPECT_NEAR(renderer.EyePosition().y, 20.0f * std::cos(phi), 1e-4f);
  EXPECT_NEAR(renderer.EyePosition().z, 20.0f * std::sin(phi) * std::cos(theta), 1e-4f);
  // The origin lies straight ahead, 20 units down the view's -z.
  const DirectX::XMVECTOR origin = DirectX::XMVector3TransformCoord(DirectX::XMVectorSet(0, 0, 0, 1), renderer.View());
  EXPECT_NEAR(origin[0], 0.0f, 1e-4f);
  EXPECT_NEAR(origin[1], 0.0f, 1e-4f);
  // The looser tolerance allows for rounding at a magnitude of 20.
  EXPECT_NEAR(origin[2], -20.0f, 1e-3f);
}

// The digit keys held during Update choose the technique of the next Render; later digits win,
// and every count but 2 and 3 takes the one-light variant.
TEST_F(D3D11InterfaceTest, DigitKeysChooseTheTechniqueOfTheNextFrame) {
  // clang-format off
  struct Case {
    std::set<int> keys;
    int lightCount;
    const char* technique;
  } cases[] = {
      {{}, 1, "Light1TexAlphaClipFog"},
      {{'2'}, 2, "Light2TexAlphaClipFog"},
      {{'0'}, 0, "Light1TexAlphaClipFog"},
      {{'1', '3'}, 3, "Light3TexAlphaClipFog"},
      {{'3', '4'}, 3, "Light3TexAlphaClipFog"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.technique + std::string(" from ") + std::to_string(c.keys.size()) + " keys");
    DirectXllInterface& renderer = Start();
    // Assigning replaces the previous case's keys, and Start gives each case a fresh renderer.
    HeldKeys() = c.keys;
    renderer.Update(0.016f);
    // With '0' held the count becomes 0 yet the technique is the one-light variant; with '3' and
    // '4' the count stays 3, since '4' changes nothing.
    EXPECT_EQ(renderer.LightCount(), c.lightCount);
    renderer.Render(0.016f);
    EXPECT_EQ(renderer.LastTechnique().name, c.technique);
    EXPECT_EQ(renderer.LastTechnique().passes, 1u);
  }
}

TEST_F(D3D11InterfaceTest, ReleasingTheKeysKeepsTheLastLightCount) {
  DirectXllInterface& renderer = Start();
  HeldKeys() = {'2'};
  renderer.Update(0.016f);
  // With no digit held, Update keeps the last count, so 2 carries into the Render.
  HeldKeys().clear();
  renderer.Update(0.016f);
  renderer.Render(0.016f);
  EXPECT_EQ(renderer.LastTechnique().name, "Light2TexAlphaClipFog");
}

// The frame selects the default blend and depth-stencil states each time; only the first frame's
// selection reaches the device.
TEST_F(D3D11InterfaceTest, RepeatedStateSelectionsOfLaterFramesAreSkipped) {
  DirectXllInterface& renderer = Start();
  // Init's own state calls are cleared, so only the three frames are counted.
  Log().ClearLog();
  for (int frame = 0; frame < 3; ++frame) renderer.Render(0.016f);
  EXPECT_EQ(D3D11Lines("SetBlendState").size(), 1u);
  // The default depth-stencil state binds as null with reference 0, once; later frames ask for the
  // current state again and nothing reaches the device.
  EXPECT_EQ(D3D11Lines("SetDepthStencilState"), (std::vector<std::string>{"SetDepthStencilState null 0"}));
  EXPECT_EQ(D3D11Lines("Present").size(), 3u);
  EXPECT_EQ(renderer.States().CurrentBlend(), BS_DEFAULT);
  EXPECT_EQ(renderer.States().CurrentDepthStencil(), DSS_DEFAULT);
}

TEST_F(D3D11InterfaceTest, DestructionLeavesFullScreenAndReleasesEverything) {
  DirectXllInterface& renderer = Start();
  renderer.Render(0.016f);
  // The test holds its own reference to the swap chain so it can still be asked for its state
  // after the renderer is gone.
  gpu::GpuRef<gpu::SwapChain> chain(renderer.GetSwapChain());
  d3d11_.reset();
  EXPECT_FALSE(chain->GetFullscreenState());
  EXPECT_EQ(EffectRegistry::BasicFX, nullptr);
  EXPECT_EQ(D3D11::InputLayouts::PosNormalTex, nullptr);
  // The one reference left is the one Keep gave LastDevice.
  EXPECT_EQ(LastDevice()->RefCount(), 1u);  // only the test's own reference is left
}

TEST_F(D3D11InterfaceTest, DestroyingWithoutLayoutOrEffectDoesNothing) {
  // No renderer has run Init, so both calls run on statics that are already null.
  D3D11::InputLayouts::Destroy();
  EffectRegistry::DestroyAll();
  EXPECT_EQ(D3D11::InputLayouts::PosNormalTex, nullptr);
  EXPECT_EQ(EffectRegistry::BasicFX, nullptr);
  // Its destructor runs at the end of the test with no device object made.
  DirectXllInterface never(640, 480);  // destroyed without Init: nothing to release
}

// The test seam builds kind 2; the system's own Graphics builds kind 1.
TEST_F(D3D11InterfaceTest, GraphicsBuildsTheSecondRendererOnlyWhenAskedTo) {
  // Kind 2 gets its device from RecordingAt11, which the fixture installed.
  Graphics second(2);
  ASSERT_TRUE(second.InitRenderer());
  EXPECT_EQ(second.RendererKind(), 2);
  auto* renderer = dynamic_cast<DirectXllInterface*>(second.GetRenderer());
  ASSERT_NE(renderer, nullptr);
  // The client size comes from Graphics, which passes 1280 x 720.
  EXPECT_EQ(renderer->ClientWidth(), 1280u);
  EXPECT_EQ(renderer->ClientHeight(), 720u);
  second.Update(0.016f);
  second.Render(0.016f);
  EXPECT_EQ(renderer->LastTechnique().name, "Light1TexAlphaClipFog");
  EXPECT_TRUE(Boxes().empty());

  // InitRenderer is not called, so the default Graphics makes no device; only its kind is read.
  Graphics first;
  EXPECT_EQ(first.RendererKind(), 1);
}

}  // namespace
}  // namespace d3d11_test
