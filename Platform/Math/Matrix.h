// 4x4 matrix building and algebra: identity, products, transpose, inverse, scaling, translation, rotation.
#pragma once

#include "Platform/Math/Types.h"

namespace DirectX {

// Rows loaded from / stored to the packed row-by-row form.
XMMATRIX XMLoadFloat4x4(const XMFLOAT4X4* source);
void XMStoreFloat4x4(XMFLOAT4X4* destination, const XMMATRIX& m);

// The identity.
XMMATRIX XMMatrixIdentity();
// The matrix with these sixteen elements, row by row.
XMMATRIX XMMatrixSet(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                     float m21, float m22, float m23, float m30, float m31, float m32, float m33);

// a x b: with row vectors, a applies first, then b.
XMMATRIX XMMatrixMultiply(const XMMATRIX& a, const XMMATRIX& b);
XMMATRIX operator*(const XMMATRIX& a, const XMMATRIX& b);
XMMATRIX& operator*=(XMMATRIX& a, const XMMATRIX& b);

XMMATRIX XMMatrixTranspose(const XMMATRIX& m);

// The determinant, replicated into all four lanes.
XMVECTOR XMMatrixDeterminant(const XMMATRIX& m);

// The inverse of m (worked in double precision). When `determinant` is not null it receives det(m)
// in all four lanes. A singular matrix (determinant exactly 0, or not finite) has no inverse: the
// result is then the identity, and the caller can tell from the determinant.
XMMATRIX XMMatrixInverse(XMVECTOR* determinant, const XMMATRIX& m);

// Scaling by (sx, sy, sz) on the diagonal.
XMMATRIX XMMatrixScaling(float sx, float sy, float sz);
XMMATRIX XMMatrixScalingFromVector(const XMVECTOR& scale);
// Translation by (x, y, z), held in row 3.
XMMATRIX XMMatrixTranslation(float x, float y, float z);
XMMATRIX XMMatrixTranslationFromVector(const XMVECTOR& offset);

// Rotation by `angle` radians about the x, y or z axis (right-handed: about y, (1, 0, 0) goes to
// (cos, 0, -sin)).
XMMATRIX XMMatrixRotationX(float angle);
XMMATRIX XMMatrixRotationY(float angle);
XMMATRIX XMMatrixRotationZ(float angle);

// Rotation by `angle` radians about the unit axis (x, y, z) of `normalAxis` (w ignored). With
// c = cos, s = sin, t = 1 - c the rows are
//   (t x x + c,   t x y + s z, t x z - s y, 0)
//   (t x y - s z, t y y + c,   t y z + s x, 0)
//   (t x z + s y, t y z - s x, t z z + c,   0)
//   (0, 0, 0, 1).
// The axis is taken as given; an axis of exactly zero gives the identity.
XMMATRIX XMMatrixRotationNormal(const XMVECTOR& normalAxis, float angle);
// The same about any axis: its x, y, z part is normalised first. A zero axis gives the identity.
XMMATRIX XMMatrixRotationAxis(const XMVECTOR& axis, float angle);

}  // namespace DirectX
