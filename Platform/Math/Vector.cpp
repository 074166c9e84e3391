// The 3- and 4-lane geometric operations and vector-by-matrix transforms.
#include "Platform/Math/Vector.h"

#include <cmath>

namespace DirectX {
namespace {

float Dot3(const XMVECTOR& a, const XMVECTOR& b) { return a.f[0] * b.f[0] + a.f[1] * b.f[1] + a.f[2] * b.f[2]; }
float Dot4(const XMVECTOR& a, const XMVECTOR& b) { return Dot3(a, b) + a.f[3] * b.f[3]; }

// Scales v by 1/sqrt(lengthSq), leaving a zero vector zero (NaN still propagates).
XMVECTOR ScaleToUnit(const XMVECTOR& v, float lengthSq) {
  // Only exact zero is skipped. For example, (3, 4, 0, 0) has lengthSq 25, is scaled by 0.2 and
  // comes back as (0.6, 0.8, 0, 0).
  if (lengthSq == 0.0f) return v;
  return XMVectorScale(v, 1.0f / std::sqrt(lengthSq));
}

// Row vector (x, y, z, w) times M.
XMVECTOR RowTimesMatrix(float x, float y, float z, float w, const XMMATRIX& m) {
  XMVECTOR out;
  for (int c = 0; c < 4; ++c) {
    // Lane c is column c of m weighted by x, y, z and w, so w = 1 adds row 3 (the translation) and
    // w = 0 leaves it out.
    out.f[c] = x * m.r[0].f[c] + y * m.r[1].f[c] + z * m.r[2].f[c] + w * m.r[3].f[c];
  }
  return out;
}

}  // namespace

// Only x, y and z are read, so the w lanes of the inputs never matter.
XMVECTOR XMVector3Dot(const XMVECTOR& a, const XMVECTOR& b) { return XMVectorReplicate(Dot3(a, b)); }
XMVECTOR XMVector3LengthSq(const XMVECTOR& v) { return XMVectorReplicate(Dot3(v, v)); }
XMVECTOR XMVector3Length(const XMVECTOR& v) { return XMVectorReplicate(std::sqrt(Dot3(v, v))); }

XMVECTOR XMVector3Cross(const XMVECTOR& a, const XMVECTOR& b) {
  return XMVectorSet(a.f[1] * b.f[2] - a.f[2] * b.f[1], a.f[2] * b.f[0] - a.f[0] * b.f[2],
                     a.f[0] * b.f[1] - a.f[1] * b.f[0], 0.0f);
}

XMVECTOR XMVector3Normalize(const XMVECTOR& v) { return ScaleToUnit(v, Dot3(v, v)); }

XMVECTOR XMVector4Dot(const XMVECTOR& a, const XMVECTOR& b) { return XMVectorReplicate(Dot4(a, b)); }
XMVECTOR XMVector4Length(const XMVECTOR& v) { return XMVectorReplicate(std::sqrt(Dot4(v, v))); }
XMVECTOR XMVector4Normalize(const XMVECTOR& v) { return ScaleToUnit(v, Dot4(v, v)); }

XMVECTOR XMVector3TransformCoord(const XMVECTOR& v, const XMMATRIX& m) {
  XMVECTOR p = RowTimesMatrix(v.f[0], v.f[1], v.f[2], 1.0f, m);
  if (p.f[3] == 0.0f) return p;
  // Dividing all four lanes leaves w at 1 in the result.
  return XMVectorScale(p, 1.0f / p.f[3]);
}

XMVECTOR XMVector3TransformNormal(const XMVECTOR& v, const XMMATRIX& m) {
  return RowTimesMatrix(v.f[0], v.f[1], v.f[2], 0.0f, m);
}

XMVECTOR XMVector3Transform(const XMVECTOR& v, const XMMATRIX& m) {
  // Unlike XMVector3TransformCoord, w stays as computed, so a point taken through a projection
  // still needs dividing by it.
  return RowTimesMatrix(v.f[0], v.f[1], v.f[2], 1.0f, m);
}

XMVECTOR XMVector4Transform(const XMVECTOR& v, const XMMATRIX& m) {
  return RowTimesMatrix(v.f[0], v.f[1], v.f[2], v.f[3], m);
}

}  // namespace DirectX
