// Skeletons built from joint positions, and clips built from a few key poses of joint turns.
#pragma once

#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"
#include "tools/ModelGen/MeshAssembler.h"

namespace modelgen {

// A bone by the model-space position of its joint in the rest pose (the pose the mesh is built in).
struct Joint {
  std::string name;
  int parent;  // -1 for a root, else an earlier joint
  DirectX::XMFLOAT3 position;
};

// One bone turned about its joint by `degrees` around `axis`, given in the bone's own frame (the
// model's axes while its parents are unturned).
struct BoneTurn {
  int bone;
  DirectX::XMFLOAT3 axis;
  float degrees;
};

// The figure at one time of a clip: the root moved by `rootShift` and the listed bones turned
// (unlisted bones keep their rest orientation).
struct Pose {
  float time;
  DirectX::XMFLOAT3 rootShift;
  std::vector<BoneTurn> turns;
};

// Bones in joint order with their names and parents; each offset matrix takes a model-space
// vertex into its bone's space (the inverse of the joint's rest position). No clips.
SkeletonData MakeSkeleton(const std::vector<Joint>& joints);

// A clip through the poses (in time order): per bone a rotation key per pose, position keys
// that hold the bone at its joint (the root's also carry the shift), one unit scale key. The
// clip starts at the first pose's time and ends at the last one's.
AnimationClip MakeClip(const std::vector<Joint>& joints, const std::vector<Pose>& poses);

// Weights along a chain of bones stacked up the y axis: bone i owns the heights from
// jointY[i] to jointY[i + 1] (the first also everything below, the last everything above),
// and within `blend` / 2 of a joint a vertex is shared linearly between the two bones.
Skinning ChainAlongY(const std::vector<int>& bones, const std::vector<float>& jointY, float blend);

}  // namespace modelgen
