// A skinned model built from a ".smdl" file: geometry with bone weights, materials, skeleton.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Graphics/Material.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"

// Geometry drawn one object at a time with its bone matrices. Built once per file; the skeleton
// is shared by every object that plays the model.
class SkinnedModel {
 public:
  // Reads the file at `path` and builds the mesh, the material tables and the skeleton. A file
  // that does not read fails the engine check; should that return, the model is left empty.
  SkinnedModel(gpu::Device* device, TextureCache& textures, const char* path);
  SkinnedModel(const SkinnedModel&) = delete;
  SkinnedModel& operator=(const SkinnedModel&) = delete;

  uint32_t MaterialCount = 0;
  std::vector<Material> Materials;
  // One view per material; owned by the texture cache.
  std::vector<gpu::ShaderResourceView*> DiffuseMaps;
  std::vector<gpu::ShaderResourceView*> SpecularMaps;
  std::vector<gpu::ShaderResourceView*> NormalMaps;
  std::vector<SkinnedVertex> Vertices;
  std::vector<uint16_t> Indices;
  std::vector<Subset> Subsets;
  std::unique_ptr<Mesh> ModelMesh;
  std::unique_ptr<SkeletonData> Skeleton;
  // True when some material's diffuse map is a ".tif" file: those models glow.
  bool HasTifDiffuseMap = false;
};
