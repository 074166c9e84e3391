// Vector building, load/store, lane-wise arithmetic and the 3- and 4-lane geometric operations.
#pragma once

#include "Platform/Math/Types.h"

namespace DirectX {

// ---- building and lanes -------------------------------------------------------------------------

// (x, y, z, w).
constexpr XMVECTOR XMVectorSet(float x, float y, float z, float w) { return XMVECTOR{{x, y, z, w}}; }
// (0, 0, 0, 0).
constexpr XMVECTOR XMVectorZero() { return XMVECTOR{}; }
// (v, v, v, v).
constexpr XMVECTOR XMVectorReplicate(float v) { return XMVECTOR{{v, v, v, v}}; }

constexpr float XMVectorGetX(const XMVECTOR& v) { return v.f[0]; }
constexpr float XMVectorGetY(const XMVECTOR& v) { return v.f[1]; }
constexpr float XMVectorGetZ(const XMVECTOR& v) { return v.f[2]; }

// A copy of v with its w lane replaced.
constexpr XMVECTOR XMVectorSetW(XMVECTOR v, float w) {
  v.f[3] = w;
  return v;
}

// ---- load and store (missing lanes load as 0) ---------------------------------------------------

constexpr XMVECTOR XMLoadFloat2(const XMFLOAT2* s) { return XMVECTOR{{s->x, s->y, 0.0f, 0.0f}}; }
constexpr XMVECTOR XMLoadFloat3(const XMFLOAT3* s) { return XMVECTOR{{s->x, s->y, s->z, 0.0f}}; }
constexpr XMVECTOR XMLoadFloat4(const XMFLOAT4* s) { return XMVECTOR{{s->x, s->y, s->z, s->w}}; }
constexpr void XMStoreFloat2(XMFLOAT2* d, const XMVECTOR& v) { *d = XMFLOAT2(v.f[0], v.f[1]); }
constexpr void XMStoreFloat3(XMFLOAT3* d, const XMVECTOR& v) { *d = XMFLOAT3(v.f[0], v.f[1], v.f[2]); }
constexpr void XMStoreFloat4(XMFLOAT4* d, const XMVECTOR& v) { *d = XMFLOAT4(v.f[0], v.f[1], v.f[2], v.f[3]); }

// ---- lane-wise arithmetic -----------------------------------------------------------------------

constexpr XMVECTOR XMVectorAdd(const XMVECTOR& a, const XMVECTOR& b) {
  return XMVECTOR{{a.f[0] + b.f[0], a.f[1] + b.f[1], a.f[2] + b.f[2], a.f[3] + b.f[3]}};
}
constexpr XMVECTOR XMVectorSubtract(const XMVECTOR& a, const XMVECTOR& b) {
  return XMVECTOR{{a.f[0] - b.f[0], a.f[1] - b.f[1], a.f[2] - b.f[2], a.f[3] - b.f[3]}};
}
constexpr XMVECTOR XMVectorMultiply(const XMVECTOR& a, const XMVECTOR& b) {
  return XMVECTOR{{a.f[0] * b.f[0], a.f[1] * b.f[1], a.f[2] * b.f[2], a.f[3] * b.f[3]}};
}
constexpr XMVECTOR XMVectorScale(const XMVECTOR& v, float s) {
  return XMVECTOR{{v.f[0] * s, v.f[1] * s, v.f[2] * s, v.f[3] * s}};
}
constexpr XMVECTOR XMVectorNegate(const XMVECTOR& v) { return XMVECTOR{{-v.f[0], -v.f[1], -v.f[2], -v.f[3]}}; }
// a + (b - a) t, all four lanes.
constexpr XMVECTOR XMVectorLerp(const XMVECTOR& a, const XMVECTOR& b, float t) {
  return XMVectorAdd(a, XMVectorScale(XMVectorSubtract(b, a), t));
}

constexpr XMVECTOR operator+(const XMVECTOR& v) { return v; }
constexpr XMVECTOR operator-(const XMVECTOR& v) { return XMVectorNegate(v); }
constexpr XMVECTOR operator+(const XMVECTOR& a, const XMVECTOR& b) { return XMVectorAdd(a, b); }
constexpr XMVECTOR operator-(const XMVECTOR& a, const XMVECTOR& b) { return XMVectorSubtract(a, b); }
constexpr XMVECTOR operator*(const XMVECTOR& a, const XMVECTOR& b) { return XMVectorMultiply(a, b); }
constexpr XMVECTOR operator*(const XMVECTOR& v, float s) { return XMVectorScale(v, s); }
constexpr XMVECTOR operator*(float s, const XMVECTOR& v) { return XMVectorScale(v, s); }
constexpr XMVECTOR& operator+=(XMVECTOR& a, const XMVECTOR& b) { return a = XMVectorAdd(a, b); }
constexpr XMVECTOR& operator-=(XMVECTOR& a, const XMVECTOR& b) { return a = XMVectorSubtract(a, b); }
constexpr XMVECTOR& operator*=(XMVECTOR& v, float s) { return v = XMVectorScale(v, s); }

// ---- geometry on x, y, z (3) or all four lanes (4) ----------------------------------------------
// Dot products and lengths come back replicated into all four lanes.

XMVECTOR XMVector3Dot(const XMVECTOR& a, const XMVECTOR& b);
XMVECTOR XMVector3LengthSq(const XMVECTOR& v);
XMVECTOR XMVector3Length(const XMVECTOR& v);
// a x b on x, y, z; w is 0.
XMVECTOR XMVector3Cross(const XMVECTOR& a, const XMVECTOR& b);
// v / |v| on x, y, z (w scaled alike). A zero vector stays zero rather than turning into NaN.
XMVECTOR XMVector3Normalize(const XMVECTOR& v);

XMVECTOR XMVector4Dot(const XMVECTOR& a, const XMVECTOR& b);
XMVECTOR XMVector4Length(const XMVECTOR& v);
// v / |v| over all four lanes. A zero vector stays zero.
XMVECTOR XMVector4Normalize(const XMVECTOR& v);

// (x, y, z, 1) x M, with the result divided by its w (a point through a projective transform).
// A result with w = 0 (a point at infinity) is returned undivided rather than as infinities.
XMVECTOR XMVector3TransformCoord(const XMVECTOR& v, const XMMATRIX& m);
// (x, y, z, 0) x M: a direction, unaffected by translation; not renormalised.
XMVECTOR XMVector3TransformNormal(const XMVECTOR& v, const XMMATRIX& m);
// (x, y, z, 1) x M, undivided.
XMVECTOR XMVector3Transform(const XMVECTOR& v, const XMMATRIX& m);
// v x M with all four lanes of v.
XMVECTOR XMVector4Transform(const XMVECTOR& v, const XMMATRIX& m);

}  // namespace DirectX
