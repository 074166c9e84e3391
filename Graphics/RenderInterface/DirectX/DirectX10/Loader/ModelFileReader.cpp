// The model file sections: vertices, faces, subsets, materials, bones and clips.
#include "Graphics/RenderInterface/DirectX/DirectX10/Loader/ModelFileReader.h"

#include <algorithm>
#include <cstdint>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"

using namespace DirectX;

// Turns a byte offset into a line number, so the report points at the line where the offending
// item began rather than where the scanner stopped. ReportAssertion may return under a test's
// handler, hence the false result that every caller passes upward.
bool ModelFileReader::Fail(size_t offset, const std::string& what) {
  const std::string details =
      path_ + ", line " + std::to_string(scanner_.LineAt(offset)) + ": " + what + content::NamedBy(namedBy_);
  ReportAssertion("!bFileReads", details.c_str(), __FILE__, __LINE__);
  return false;
}

bool ModelFileReader::Read(const char* pattern, std::initializer_list<ScanField> fields) {
  if (scanner_.Scan(pattern, fields)) return true;
  // After a failed Scan the position is where the mismatch stands and Error() says what was
  // expected there, e.g. expected "Position:".
  return Fail(scanner_.Position(), scanner_.Error());
}

bool ModelFileReader::ReadCount(const char* pattern, int* count) {
  // The count's own offset is kept so that a refusal below is reported on the count's line, not
  // after it.
  const size_t at = scanner_.Position();
  if (!Read(pattern, {count})) return false;
  // %i accepts a sign, so a negative count reaches here. Refusing it keeps the callers' size_t
  // casts from turning -1 into a huge size.
  if (*count < 0) return Fail(at, "a negative count " + std::to_string(*count));
  // Every entry takes at least one character, so a larger count cannot be met; refusing it
  // here also keeps a damaged count from sizing a vector.
  if (static_cast<size_t>(*count) > scanner_.Remaining())
    return Fail(at, "a count of " + std::to_string(*count) + " that the rest of the file cannot hold");
  return true;
}

bool ModelFileReader::ReadBaseVertex(ModelVertex& v) {
  // The number after "Vertex" is read and dropped: vertices are stored in file order. Position,
  // normal, texture coordinates and tangent must follow in exactly this order.
  int ignored = 0;
  // clang-format off
  return Read("Vertex%i\n", {&ignored}) && Read("Position: %f %f %f\n", {&v.Position.x, &v.Position.y, &v.Position.z}) &&
         Read("Normal: %f %f %f\n", {&v.Normal.x, &v.Normal.y, &v.Normal.z}) &&
         Read("Texture Coordinates: %f %f\n", {&v.TexCoord.x, &v.TexCoord.y}) &&
         Read("Tangent: %f %f %f\n", {&v.Tangent.x, &v.Tangent.y, &v.Tangent.z});
  // clang-format on
}

bool ModelFileReader::ReadVertices(std::vector<ModelVertex>& vertices) {
  int count = 0;
  if (!ReadCount("Vertices: %i\n", &count)) return false;
  // assign value-initialises every slot first, so a read that stops partway leaves the remaining
  // vertices zeroed. Loader clears all outputs on failure in any case.
  vertices.assign(static_cast<size_t>(count), ModelVertex{});
  for (ModelVertex& vertex : vertices) {
    if (!ReadBaseVertex(vertex)) return false;
  }
  // ReadFaces checks every index against this count, so vertices must be read before faces.
  vertexCount_ = vertices.size();
  return true;
}

