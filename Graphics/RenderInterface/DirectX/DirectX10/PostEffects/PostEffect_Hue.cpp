// The hue post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Hue.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

RenderTexture* PostEffect_Hue::Apply(gpu::Device* device, RenderTexture* input) {
  // RunQuadPass sets fHue_ again before every pass of HueTech, so a changed fHue_ takes effect on
  // the next Apply.
  RunQuadPass(device, rtTargets_[0], quad_.HueTech, {{quad_.Hue, fHue_}}, {{quad_.Texture, input}});
  return &rtTargets_[0];
}
