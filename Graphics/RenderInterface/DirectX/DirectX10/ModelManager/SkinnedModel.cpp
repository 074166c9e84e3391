// Building a skinned model: read the file, then make its buffers, material tables and skeleton.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkinnedModel.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"

SkinnedModel::SkinnedModel(gpu::Device* device, TextureCache& textures, const char* path, const std::string& namedBy) {
  std::vector<ModelMaterial> materials;
  Loader::LoadSkinnedModel(path, Vertices, Indices, Subsets, materials, Skeleton.get(), namedBy);
  HasTifDiffuseMap = BuildMeshAndTables(device, textures, materials, path, namedBy);
}
