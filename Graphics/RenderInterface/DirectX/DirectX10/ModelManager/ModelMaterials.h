// Turning a model file's materials into colour records and texture views.
#pragma once

#include <string>
#include <vector>

#include "Graphics/Material.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"

// A model's per-material tables, filled in material order.
struct ModelMaterialTables {
  std::vector<Material> Materials;
  std::vector<gpu::ShaderResourceView*> DiffuseMaps;
  std::vector<gpu::ShaderResourceView*> SpecularMaps;
  std::vector<gpu::ShaderResourceView*> NormalMaps;
  bool HasTifDiffuseMap = false;  // some diffuse name ends in exactly ".tif"
};

// Appends each material's colours and its three views (looked up in `textures` by name). A
// texture that cannot be loaded gets a null view and one line naming it, the model file `path`
// and `namedBy` (who named the model, content::WhoNames).
ModelMaterialTables BuildMaterialTables(gpu::Device* device, TextureCache& textures,
                                        const std::vector<ModelMaterial>& materials, const std::string& path,
                                        const std::string& namedBy);
