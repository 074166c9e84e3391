// Name look-ups of the scene, shadow, glow, sky, colour and sprite effects (once, at construction).
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/SceneEffects.h"

#include <cstdint>
#include <cstring>

namespace D3D10 {

// With count 3 and lastSlotAlwaysOn true, the first 336 of the 1008 bytes come from `first`, the
// rest stay zero, and the flags read 1,1,1,0,0,0,0,0,1. With lastSlotAlwaysOn false, slot 8 would
// read 0.
void WriteSpotLights(const EffectVariable& lights, const EffectScalarVariable& floateans, const void* first,
                     unsigned count, bool lastSlotAlwaysOn) {
  // The clamp keeps memcpy inside `records`. A count of 12 copies only 9 × 112 = 1008 bytes, and
  // the three extra records are never read.
  if (count > kMaxSpotLights) count = kMaxSpotLights;
  // A null source with a nonzero count is treated as no lights. Every slot is then zeroed, and at
  // most the last one is marked.
  if (first == nullptr) count = 0;
  // Every slot is written, the ones past the lights with zeros (a light of no range, which lights
  // nothing): the instanced effect marks its last slot in use whatever the count, and would
  // otherwise keep lighting with whatever light an earlier level left there.
  uint8_t records[kMaxSpotLights * kSpotLightBytes] = {};
  // This is skipped for a count of 0, so `first` is not read at all when it is null.
  if (count > 0) std::memcpy(records, first, count * kSpotLightBytes);
  // The whole array is written from offset 0 each time, 1008 bytes. A shorter frame therefore
  // clears the records a longer one left behind.
  lights.SetRawValue(records, 0, sizeof(records));
  float used[kMaxSpotLights] = {};
  // The flags are floats in the effect, 1.0 for in use and 0.0 for empty, and are written as one
  // array of nine.
  for (unsigned i = 0; i < count; ++i) used[i] = 1.0f;
  // With count 9 this changes nothing. With count 0 it marks slot 8 while its record is all zeros,
  // a light of no range.
  if (lastSlotAlwaysOn) used[kMaxSpotLights - 1] = 1.0f;
  floateans.SetFloatArray(used, 0, kMaxSpotLights);
}

// The three lit effects differ only in this flag and in what they look up after it. Every handle
// below must match the effect file's variable or technique name exactly.
LitEffect::LitEffect(gpu::Device* device, const std::string& path, bool lastSpotSlotAlwaysOn)
    : Effect(device, path), bLastSpotSlotAlwaysOn_(lastSpotSlotAlwaysOn) {
  // The five techniques cover the texture sets a mesh may have: diffuse with or without specular
  // and normal maps, or no textures at all.
  TexSpecNormTech = Technique("D3D10_Tex_Spec_Norm");
  TexNormTech = Technique("D3D10_Tex_Norm");
  TexSpecTech = Technique("D3D10_Tex_Spec");
  NoTexturesTech = Technique("D3D10_NoTextures");
  TexTech = Technique("D3D10_Tex");
  World = Matrix("gWorld");
  WorldInvTranspose = Matrix("gWorldInvTranspose");
  TexTransform = Matrix("gTexTransform");
  EyePosW = Vector("gEyePosW");
  FogColor = Vector("gFogColor");
  FogStart = Scalar("gFogStart");
  FogRange = Scalar("gFogRange");
  // These three are raw byte handles: the light and material records are written as blocks, as
  // WriteSpotLights does with SpotLights.
  DirLights = Raw("gDirLights");
  SpotLights = Raw("gSpotLights");
  Mat = Raw("gMaterial");
  DiffuseMap = Resource("gDiffuseMap");
  NormalMap = Resource("gNormalMap");
  SpecularMap = Resource("gSpecularMap");
  DirShadowTransforms = Matrix("gDirShadowTransforms");
  DirShadowMaps = Resource("gDirShadowMaps");
  SpotShadowTransforms = Matrix("gSpotShadowTransforms");
  SpotShadowMaps = Resource("gSpotShadowMaps");
  // These flag arrays say which light slots are in use; SpotFloateans is filled by
  // WriteSpotLights, nine floats at a time.
  DirFloateans = Scalar("gDirFloateans");
  SpotFloateans = Scalar("gSpotFloateans");
}

// Passing false leaves the slots past the frame's lights unmarked.
BasicEffect::BasicEffect(gpu::Device* device, const std::string& path) : LitEffect(device, path, false) {
  WorldViewProj = Matrix("gWorldViewProj");
  HasShadow = Scalar("gHasShadow");
}

// Passing true keeps slot 8 marked whatever the light count, so that slot is always rewritten with
// zeros when unused.
BasicInstancedEffect::BasicInstancedEffect(gpu::Device* device, const std::string& path)
    : LitEffect(device, path, true) {
  ViewProj = Matrix("gViewProj");
}

// On top of the lit handles, it adds the glow technique and the bone matrix array of skinned
// drawing.
NormalMapEffect::NormalMapEffect(gpu::Device* device, const std::string& path) : LitEffect(device, path, false) {
  ToGlowMapTech = Technique("D3D10_ToGlowMap");
  WorldViewProj = Matrix("gWorldViewProj");
  WorldViewProjTex = Matrix("gWorldViewProjTex");
  BoneTransforms = Matrix("gBoneTransforms");
  SsaoMap = Resource("gSsaoMap");
}

// Derives from Effect directly, with no lights or fog. It holds one technique for each kind of
// geometry: plain, instanced, skinned, alpha-clipped and the two tessellated ones.
BuildShadowMapEffect::BuildShadowMapEffect(gpu::Device* device, const std::string& path) : Effect(device, path) {
  BuildShadowMapTech = Technique("BuildShadowMapTech");
  // The look-up string ends in "Instanced", unlike the member's name; the string is the one that
  // has to match the file.
  BuildShadowMapInstancedTech = Technique("BuildShadowMapTechInstanced");
  BuildShadowMapSkinnedTech = Technique("BuildShadowMapTechSkinned");
  BuildShadowMapAlphaClipTech = Technique("BuildShadowMapAlphaClipTech");
  TessBuildShadowMapTech = Technique("TessBuildShadowMapTech");
  TessBuildShadowMapAlphaClipTech = Technique("TessBuildShadowMapAlphaClipTech");
  ViewProj = Matrix("gViewProj");
  WorldViewProj = Matrix("gWorldViewProj");
  World = Matrix("gWorld");
  WorldInvTranspose = Matrix("gWorldInvTranspose");
  TexTransform = Matrix("gTexTransform");
  EyePosW = Vector("gEyePosW");
  HeightScale = Scalar("gHeightScale");
  MaxTessDistance = Scalar("gMaxTessDistance");
  MinTessDistance = Scalar("gMinTessDistance");
  MinTessFactor = Scalar("gMinTessFactor");
  MaxTessFactor = Scalar("gMaxTessFactor");
  DiffuseMap = Resource("gDiffuseMap");
}

ColorEffect::ColorEffect(gpu::Device* device, const std::string& path) : Effect(device, path) {
  ColorTech = Technique("ColorTech");
  WVP = Matrix("gWVP");
  Color = Vector("gColor");
}

SkyEffect::SkyEffect(gpu::Device* device, const std::string& path) : Effect(device, path) {
  SkyTech = Technique("SkyTech");
  WorldViewProj = Matrix("gWorldViewProj");
  CubeMap = Resource("gCubeMap");
}

RenderGlowMapEffect::RenderGlowMapEffect(gpu::Device* device, const std::string& path) : Effect(device, path) {
  MainTech = Technique("D3D10_MainTech");
  NonSkinnedTech = Technique("D3D10_NonSkinnedTech");
  WorldViewProj = Matrix("gWorldViewProj");
  DiffuseMap = Resource("gDiffuseMap");
  BoneTransforms = Matrix("gBoneTransforms");
  GlowColor = Vector("gGlowColor");
}

// One effect serves both HUD and world sprites and text. The screen size, font scale and sprite
// size scalars are set by whoever draws.
SpriteEffect::SpriteEffect(gpu::Device* device, const std::string& path) : Effect(device, path) {
  TextHUDTech = Technique("TextHUDTech");
  TextWorldTech = Technique("TextWorldTech");
  SpriteHUDTech = Technique("SpriteHUDTech");
  SpriteWorldTech = Technique("SpriteWorldTech");
  SpriteHUDScrollTech = Technique("SpriteHUDScrollTech");
  WVP = Matrix("gWVP");
  Color = Vector("gColor");
  FontTexture = Resource("gFontTexture");
  Position = Vector("gPosition");
  ScreenWidth = Scalar("gScreenWidth");
  ScreenHeight = Scalar("gScreenHeight");
  FontScale = Scalar("gFontScale");
  SpriteWidth = Scalar("gSpriteWidth");
  SpriteHeight = Scalar("gSpriteHeight");
  WidthPercentage = Scalar("gWidthPercentage");
  TexTransform = Matrix("gTexTransform");
}

}  // namespace D3D10
