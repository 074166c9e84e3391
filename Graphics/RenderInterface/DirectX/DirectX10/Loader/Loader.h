// Reads ".mdl" (static) and ".smdl" (skinned) model files into plain vectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"

// Stateless: each call reads one whole file. A file that cannot be opened fails the engine check
// "!pFile" ("File failed to open", then the path and, when given, `namedBy`: who named the file,
// such as a level object). A file that does not follow the format, or whose counts or
// references do not fit together (a negative count, an index past its table, a parent after its
// child, a clip without one bone animation per bone, keys out of time order, a name over 255
// characters), fails the engine check with the file's path, the line, what was wrong there and
// `namedBy`.
// Either way, should the check return (a test's handler), the call returns false and leaves
// every output empty rather than half-filled.
class Loader {
 public:
  // Fills the four vectors from a ".mdl" file at `path` (an engine path). Indices are cut to
  // their low 16 bits; subsets are stored as read. Returns true when the file was read whole.
  static bool LoadStaticModel(const std::string& path, std::vector<ModelVertex>& vertices,
                              std::vector<uint16_t>& indices, std::vector<Subset>& subsets,
                              std::vector<ModelMaterial>& materials, const std::string& namedBy = {});

  // The same for a ".smdl" file, which also fills `skeleton` with its bones and clips (a later
  // clip of a name already read replaces the earlier one). Returns true when read whole.
  static bool LoadSkinnedModel(const std::string& path, std::vector<SkinnedVertex>& vertices,
                               std::vector<uint16_t>& indices, std::vector<Subset>& subsets,
                               std::vector<ModelMaterial>& materials, SkeletonData* skeleton,
                               const std::string& namedBy = {});
};
