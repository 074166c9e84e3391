// The body shared by the two model-file targets: which reader runs is the one difference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

// Reads the input as a ".mdl" or ".smdl" file; the outputs are dropped with the call.
inline void ReadModel(const uint8_t* data, std::size_t size, bool skinned) {
  const char* path = skinned ? "input.smdl" : "input.mdl";
  WriteInput(path, data, size);
  RunInput([&] {
    std::vector<uint16_t> indices;
    std::vector<Subset> subsets;
    std::vector<ModelMaterial> materials;
    if (skinned) {
      std::vector<SkinnedVertex> vertices;
      SkeletonData skeleton;
      Loader::LoadSkinnedModel(path, vertices, indices, subsets, materials, &skeleton);
    } else {
      std::vector<ModelVertex> vertices;
      Loader::LoadStaticModel(path, vertices, indices, subsets, materials);
    }
  });
  TakeFiredChecks();
}

}  // namespace fuzz
