// 4x4 matrix building and algebra.
#include "Platform/Math/Matrix.h"

#include <cmath>

#include "Platform/Math/Vector.h"

namespace DirectX {
namespace {

// The 4x4 determinant of doubles by expansion along the first row, from the 2x2 minors of the
// lower two rows; also used for the cofactors of the inverse.
struct Minors {
  double s0, s1, s2, s3, s4, s5;  // 2x2 minors of rows 0 and 1
  double c0, c1, c2, c3, c4, c5;  // 2x2 minors of rows 2 and 3
};

// Each s is a minor of rows 0 and 1 over the column pairs (0,1), (0,2), (0,3), (1,2), (1,3), (2,3)
// in turn. c(5-i) is the minor of rows 2 and 3 over the two columns that s(i) leaves out, so each
// term in DeterminantOf pairs complementary minors.
Minors TwoByTwoMinors(const double a[4][4]) {
  Minors k;
  k.s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  k.s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  k.s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  k.s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  k.s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  k.s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  k.c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  k.c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  k.c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  k.c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  k.c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  k.c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  return k;
}

// For diag(2, 3, 4, 5) only s0 = 6 and c5 = 20 are non-zero, giving 120.
double DeterminantOf(const Minors& k) {
  return k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
}

// Working in double makes the differences of products in the minors and the adjugate lose less to
// cancellation than float would.
void ToDoubles(const XMMATRIX& m, double a[4][4]) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) a[r][c] = m.r[r].f[c];
  }
}

}  // namespace

// m[r][c] becomes lane c of row r, so load and store keep the row layout and never transpose.
XMMATRIX XMLoadFloat4x4(const XMFLOAT4X4* s) {
  XMMATRIX m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m.r[r].f[c] = s->m[r][c];
  }
  return m;
}

void XMStoreFloat4x4(XMFLOAT4X4* d, const XMMATRIX& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) d->m[r][c] = m.r[r].f[c];
  }
}

XMMATRIX XMMatrixIdentity() { return XMMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1); }

XMMATRIX XMMatrixSet(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                     float m21, float m22, float m23, float m30, float m31, float m32, float m33) {
  return XMMATRIX(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

XMMATRIX XMMatrixMultiply(const XMMATRIX& a, const XMMATRIX& b) {
  XMMATRIX out;
  // Row r of a, taken as a row vector through b, is row r of the product: out[r][c] is the sum
  // over k of a[r][k] b[k][c].
  for (int r = 0; r < 4; ++r) out.r[r] = XMVector4Transform(a.r[r], b);
  return out;
}

XMMATRIX operator*(const XMMATRIX& a, const XMMATRIX& b) { return XMMatrixMultiply(a, b); }
XMMATRIX& operator*=(XMMATRIX& a, const XMMATRIX& b) { return a = XMMatrixMultiply(a, b); }

XMMATRIX XMMatrixTranspose(const XMMATRIX& m) {
  XMMATRIX out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.r[r].f[c] = m.r[c].f[r];
  }
  return out;
}

XMVECTOR XMMatrixDeterminant(const XMMATRIX& m) {
  double a[4][4];
  ToDoubles(m, a);
  return XMVectorReplicate(static_cast<float>(DeterminantOf(TwoByTwoMinors(a))));
}

XMMATRIX XMMatrixInverse(XMVECTOR* determinant, const XMMATRIX& m) {
  double a[4][4];
  ToDoubles(m, a);
  const Minors k = TwoByTwoMinors(a);
  const double det = DeterminantOf(k);
  if (determinant) *determinant = XMVectorReplicate(static_cast<float>(det));
  // The test is exact: a nearly singular matrix is still inverted, possibly into very large
  // elements. Only zero, infinity or NaN falls back, and by then the determinant has been written
  // out when asked for.
  if (det == 0.0 || !std::isfinite(det)) return XMMatrixIdentity();

  // The adjugate (transposed cofactors) over the determinant.
  const double inv = 1.0 / det;
  // Row r of adj holds the cofactors of column r of a. For example, adj[0][0] is the 3x3 minor
  // without row 0 and column 0, expanded along row 1 with the lower minors c5, c4 and c3.
  const double adj[4][4] = {
      {a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3, -a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3,
       a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3, -a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3},
      {-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1, a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1,
       -a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1, a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1},
      {a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0, -a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0,
       a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0, -a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0},
      {-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0, a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0,
       -a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0, a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0}};
  XMMATRIX out;
  for (int r = 0; r < 4; ++r) {
    // For diag(2, 3, 4, 5), adj[0][0] = 3 x 4 x 5 = 60 and det = 120, so out[0][0] = 0.5.
    for (int c = 0; c < 4; ++c) out.r[r].f[c] = static_cast<float>(adj[r][c] * inv);
  }
  return out;
}

XMMATRIX XMMatrixScaling(float sx, float sy, float sz) {
  return XMMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
}

XMMATRIX XMMatrixScalingFromVector(const XMVECTOR& scale) {
  return XMMatrixScaling(scale.f[0], scale.f[1], scale.f[2]);
}

XMMATRIX XMMatrixTranslation(float x, float y, float z) {
  // A point's w = 1 picks up row 3: (1, 2, 3, 1) x Translation(5, 0, 0) = (6, 2, 3, 1), while a
  // direction with w = 0 is unchanged.
  return XMMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

XMMATRIX XMMatrixTranslationFromVector(const XMVECTOR& offset) {
  return XMMatrixTranslation(offset.f[0], offset.f[1], offset.f[2]);
}

// Each axis is already unit length, so no normalising is needed; about z, (1, 0, 0) goes to (cos,
// sin, 0).
XMMATRIX XMMatrixRotationX(float angle) { return XMMatrixRotationNormal(XMVectorSet(1, 0, 0, 0), angle); }
XMMATRIX XMMatrixRotationY(float angle) { return XMMatrixRotationNormal(XMVectorSet(0, 1, 0, 0), angle); }
XMMATRIX XMMatrixRotationZ(float angle) { return XMMatrixRotationNormal(XMVectorSet(0, 0, 1, 0), angle); }

XMMATRIX XMMatrixRotationNormal(const XMVECTOR& normalAxis, float angle) {
  const float x = normalAxis.f[0], y = normalAxis.f[1], z = normalAxis.f[2];
  // With no axis there is no rotation; the formula would shrink everything by cos(angle) instead.
  if (x == 0.0f && y == 0.0f && z == 0.0f) return XMMatrixIdentity();
  // At angle 0, c = 1 and t = 0, so any axis gives the identity; at other angles the rows are
  // orthonormal only for a unit axis.
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  return XMMATRIX(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0.0f, t * x * y - s * z, t * y * y + c,
                  t * y * z + s * x, 0.0f, t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0.0f, 0.0f, 0.0f, 0.0f,
                  1.0f);
}

XMMATRIX XMMatrixRotationAxis(const XMVECTOR& axis, float angle) {
  // A zero x, y, z stays zero through XMVector3Normalize and reaches the identity case of
  // XMMatrixRotationNormal; any other axis is scaled to length 1.
  return XMMatrixRotationNormal(XMVector3Normalize(XMVectorSetW(axis, 0.0f)), angle);
}

}  // namespace DirectX