bool ModelFileReader::ReadVertices(std::vector<SkinnedVertex>& vertices) {
  int count = 0;
  if (!ReadCount("Vertices: %i\n", &count)) return false;
  vertices.assign(static_cast<size_t>(count), SkinnedVertex{});
  for (SkinnedVertex& v : vertices) {
    // The skinned layout shares the four base fields. They are read through a plain ModelVertex
    // and copied across.
    ModelVertex base;
    if (!ReadBaseVertex(base)) return false;
    v.Position = base.Position;
    v.Normal = base.Normal;
    v.TexCoord = base.TexCoord;
    v.Tangent = base.Tangent;
    // The offset of the bone-index line. It serves both for a negative index here and, later in
    // ReadBones, for an index past the bone count.
    const size_t at = scanner_.Position();
    int* b = v.BoneIndices;
    float* w = v.BoneWeights;
    // Exactly five indices and five weights per vertex. The weights are stored as read.
    if (!Read("Bone Indices: %i %i %i %i %i\n", {&b[0], &b[1], &b[2], &b[3], &b[4]}) ||
        !Read("Bone Weights: %f %f %f %f %f\n", {&w[0], &w[1], &w[2], &w[3], &w[4]}))
      return false;
    // The bones come later in the file; remember the worst index to check against them then.
    for (int index : v.BoneIndices) {
      if (index < 0) return Fail(at, "a negative bone index " + std::to_string(index));
      // Only the largest index needs checking later: if it names an existing bone, every smaller
      // non-negative one does too. E.g. indices 0 3 1 0 0, then 2 7 0 0 0, leave maxBoneIndex_ at
      // 7 with the second vertex's line.
      if (index > maxBoneIndex_) {
        maxBoneIndex_ = index;
        maxBoneIndexAt_ = at;
      }
    }
  }
  vertexCount_ = vertices.size();
  return true;
}

bool ModelFileReader::ReadFaces(std::vector<uint16_t>& indices) {
  int count = 0;
  if (!ReadCount("Faces: %i\n", &count)) return false;
  // Three slots per face, each zero until its face is read.
  indices.assign(static_cast<size_t>(count) * 3, 0);
  for (size_t face = 0; face < static_cast<size_t>(count); ++face) {
    int ignored = 0;
    int read[3] = {0, 0, 0};
    // The number after "Face" is dropped; faces are stored in file order.
    if (!Read("Face%i\n", {&ignored})) return false;
    const size_t at = scanner_.Position();
    if (!Read("Indices: %i %i %i\n", {&read[0], &read[1], &read[2]})) return false;
    for (int corner = 0; corner < 3; ++corner) {
      // The index buffer is 16-bit: only the low 16 bits of what the file says are kept.
      const uint16_t index = static_cast<uint16_t>(static_cast<uint32_t>(read[corner]) & 0xFFFFu);
      // The check applies to the truncated value, e.g. -1 is kept as 65535 and passes only for a
      // model with more than 65535 vertices.
      if (index >= vertexCount_)
        return Fail(at, "vertex index " + std::to_string(index) + " of " + std::to_string(vertexCount_) + " vertices");
      indices[face * 3 + corner] = index;
    }
  }
  // ReadSubsets bounds every subset's face run by this, so faces must be read before subsets.
  indexCount_ = indices.size();
  return true;
}

bool ModelFileReader::ReadSubsets(std::vector<Subset>& subsets) {
  int count = 0;
  if (!ReadCount("Subsets: %i\n", &count)) return false;
  subsets.assign(static_cast<size_t>(count), Subset{});
  // Runs parallel to subsets and holds the offset of each MaterialIndex line. The index can only
  // be checked once materials are read, and the report then needs this line.
  materialIndexAt_.assign(subsets.size(), 0);
  for (size_t i = 0; i < subsets.size(); ++i) {
    Subset& s = subsets[i];
    int ignored = 0;
    if (!Read("Subset%i\n", {&ignored}) || !Read("Index: %i\n", {&s.Index})) return false;
    materialIndexAt_[i] = scanner_.Position();
    if (!Read("MaterialIndex: %i\n", {&s.MaterialIndex})) return false;
    const size_t facesAt = scanner_.Position();
    if (!Read("FaceCount: %i\n", {&s.FaceCount}) || !Read("FaceStartIndex: %i\n", {&s.FaceStartIndex}) ||
        !Read("VertexCount: %i\n", {&s.VertexCount}) || !Read("VertexStartIndex: %i\n", {&s.VertexStartIndex}))
      return false;
    // FaceStartIndex is a location in the index vector; FaceCount counts triangles.
    const int64_t end = static_cast<int64_t>(s.FaceStartIndex) + static_cast<int64_t>(s.FaceCount) * 3;
    // The end is computed in 64 bits so a large FaceCount cannot wrap. E.g. FaceStartIndex 6 with
    // FaceCount 4 ends at 18, accepted only with at least 18 indices (six faces).
    if (s.FaceCount < 0 || s.FaceStartIndex < 0 || end > static_cast<int64_t>(indexCount_))
      return Fail(facesAt, std::to_string(s.FaceCount) + " faces from index " + std::to_string(s.FaceStartIndex) +
                               " lie outside the " + std::to_string(indexCount_) + " indices");
  }
  return true;
}

