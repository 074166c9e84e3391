// The engine's vertex records: the bytes each vertex buffer holds, as the input-layout tables describe them.
#pragma once

#include <cstdint>

#include "Platform/Math/Math.h"

// A textured quad's corner (glyphs, sprites), read by the PosTex layout: 20 bytes.
struct PosTexVertex {
  float position[3];
  float texture[2];
};
static_assert(sizeof(PosTexVertex) == 20, "the PosTex layout reads 20-byte vertices");

// The full-screen quad's corner, read by the PosNormalTex layout: 32 bytes.
struct PosNormalTexVertex {
  float position[3];
  float normal[3];
  float texture[2];
};
static_assert(sizeof(PosNormalTexVertex) == 32, "the PosNormalTex layout reads 32-byte vertices");

// A static model's or a mesh shape's vertex, read by the PosNormalTexTan and Instanced layouts
// (and, position only, by the sky's Pos layout).
struct ModelVertex {
  DirectX::XMFLOAT3 Position;
  DirectX::XMFLOAT3 Normal;
  DirectX::XMFLOAT2 TexCoord;
  DirectX::XMFLOAT3 Tangent;
};
static_assert(sizeof(ModelVertex) == 44, "the vertex buffer holds these records as they are");

// A skinned model's vertex, read by the Skinned layout: the static vertex, then five bone
// weights and five bone indices.
struct SkinnedVertex {
  DirectX::XMFLOAT3 Position;
  DirectX::XMFLOAT3 Normal;
  DirectX::XMFLOAT2 TexCoord;
  DirectX::XMFLOAT3 Tangent;
  float BoneWeights[5] = {};
  int32_t BoneIndices[5] = {};
};
static_assert(sizeof(SkinnedVertex) == 84, "the vertex buffer holds these records as they are");
