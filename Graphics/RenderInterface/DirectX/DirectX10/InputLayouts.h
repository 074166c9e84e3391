// The eight process-wide vertex input layouts, one per vertex format, with their element tables.
#pragma once

#include <cstdint>

#include "Platform/Gpu/Device.h"

class InputLayouts {
 public:
  // Start-up layouts: Pos (sky "SkyTech"), PosTex (sprites "TextHUDTech"), PosNormalTex (quad
  // "DrawImageTech") and Particle (explosion "StreamOutTech"), in that order.
  static void InitLayouts(gpu::Device* device);
  // Scene layouts, made again (replacing the old ones) on every call: PosNormalTexTan and
  // Skinned (scene effects' "D3D10_Tex_Spec_Norm"), PosColor ("ColorTech"), Instanced.
  static void CreateSceneLayouts(gpu::Device* device);
  // Releases every layout (before the device goes).
  static void DestroyAll();

  // Makes a layout from an element table for the signature of `program`; null (nothing
  // created) when the program is missing or the table does not feed it.
  static gpu::InputLayout* Create(gpu::Device* device, const gpu::InputElementDesc* elements, uint32_t count,
                                  const gpu::Program* program);

  // Element tables and their sizes, as the layouts are made from them.
  static const gpu::InputElementDesc kPos[1];
  static const gpu::InputElementDesc kPosTex[2];
  static const gpu::InputElementDesc kPosNormalTex[3];
  static const gpu::InputElementDesc kPosColor[2];
  static const gpu::InputElementDesc kPosNormalTexTan[4];
  static const gpu::InputElementDesc kSkinned[14];
  static const gpu::InputElementDesc kInstanced[8];
  static const gpu::InputElementDesc kParticle[7];

  // The layouts (one reference each, owned here); null until made or when creation failed.
  static gpu::InputLayout* Pos;
  static gpu::InputLayout* PosTex;
  static gpu::InputLayout* PosNormalTex;
  static gpu::InputLayout* PosColor;
  static gpu::InputLayout* PosNormalTexTan;
  static gpu::InputLayout* Skinned;
  static gpu::InputLayout* Instanced;
  static gpu::InputLayout* Particle;
};
