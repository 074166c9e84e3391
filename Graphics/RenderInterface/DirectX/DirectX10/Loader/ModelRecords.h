// The vertex and material records the model reader fills from ".mdl" and ".smdl" files.
#pragma once

#include <cstdint>
#include <string>

#include "Graphics/Material.h"
#include "Platform/Math/Math.h"

// A static model's vertex, laid out as the PosNormalTexTan input layout reads it.
struct ModelVertex {
  DirectX::XMFLOAT3 Position;
  DirectX::XMFLOAT3 Normal;
  DirectX::XMFLOAT2 TexCoord;
  DirectX::XMFLOAT3 Tangent;
};
static_assert(sizeof(ModelVertex) == 44, "the vertex buffer holds these records as they are");

// A skinned model's vertex: the static vertex, then five bone weights and five bone indices.
struct SkinnedVertex {
  DirectX::XMFLOAT3 Position;
  DirectX::XMFLOAT3 Normal;
  DirectX::XMFLOAT2 TexCoord;
  DirectX::XMFLOAT3 Tangent;
  float BoneWeights[5] = {};
  int32_t BoneIndices[5] = {};
};
static_assert(sizeof(SkinnedVertex) == 84, "the vertex buffer holds these records as they are");

// One material as the file gives it: its colours and the file names of its three maps
// ("none" for a missing map). Only used while a model is built.
struct ModelMaterial {
  Material Colours;  // Ambient, Diffuse and Specular come from the file; Reserved keeps its default
  std::string DiffuseName;
  std::string SpecularMapName;
  std::string NormalMapName;
};
