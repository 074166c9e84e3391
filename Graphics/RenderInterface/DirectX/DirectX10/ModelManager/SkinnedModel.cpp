// Building a skinned model: read the file, then make its buffers, material tables and skeleton.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkinnedModel.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelMaterials.h"

SkinnedModel::SkinnedModel(gpu::Device* device, TextureCache& textures, const char* path)
    : ModelMesh(std::make_unique<Mesh>()), Skeleton(std::make_unique<SkeletonData>()) {
  std::vector<ModelMaterial> materials;
  Loader::LoadSkinnedModel(path, Vertices, Indices, Subsets, materials, Skeleton.get());

  ModelMesh->CreateVertexBuffer(device, Vertices.data(), static_cast<uint32_t>(Vertices.size()),
                                sizeof(SkinnedVertex));
  ModelMesh->SetIndices(device, Indices.data(), static_cast<uint32_t>(Indices.size()));
  ModelMesh->SetSubsetTable(Subsets);

  ModelMaterialTables tables = BuildMaterialTables(device, textures, materials);
  MaterialCount = static_cast<uint32_t>(materials.size());
  Materials = std::move(tables.Materials);
  DiffuseMaps = std::move(tables.DiffuseMaps);
  SpecularMaps = std::move(tables.SpecularMaps);
  NormalMaps = std::move(tables.NormalMaps);
  HasTifDiffuseMap = tables.HasTifDiffuseMap;
}