bool ModelFileReader::ReadMaterials(const std::vector<Subset>& subsets, std::vector<ModelMaterial>& materials) {
  int count = 0;
  if (!ReadCount("Materials: %i\n", &count)) return false;
  // Each material gives three map names, each one blank-free token, then ambient, diffuse and
  // specular colours of four components each.
  materials.assign(static_cast<size_t>(count), ModelMaterial{});
  for (ModelMaterial& m : materials) {
    int ignored = 0;
    XMFLOAT4& a = m.Colours.Ambient;
    XMFLOAT4& d = m.Colours.Diffuse;
    XMFLOAT4& s = m.Colours.Specular;
    if (!Read("Material%i\n", {&ignored}) || !Read("DiffuseName: %s\n", {&m.DiffuseName}) ||
        !Read("SpecularMapName: %s\n", {&m.SpecularMapName}) || !Read("NormalMapName: %s\n", {&m.NormalMapName}) ||
        !Read("Ambient: %f %f %f %f\n", {&a.x, &a.y, &a.z, &a.w}) ||
        !Read("Diffuse: %f %f %f %f\n", {&d.x, &d.y, &d.z, &d.w}) ||
        !Read("Specular: %f %f %f %f\n", {&s.x, &s.y, &s.z, &s.w}))
      return false;
  }
  // Only now, with the material count known, can the subsets' indices be checked. A failure is
  // reported at the subset's MaterialIndex line saved in ReadSubsets.
  for (size_t i = 0; i < subsets.size(); ++i) {
    const int index = subsets[i].MaterialIndex;
    if (index < 0 || static_cast<size_t>(index) >= materials.size())
      return Fail(materialIndexAt_[i],
                  "material index " + std::to_string(index) + " of " + std::to_string(materials.size()) + " materials");
  }
  return true;
}

bool ModelFileReader::ReadBones(SkeletonData& skeleton) {
  int count = 0;
  if (!ReadCount("Bones: %i\n", &count)) return false;
  const size_t bones = static_cast<size_t>(count);
  // Parents default to -1 and offsets to a default matrix until each bone's lines are read.
  skeleton.BoneNames.assign(bones, std::string());
  skeleton.BoneParents.assign(bones, -1);
  skeleton.BoneOffsets.assign(bones, XMFLOAT4X4());
  for (size_t i = 0; i < bones; ++i) {
    if (!Read("Bone: %s\n", {&skeleton.BoneNames[i]})) return false;
    const size_t parentAt = scanner_.Position();
    int& parent = skeleton.BoneParents[i];
    if (!Read("Parent Bone Index: %i\n", {&parent})) return false;
    // A parent must be -1 (a root) or a bone already read, so a pass in index order meets every
    // parent before its children. E.g. bone 2 may name parent 0 or 1, but not 2 or 3.
    if (parent != -1 && (parent < 0 || static_cast<size_t>(parent) >= i))
      return Fail(parentAt, "parent " + std::to_string(parent) + " of bone " + std::to_string(i) +
                                " is not -1 or an earlier bone");
    // The sixteen numbers fill m row by row.
    float(&m)[4][4] = skeleton.BoneOffsets[i].m;
    if (!Read("Bone Offset Matrix: %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f\n",
              {&m[0][0], &m[0][1], &m[0][2], &m[0][3], &m[1][0], &m[1][1], &m[1][2], &m[1][3], &m[2][0], &m[2][1],
               &m[2][2], &m[2][3], &m[3][0], &m[3][1], &m[3][2], &m[3][3]}))
      return false;
  }
  // This is the deferred check of the vertices' bone indices. maxBoneIndex_ stays -1 when no
  // skinned vertex was read, and then the check is skipped.
  if (maxBoneIndex_ >= 0 && static_cast<size_t>(maxBoneIndex_) >= bones)
    return Fail(maxBoneIndexAt_,
                "bone index " + std::to_string(maxBoneIndex_) + " of " + std::to_string(bones) + " bones");
  return true;
}

