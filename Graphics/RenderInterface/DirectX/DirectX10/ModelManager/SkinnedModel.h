// A skinned model built from a ".smdl" file: geometry with bone weights, materials, skeleton.
#pragma once

#include <memory>
#include <string>

#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelGeometry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"

// Geometry drawn one object at a time with its bone matrices. Built once per file; the skeleton
// is shared by every object that plays the model.
class SkinnedModel final : public ModelGeometry<SkinnedVertex> {
 public:
  // Reads the file at `path` and builds the mesh, the material tables and the skeleton. A file
  // that does not read fails the engine check (naming `namedBy`, who asked for the file, when one
  // is given); should that return, the model is left empty.
  SkinnedModel(gpu::Device* device, TextureCache& textures, const char* path, const std::string& namedBy = {});

  std::unique_ptr<SkeletonData> Skeleton = std::make_unique<SkeletonData>();
  // True when some material's diffuse map is a ".tif" file: those models glow.
  bool HasTifDiffuseMap = false;
};
