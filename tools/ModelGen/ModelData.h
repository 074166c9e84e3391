// The in-memory models the generator assembles and the writer turns into ".mdl" and ".smdl" text.
#pragma once

#include <cstdint>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"

namespace modelgen {

// A static model: the engine's own records, so what is written can be compared with what the
// reader gives back. Indices are kept wide so a model too large for 16-bit indices is caught
// by the writer instead of being cut silently.
struct StaticModelData {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // three per face, absolute vertex numbers
  std::vector<Subset> subsets;    // FaceStartIndex is a position in `indices`
  std::vector<ModelMaterial> materials;
};

// A skinned model: as the static one with bone weights per vertex, plus bones and clips.
struct SkinnedModelData {
  std::vector<SkinnedVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Subset> subsets;
  std::vector<ModelMaterial> materials;
  SkeletonData skeleton;
};

}  // namespace modelgen
