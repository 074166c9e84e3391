// Material tables of a model: colours, views from the texture cache, the glow-map rule.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelMaterials.h"

namespace {

// Glowing models are marked by their diffuse map's file type, spelled exactly ".tif".
bool EndsInTif(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ".tif") == 0; }

}  // namespace

ModelMaterialTables BuildMaterialTables(gpu::Device* device, TextureCache& textures,
                                        const std::vector<ModelMaterial>& materials) {
  ModelMaterialTables tables;
  for (const ModelMaterial& material : materials) {
    tables.Materials.push_back(material.Colours);
    tables.DiffuseMaps.push_back(textures.Get(device, material.DiffuseName.c_str()));
    if (EndsInTif(material.DiffuseName)) tables.HasTifDiffuseMap = true;
    tables.SpecularMaps.push_back(textures.Get(device, material.SpecularMapName.c_str()));
    tables.NormalMaps.push_back(textures.Get(device, material.NormalMapName.c_str()));
  }
  return tables;
}
