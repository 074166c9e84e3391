// Opening a model file and reading its sections in the order the format fixes.
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/Loader.h"

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelFileReader.h"
#include "Platform/Files/WholeFile.h"

namespace {

// Reads the file into `text`, failing the engine check when it cannot be opened. The details
// name the file and who named it, so a level that names a missing model says where to look.
bool OpenModelFile(const std::string& path, const std::string& namedBy, std::string* text, int line) {
  if (ReadWholeFile(path, text)) return true;
  const std::string details = "File failed to open: " + path + content::NamedBy(namedBy);
  ReportAssertion("!pFile", details.c_str(), __FILE__, line);
  return false;
}

// Empties what a load fills, so a failed read hands back nothing rather than a partial model.
template <class Vertex>
void ClearModel(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices, std::vector<Subset>& subsets,
                std::vector<ModelMaterial>& materials) {
  vertices.clear();
  indices.clear();
  subsets.clear();
  materials.clear();
}

}  // namespace

bool Loader::LoadStaticModel(const std::string& path, std::vector<ModelVertex>& vertices,
                             std::vector<uint16_t>& indices, std::vector<Subset>& subsets,
                             std::vector<ModelMaterial>& materials, const std::string& namedBy) {
  ClearModel(vertices, indices, subsets, materials);
  std::string text;
  if (!OpenModelFile(path, namedBy, &text, __LINE__)) return false;
  ModelFileReader reader(path, text, namedBy);
  if (reader.ReadVertices(vertices) && reader.ReadFaces(indices) && reader.ReadSubsets(subsets) &&
      reader.ReadMaterials(subsets, materials))
    return true;
  // Only reached when the engine check returned: hand back nothing rather than a partial model.
  ClearModel(vertices, indices, subsets, materials);
  return false;
}

bool Loader::LoadSkinnedModel(const std::string& path, std::vector<SkinnedVertex>& vertices,
                              std::vector<uint16_t>& indices, std::vector<Subset>& subsets,
                              std::vector<ModelMaterial>& materials, SkeletonData* skeleton,
                              const std::string& namedBy) {
  ClearModel(vertices, indices, subsets, materials);
  *skeleton = SkeletonData();
  std::string text;
  if (!OpenModelFile(path, namedBy, &text, __LINE__)) return false;
  ModelFileReader reader(path, text, namedBy);
  if (reader.ReadVertices(vertices) && reader.ReadFaces(indices) && reader.ReadSubsets(subsets) &&
      reader.ReadMaterials(subsets, materials) && reader.ReadBones(*skeleton) && reader.ReadClips(*skeleton))
    return true;
  ClearModel(vertices, indices, subsets, materials);
  *skeleton = SkeletonData();
  return false;
}
