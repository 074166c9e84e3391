// Camera matrices: look-at / look-to views and perspective / orthographic projections.
#include "Platform/Math/ViewProjection.h"

#include <cmath>

#include "Platform/Math/Vector.h"

namespace DirectX {

XMMATRIX XMMatrixLookToLH(const XMVECTOR& eye, const XMVECTOR& direction, const XMVECTOR& up) {
  const XMVECTOR z = XMVector3Normalize(XMVectorSetW(direction, 0.0f));
  const XMVECTOR x = XMVector3Normalize(XMVector3Cross(up, z));
  // When neither is zero, z and x are unit and perpendicular, so y = z x x is already unit length
  // without normalising.
  const XMVECTOR y = XMVector3Cross(z, x);
  const float tx = -XMVectorGetX(XMVector3Dot(x, eye));
  const float ty = -XMVectorGetX(XMVector3Dot(y, eye));
  // Take eye (0, 0, -5), direction (0, 0, 1) and up (0, 1, 0): they give x = (1, 0, 0), y = (0, 1,
  // 0) and tz = 5, so the world origin lands at view z = 5, in front of the camera.
  const float tz = -XMVectorGetX(XMVector3Dot(z, eye));
  // The axes are the columns: a world point dotted with each axis gives its view coordinates.
  return XMMATRIX(x.f[0], y.f[0], z.f[0], 0.0f, x.f[1], y.f[1], z.f[1], 0.0f, x.f[2], y.f[2], z.f[2], 0.0f, tx, ty, tz,
                  1.0f);
}

XMMATRIX XMMatrixLookAtLH(const XMVECTOR& eye, const XMVECTOR& focus, const XMVECTOR& up) {
  return XMMatrixLookToLH(eye, XMVectorSubtract(focus, eye), up);
}

XMMATRIX XMMatrixLookToRH(const XMVECTOR& eye, const XMVECTOR& direction, const XMVECTOR& up) {
  return XMMatrixLookToLH(eye, XMVectorNegate(direction), up);
}

XMMATRIX XMMatrixLookAtRH(const XMVECTOR& eye, const XMVECTOR& focus, const XMVECTOR& up) {
  return XMMatrixLookToLH(eye, XMVectorSubtract(eye, focus), up);
}

XMMATRIX XMMatrixPerspectiveFovRH(float fovY, float aspect, float nearZ, float farZ) {
  const float half = 0.5f * fovY;
  const float h = std::cos(half) / std::sin(half);
  const float w = h / aspect;
  const float r = farZ / (nearZ - farZ);
  // Take fovY = pi/2, aspect 2, nearZ 1 and farZ 101: they give h = 1, w = 0.5 and r = -1.01. View
  // z = -1 then gives z = 0 over w = 1, which is depth 0, and view z = -101 gives 101 over 101,
  // which is depth 1.
  return XMMATRIX(w, 0.0f, 0.0f, 0.0f, 0.0f, h, 0.0f, 0.0f, 0.0f, 0.0f, r, -1.0f, 0.0f, 0.0f, r * nearZ, 0.0f);
}

XMMATRIX XMMatrixOrthographicRH(float width, float height, float nearZ, float farZ) {
  const float range = 1.0f / (nearZ - farZ);
  return XMMATRIX(2.0f / width, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / height, 0.0f, 0.0f, 0.0f, 0.0f, range, 0.0f, 0.0f, 0.0f,
                  range * nearZ, 1.0f);
}

}  // namespace DirectX
