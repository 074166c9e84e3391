// Test support: the render textures of any of the quad effect's ten post effects, by list index.
#pragma once

#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_BlackAndWhite.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Bloom.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_BlurAverage.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_DOF.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Glow.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_GreyScale.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Hue.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Outline.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_SSAO.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Sepia.h"

namespace graphics_test {

// The render textures of `effect` as a T; empty when it is not one.
template <class T>
std::vector<RenderTexture*> TargetsAs(IPostEffect* effect) {
  std::vector<RenderTexture*> targets;
  auto* typed = dynamic_cast<T*>(effect);
  if (typed == nullptr) return targets;
  for (unsigned k = 0; k < T::kTargetCount; ++k) targets.push_back(&typed->Target(k));
  return targets;
}

// The render textures, in member order, of the post effect at `index` of the quad effect's list;
// empty when that entry is missing or not of the class its index names.
inline std::vector<RenderTexture*> PostEffectTargets(const D3D10::DrawQuadEffect& quad, unsigned index) {
  using Q = D3D10::DrawQuadEffect;
  IPostEffect* effect = index < quad.vecAll_.size() ? quad.vecAll_[index] : nullptr;
  switch (index) {
    case Q::BLUR_AVERAGE: return TargetsAs<PostEffect_BlurAverage>(effect);
    case Q::BLOOM: return TargetsAs<PostEffect_Bloom>(effect);
    case Q::GLOW: return TargetsAs<PostEffect_Glow>(effect);
    case Q::OUTLINE: return TargetsAs<PostEffect_Outline>(effect);
    case Q::BLACK_AND_WHITE: return TargetsAs<PostEffect_BlackAndWhite>(effect);
    case Q::GREY_SCALE: return TargetsAs<PostEffect_GreyScale>(effect);
    case Q::SEPIA: return TargetsAs<PostEffect_Sepia>(effect);
    case Q::HUE: return TargetsAs<PostEffect_Hue>(effect);
    case Q::DOF: return TargetsAs<PostEffect_DOF>(effect);
    case Q::SSAO: return TargetsAs<PostEffect_SSAO>(effect);
    default: return {};
  }
}

}  // namespace graphics_test
