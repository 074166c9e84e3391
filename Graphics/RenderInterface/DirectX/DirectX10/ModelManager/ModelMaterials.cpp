// Material tables of a model: colours, views from the texture cache, the glow-map rule.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelMaterials.h"

#include "Core/Content/ContentLines.h"
#include "Core/Print.h"

namespace {

// Glowing models are marked by their diffuse map's file type, spelled exactly ".tif".
bool EndsInTif(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ".tif") == 0; }

// The view of a texture the model file names; one that cannot be loaded is said, with the file and
// who named the model, and the model is drawn without it.
gpu::ShaderResourceView* ModelTexture(gpu::Device* device, TextureCache& textures, const std::string& name,
                                      const std::string& path, const std::string& namedBy) {
  std::string why;
  gpu::ShaderResourceView* view = textures.Get(device, name.c_str(), &why);
  if (view == nullptr && !why.empty())
    Print(PrintArea::ModelManager, "texture \"Assets/Textures/%s\" of \"%s\" %s%s; drawn without it\n", name.c_str(),
          path.c_str(), why.c_str(), content::NamedBy(namedBy).c_str());
  return view;
}

}  // namespace

ModelMaterialTables BuildMaterialTables(gpu::Device* device, TextureCache& textures,
                                        const std::vector<ModelMaterial>& materials, const std::string& path,
                                        const std::string& namedBy) {
  ModelMaterialTables tables;
  for (const ModelMaterial& material : materials) {
    tables.Materials.push_back(material.Colours);
    tables.DiffuseMaps.push_back(ModelTexture(device, textures, material.DiffuseName, path, namedBy));
    if (EndsInTif(material.DiffuseName)) tables.HasTifDiffuseMap = true;
    tables.SpecularMaps.push_back(ModelTexture(device, textures, material.SpecularMapName, path, namedBy));
    tables.NormalMaps.push_back(ModelTexture(device, textures, material.NormalMapName, path, namedBy));
  }
  return tables;
}
