// Rest-pose skeletons, key poses turned into bone key tracks, and chain weights.
#include "tools/ModelGen/FigureRig.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace modelgen {

using namespace DirectX;

namespace {

// Multiplying by this factor turns degrees into radians.
constexpr float kDegrees = 3.14159265f / 180.0f;

XMFLOAT3 Minus(const XMFLOAT3& a, const XMFLOAT3& b) { return XMFLOAT3(a.x - b.x, a.y - b.y, a.z - b.z); }

// The bone's turn is the product of every turn listed for it, in list order.
// XMQuaternionMultiply(q, r) applies q first, then r. A bone with no turns gets the identity.
XMFLOAT4 TurnOf(const Pose& pose, int bone) {
  XMVECTOR q = XMQuaternionIdentity();
  for (const BoneTurn& turn : pose.turns) {
    if (turn.bone != bone) continue;
    // The axis is normalised, so its length does not change the angle.
    const XMVECTOR axis = XMVector3Normalize(XMLoadFloat3(&turn.axis));
    q = XMQuaternionMultiply(q, XMQuaternionRotationNormal(axis, turn.degrees * kDegrees));
  }
  XMFLOAT4 stored;
  XMStoreFloat4(&stored, q);
  return stored;
}

}  // namespace

SkeletonData MakeSkeleton(const std::vector<Joint>& joints) {
  SkeletonData skeleton;
  for (size_t i = 0; i < joints.size(); ++i) {
    const Joint& joint = joints[i];
    // Parents must come before their children; the assert is compiled out under NDEBUG.
    assert(joint.parent >= -1 && joint.parent < static_cast<int>(i));
    skeleton.BoneNames.push_back(joint.name);
    skeleton.BoneParents.push_back(joint.parent);
    // At rest every bone sits at its joint, unturned: the offset undoes that translation.
    XMFLOAT4X4 offset;
    // For a joint at (0,1,0), the offset is a translation by (0,-1,0), so a vertex at (0,1.5,0)
    // lands at (0,0.5,0) in bone space.
    XMStoreFloat4x4(&offset, XMMatrixTranslation(-joint.position.x, -joint.position.y, -joint.position.z));
    skeleton.BoneOffsets.push_back(offset);
  }
  return skeleton;
}

AnimationClip MakeClip(const std::vector<Joint>& joints, const std::vector<Pose>& poses) {
  assert(!poses.empty());
  AnimationClip clip;
  clip.StartTime = poses.front().time;
  clip.EndTime = poses.back().time;
  for (size_t b = 0; b < joints.size(); ++b) {
    const Joint& joint = joints[b];
    // A root keeps its model-space position. Any other bone is placed relative to its parent's
    // joint: a parent at (0,1,0) and a child at (0,1.5,0) give (0,0.5,0).
    const XMFLOAT3 rest = joint.parent < 0 ? joint.position : Minus(joint.position, joints[joint.parent].position);
    BoneAnimation animation;
    for (const Pose& pose : poses) {
      animation.RotationKeys.push_back(RotationKey{pose.time, TurnOf(pose, static_cast<int>(b))});
      // Only a root gets a position key per pose, carrying that pose's shift. Every other bone
      // gets the single constant key below.
      if (joint.parent < 0) {
        animation.PositionKeys.push_back(PositionKey{
            pose.time, XMFLOAT3(rest.x + pose.rootShift.x, rest.y + pose.rootShift.y, rest.z + pose.rootShift.z)});
      }
    }
    if (joint.parent >= 0) animation.PositionKeys.push_back(PositionKey{poses.front().time, rest});
    // A single scale key at the first pose's time holds unit scale for the whole clip.
    animation.ScaleKeys.push_back(ScaleKey{poses.front().time, XMFLOAT3(1.0f, 1.0f, 1.0f)});
    clip.BoneAnimations.push_back(animation);
  }
  return clip;
}

Skinning ChainAlongY(const std::vector<int>& bones, const std::vector<float>& jointY, float blend) {
  assert(!bones.empty() && bones.size() == jointY.size());
  // The lambda keeps its own copies of the lists, so the callers' vectors need not outlive it.
  return [bones, jointY, blend](const XMFLOAT3& position, SkinnedVertex& vertex) {
    // The last joint at or below the vertex owns it.
    size_t owner = 0;
    while (owner + 1 < jointY.size() && position.y >= jointY[owner + 1]) ++owner;
    vertex.BoneIndices[0] = bones[owner];
    vertex.BoneWeights[0] = 1.0f;
    // Near a joint the bones on either side share the vertex.
    const float half = blend * 0.5f;
    // The loop starts at the second joint, because everything below the first belongs wholly to
    // bone 0. The first joint found within `half` settles the weights.
    for (size_t j = 1; j < jointY.size(); ++j) {
      const float d = position.y - jointY[j];
      if (std::fabs(d) >= half) continue;
      // With blend 0.2 and a joint at 1, a vertex at y=0.95 has d=-0.05 and upper=0.25. The lower
      // bone gets 0.75 and the upper bone 0.25.
      const float upper = std::clamp((d + half) / blend, 0.0f, 1.0f);
      vertex.BoneIndices[0] = bones[j - 1];
      vertex.BoneWeights[0] = 1.0f - upper;
      vertex.BoneIndices[1] = bones[j];
      vertex.BoneWeights[1] = upper;
      break;
    }
  };
}

}  // namespace modelgen
