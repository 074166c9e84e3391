// Quaternion operations and quaternion-built matrices.
#include "Platform/Math/Quaternion.h"

#include <cmath>

#include "Platform/Math/Matrix.h"
#include "Platform/Math/Vector.h"

namespace DirectX {

XMVECTOR XMQuaternionIdentity() { return XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f); }

XMVECTOR XMQuaternionRotationNormal(const XMVECTOR& normalAxis, float angle) {
  const float s = std::sin(0.5f * angle);
  // The axis is not normalised here, so a non-unit axis yields a quaternion of non-unit length.
  if (normalAxis.f[0] == 0.0f && normalAxis.f[1] == 0.0f && normalAxis.f[2] == 0.0f) {
    return XMQuaternionIdentity();
  }
  return XMVectorSet(normalAxis.f[0] * s, normalAxis.f[1] * s, normalAxis.f[2] * s, std::cos(0.5f * angle));
}

XMVECTOR XMQuaternionRotationAxis(const XMVECTOR& axis, float angle) {
  return XMQuaternionRotationNormal(XMVector3Normalize(XMVectorSetW(axis, 0.0f)), angle);
}

XMVECTOR XMQuaternionMultiply(const XMVECTOR& q1, const XMVECTOR& q2) {
  // Hamilton product p q with p = q2, q = q1.
  const float px = q2.f[0], py = q2.f[1], pz = q2.f[2], pw = q2.f[3];
  const float qx = q1.f[0], qy = q1.f[1], qz = q1.f[2], qw = q1.f[3];
  // The w lane is pw qw minus the dot of the vector parts. The x, y, z lanes are pw q + qw p plus
  // the cross product p x q, the term that makes the order matter.
  return XMVectorSet(pw * qx + px * qw + py * qz - pz * qy, pw * qy - px * qz + py * qw + pz * qx,
                     pw * qz + px * qy - py * qx + pz * qw, pw * qw - px * qx - py * qy - pz * qz);
}

XMVECTOR XMQuaternionConjugate(const XMVECTOR& q) { return XMVectorSet(-q.f[0], -q.f[1], -q.f[2], q.f[3]); }

XMVECTOR XMQuaternionNormalize(const XMVECTOR& q) { return XMVector4Normalize(q); }

XMVECTOR XMQuaternionSlerp(const XMVECTOR& q0, const XMVECTOR& q1, float t) {
  float c = XMVectorGetX(XMVector4Dot(q0, q1));
  // q and -q are the same rotation, so flipping q1 when the dot is negative keeps the blend on the
  // shorter arc.
  const float sign = c < 0.0f ? -1.0f : 1.0f;
  c *= sign;
  float a = 1.0f - t;
  float b = t;
  // Nearly parallel quaternions would divide by a vanishing sine; their straight blend is as good.
  if (c < 1.0f - 0.00001f) {
    // Inside this branch c is below 1, so 1 - c*c stays positive even when rounding pushes the dot
    // of unit quaternions just past 1.
    const float omega = std::atan2(std::sqrt(1.0f - c * c), c);
    const float sinOmega = std::sin(omega);
    a = std::sin((1.0f - t) * omega) / sinOmega;
    b = std::sin(t * omega) / sinOmega;
  }
  return XMVectorAdd(XMVectorScale(q0, a), XMVectorScale(q1, sign * b));
}

XMMATRIX XMMatrixRotationQuaternion(const XMVECTOR& q) {
  const double x = q.f[0], y = q.f[1], z = q.f[2], w = q.f[3];
  const double lengthSq = x * x + y * y + z * z + w * w;
  if (lengthSq == 0.0) return XMMatrixIdentity();
  // Dividing by |q|^2 here puts the normalisation into every product, so q and 3q give the same
  // matrix; a unit q has k = 2.
  const double k = 2.0 / lengthSq;
  const double xk = x * k, yk = y * k, zk = z * k;
  const double xx = x * xk, xy = x * yk, xz = x * zk, yy = y * yk, yz = y * zk, zz = z * zk;
  const double wx = w * xk, wy = w * yk, wz = w * zk;
  auto f = [](double v) { return static_cast<float>(v); };
  // For q = (0, 0, sin(pi/4), cos(pi/4)), zz = 1 and wz = 1, so row 0 is (0, 1, 0, 0) and (1, 0,
  // 0) turns to (0, 1, 0).
  return XMMATRIX(f(1.0 - (yy + zz)), f(xy + wz), f(xz - wy), 0.0f, f(xy - wz), f(1.0 - (xx + zz)), f(yz + wx), 0.0f,
                  f(xz + wy), f(yz - wx), f(1.0 - (xx + yy)), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}

XMMATRIX XMMatrixAffineTransformation(const XMVECTOR& scaling, const XMVECTOR& rotationOrigin, const XMVECTOR& rotation,
                                      const XMVECTOR& translation) {
  XMMATRIX m = XMMatrixScalingFromVector(scaling);
  // A scaling matrix has row 3 = (0, 0, 0, 1), so writing -origin there equals Scaling x
  // Translation(-origin).
  m.r[3] = XMVectorSet(-rotationOrigin.f[0], -rotationOrigin.f[1], -rotationOrigin.f[2], 1.0f);
  m = XMMatrixMultiply(m, XMMatrixRotationQuaternion(rotation));
  // The rotation keeps column 3 at (0, 0, 0, 1), so only row 3 has w = 1. Adding origin plus
  // translation to that row equals multiplying by both translations.
  m.r[3] = XMVectorSet(m.r[3].f[0] + rotationOrigin.f[0] + translation.f[0],
                       m.r[3].f[1] + rotationOrigin.f[1] + translation.f[1],
                       m.r[3].f[2] + rotationOrigin.f[2] + translation.f[2], 1.0f);
  return m;
}

}  // namespace DirectX
