// The second renderer's controls: mouse orbit, field of view and zoom, render options, multisampling.
#include <algorithm>

#include "Core/Print.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/DirectX11Interface.h"
#include "Platform/Window/MouseCapture.h"

using namespace DirectX;

namespace D3D11 {

namespace {

// Converts mouse pixels to radians, since 0.017453292 is pi/180: a 40-pixel drag turns the camera
// 10 degrees, about 0.1745 radians.
constexpr float kRadiansPerPixel = 0.25f * 0.017453292f;  // a quarter degree
// Keeps the eye off the +y axis, where the eye-to-origin direction would be parallel to the (0, 1,
// 0) up vector the view is built with.
constexpr float kMinPhi = 0.1f;
constexpr float kMinRadius = 0.5f;
constexpr float kRadiusPerNotch = 0.5f;

}  // namespace

void DirectXllInterface::SetMultisampling(bool on) {
  // With no 4x quality level the sample description would ask for quality -1.
  if (on && u4xMsaaQuality_ == 0)
    Print(PrintArea::Direct3D11, "the device offers no 4x multisampling; staying single-sampled\n");
  // The flag is set only when it is asked for and the device has a quality level; the swap chain
  // is then rebuilt with it, and OnResize rebuilds the views and projection to match.
  bEnable4xMsaa_ = on && u4xMsaaQuality_ > 0;
  CreateSwapChain(pDevice_);
  OnResize();
}

void DirectXllInterface::SetRenderOption(int option, int value) {
  switch (option) {
    // Value 0 turns multisampling on; any other value turns it off.
    case 0: SetMultisampling(value == 0); break;
    case 1:
      if (value == 0) renderStates_.SetRasterizerState(pImmediateContext_, RS_SOLID);
      if (value == 1) renderStates_.SetRasterizerState(pImmediateContext_, RS_WIREFRAME);
      break;
    case 2:
      // The flag is recorded even without a swap chain, and ReleaseDeviceObjects reads it to leave
      // full screen at teardown.
      if (pSwapChain_ != nullptr) pSwapChain_->SetFullscreenState(value == 0);
      bFullScreen_ = value == 0;
      break;
    default: break;
  }
}

void DirectXllInterface::OnMouseDown(WPARAM, int x, int y) {
  iPrevMouseX_ = x;
  iPrevMouseY_ = y;
  SetCapture(hWnd_);
}

void DirectXllInterface::OnMouseUp(WPARAM, int, int) { ReleaseCapture(); }

void DirectXllInterface::OnMouseMove(WPARAM buttons, int x, int y) {
  // Both buttons use the same vertical delta, so it is computed once.
  const float dy = kRadiansPerPixel * static_cast<float>(y - iPrevMouseY_);
  if ((buttons & MK_LBUTTON) != 0) {
    const float dx = kRadiansPerPixel * static_cast<float>(x - iPrevMouseX_);
    fPhi_ += dy;
    fTheta_ += dx;
    // Example: phi 3.0 plus a 20-pixel drag (about 0.087) gives 3.087, which is clamped to pi -
    // 0.1, about 3.042.
    fPhi_ = std::clamp(fPhi_, kMinPhi, XM_PI - kMinPhi);
  }
  if ((buttons & MK_RBUTTON) != 0) SetFieldOfView(fFovY_ + dy);
  // Moves without a button also update the stored position, so each delta is measured between
  // consecutive messages.
  iPrevMouseX_ = x;
  iPrevMouseY_ = y;
}

void DirectXllInterface::OnMouseWheel(WPARAM wParam, int, int) {
  // Whole notches only: a half notch (60) truncates to none.
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  // Example: a delta of 240 is 2 notches, so the radius shrinks by 1.0; -120 is -1 notch, so it
  // grows by 0.5.
  fRadius_ -= static_cast<float>(notches) * kRadiusPerNotch;
  // Example: a radius of 0.7 minus 0.5 gives 0.2, which is raised to 0.5.
  fRadius_ = std::max(fRadius_, kMinRadius);
}

}  // namespace D3D11
