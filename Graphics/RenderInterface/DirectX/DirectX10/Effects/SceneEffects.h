// The effect wrappers of the lit scene, shadows, glow, sky, flat colour and sprites, with their name handles.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/Effect.h"

namespace D3D10 {

// Bytes of one spot-light record as the lit effects' "gSpotLights" array holds it.
constexpr unsigned kSpotLightBytes = 112;
// Slots of the lit effects' spot-light array.
constexpr unsigned kMaxSpotLights = 9;

// Writes `count` spot records (raw, from `first`) into "gSpotLights" and marks the slots in use
// in "gSpotFloateans" (1.0 for the first `count`, 0.0 after). `lastSlotAlwaysOn` keeps slot 8
// marked whatever the count (the instanced effect). More than nine records are cut to nine.
void WriteSpotLights(const EffectVariable& lights, const EffectScalarVariable& floateans, const void* first,
                     unsigned count, bool lastSlotAlwaysOn);

// "basic.fx": lit, textured, normal- and specular-mapped, fogged, shadowed meshes.
class BasicEffect final : public Effect {
 public:
  BasicEffect(gpu::Device* device, const std::string& path);
  // The spot lights of the frame: `count` records of kSpotLightBytes from `first`.
  void SetSpotLights(const void* first, unsigned count) { WriteSpotLights(SpotLights, SpotFloateans, first, count, false); }
  EffectTechnique TexSpecNormTech, TexSpecTech, TexNormTech, TexTech, NoTexturesTech;
  EffectMatrixVariable WorldViewProj, World, WorldInvTranspose, TexTransform;
  EffectVectorVariable EyePosW, FogColor;
  EffectScalarVariable FogStart, FogRange, DirFloateans, SpotFloateans, HasShadow;
  EffectVariable DirLights, SpotLights, Mat;
  EffectShaderResourceVariable DiffuseMap, SpecularMap, NormalMap, DirShadowMaps;
  EffectMatrixVariable DirShadowTransforms;
  EffectShaderResourceVariable SpotShadowMaps;
  EffectMatrixVariable SpotShadowTransforms;
};

// "BasicInstanced.fx": the same drawing for instanced static models (view-projection, no shadow flag).
class BasicInstancedEffect final : public Effect {
 public:
  BasicInstancedEffect(gpu::Device* device, const std::string& path);
  // The spot lights of the frame: `count` records of kSpotLightBytes from `first`.
  void SetSpotLights(const void* first, unsigned count) { WriteSpotLights(SpotLights, SpotFloateans, first, count, true); }
  EffectTechnique TexSpecNormTech, TexSpecTech, TexNormTech, TexTech, NoTexturesTech;
  EffectMatrixVariable ViewProj, World, WorldInvTranspose, TexTransform;
  EffectVectorVariable EyePosW, FogColor;
  EffectScalarVariable FogStart, FogRange, DirFloateans, SpotFloateans;
  EffectVariable DirLights, SpotLights, Mat;
  EffectShaderResourceVariable DiffuseMap, SpecularMap, NormalMap, DirShadowMaps;
  EffectMatrixVariable DirShadowTransforms;
  EffectShaderResourceVariable SpotShadowMaps;
  EffectMatrixVariable SpotShadowTransforms;
};

// "BasicSkinned.fx": lit drawing of skinned models.
class NormalMapEffect final : public Effect {
 public:
  NormalMapEffect(gpu::Device* device, const std::string& path);
  // The spot lights of the frame: `count` records of kSpotLightBytes from `first`.
  void SetSpotLights(const void* first, unsigned count) { WriteSpotLights(SpotLights, SpotFloateans, first, count, false); }
  EffectTechnique TexSpecNormTech, TexSpecTech, TexNormTech, TexTech, NoTexturesTech, ToGlowMapTech;
  EffectMatrixVariable WorldViewProj, WorldViewProjTex, World, WorldInvTranspose, BoneTransforms, TexTransform;
  EffectVectorVariable EyePosW, FogColor;
  EffectScalarVariable FogStart, FogRange;
  EffectVariable DirLights, SpotLights, Mat;
  EffectScalarVariable DirFloateans, SpotFloateans;
  EffectShaderResourceVariable DiffuseMap, SpecularMap, NormalMap;
  EffectMatrixVariable DirShadowTransforms;
  EffectShaderResourceVariable DirShadowMaps, SpotShadowMaps;
  EffectMatrixVariable SpotShadowTransforms;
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
