// Keyframe sampling of one bone: the clamped key search, the blends, the local transform.
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/BoneAnimation.h"

using namespace DirectX;

namespace {

XMVECTOR ValueOf(const PositionKey& key) { return XMLoadFloat3(&key.Position); }
XMVECTOR ValueOf(const RotationKey& key) { return XMLoadFloat4(&key.RotationQuaternion); }
XMVECTOR ValueOf(const ScaleKey& key) { return XMLoadFloat3(&key.Scale); }

XMVECTOR Lerp3(const XMVECTOR& from, const XMVECTOR& to, float s) {
  return XMVectorSetW(XMVectorAdd(from, XMVectorScale(XMVectorSubtract(to, from), s)), 0.0f);
}

// Samples a track at `time`. Times at or before the first key give the first value, at or after
// the last key the last; otherwise the first pair with t_i <= time <= t_(i+1) is blended, so a
// time on an inner key takes the pair that ends there (s = 1).
template <class Key, class Blend>
XMVECTOR Sample(const std::vector<Key>& keys, float time, const XMVECTOR& none, Blend blend) {
  if (keys.empty()) return none;
  if (time <= keys.front().TimeMarker) return ValueOf(keys.front());
  if (time >= keys.back().TimeMarker) return ValueOf(keys.back());
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (a.TimeMarker <= time && time <= b.TimeMarker) {
      const float s = (time - a.TimeMarker) / (b.TimeMarker - a.TimeMarker);
      return blend(ValueOf(a), ValueOf(b), s);
    }
  }
  // Only a time that compares with nothing (NaN) gets here.
  return ValueOf(keys.front());
}

}  // namespace

XMVECTOR BoneAnimation::InterpolateTranslation(float time) const {
  return Sample(PositionKeys, time, XMVectorZero(), Lerp3);
}

XMVECTOR BoneAnimation::InterpolateRotation(float time) const {
  return Sample(RotationKeys, time, XMQuaternionIdentity(), XMQuaternionSlerp);
}

XMVECTOR BoneAnimation::InterpolateScale(float time) const {
  return Sample(ScaleKeys, time, XMVectorSet(1.0f, 1.0f, 1.0f, 0.0f), Lerp3);
}

void BoneAnimation::Interpolate(float time, XMFLOAT4X4& toParent) const {
  const XMVECTOR s = InterpolateScale(time);
  const XMVECTOR q = InterpolateRotation(time);
  const XMVECTOR p = InterpolateTranslation(time);
  const XMMATRIX local = XMMatrixScaling(s.f[0], s.f[1], s.f[2]) * XMMatrixRotationQuaternion(q) *
                         XMMatrixTranslation(p.f[0], p.f[1], p.f[2]);
  XMStoreFloat4x4(&toParent, local);
}
