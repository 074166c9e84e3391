// The renderer's frame: the passes into the render textures in their fixed order, then composition and present.
#include "Core/Content/SharedChecks.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PassMarks.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Glow.h"

using namespace DirectX;

namespace D3D10 {

namespace {

// Fog of the three lit effects: the colour far objects fade into, where the fade starts, its length.
const float kFogColor[4] = {0.471f, 0.471f, 0.565f, 1.0f};
constexpr float kFogStart = 50.0f;
constexpr float kFogRange = 300.0f;

void SetFog(const LitEffect& effect, const XMFLOAT3& eye) {
  effect.EyePosW.SetRawValue(&eye, 0, sizeof(eye));
  effect.FogColor.SetFloatVector(kFogColor);
  effect.FogStart.SetFloat(kFogStart);
  effect.FogRange.SetFloat(kFogRange);
}

}  // namespace

void DirectX10Interface::ResetStates() {
  const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  rssStates_.SetRasterizerState(pDevice_, RS_SOLID);
  rssStates_.SetBlendState(pDevice_, BS_DEFAULT, zero, 0xFFFFFFFFu);
  rssStates_.SetDepthStencilState(pDevice_, DSS_DEFAULT, 0);
}

void DirectX10Interface::Render(float dt) {
  if (bMinimized_ || pDevice_ == nullptr || pSwapChain_ == nullptr) return;
  // The passes below read the same objects, and nothing they call changes an object's content.
  const content::SharedChecks sharedChecks;
  pDevice_->SetInputLayout(InputLayouts::PosNormalTex);
  pDevice_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  const XMMATRIX viewProj = XMMatrixMultiply(mView_, mProj_);
  MarkPass("shadow maps");
  lmLights_.Update(pDevice_);
  ResetStates();
  mmModels_.UpdateInstances(pDevice_, &viewProj, dt);
  lmLights_.RenderShadowMaps(pDevice_, dt, mmModels_, mchMeshes_);
  MarkPass("scene");
  BindBackBuffer();
  if (DrawQuadEffect* quad = EffectRegistry::DrawQuadFX) {
    const XMFLOAT4X4 identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    quad->WorldViewProj.SetMatrix(&identity.m[0][0]);
  }
  rtScene_.Begin(false);
  if (EffectRegistry::sceneEffectsLoaded) DrawScene(viewProj, dt);
  MarkPass("particles");
  // Particles are drawn whether or not the scene effects exist, and also while paused.
  pmParticles_.Draw(pDevice_, &viewProj, dt);
  pDevice_->SetInputLayout(InputLayouts::PosNormalTex);
  pDevice_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  ResetStates();
  MarkPass("scene mips");
  rtScene_.End();
  MarkPass("glow map");
  if (EffectRegistry::sceneEffectsLoaded) DrawGlowMap(viewProj, dt);
  ApplyPostEffects();
  MarkPass("sprites and text");
  DrawHud(viewProj);
  MarkPass("composition");
  ComposeFrame();
  olOverlay_.Draw();
  MarkPass("present");
  Present();
  MarkPass(nullptr);
}

void DirectX10Interface::BindBackBuffer() {
  gpu::RenderTargetView* targets[1] = {pRenderTargetView_};
  pDevice_->SetRenderTargets(1, targets, pDepthStencilView_);
  pDevice_->SetViewports(1, &vpScreen_);
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (pRenderTargetView_ != nullptr) pDevice_->ClearRenderTargetView(pRenderTargetView_, black);
  if (pDepthStencilView_ != nullptr)
    pDevice_->ClearDepthStencilView(pDepthStencilView_, gpu::ClearDepth | gpu::ClearStencil, 1.0f, 0);
}

void DirectX10Interface::SetSceneEffectConstants() {
  if (BasicEffect* basic = EffectRegistry::BasicFX) {
    const XMFLOAT4X4 identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    basic->WorldViewProj.SetMatrix(&identity.m[0][0]);
    SetFog(*basic, vEyePos_);
  }
  if (EffectRegistry::BasicInstancedFX != nullptr) SetFog(*EffectRegistry::BasicInstancedFX, vEyePos_);
  if (EffectRegistry::NormalMapFX != nullptr) SetFog(*EffectRegistry::NormalMapFX, vEyePos_);
}

void DirectX10Interface::DrawScene(const XMMATRIX& viewProj, float dt) {
  SetSceneEffectConstants();
  ResetStates();
  lmLights_.SetLights();
  mchMeshes_.Draw(pDevice_, viewProj, tcTextures_, false);
  mmModels_.Draw(pDevice_, &viewProj, dt, false);
}

void DirectX10Interface::DrawGlowMap(const XMMATRIX& viewProj, float dt) {
  // Before the first unpaused Update no glow target is chosen: nothing to draw into.
  if (pGlowCurrent_ == nullptr) return;
  ResetStates();
  pGlowCurrent_->Begin(false);
  mchMeshes_.Draw(pDevice_, viewProj, tcTextures_, true);
  mmModels_.Draw(pDevice_, &viewProj, dt, true);
  pGlowCurrent_->End();
}

void DirectX10Interface::ApplyPostEffects() {
  ResetStates();
  BindFullScreenQuad();
  pPostResult_ = &rtScene_;
  DrawQuadEffect* quad = EffectRegistry::DrawQuadFX;
  if (quad == nullptr) return;
  // The glow runs every frame, also before the scene effects exist (its maps are then empty).
  if (auto* glow = static_cast<PostEffect_Glow*>(quad->vecAll_[DrawQuadEffect::GLOW])) {
    glow->SetGlowMaps(pGlowCurrent_, pGlowPrevious_);
    pPostResult_ = glow->Apply(pDevice_, &rtScene_);
  }
  if (!quad->vecActive_.empty()) MarkPass("post-effect chain");
  for (IPostEffect* effect : quad->vecActive_) pPostResult_ = effect->Apply(pDevice_, pPostResult_);
}

void DirectX10Interface::DrawHud(const XMMATRIX& viewProj) {
  rtHUD_.Begin(true);
  pDevice_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  rssStates_.SetRasterizerState(pDevice_, RS_SOLID);
  rssStates_.SetBlendState(pDevice_, BS_TRANSPARENT, zero, 0xFFFFFFFFu);
  rssStates_.SetDepthStencilState(pDevice_, DSS_DEFAULT, 0);
  smSprites_.Draw(pDevice_, viewProj, static_cast<float>(uRenderWidth_), static_cast<float>(uRenderHeight_),
                  Vector4(vEyePos_.x, vEyePos_.y, vEyePos_.z, 0.0f));
  rtHUD_.End();
}

void DirectX10Interface::Present() {
  // Any status but success (occluded included) stops drawing until the window is activated.
  if (pSwapChain_->Present(0) != gpu::PresentStatus::Ok) {
    bMinimized_ = true;
    Messages().PostMessage(msg::MinimizeWindow);
  }
}

}  // namespace D3D10
