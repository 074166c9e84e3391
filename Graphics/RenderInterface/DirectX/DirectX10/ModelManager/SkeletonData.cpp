// Clip sampling and the chaining of bone transforms from the roots down.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"

#include "Core/Assert.h"

using namespace DirectX;

// Only bones up to the clip's bone-animation count are written; any later entries of `toParent`
// keep what they held, which in GetFinalTransforms is the identity.
void AnimationClip::Interpolate(float time, std::vector<XMFLOAT4X4>& toParent) const {
  if (toParent.size() < BoneAnimations.size()) toParent.resize(BoneAnimations.size());
  for (size_t i = 0; i < BoneAnimations.size(); ++i) BoneAnimations[i].Interpolate(time, toParent[i]);
}

// Returns 0 for an unknown name, so a caller cannot tell a missing clip from one that ends at 0;
// DrawSkinned calls it only for clips that ResolveSkinned has already found.
float SkeletonData::GetClipEndTime(const std::string& clipName) const {
  const auto clip = Animations.find(clipName);
  return clip == Animations.end() ? 0.0f : clip->second.EndTime;
}

bool SkeletonData::GetFinalTransforms(const std::string& clipName, float time, std::vector<XMFLOAT4X4>& out) const {
  const auto clip = Animations.find(clipName);
  if (clip == Animations.end()) return false;
  const size_t n = BoneOffsets.size();
  HP_FAIL_IF_TEXT(BoneParents.size() != n, "BoneParents.size() != BoneOffsets.size()",
                  "Every bone needs one parent index and one offset matrix");

  // Starting every local transform at the identity gives a bone that the clip leaves unwritten a
  // neutral local transform.
  std::vector<XMFLOAT4X4> toParent(n);
  for (XMFLOAT4X4& m : toParent) XMStoreFloat4x4(&m, XMMatrixIdentity());
  clip->second.Interpolate(time, toParent);

  // Parents precede their children, so one pass in index order chains every bone to its root.
  std::vector<XMMATRIX> toRoot(n);
  // The loop is bounded by both sizes, so it stays inside BoneParents even when the check above
  // has failed.
  for (size_t i = 0; i < n && i < BoneParents.size(); ++i) {
    const int parent = BoneParents[i];
    const XMMATRIX local = XMLoadFloat4x4(&toParent[i]);
    const bool earlier = parent >= 0 && static_cast<size_t>(parent) < i;
    HP_FAIL_IF_TEXT(parent != -1 && !earlier, "parent != -1 && !earlier", "A bone's parent must be an earlier bone");
    // A root such as bone 0 with parent -1 keeps its local matrix, and bone 1 with parent 0 gets
    // local1 * toRoot[0]; a parent that is not an earlier bone is chained as a root.
    toRoot[i] = earlier ? local * toRoot[parent] : local;
  }

  // `out` is only ever grown, so entries past n keep their old values.
  if (out.size() < n) out.resize(n);
  // Under DirectXMath's row-vector order the offset matrix is applied first, then the bone's
  // to-root matrix.
  for (size_t i = 0; i < n; ++i) XMStoreFloat4x4(&out[i], XMLoadFloat4x4(&BoneOffsets[i]) * toRoot[i]);
  return true;
}
