// The second renderer's controls: wheel, orbit and field-of-view drags, the projection, render options, mouse capture.
#include <cmath>

#include "Graphics/DirectX11/DirectX11Fixture.h"
#include "Platform/Window/MouseCapture.h"

namespace d3d11_test {
namespace {

using D3D11::DirectXllInterface;
using DirectX::XM_PI;

constexpr float kQuarterDegree = 0.25f * 0.017453292f;

class D3D11ControlsTest : public D3D11Fixture {};

// The wheel's high word is the signed delta; whole notches of 120 move the camera 0.5 each.
TEST_F(D3D11ControlsTest, WheelMovesByWholeNotchesAndKeepsTheRadiusAtLeastHalf) {
  // clang-format off
  struct Case {
    int delta;
    int repeats;
    float radius;
  } cases[] = {
      {120, 1, 19.5f}, {60, 1, 20.0f}, {-120, 1, 20.5f}, {360, 1, 18.5f}, {-240, 1, 21.0f}, {119, 1, 20.0f},
      {120, 45, 0.5f},  // 22.5 nearer would pass the centre
      {1200, 5, 0.5f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.delta) + " x" + std::to_string(c.repeats));
    DirectXllInterface renderer(1280, 720);
    for (int i = 0; i < c.repeats; ++i) renderer.OnMouseWheel(MAKEWPARAM(0, c.delta), 0, 0);
    EXPECT_FLOAT_EQ(renderer.Radius(), c.radius);
  }
}

TEST_F(D3D11ControlsTest, LeftDragOrbitsWithThePolarAngleClampedAndTheAzimuthFree) {
  DirectXllInterface renderer(1280, 720);
  renderer.OnMouseDown(MK_LBUTTON, 100, 100);
  renderer.OnMouseMove(MK_LBUTTON, 140, 80);
  EXPECT_FLOAT_EQ(renderer.Phi(), 0.3f * XM_PI - 20 * kQuarterDegree);
  EXPECT_FLOAT_EQ(renderer.Theta(), 1.1f * XM_PI + 40 * kQuarterDegree);
  // Far up and far down stop at the limits; sideways keeps turning past a full circle.
  renderer.OnMouseMove(MK_LBUTTON, 140, -5000);
  EXPECT_FLOAT_EQ(renderer.Phi(), 0.1f);
  renderer.OnMouseMove(MK_LBUTTON, 140, 20000);
  EXPECT_FLOAT_EQ(renderer.Phi(), XM_PI - 0.1f);
  const float before = renderer.Theta();
  renderer.OnMouseMove(MK_LBUTTON, 140 + 3000, 20000);
  EXPECT_NEAR(renderer.Theta(), before + 3000 * kQuarterDegree, 1e-4f);
  EXPECT_GT(renderer.Theta(), 2.0f * XM_PI);
  EXPECT_FLOAT_EQ(renderer.FieldOfView(), 0.785398f);  // the left button leaves the view angle
}

TEST_F(D3D11ControlsTest, RightDragChangesTheFieldOfViewByVerticalMotion) {
  DirectXllInterface& renderer = Start();
  renderer.OnMouseDown(MK_RBUTTON, 10, 10);
  renderer.OnMouseMove(MK_RBUTTON, 500, 50);  // horizontal motion does nothing here
  EXPECT_FLOAT_EQ(renderer.FieldOfView(), 0.785398f + 40 * kQuarterDegree);
  EXPECT_FLOAT_EQ(renderer.Theta(), 1.1f * XM_PI);
  const float ys = 1.0f / std::tan(renderer.FieldOfView() / 2.0f);
  EXPECT_NEAR(renderer.Projection().r[1][1], ys, 1e-5f);
  // Both buttons: orbit first, then the field of view, from the same motion.
  renderer.OnMouseMove(MK_LBUTTON | MK_RBUTTON, 500, 60);
  EXPECT_FLOAT_EQ(renderer.Phi(), 0.3f * XM_PI + 10 * kQuarterDegree);
  EXPECT_FLOAT_EQ(renderer.FieldOfView(), 0.785398f + 50 * kQuarterDegree);
}

TEST_F(D3D11ControlsTest, FieldOfViewIsClampedAndANegativeValueOnlyRebuildsTheProjection) {
  struct Case {
    float requested;
    float stored;
  } cases[] = {{5.0f, XM_PI}, {0.0f, 0.001f}, {1.0f, 1.0f}, {-1.0f, 0.785398f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    DirectXllInterface& renderer = Start();
    renderer.SetFieldOfView(c.requested);
    EXPECT_FLOAT_EQ(renderer.FieldOfView(), c.stored);
    const float ys = std::cos(c.stored / 2) / std::sin(c.stored / 2);
    EXPECT_NEAR(renderer.Projection().r[1][1], ys, 1e-3f * std::max(1.0f, ys));
    EXPECT_NEAR(renderer.Projection().r[0][0], ys * 720.0f / 1280.0f, 1e-3f * std::max(1.0f, ys));
  }
}

// Right-handed, near 1, far 1000, the client aspect.
TEST_F(D3D11ControlsTest, ProjectionRowsAfterInit) {
  DirectXllInterface& renderer = Start();
  const float ys = std::cos(0.785398f / 2) / std::sin(0.785398f / 2);
  const float expected[4][4] = {
      {ys * 720.0f / 1280.0f, 0, 0, 0},
      {0, ys, 0, 0},
      {0, 0, -1.001001f, -1},
      {0, 0, -1.001001f, 0},
  };
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(renderer.Projection().r[row][column], expected[row][column], 1e-5f) << row << "," << column;
}

TEST_F(D3D11ControlsTest, RenderOptionsSwitchMultisamplingRasterizerAndFullScreen) {
  // clang-format off
  struct Case {
    int option, value;
    uint32_t samples;   // of the swap chain and the depth buffer afterwards
    uint32_t rasterizer;
    bool fullScreen;
  } cases[] = {
      {0, 0, 4, RS_SOLID, true},  {0, 1, 1, RS_SOLID, true},     {0, 7, 1, RS_SOLID, true},
      {1, 1, 1, RS_WIREFRAME, true}, {1, 0, 1, RS_SOLID, true},   {1, 2, 1, RS_WIREFRAME, true},
      {2, 0, 1, RS_SOLID, true},  {2, 1, 1, RS_SOLID, false},    {3, 0, 1, RS_SOLID, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + "," + std::to_string(c.value));
    DirectXllInterface& renderer = Start();
    if (c.option == 1 && c.value != 1) renderer.SetRenderOption(1, 1);  // so that going back shows
    if (c.option == 2 && c.value == 0) renderer.SetRenderOption(2, 1);
    renderer.SetRenderOption(c.option, c.value);
    ASSERT_NE(renderer.GetSwapChain(), nullptr);
    EXPECT_EQ(renderer.GetSwapChain()->Desc().sampleCount, c.samples);
    EXPECT_EQ(renderer.GetSwapChain()->Desc().sampleQuality, c.samples == 4 ? 3u : 0u);
    ASSERT_NE(renderer.GetDepthStencilBuffer(), nullptr);
    EXPECT_EQ(renderer.GetDepthStencilBuffer()->Desc().sampleCount, c.samples);
    EXPECT_EQ(renderer.IsMultisampling(), c.samples == 4);
    EXPECT_EQ(renderer.States().CurrentRasterizer(), c.rasterizer);
    EXPECT_EQ(renderer.IsFullScreen(), c.fullScreen);
    EXPECT_EQ(renderer.GetSwapChain()->GetFullscreenState(), c.fullScreen);
    // The new views are bound and the frame goes on.
    EXPECT_EQ(Log().State().renderTargets[0].Get(), renderer.GetRenderTargetView());
  }
}

// Without a 4x quality level the swap chain would ask for quality -1: it stays single-sampled.
TEST_F(D3D11ControlsTest, MultisamplingStaysOffWhenTheDeviceOffersNoQualityLevel) {
  D3D11::DirectXllInterface::SetDeviceFactory(&RecordingWithoutMsaa);
  DirectXllInterface& renderer = Start();
  EXPECT_EQ(renderer.MultisampleQuality(), 0u);
  renderer.SetRenderOption(0, 0);
  EXPECT_FALSE(renderer.IsMultisampling());
  EXPECT_EQ(renderer.GetSwapChain()->Desc().sampleCount, 1u);
  EXPECT_EQ(renderer.GetSwapChain()->Desc().sampleQuality, 0u);
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Desc().sampleCount, 1u);
  EXPECT_EQ(renderer.GetDepthStencilBuffer()->Desc().sampleQuality, 0u);
}

TEST_F(D3D11ControlsTest, ButtonDownCapturesTheMouseAndButtonUpReleasesIt) {
  NativeWindow* window = reinterpret_cast<NativeWindow*>(&HeldKeys());  // any distinct handle
  d3d11_ = std::make_unique<DirectXllInterface>(1280, 720);
  ASSERT_TRUE(d3d11_->Init(window));
  d3d11_->OnMouseDown(MK_LBUTTON, 7, 9);
  EXPECT_EQ(GetCapture(), window);
  // The press position is where the drag starts from.
  d3d11_->OnMouseMove(MK_LBUTTON, 11, 9);
  EXPECT_FLOAT_EQ(d3d11_->Theta(), 1.1f * XM_PI + 4 * kQuarterDegree);
  d3d11_->OnMouseUp(MK_LBUTTON, 11, 9);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace d3d11_test
