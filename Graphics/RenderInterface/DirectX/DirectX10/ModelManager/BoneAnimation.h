// The keyframes of one bone in one clip, and the bone's local transform sampled from them.
#pragma once

#include <vector>

#include "Platform/Math/Math.h"

// A position at a time (seconds into the clip).
struct PositionKey {
  float TimeMarker = 0.0f;
  DirectX::XMFLOAT3 Position;
};

// An orientation at a time, as the quaternion (x, y, z, w); not required to be of unit length.
struct RotationKey {
  float TimeMarker = 0.0f;
  DirectX::XMFLOAT4 RotationQuaternion;
};

// A scale at a time.
struct ScaleKey {
  float TimeMarker = 0.0f;
  DirectX::XMFLOAT3 Scale;
};

// The three key tracks of one bone. The model reader guarantees times that increase strictly
// within each track; a track without keys samples as no movement (0, identity, 1).
class BoneAnimation {
 public:
  // Writes the bone's local (to-parent) transform at `time`: Scaling x Rotation x Translation.
  void Interpolate(float time, DirectX::XMFLOAT4X4& toParent) const;

  // The track values at `time`: clamped to the first and last keys, linear between keys for
  // position and scale (w = 0), spherical and not renormalised for the rotation.
  DirectX::XMVECTOR InterpolateTranslation(float time) const;
  DirectX::XMVECTOR InterpolateRotation(float time) const;
  DirectX::XMVECTOR InterpolateScale(float time) const;

  std::vector<PositionKey> PositionKeys;
  std::vector<RotationKey> RotationKeys;
  std::vector<ScaleKey> ScaleKeys;
};
