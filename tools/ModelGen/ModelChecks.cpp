// Checking a model against what the reader accepts and how it reads each field.
#include "tools/ModelGen/ModelChecks.h"

#include <cctype>
#include <cmath>
#include <cstddef>

namespace modelgen {
namespace {

// The reader keeps 16 bits of an index, so vertex 65536 and beyond cannot be named.
constexpr size_t kMaxVertices = 65536;
// The reader's "%s" takes at most this many characters.
constexpr size_t kMaxNameLength = 255;

// Returns an empty string when the name passes. Otherwise it returns the first fault found: empty,
// too long, or holding whitespace or a NUL. Any of these would make a "%s" read stop early or take
// a different word.
std::string NameFault(const std::string& what, const std::string& name) {
  if (name.empty()) return what + " is empty";
  if (name.size() > kMaxNameLength) return what + " \"" + name + "\" is longer than 255 characters";
  for (char c : name)
    if (std::isspace(static_cast<unsigned char>(c)) || c == '\0')
      return what + " \"" + name + "\" is not a single token";
  return {};
}

// Reads `count` consecutive floats starting at `values`. The XMFLOAT overloads below pass &v.x, so
// they rely on the members lying one after another.
bool Finite(const float* values, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

bool Finite(const DirectX::XMFLOAT2& v) { return Finite(&v.x, 2); }
bool Finite(const DirectX::XMFLOAT3& v) { return Finite(&v.x, 3); }
bool Finite(const DirectX::XMFLOAT4& v) { return Finite(&v.x, 4); }

bool FiniteVertex(const ModelVertex& v) {
  return Finite(v.Position) && Finite(v.Normal) && Finite(v.TexCoord) && Finite(v.Tangent);
}
// The skinned check adds the five bone weights. Bone indices are integers and are range-checked in
// BoneFault instead.
bool FiniteVertex(const SkinnedVertex& v) {
  return Finite(v.Position) && Finite(v.Normal) && Finite(v.TexCoord) && Finite(v.Tangent) && Finite(v.BoneWeights, 5);
}

template <class Vertex>
std::string GeometryFault(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  if (vertices.size() > kMaxVertices)
    return std::to_string(vertices.size()) + " vertices, more than 16-bit indices reach";
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!FiniteVertex(vertices[i])) return "vertex " + std::to_string(i) + " holds a number that is not finite";
  if (indices.size() % 3 != 0) return std::to_string(indices.size()) + " indices do not make whole faces";
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size())
      return "index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) + " of " +
             std::to_string(vertices.size());
  return {};
}

std::string SubsetFault(const std::vector<Subset>& subsets, size_t vertexCount, size_t indexCount,
                        size_t materialCount) {
  for (size_t i = 0; i < subsets.size(); ++i) {
    const Subset& s = subsets[i];
    const std::string which = "subset " + std::to_string(i);
    // The sum is done in 64 bits so that a huge FaceStartIndex plus FaceCount * 3 cannot overflow
    // int32 and slip under the limit. With 36 indices, FaceStartIndex 30 and FaceCount 3 end at 39
    // and fail.
    const int64_t faceEnd = int64_t{s.FaceStartIndex} + int64_t{s.FaceCount} * 3;
    if (s.FaceStartIndex < 0 || s.FaceCount < 0 || faceEnd > static_cast<int64_t>(indexCount))
      return which + ": faces from index " + std::to_string(s.FaceStartIndex) + " reach past the " +
             std::to_string(indexCount) + " indices";
    // This test comes after the range test, so a negative start never reaches the remainder. A
    // start of 3 begins the second face; a start of 4 falls inside it.
    if (s.FaceStartIndex % 3 != 0)
      return which + ": FaceStartIndex " + std::to_string(s.FaceStartIndex) + " is inside a face";
    const int64_t vertexEnd = int64_t{s.VertexStartIndex} + int64_t{s.VertexCount};
    if (s.VertexStartIndex < 0 || s.VertexCount < 0 || vertexEnd > static_cast<int64_t>(vertexCount))
      return which + ": its vertex range reaches past the " + std::to_string(vertexCount) + " vertices";
    if (s.MaterialIndex < 0 || static_cast<size_t>(s.MaterialIndex) >= materialCount)
      return which + ": material " + std::to_string(s.MaterialIndex) + " of " + std::to_string(materialCount);
  }
  return {};
}

std::string MaterialFault(const std::vector<ModelMaterial>& materials, size_t minDiffuseName) {
  for (size_t i = 0; i < materials.size(); ++i) {
    const ModelMaterial& m = materials[i];
    const std::string which = "material " + std::to_string(i);
    // Each of the three map names must be a valid token, including the four-character "none"
    // placeholder.
    for (const std::string* name : {&m.DiffuseName, &m.SpecularMapName, &m.NormalMapName})
      if (std::string fault = NameFault(which + " map name", *name); !fault.empty()) return fault;
    // A skinned model's reader looks at the last four characters of the diffuse name.
    if (m.DiffuseName.size() < minDiffuseName) return which + ": diffuse name \"" + m.DiffuseName + "\" is too short";
    // Only the three colour vectors are checked. Specular's w holds the power, so a non-finite
    // power is caught here too.
    if (!Finite(m.Colours.Ambient) || !Finite(m.Colours.Diffuse) || !Finite(m.Colours.Specular))
      return which + " has a colour that is not finite";
  }
  return {};
}

template <class Model>
std::string CommonFault(const Model& model, size_t minDiffuseName) {
  // Geometry is checked first because the subset ranges are measured against the vertex and index
  // counts it validates. Each later check runs only while no fault has been found.
  std::string fault = GeometryFault(model.vertices, model.indices);
  if (fault.empty())
    fault = SubsetFault(model.subsets, model.vertices.size(), model.indices.size(), model.materials.size());
  if (fault.empty()) fault = MaterialFault(model.materials, minDiffuseName);
  return fault;
}

std::string BoneFault(const SkinnedModelData& model) {
  const SkeletonData& skeleton = model.skeleton;
  // The bone count comes from BoneParents, and the offsets and names must match it exactly.
  const size_t bones = skeleton.BoneParents.size();
  if (bones == 0) return "the skeleton has no bones";
  if (skeleton.BoneOffsets.size() != bones || skeleton.BoneNames.size() != bones)
    return "the skeleton's parents, offsets and names differ in number";
  for (size_t i = 0; i < bones; ++i) {
    const std::string which = "bone " + std::to_string(i);
    if (std::string fault = NameFault(which + " name", skeleton.BoneNames[i]); !fault.empty()) return fault;
    const int parent = skeleton.BoneParents[i];
    // A parent must be -1 or an earlier bone. So bone 0 is always a root, each parent comes before
    // its children, and no cycle can form.
    if (parent < -1 || parent >= static_cast<int>(i))
      return which + ": parent " + std::to_string(parent) + " is not an earlier bone";
    // The offset matrix is read as 16 consecutive floats starting at m[0][0].
    if (!Finite(&skeleton.BoneOffsets[i].m[0][0], 16)) return which + ": offset matrix is not finite";
  }
  // Every bone index slot of a vertex is checked, including slots whose weight is zero, so unused
  // slots must still name an existing bone.
  for (size_t v = 0; v < model.vertices.size(); ++v)
    for (int32_t bone : model.vertices[v].BoneIndices)
      if (bone < 0 || static_cast<size_t>(bone) >= bones)
        return "vertex " + std::to_string(v) + " names bone " + std::to_string(bone) + " of " + std::to_string(bones);
  return {};
}

template <class Key, class Value>
std::string TrackFault(const std::vector<Key>& keys, Value Key::*value, const std::string& which) {
  if (keys.empty()) return which + " has no keys";
  for (size_t k = 0; k < keys.size(); ++k) {
    if (!std::isfinite(keys[k].TimeMarker) || !Finite(keys[k].*value))
      return which + " key " + std::to_string(k) + " is not finite";
    // The test is written as !(a > b) so that equal times fail too: times 0, 0.15, 0.15 fail at
    // key 2.
    if (k > 0 && !(keys[k].TimeMarker > keys[k - 1].TimeMarker))
      return which + " key " + std::to_string(k) + " does not come after the one before";
  }
  return {};
}

std::string ClipFault(const SkeletonData& skeleton) {
  for (const auto& [name, clip] : skeleton.Animations) {
    const std::string which = "clip \"" + name + "\"";
    // Clip names follow the same token rule as other names, since the writer puts each one on a
    // "Name: " line.
    if (std::string fault = NameFault("clip name", name); !fault.empty()) return fault;
    // StartTime and EndTime are only checked for being finite; they are not compared with each
    // other or with the key times.
    if (!std::isfinite(clip.StartTime) || !std::isfinite(clip.EndTime)) return which + " has a time that is not finite";
    // A clip must have exactly one BoneAnimation per skeleton bone.
    if (clip.BoneAnimations.size() != skeleton.BoneParents.size())
      return which + " animates " + std::to_string(clip.BoneAnimations.size()) + " bones of " +
             std::to_string(skeleton.BoneParents.size());
    for (size_t b = 0; b < clip.BoneAnimations.size(); ++b) {
      const BoneAnimation& a = clip.BoneAnimations[b];
      const std::string bone = which + " bone " + std::to_string(b);
      // Tracks are checked in the order position, rotation, scale, and the first faulty one ends
      // the search.
      std::string fault = TrackFault(a.PositionKeys, &PositionKey::Position, bone + " position");
      if (fault.empty()) fault = TrackFault(a.RotationKeys, &RotationKey::RotationQuaternion, bone + " rotation");
      if (fault.empty()) fault = TrackFault(a.ScaleKeys, &ScaleKey::Scale, bone + " scale");
      if (!fault.empty()) return fault;
    }
  }
  return {};
}

}  // namespace

// A minimum diffuse length of 1 adds nothing beyond NameFault's non-empty rule.
std::string FindStaticModelFault(const StaticModelData& model) { return CommonFault(model, 1); }

std::string FindSkinnedModelFault(const SkinnedModelData& model) {
  // The four-character diffuse minimum applies here. Bones are checked before clips because
  // ClipFault compares each clip's animation count with the skeleton's bone count.
  std::string fault = CommonFault(model, 4);
  if (fault.empty()) fault = BoneFault(model);
  if (fault.empty()) fault = ClipFault(model.skeleton);
  return fault;
}

}  // namespace modelgen
