// The second renderer's frame: the orbiting camera and light-count keys, then a cleared, presented frame.
#include <cmath>

#include "Graphics/RenderInterface/DirectX/DirectX11/DirectX11Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/FX/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX11/InputLayouts.h"
#include "Platform/Window/KeyboardState.h"

using namespace DirectX;

namespace D3D11 {

namespace {

// Null means Update falls back to IsVirtualKeyDown; SetKeyQuery replaces it.
KeyQuery gKeyQuery = nullptr;

// The digits '0' to '3' are the virtual keys 0x30 to 0x33.
constexpr int kFirstDigitKey = 0x30;  // '0' on the main keyboard
// Uploaded on every Render as gFogStart and gFogRange.
constexpr float kFogStart = 10.0f;
constexpr float kFogRange = 30.0f;

}  // namespace

// Returns the old query so a test can put it back.
KeyQuery DirectXllInterface::SetKeyQuery(KeyQuery query) {
  KeyQuery previous = gKeyQuery;
  gKeyQuery = query;
  return previous;
}

void DirectXllInterface::Update(float dt) {
  // The camera orbits by itself at 0.5 radians per second, on top of any mouse drag.
  fTheta_ += 0.5f * dt;
  // Spherical to Cartesian with phi measured from +y. Example: radius 20, phi pi/2, theta 0 gives
  // the eye (0, 0, 20).
  vEyePosW_ = XMFLOAT3(fRadius_ * std::sin(fPhi_) * std::sin(fTheta_), fRadius_ * std::cos(fPhi_),
                       fRadius_ * std::sin(fPhi_) * std::cos(fTheta_));
  // Right-handed, to match XMMatrixPerspectiveFovRH, looking at the origin with +y up.
  mView_ = XMMatrixLookAtRH(XMVectorSet(vEyePosW_.x, vEyePosW_.y, vEyePosW_.z, 1.0f),
                            XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f), XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f));
  // Later digits win: holding 1 and 3 together gives three lights.
  const KeyQuery keyDown = gKeyQuery != nullptr ? gKeyQuery : &IsVirtualKeyDown;
  // When no digit is held the light count stays as it was.
  for (int digit = 0; digit <= 3; ++digit)
    if (keyDown(kFirstDigitKey + digit)) iLightCount_ = digit;
}

gpu::EffectTechnique DirectXllInterface::TechniqueForLightCount() const {
  const BasicEffect& fx = *EffectRegistry::BasicFX;
  // Counts 0 and 1 both take the one-light technique.
  switch (iLightCount_) {
    case 2: return fx.Light2TexAlphaClipFogTech;
    case 3: return fx.Light3TexAlphaClipFogTech;
    default: return fx.Light1TexAlphaClipFogTech;
  }
}

void DirectXllInterface::Render(float) {
  // The context stays null until Init succeeds, and a failed Init clears it again.
  if (pImmediateContext_ == nullptr) return;  // Init did not succeed
  if (pRenderTargetView_ != nullptr) pImmediateContext_->ClearRenderTargetView(pRenderTargetView_, kFogColor);
  if (pDepthStencilView_ != nullptr)
    pImmediateContext_->ClearDepthStencilView(pDepthStencilView_, gpu::ClearDepth | gpu::ClearStencil, 1.0f, 0);
  pImmediateContext_->SetInputLayout(InputLayouts::PosNormalTex);
  pImmediateContext_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  if (EffectRegistry::BasicFX != nullptr) {
    BasicEffect& fx = *EffectRegistry::BasicFX;
    // All three 64-byte records (192 bytes) are uploaded, whatever the light count.
    fx.DirLights.SetRawValue(dirLights_, 0, sizeof(dirLights_));
    fx.EyePosW.SetRawValue(&vEyePosW_, 0, sizeof(vEyePosW_));
    fx.FogColor.SetFloatVector(kFogColor);
    fx.FogStart.SetFloat(kFogStart);
    fx.FogRange.SetFloat(kFogRange);
    // Nothing is drawn yet: the technique is only chosen and described.
    lastTechnique_ = TechniqueForLightCount().GetDesc();
  }
  // A zero blend factor and the full sample mask 0xFFFFFFFF go with BS_DEFAULT.
  const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  renderStates_.SetBlendState(pImmediateContext_, BS_DEFAULT, blendFactor, 0xFFFFFFFFu);
  renderStates_.SetDepthStencilState(pImmediateContext_, DSS_DEFAULT, 0);
  if (pSwapChain_ != nullptr) pSwapChain_->Present(0);
}

}  // namespace D3D11
