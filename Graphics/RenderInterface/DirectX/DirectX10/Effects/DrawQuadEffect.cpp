// The quad effect's look-ups and its post-effect lists.
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Glow.h"

namespace D3D10 {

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
  vecAll_.assign(POST_EFFECT_COUNT, nullptr);
  vecAll_[GLOW] = new PostEffect_Glow(*this);
}

DrawQuadEffect::~DrawQuadEffect() {
  for (IPostEffect*& effect : vecAll_) {
    delete effect;
    effect = nullptr;
  }
  vecAll_.clear();
  vecActive_.clear();
}

}  // namespace D3D10
