// The effect wrappers of the lit scene, shadows, glow, sky, flat colour and sprites, with their name handles.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/Effect.h"

namespace D3D10 {

// Bytes of one spot-light record as the lit effects' "gSpotLights" array holds it.
constexpr unsigned kSpotLightBytes = 112;
// Slots of the lit effects' spot-light array.
constexpr unsigned kMaxSpotLights = 9;
// Matrices of the skinned effects' "gBoneTransforms" arrays; a longer pose is cut to these.
constexpr unsigned kMaxBoneTransforms = 96;

// Writes `count` spot records (raw, from `first`) into "gSpotLights", zeros into the slots after
// them, and marks the slots in use in "gSpotFloateans" (1.0 for the first `count`, 0.0 after).
// `lastSlotAlwaysOn` keeps slot 8 marked whatever the count (the instanced effect). More than nine
// records are cut to nine.
void WriteSpotLights(const EffectVariable& lights, const EffectScalarVariable& floateans, const void* first,
                     unsigned count, bool lastSlotAlwaysOn);

// What the three lit effects share: techniques by texture set, fog, lights, material, maps and
// shadows. The variables are looked up once when the effect is made.
class LitEffect : public Effect {
 public:
  // The spot lights of the frame: `count` records of kSpotLightBytes from `first`.
  void SetSpotLights(const void* first, unsigned count) {
    WriteSpotLights(SpotLights, SpotFloateans, first, count, bLastSpotSlotAlwaysOn_);
  }
  EffectTechnique TexSpecNormTech, TexSpecTech, TexNormTech, TexTech, NoTexturesTech;
  EffectMatrixVariable World, WorldInvTranspose, TexTransform;
  EffectVectorVariable EyePosW, FogColor;
  EffectScalarVariable FogStart, FogRange, DirFloateans, SpotFloateans;
  EffectVariable DirLights, SpotLights, Mat;
  EffectShaderResourceVariable DiffuseMap, SpecularMap, NormalMap, DirShadowMaps;
  EffectMatrixVariable DirShadowTransforms;
  EffectShaderResourceVariable SpotShadowMaps;
  EffectMatrixVariable SpotShadowTransforms;

 protected:
  LitEffect(gpu::Device* device, const std::string& path, bool lastSpotSlotAlwaysOn);

 private:
  bool bLastSpotSlotAlwaysOn_;
};

// "basic.fx": lit, textured, normal- and specular-mapped, fogged, shadowed meshes.
class BasicEffect final : public LitEffect {
 public:
  BasicEffect(gpu::Device* device, const std::string& path);
  EffectMatrixVariable WorldViewProj;
  EffectScalarVariable HasShadow;
};

// "BasicInstanced.fx": the same drawing for instanced static models (view-projection, no shadow
// flag); its last spot-light slot is always marked in use.
class BasicInstancedEffect final : public LitEffect {
 public:
  BasicInstancedEffect(gpu::Device* device, const std::string& path);
  EffectMatrixVariable ViewProj;
};

// "BasicSkinned.fx": lit drawing of skinned models.
class NormalMapEffect final : public LitEffect {
 public:
  NormalMapEffect(gpu::Device* device, const std::string& path);
  EffectTechnique ToGlowMapTech;
  EffectMatrixVariable WorldViewProj, WorldViewProjTex, BoneTransforms;
  EffectShaderResourceVariable SsaoMap;
};

// "ShadowMap.fx": depth-only drawing into shadow maps.
class BuildShadowMapEffect final : public Effect {
 public:
  BuildShadowMapEffect(gpu::Device* device, const std::string& path);
  EffectTechnique BuildShadowMapTech, BuildShadowMapInstancedTech, BuildShadowMapSkinnedTech,
      BuildShadowMapAlphaClipTech, TessBuildShadowMapTech, TessBuildShadowMapAlphaClipTech;
  EffectMatrixVariable ViewProj, WorldViewProj, World, WorldInvTranspose, TexTransform;
  EffectVectorVariable EyePosW;
  EffectScalarVariable HeightScale, MaxTessDistance, MinTessDistance, MinTessFactor, MaxTessFactor;
  EffectShaderResourceVariable DiffuseMap;
};

// "color.fx": flat-coloured geometry.
class ColorEffect final : public Effect {
 public:
  ColorEffect(gpu::Device* device, const std::string& path);
  EffectTechnique ColorTech;
  EffectMatrixVariable WVP;
  EffectVectorVariable Color;
};

// "sky.fx": the sky sphere; its technique is the position-only layout's signature.
class SkyEffect final : public Effect {
 public:
  SkyEffect(gpu::Device* device, const std::string& path);
  EffectTechnique SkyTech;
  EffectMatrixVariable WorldViewProj;
  EffectShaderResourceVariable CubeMap;
};

// "GlowMap.fx": glowing objects into the glow render texture.
class RenderGlowMapEffect final : public Effect {
 public:
  RenderGlowMapEffect(gpu::Device* device, const std::string& path);
  EffectTechnique MainTech, NonSkinnedTech;
  EffectMatrixVariable WorldViewProj, BoneTransforms;
  EffectVectorVariable GlowColor;
  EffectShaderResourceVariable DiffuseMap;
};

// "Sprite.fx": HUD and world sprites and bitmap-font text.
class SpriteEffect final : public Effect {
 public:
  SpriteEffect(gpu::Device* device, const std::string& path);
  EffectTechnique TextHUDTech, TextWorldTech, SpriteHUDTech, SpriteHUDScrollTech, SpriteWorldTech;
  EffectMatrixVariable WVP;
  EffectVectorVariable Color, Position;
  EffectShaderResourceVariable FontTexture;
  EffectScalarVariable ScreenWidth, ScreenHeight, FontScale, SpriteWidth, SpriteHeight, WidthPercentage;
  EffectMatrixVariable TexTransform;
};

}  // namespace D3D10
