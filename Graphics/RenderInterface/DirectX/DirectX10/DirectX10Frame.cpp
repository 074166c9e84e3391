// The renderer's frame: glow-target swap, the passes into the render textures, composition and present.
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"

using namespace DirectX;

namespace D3D10 {

void DirectX10Interface::Update(float) {
  DataHandle<bool> paused = Root().GetHandle<bool>(KeyId(KEY_isGamePaused));
  if (paused.IsValid() && *paused) return;
  // The glow map drawn this frame becomes the previous one of the next.
  pGlowPrevious_ = pGlowCurrent_ == &rtGlowA_ ? &rtGlowA_ : &rtGlowB_;
  pGlowCurrent_ = pGlowPrevious_ == &rtGlowA_ ? &rtGlowB_ : &rtGlowA_;
}

void DirectX10Interface::ResetStates() {
  const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  rssStates_.SetRasterizerState(pDevice_, RS_SOLID);
  rssStates_.SetBlendState(pDevice_, BS_DEFAULT, zero, 0xFFFFFFFFu);
  rssStates_.SetDepthStencilState(pDevice_, DSS_DEFAULT, 0);
}

void DirectX10Interface::Render(float) {
  if (bMinimized_ || pDevice_ == nullptr || pSwapChain_ == nullptr) return;
  ResetStates();
  rtScene_.Begin(false);
  rtScene_.End();
  if (pGlowCurrent_ != nullptr) {
    ResetStates();
    pGlowCurrent_->Begin(false);
    pGlowCurrent_->End();
  }
  pPostResult_ = &rtScene_;
  ResetStates();
  pDevice_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  rssStates_.SetBlendState(pDevice_, BS_TRANSPARENT, zero, 0xFFFFFFFFu);
  rtHUD_.Begin(true);
  rtHUD_.End();
  ComposeFrame();
  olOverlay_.Draw();
  if (pSwapChain_->Present(0) != gpu::PresentStatus::Ok) {
    bMinimized_ = true;
    Messages().PostMessage("MinimizeWindow");
  }
}

void DirectX10Interface::ComposeFrame() {
  ResetStates();
  gpu::RenderTargetView* targets[1] = {pRenderTargetView_};
  pDevice_->SetRenderTargets(1, targets, pDepthStencilView_);
  pDevice_->SetViewports(1, &vpScreen_);
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (pRenderTargetView_ != nullptr) pDevice_->ClearRenderTargetView(pRenderTargetView_, black);
  if (pDepthStencilView_ != nullptr)
    pDevice_->ClearDepthStencilView(pDepthStencilView_, gpu::ClearDepth | gpu::ClearStencil, 1.0f, 0);
  DrawQuadEffect* quad = EffectRegistry::DrawQuadFX;
  // Without the quad effect or its layout the frame stays black rather than drawing unbound.
  if (quad == nullptr || InputLayouts::PosNormalTex == nullptr || !quad->DrawImageTech.IsValid()) return;
  // Fit the render aspect into the client area: pillar- or letter-boxed, never stretched.
  float sx = 1.0f, sy = 1.0f;
  if (uClientWidth_ != 0 && uClientHeight_ != 0) {
    const float ca = static_cast<float>(uClientWidth_) / static_cast<float>(uClientHeight_);
    const float ra = static_cast<float>(uRenderWidth_) / static_cast<float>(uRenderHeight_);
    if (ca > ra)
      sx = ra / ca;
    else
      sy = ca / ra;
  }
  XMFLOAT4X4 fit;
  XMStoreFloat4x4(&fit, XMMatrixScaling(sx, sy, 1.0f));
  quad->WorldViewProj.SetMatrix(&fit.m[0][0]);
  BindFullScreenQuad();
  DrawQuad(quad->DrawImageTech, pPostResult_ != nullptr ? pPostResult_->GetColorMap() : nullptr);
  DrawQuad(quad->DrawImageAlphaBlendTech, rtHUD_.GetColorMap());
}

void DirectX10Interface::BindFullScreenQuad() {
  const uint32_t stride = 32, offset = 0;
  pDevice_->SetInputLayout(InputLayouts::PosNormalTex);
  pDevice_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  pDevice_->SetVertexBuffers(0, 1, &pQuadVB_, &stride, &offset);
  pDevice_->SetIndexBuffer(pQuadIB_, gpu::Format::R32_Uint, 0);
}

void DirectX10Interface::DrawQuad(const gpu::EffectTechnique& technique, gpu::ShaderResourceView* texture) {
  DrawQuadEffect* quad = EffectRegistry::DrawQuadFX;
  if (quad == nullptr || !technique.IsValid()) return;
  const uint32_t passes = technique.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    quad->Texture.SetResource(texture);
    if (technique.GetPassByIndex(p).Apply()) pDevice_->DrawIndexed(6, 0, 0);
  }
  // Drop the texture so the next pass may target it.
  quad->Texture.SetResource(nullptr);
}

}  // namespace D3D10
