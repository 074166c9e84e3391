// Quaternions (x, y, z, w in the lanes of an XMVECTOR) for orientations, and the matrices built from them.
#pragma once

#include "Platform/Math/Types.h"

namespace DirectX {

// (0, 0, 0, 1).
XMVECTOR XMQuaternionIdentity();

// The rotation by `angle` radians about the unit axis (x, y, z) of `normalAxis`:
// (axis sin(angle/2), cos(angle/2)). A zero axis gives the identity.
XMVECTOR XMQuaternionRotationNormal(const XMVECTOR& normalAxis, float angle);
// The same about any axis: its x, y, z part is normalised first.
XMVECTOR XMQuaternionRotationAxis(const XMVECTOR& axis, float angle);

// The rotation q1 followed by q2 (the Hamilton product q2 q1), so it composes like matrices.
XMVECTOR XMQuaternionMultiply(const XMVECTOR& q1, const XMVECTOR& q2);
// (-x, -y, -z, w).
XMVECTOR XMQuaternionConjugate(const XMVECTOR& q);
// q / |q| over four lanes; a zero quaternion stays zero.
XMVECTOR XMQuaternionNormalize(const XMVECTOR& q);

// Spherical interpolation from q0 (t = 0) to q1 (t = 1) along the shorter arc: c = q0 . q1 (four
// lanes); sign = -1 when c < 0, else 1; c = |c|; when c < 1 - 0.00001 with
// omega = atan2(sqrt(1 - c^2), c) the weights are a = sin((1 - t) omega) / sin omega and
// b = sin(t omega) / sin omega, else a = 1 - t, b = t; the result is a q0 + sign b q1, not renormalised.
XMVECTOR XMQuaternionSlerp(const XMVECTOR& q0, const XMVECTOR& q1, float t);

// The rotation matrix (row-vector convention) of q = (x, y, z, w). The elements are worked in double
// precision with k = 2 / |q|^2, so a quaternion of any non-zero length yields a pure rotation;
// rows (1-(yy+zz), xy+wz, xz-wy, 0), (xy-wz, 1-(xx+zz), yz+wx, 0), (xz+wy, yz-wx, 1-(xx+yy), 0),
// (0,0,0,1) where xy = x y k and so on. The zero quaternion gives the identity.
XMMATRIX XMMatrixRotationQuaternion(const XMVECTOR& q);

// Scaling(scaling) x Translation(-rotationOrigin) x Rotation(rotation) x Translation(rotationOrigin)
// x Translation(translation): scale, turn about the origin point, then move. w lanes are ignored.
XMMATRIX XMMatrixAffineTransformation(const XMVECTOR& scaling, const XMVECTOR& rotationOrigin, const XMVECTOR& rotation,
                                      const XMVECTOR& translation);

}  // namespace DirectX
