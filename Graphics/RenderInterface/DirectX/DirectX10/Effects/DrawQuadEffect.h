// The full-screen quad effect: frame composition, the post-effect techniques and the post-effect lists.
#pragma once

#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/Effect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"

namespace D3D10 {

class DrawQuadEffect final : public Effect {
 public:
  // Index of each post effect in the full list.
  enum PostEffectIndex : unsigned {
    BLUR_AVERAGE = 0,
    BLOOM,
    GLOW,
    OUTLINE,
    BLACK_AND_WHITE,
    GREY_SCALE,
    SEPIA,
    HUE,
    DOF,
    SSAO,
    POST_EFFECT_COUNT
  };

  DrawQuadEffect(gpu::Device* device, const std::string& path);
  // Destroys the post effects of the full list, then the effect.
  ~DrawQuadEffect() override;

  EffectTechnique DrawImageTech, DrawImageAlphaBlendTech, BlurHorizontalTech, BlurVerticalTech, SobelTech, GlowTech,
      BloomTech, OutlineTech, AddTech, DOFTech, HueTech, SSAOTech, BlackAndWhiteTech, GreyScaleTech, SepiaTech;
  EffectScalarVariable BlendFactor, Dist, Range, Hue;
  EffectMatrixVariable WorldViewProj;
  EffectShaderResourceVariable RandomTexture, Texture, Texture2, GlowTexture;

  // Applied after the glow effect, in order; not owned. Starts empty.
  std::vector<IPostEffect*> vecActive_;
  // The ten post effects at the indices above, owned.
  std::vector<IPostEffect*> vecAll_;
};

}  // namespace D3D10
