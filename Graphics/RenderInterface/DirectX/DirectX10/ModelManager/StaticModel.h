// A static model built from a ".mdl" file: its geometry on the GPU, its materials and maps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Graphics/Material.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

// Geometry drawn instanced: one immutable vertex and index buffer and a dynamic buffer of
// world matrices that the model manager refills each frame. Built once per file.
class StaticModel {
 public:
  // Reads the file at `path` and builds the mesh and the material tables. The texture views
  // come from `textures` (null for "none" or a file that cannot be loaded). A file that does
  // not read fails the engine check; should that return, the model is left empty.
  StaticModel(gpu::Device* device, TextureCache& textures, const char* path);
  StaticModel(const StaticModel&) = delete;
  StaticModel& operator=(const StaticModel&) = delete;

  uint32_t MaterialCount = 0;
  std::vector<Material> Materials;
  // One view per material; owned by the texture cache.
  std::vector<gpu::ShaderResourceView*> DiffuseMaps;
  std::vector<gpu::ShaderResourceView*> SpecularMaps;
  std::vector<gpu::ShaderResourceView*> NormalMaps;
  std::vector<ModelVertex> Vertices;
  std::vector<uint16_t> Indices;
  std::vector<Subset> Subsets;
  std::unique_ptr<Mesh> ModelMesh;
  // Written each frame by the model manager before instanced drawing.
  DirectX::XMFLOAT4X4 TexTransform;
  std::vector<DirectX::XMFLOAT4X4> InstanceWorlds;
};
