// What static and skinned models share: the reader's geometry on the GPU and the material tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Graphics/Material.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelMaterials.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"

// A model's vertices (of the file's vertex kind), 16-bit indices, subsets, its mesh and one
// colour record and three texture views per material. The derived model's constructor has the
// reader fill Vertices, Indices and Subsets, then calls BuildMeshAndTables.
template <class Vertex>
class ModelGeometry {
 public:
  ModelGeometry(const ModelGeometry&) = delete;
  ModelGeometry& operator=(const ModelGeometry&) = delete;

  uint32_t MaterialCount = 0;
  std::vector<Material> Materials;
  // One view per material; owned by the texture cache (null for "none" or an unreadable file).
  std::vector<gpu::ShaderResourceView*> DiffuseMaps;
  std::vector<gpu::ShaderResourceView*> SpecularMaps;
  std::vector<gpu::ShaderResourceView*> NormalMaps;
  std::vector<Vertex> Vertices;
  std::vector<uint16_t> Indices;
  std::vector<Subset> Subsets;
  std::unique_ptr<Mesh> ModelMesh = std::make_unique<Mesh>();

 protected:
  ModelGeometry() = default;
  ~ModelGeometry() = default;

  // Makes the immutable vertex and index buffers and the subset table from what the reader
  // filled, and the material tables from `materials` (the textures' lines name the file `path` and
  // `namedBy`). Returns the tables' ".tif" flag.
  bool BuildMeshAndTables(gpu::Device* device, TextureCache& textures, const std::vector<ModelMaterial>& materials,
                          const std::string& path, const std::string& namedBy) {
    ModelMesh->CreateVertexBuffer(device, Vertices.data(), static_cast<uint32_t>(Vertices.size()), sizeof(Vertex));
    ModelMesh->SetIndices(device, Indices.data(), static_cast<uint32_t>(Indices.size()));
    ModelMesh->SetSubsetTable(Subsets);
    ModelMaterialTables tables = BuildMaterialTables(device, textures, materials, path, namedBy);
    MaterialCount = static_cast<uint32_t>(materials.size());
    Materials = std::move(tables.Materials);
    DiffuseMaps = std::move(tables.DiffuseMaps);
    SpecularMaps = std::move(tables.SpecularMaps);
    NormalMaps = std::move(tables.NormalMaps);
    return tables.HasTifDiffuseMap;
  }
};
