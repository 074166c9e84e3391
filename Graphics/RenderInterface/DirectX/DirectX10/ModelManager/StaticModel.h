// A static model built from a ".mdl" file: its geometry on the GPU, its materials and maps.
#pragma once

#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelGeometry.h"
#include "Platform/Math/Math.h"

// Geometry drawn instanced: one immutable vertex and index buffer and a dynamic buffer of
// world matrices that the model manager refills each frame. Built once per file.
class StaticModel final : public ModelGeometry<ModelVertex> {
 public:
  // Reads the file at `path` and builds the mesh and the material tables. The texture views
  // come from `textures` (null for "none" or a file that cannot be loaded). A file that does
  // not read fails the engine check (naming `namedBy`, who asked for the file, when one is given);
  // should that return, the model is left empty.
  StaticModel(gpu::Device* device, TextureCache& textures, const char* path, const std::string& namedBy = {});

  // Written each frame by the model manager before instanced drawing.
  DirectX::XMFLOAT4X4 TexTransform;
  std::vector<DirectX::XMFLOAT4X4> InstanceWorlds;
};