bool ModelFileReader::ReadValue(const char* pattern, XMFLOAT3& v) { return Read(pattern, {&v.x, &v.y, &v.z}); }

bool ModelFileReader::ReadValue(const char* pattern, XMFLOAT4& v) { return Read(pattern, {&v.x, &v.y, &v.z, &v.w}); }

// Shared by the three key kinds. The member pointer picks which field of Key receives the value,
// and Value's type picks the ReadValue overload, so the value pattern must carry three or four %f
// to match.
template <class Key, class Value>
bool ModelFileReader::ReadKeys(const char* countPattern, const char* valuePattern, std::vector<Key>& keys,
                               Value Key::*value) {
  int count = 0;
  if (!ReadCount(countPattern, &count)) return false;
  keys.assign(static_cast<size_t>(count), Key{});
  for (size_t i = 0; i < keys.size(); ++i) {
    int ignored = 0;
    if (!Read("Keyframe%i\n", {&ignored})) return false;
    // The time's own offset, so an ordering failure names its line. Times must rise strictly: 0,
    // 0.5, 0.5 fails at the third key, and the negated comparison also refuses a NaN time.
    const size_t timeAt = scanner_.Position();
    if (!Read("Time Marker: %f\n", {&keys[i].TimeMarker})) return false;
    // Sampling searches the keys in order and divides by the gap between neighbours.
    if (i > 0 && !(keys[i].TimeMarker > keys[i - 1].TimeMarker))
      return Fail(timeAt, "key time " + std::to_string(keys[i].TimeMarker) + " does not follow " +
                              std::to_string(keys[i - 1].TimeMarker));
    if (!ReadValue(valuePattern, keys[i].*value)) return false;
  }
  return true;
}

bool ModelFileReader::ReadBoneAnimation(BoneAnimation& animation) {
  int ignored = 0;
  // Each bone animation holds position, rotation and scale keys in that order, each as its own
  // counted list.
  return Read("BoneAnimation%i\n", {&ignored}) &&
         ReadKeys("Position Keyframes: %i\n", "Position: %f %f %f\n", animation.PositionKeys, &PositionKey::Position) &&
         ReadKeys("Rotation Keyframes: %i\n", "Rotation Quaternion: %f %f %f %f\n", animation.RotationKeys,
                  &RotationKey::RotationQuaternion) &&
         ReadKeys("Scale Keyframes: %i\n", "Scale: %f %f %f\n", animation.ScaleKeys, &ScaleKey::Scale);
}

bool ModelFileReader::ReadClips(SkeletonData& skeleton) {
  // Files may end after their bones: such a model simply has no clips.
  if (scanner_.AtEnd()) return true;
  int count = 0;
  if (!ReadCount("Animation Clips: %i\n", &count)) return false;
  // The count was already bounded by ReadCount, so it can size the reservation.
  skeleton.Animations.reserve(static_cast<size_t>(count));
  for (int c = 0; c < count; ++c) {
    int ignored = 0;
    // The clip is built in a local and moved into the table only after it is read whole.
    std::string name;
    AnimationClip clip;
    int animations = 0;
    if (!Read("AnimationClip%i\n", {&ignored}) || !Read("Name: %s\n", {&name}) ||
        !Read("Start Time: %f\n", {&clip.StartTime}) || !Read("End Time: %f\n", {&clip.EndTime}))
      return false;
    const size_t countAt = scanner_.Position();
    if (!ReadCount("Bone Animations: %i\n", &animations)) return false;
    // Every clip must carry one bone animation per bone, so the bones must be read first; e.g. a
    // 12-bone skeleton needs exactly 12.
    if (static_cast<size_t>(animations) != skeleton.BoneCount())
      return Fail(countAt, std::to_string(animations) + " bone animations for " + std::to_string(skeleton.BoneCount()) +
                               " bones");
    clip.BoneAnimations.resize(static_cast<size_t>(animations));
    for (BoneAnimation& animation : clip.BoneAnimations) {
      if (!ReadBoneAnimation(animation)) return false;
    }
    skeleton.Animations[name] = std::move(clip);  // a later clip of the same name replaces the earlier
  }
  return true;
}
