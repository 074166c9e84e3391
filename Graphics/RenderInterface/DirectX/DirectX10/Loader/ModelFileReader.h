// The sections of the model file formats, read in order with their consistency checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelRecords.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/PatternScanner.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/Mesh.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"

// Reads one model file's text section by section. Every Read* returns false after reporting
// the first fault (path, line, what, who named the file) through the engine check; the caller
// then stops.
class ModelFileReader {
 public:
  // `text` is the file's content and must outlive the reader; `path` names it in reports, and
  // `namedBy` (who named the file, such as a level object; may be empty) after it.
  ModelFileReader(const std::string& path, const std::string& text, const std::string& namedBy = {})
      : path_(path), namedBy_(namedBy), scanner_(text) {}

  bool ReadVertices(std::vector<ModelVertex>& vertices);
  bool ReadVertices(std::vector<SkinnedVertex>& vertices);
  // Faces of indices below the vertex count read before.
  bool ReadFaces(std::vector<uint16_t>& indices);
  // Subsets whose faces lie inside the index vector read before.
  bool ReadSubsets(std::vector<Subset>& subsets);
  // Materials; then every subset's material index must name one of them.
  bool ReadMaterials(const std::vector<Subset>& subsets, std::vector<ModelMaterial>& materials);
  // Bones, parents before children; then every vertex's bone indices must name one of them.
  bool ReadBones(SkeletonData& skeleton);
  // Clips of one bone animation per bone; a file that ends before this section has no clips.
  bool ReadClips(SkeletonData& skeleton);

 private:
  // Scans one pattern or reports the mismatch.
  bool Read(const char* pattern, std::initializer_list<ScanField> fields = {});
  // Reads a count that is not negative and no larger than the rest of the file could hold.
  bool ReadCount(const char* pattern, int* count);
  bool ReadBaseVertex(ModelVertex& vertex);
  bool ReadValue(const char* pattern, DirectX::XMFLOAT3& value);
  bool ReadValue(const char* pattern, DirectX::XMFLOAT4& value);
  bool ReadBoneAnimation(BoneAnimation& animation);
  template <class Key, class Value>
  bool ReadKeys(const char* countPattern, const char* valuePattern, std::vector<Key>& keys, Value Key::*value);
  // Reports `what` at the line holding `offset`; returns false.
  bool Fail(size_t offset, const std::string& what);

  std::string path_;
  std::string namedBy_;
  PatternScanner scanner_;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
  std::vector<size_t> materialIndexAt_;  // where each subset's material index stands
  int maxBoneIndex_ = -1;                // the largest bone index the vertices use
  size_t maxBoneIndexAt_ = 0;
};
