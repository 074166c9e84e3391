// Building a static model: read the file, then make its buffers and material tables.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/StaticModel.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelMaterials.h"

StaticModel::StaticModel(gpu::Device* device, TextureCache& textures, const char* path)
    : ModelMesh(std::make_unique<Mesh>()) {
  std::vector<ModelMaterial> materials;
  Loader::LoadStaticModel(path, Vertices, Indices, Subsets, materials);

  ModelMesh->CreateVertexBuffer(device, Vertices.data(), static_cast<uint32_t>(Vertices.size()), sizeof(ModelVertex));
  ModelMesh->SetIndices(device, Indices.data(), static_cast<uint32_t>(Indices.size()));
  ModelMesh->SetSubsetTable(Subsets);

  ModelMaterialTables tables = BuildMaterialTables(device, textures, materials);
  MaterialCount = static_cast<uint32_t>(materials.size());
  Materials = std::move(tables.Materials);
  DiffuseMaps = std::move(tables.DiffuseMaps);
  SpecularMaps = std::move(tables.SpecularMaps);
  NormalMaps = std::move(tables.NormalMaps);

  // Every instance of the model is drawn from this one buffer of world matrices.
  ModelMesh->CreateInstanceBuffer(device);
}
