// The renderer's frame: glow-target swap, the passes into the render textures, composition and present.
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"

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
}

}  // namespace D3D10
