// The glow post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Glow.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

void PostEffect_Glow::Init(gpu::Device* device, unsigned width, unsigned height) {
  D3D10::InitQuadTargets(device, width, height, rtTargets_);
}

RenderTexture* PostEffect_Glow::Apply(gpu::Device* device, RenderTexture* input) {
  const D3D10::DrawQuadEffect& q = quad_;
  RunQuadPass(device, rtTargets_[0], q.BlurHorizontalTech, {}, {{q.Texture, pGlowCurrent_}}, "glow: blur across 1");
  RunQuadPass(device, rtTargets_[1], q.BlurVerticalTech, {}, {{q.Texture, &rtTargets_[0]}}, "glow: blur down 1");
  RunQuadPass(device, rtTargets_[2], q.BlurHorizontalTech, {}, {{q.Texture, &rtTargets_[1]}}, "glow: blur across 2");
  RunQuadPass(device, rtTargets_[3], q.BlurVerticalTech, {}, {{q.Texture, &rtTargets_[2]}}, "glow: blur down 2");
  // Last frame's glow fades into this frame's, so moving glowing objects leave a short trail.
  // The combination replaces the current map: the next frame reads it as its previous one.
  RenderTexture* glow = &rtTargets_[3];
  if (pGlowPrevious_ != nullptr && pGlowCurrent_ != nullptr) {
    RunQuadPass(device, *pGlowCurrent_, q.AddTech, {{q.BlendFactor, 0.8f}},
                {{q.Texture, &rtTargets_[3]}, {q.Texture2, pGlowPrevious_}}, "glow: previous carried");
    glow = pGlowCurrent_;
  }
  // clang-format off
  RunQuadPass(device, rtTargets_[4], q.GlowTech, {{q.BlendFactor, 2.0f}},
              {{q.Texture, input}, {q.GlowTexture, glow}}, "glow: onto the scene");
  // clang-format on
  return &rtTargets_[4];
}
