// The frame's composition: the post-processed scene and the HUD onto the back buffer, fitted to the client area.
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"

using namespace DirectX;

namespace D3D10 {

namespace {

// The scene over a menu: half size, moved right by a tenth and down by three tenths.
constexpr float kInsetScale = 0.5f;
constexpr float kInsetOffsetX = 0.1f;
constexpr float kInsetOffsetY = -0.3f;

void SetQuadTransform(const DrawQuadEffect& quad, const XMMATRIX& m) {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, m);
  quad.WorldViewProj.SetMatrix(&stored.m[0][0]);
}

}  // namespace

void DirectX10Interface::FitRenderAspect(unsigned clientWidth, unsigned clientHeight, unsigned renderWidth,
                                         unsigned renderHeight, float& sx, float& sy) {
  sx = 1.0f;
  sy = 1.0f;
  // A minimised window reports a 0 x 0 client area; the frame is not seen then anyway.
  if (clientWidth == 0 || clientHeight == 0 || renderWidth == 0 || renderHeight == 0) return;
  const float ca = static_cast<float>(clientWidth) / static_cast<float>(clientHeight);
  const float ra = static_cast<float>(renderWidth) / static_cast<float>(renderHeight);
  if (ca > ra)
    sx = ra / ca;
  else
    sy = ca / ra;
}

void DirectX10Interface::ComposeFrame() {
  ResetStates();
  BindFullScreenQuad();
  gpu::RenderTargetView* targets[1] = {pRenderTargetView_};
  pDevice_->SetRenderTargets(1, targets, pDepthStencilView_);
  pDevice_->SetViewports(1, &vpScreen_);
  DrawQuadEffect* quad = EffectRegistry::DrawQuadFX;
  float sx = 1.0f, sy = 1.0f;
  FitRenderAspect(uClientWidth_, uClientHeight_, uRenderWidth_, uRenderHeight_, sx, sy);
  if (quad != nullptr) SetQuadTransform(*quad, XMMatrixScaling(sx, sy, 1.0f));
  const double overMenu =
      *Root().GetHandle<Database>(KeyId(KEY_GlobalVariables)).GetHandle<double>(KeyId(KEY_DrawSceneOverMenu));
  gpu::ShaderResourceView* scene = pPostResult_ != nullptr ? pPostResult_->GetColorMap() : nullptr;
  if (quad == nullptr) return;
  if (overMenu == 1.0) {
    DrawQuad(quad->DrawImageTech, rtHUD_.GetColorMap());
    SetQuadTransform(*quad, XMMatrixMultiply(XMMatrixScaling(kInsetScale * sx, kInsetScale * sy, 1.0f),
                                             XMMatrixTranslation(kInsetOffsetX * sx, kInsetOffsetY * sy, 0.0f)));
    DrawQuad(quad->DrawImageTech, scene);
  } else {
    DrawQuad(quad->DrawImageTech, scene);
    // The HUD is blended over the scene by the technique's own blend state.
    DrawQuad(quad->DrawImageAlphaBlendTech, rtHUD_.GetColorMap());
  }
}

void DirectX10Interface::BindFullScreenQuad() {
  const uint32_t stride = sizeof(PosNormalTexVertex), offset = 0;
  pDevice_->SetInputLayout(InputLayouts::PosNormalTex);
  pDevice_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
  pDevice_->SetVertexBuffers(0, 1, &pQuadVB_, &stride, &offset);
  pDevice_->SetIndexBuffer(pQuadIB_, gpu::Format::R32_Uint, 0);
}

void DirectX10Interface::DrawQuad(const gpu::EffectTechnique& technique, gpu::ShaderResourceView* texture) {
  DrawQuadEffect* quad = EffectRegistry::DrawQuadFX;
  if (quad == nullptr || !technique.IsValid()) return;
  // The pass count is read from the technique every time.
  const uint32_t passes = technique.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    quad->Texture.SetResource(texture);
    if (technique.GetPassByIndex(p).Apply()) pDevice_->DrawIndexed(6, 0, 0);
  }
}

}  // namespace D3D10
