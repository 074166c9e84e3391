// A skinned model's skeleton and clips, and the bone matrices of a clip at a time.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/BoneAnimation.h"
#include "Platform/Math/Math.h"

// One named clip: a key set per bone, in bone order.
struct AnimationClip {
  // Writes bone i's local transform at `time` into toParent[i] for every bone animation, growing
  // the vector when it is shorter than the clip.
  void Interpolate(float time, std::vector<DirectX::XMFLOAT4X4>& toParent) const;

  float StartTime = 0.0f;  // kept as the file gives it; playback starts at 0
  float EndTime = 0.0f;    // where the player loops
  std::vector<BoneAnimation> BoneAnimations;
};

// Bones (parents before children), their offset matrices and the model's clips by name. Filled
// once by the model reader, which guarantees one offset and parent per bone, parents that are -1
// or an earlier bone, and one bone animation per bone in every clip; read-only afterwards.
class SkeletonData {
 public:
  // The number of bones.
  size_t BoneCount() const { return BoneParents.size(); }

  // EndTime of the named clip; 0 when there is no such clip.
  float GetClipEndTime(const std::string& clipName) const;

  // Writes the final matrix (offset x to-root) of every bone at `time` of the named clip into
  // out[0 .. bones - 1], growing `out` first when it holds fewer entries. Returns false, leaving
  // `out` unchanged, when the skeleton has no such clip.
  bool GetFinalTransforms(const std::string& clipName, float time, std::vector<DirectX::XMFLOAT4X4>& out) const;

  std::vector<int> BoneParents;  // -1 for a root
  std::vector<DirectX::XMFLOAT4X4> BoneOffsets;
  std::vector<std::string> BoneNames;
  std::unordered_map<std::string, AnimationClip> Animations;
};
