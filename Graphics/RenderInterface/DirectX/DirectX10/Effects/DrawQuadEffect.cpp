// The quad effect's look-ups and its post-effect lists.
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

namespace D3D10 {

// Every technique and variable is looked up before the post effects are made, so the effect handed
// to each of them already has all its handles set. On an effect that never compiled, each of these
// handles is invalid.
DrawQuadEffect::DrawQuadEffect(gpu::Device* device, const std::string& path) : Effect(device, path) {
  DrawImageTech = Technique("DrawImageTech");
  DrawImageAlphaBlendTech = Technique("DrawImageAlphaBlendTech");
  BlurHorizontalTech = Technique("BlurHorizontalTech");
  BlurVerticalTech = Technique("BlurVerticalTech");
  SobelTech = Technique("SobelTech");
  GlowTech = Technique("GlowTech");
  OutlineTech = Technique("OutlineTech");
  AddTech = Technique("AddTech");
  DOFTech = Technique("DOFTech");
  HueTech = Technique("HueTech");
  BloomTech = Technique("BloomTech");
  SSAOTech = Technique("SSAOTech");
  BlackAndWhiteTech = Technique("BlackAndWhiteTech");
  GreyScaleTech = Technique("GreyScaleTech");
  SepiaTech = Technique("SepiaTech");
  Hue = Scalar("gHue");
  Dist = Scalar("gDist");
  Range = Scalar("gRange");
  BlendFactor = Scalar("gBlendFactor");
  WorldViewProj = Matrix("gWorldViewProj");
  Texture = Resource("gTexture");
  Texture2 = Resource("gTexture2");
  GlowTexture = Resource("gGlowTexture");
  RandomTexture = Resource("gRandomTexture");
  // The list is sized to the full count with nulls first, so each effect goes in at its enum
  // index. The lines below need not follow the enum order, as each names its index (HUE is 7, DOF
  // is 8).
  vecAll_.assign(POST_EFFECT_COUNT, nullptr);
  // Each only takes its defaults here; the renderer sizes their render textures afterwards.
  vecAll_[BLUR_AVERAGE] = new PostEffect_BlurAverage(*this);
  vecAll_[BLOOM] = new PostEffect_Bloom(*this);
  vecAll_[GLOW] = new PostEffect_Glow(*this);
  vecAll_[OUTLINE] = new PostEffect_Outline(*this);
  vecAll_[BLACK_AND_WHITE] = new PostEffect_BlackAndWhite(*this);
  vecAll_[GREY_SCALE] = new PostEffect_GreyScale(*this);
  vecAll_[SEPIA] = new PostEffect_Sepia(*this);
  vecAll_[DOF] = new PostEffect_DOF(*this);
  vecAll_[HUE] = new PostEffect_Hue(*this);
  vecAll_[SSAO] = new PostEffect_SSAO(*this);
}

// This body runs before ~Effect, so the post effects are deleted while the compiled effect they
// were built on is still held. vecActive_ is only cleared, since it owns nothing.
DrawQuadEffect::~DrawQuadEffect() {
  for (IPostEffect*& effect : vecAll_) {
    delete effect;
    // Nulled so that no slot keeps a dangling pointer before the list is cleared.
    effect = nullptr;
  }
  vecAll_.clear();
  vecActive_.clear();
}

}  // namespace D3D10
