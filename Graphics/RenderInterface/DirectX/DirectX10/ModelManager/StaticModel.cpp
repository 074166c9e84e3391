// Building a static model: read the file, then make its buffers and material tables.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/StaticModel.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"

StaticModel::StaticModel(gpu::Device* device, TextureCache& textures, const char* path, const std::string& namedBy) {
  DirectX::XMStoreFloat4x4(&TexTransform, DirectX::XMMatrixIdentity());
  std::vector<ModelMaterial> materials;
  Loader::LoadStaticModel(path, Vertices, Indices, Subsets, materials, namedBy);
  BuildMeshAndTables(device, textures, materials, path, namedBy);
  // Every instance of the model is drawn from this one buffer of world matrices.
  ModelMesh->CreateInstanceBuffer(device);
}
