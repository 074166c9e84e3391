// Matrix products and their order, transpose, determinant, inverse (also singular) and rotations.
#include <cmath>

#include "MathExpect.h"

using namespace DirectX;

namespace {

// Row vectors are multiplied by matrices, so the left factor acts first. With scale * move,
// (1,1,1) is scaled to (2,3,4) and then moved by (1,2,3) to (3,5,7). With move * scale it is moved
// to (2,3,4) and then scaled to (4,9,16).
TEST(MatrixTest, ProductAppliesTheLeftMatrixFirst) {
  const XMVECTOR p = XMVectorSet(1, 1, 1, 1);
  const XMMATRIX scale = XMMatrixScaling(2, 3, 4);
  const XMMATRIX move = XMMatrixTranslation(1, 2, 3);
  ExpectVectorNear(XMVector3TransformCoord(p, scale * move), 3, 5, 7, 1);
  ExpectVectorNear(XMVector3TransformCoord(p, move * scale), 4, 9, 16, 1);
  // Tolerance 0: XMMatrixMultiply, operator* and operator*= must give bit-identical matrices.
  ExpectMatrixNear(XMMatrixMultiply(scale, move), scale * move, 0);
  XMMATRIX accumulated = scale;
  accumulated *= move;
  ExpectMatrixNear(accumulated, scale * move, 0);
  // The translation sits in row 3, as the row-vector convention needs, so move(3, 0) is x = 1 and
  // move(3, 2) is z = 3.
  EXPECT_EQ(move(3, 0), 1);
  EXPECT_EQ(move(3, 2), 3);
  ExpectMatrixNear(XMMatrixIdentity() * move, move, 0);
}

TEST(MatrixTest, TransposeSwapsRowsAndColumnsAndStoreKeepsRowOrder) {
  // The elements are 0..15 in row order, so element (r, c) holds 4r + c; stored.m[r][c] checks
  // that storing keeps that order rather than transposing.
  const XMMATRIX m = XMMatrixSet(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const XMMATRIX t = XMMatrixTranspose(m);
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, m);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(t(r, c), m(c, r));
      EXPECT_EQ(stored.m[r][c], static_cast<float>(4 * r + c));
    }
  }
  ExpectMatrixNear(XMLoadFloat4x4(&stored), m, 0);
}

// One inverse case: the matrix and the determinant the test expects from it.
struct InverseCase {
  const char* name;
  XMMATRIX m;
  float determinant;
};

TEST(MatrixTest, InverseUndoesTheMatrixAndReportsTheDeterminant) {
  const InverseCase cases[] = {
      {"identity", XMMatrixIdentity(), 1},
      {"scaling", XMMatrixScaling(2, 3, 4), 24},
      {"translation", XMMatrixTranslation(5, -6, 7), 1},
      {"rotation", XMMatrixRotationAxis(XMVectorSet(1, 2, 3, 0), 0.8f), 1},
      {"world", XMMatrixScaling(0.5f, 2, 3) * XMMatrixRotationY(1.1f) * XMMatrixTranslation(10, 0, -4), 3},
      {"projection", XMMatrixPerspectiveFovRH(XM_PIDIV4, 1.5f, 1, 1000), -3.8895076f},
      {"general", XMMatrixSet(1, 2, 3, 4, 5, 6, 7, 8, 2, 6, 4, 8, 3, 1, 1, 2), 72},
  };
  // Both products with the inverse must give the identity within 1e-4. The determinant output must
  // be the same in lanes 0 and 3 and agree with XMMatrixDeterminant. Examples: scaling gives 2*3*4
  // = 24, and world gives 0.5*2*3 = 3, since the rotation and translation each contribute a factor
  // of 1.
  for (const InverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    XMVECTOR det;
    const XMMATRIX inv = XMMatrixInverse(&det, c.m);
    ExpectMatrixNear(c.m * inv, XMMatrixIdentity(), 1e-4f);
    ExpectMatrixNear(inv * c.m, XMMatrixIdentity(), 1e-4f);
    EXPECT_EQ(det.f[0], det.f[3]);
    EXPECT_NEAR(det.f[0], XMMatrixDeterminant(c.m).f[0], 1e-5f);
    EXPECT_NEAR(det.f[0], c.determinant, 1e-4f);
  }
}

TEST(MatrixTest, DeterminantOfAGeneralMatrix) {
  // Values worked out by cofactor expansion along the first row.
  EXPECT_FLOAT_EQ(XMMatrixDeterminant(XMMatrixSet(2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 1, 0, 2, 1)).f[0], -1);
  // This is the same matrix as the "general" inverse case, so its 72 is checked again here under
  // EXPECT_FLOAT_EQ's few-ULP rule.
  EXPECT_FLOAT_EQ(XMMatrixDeterminant(XMMatrixSet(1, 2, 3, 4, 5, 6, 7, 8, 2, 6, 4, 8, 3, 1, 1, 2)).f[0], 72);
}

TEST(MatrixTest, SingularMatrixGivesIdentityAndZeroDeterminantInsteadOfNaN) {
  // A y scale of 0 flattens space onto a plane, so the determinant is 0 and no inverse exists.
  const XMMATRIX flattened = XMMatrixScaling(1, 0, 1) * XMMatrixTranslation(3, 4, 5);
  // det starts at 7, so the test shows the call overwrites it with 0 rather than leaving it
  // untouched.
  XMVECTOR det = XMVectorReplicate(7);
  const XMMATRIX inv = XMMatrixInverse(&det, flattened);
  EXPECT_EQ(det.f[0], 0.0f);
  // A singular input gives exactly the identity, with no NaN; the next line expects the same for
  // the all-zero matrix when no determinant output is given.
  ExpectMatrixNear(inv, XMMatrixIdentity(), 0);
  ExpectMatrixNear(XMMatrixInverse(nullptr, XMMATRIX{}), XMMatrixIdentity(), 0);
}

TEST(MatrixTest, InverseWithoutDeterminantOutput) {
  // A null determinant pointer is accepted, and the inverse of a translation negates its offset.
  ExpectMatrixNear(XMMatrixInverse(nullptr, XMMatrixTranslation(1, 2, 3)), XMMatrixTranslation(-1, -2, -3));
}

TEST(MatrixTest, InverseTransposeKeepsNormalsPerpendicularUnderNonUniformScale) {
  // A surface along the diagonal x = y, stretched in x: its normal must stay perpendicular.
  XMMATRIX world = XMMatrixScaling(4, 1, 1) * XMMatrixTranslation(9, 9, 9);
  // Setting row 3 back to (0,0,0,1) drops the translation, leaving only the stretch by 4 in x.
  world.r[3] = XMVectorSet(0, 0, 0, 1);
  // Normals are transformed by the inverse transpose; for a scale of (4,1,1) that is a scale of
  // (0.25,1,1).
  const XMMATRIX normals = XMMatrixTranspose(XMMatrixInverse(nullptr, world));
  // The tangent (1,1,0) becomes (4,1,0) and the normal (1,-1,0) becomes (0.25,-1,0), so the dot
  // product is 1 - 1 = 0. Transforming the normal by world instead would give (4,-1,0), with a dot
  // product of 15.
  const XMVECTOR tangent = XMVector3TransformNormal(XMVectorSet(1, 1, 0, 0), world);
  const XMVECTOR normal = XMVector3TransformNormal(XMVectorSet(1, -1, 0, 0), normals);
  EXPECT_NEAR(XMVector3Dot(tangent, normal).f[0], 0, 1e-6f);
  ExpectVectorNear(normal, 0.25f, -1, 0, 0);
}

TEST(MatrixTest, RotationAboutYTurnsXTowardsMinusZ) {
  // std::cos and std::sin give reference values computed outside the library under test.
  const float angle = 0.6f, c = std::cos(angle), s = std::sin(angle);
  const XMMATRIX m = XMMatrixRotationAxis(XMVectorSet(0, 1, 0, 0), angle);
  // A positive angle about +y sends +x to (c,0,-s), towards -z, and sends +z to (s,0,c), towards
  // +x.
  ExpectVectorNear(XMVector3TransformNormal(XMVectorSet(1, 0, 0, 0), m), c, 0, -s, 0);
  ExpectVectorNear(XMVector3TransformNormal(XMVectorSet(0, 0, 1, 0), m), s, 0, c, 0);
  // Each row of the expected matrix is the image of the x, y or z axis.
  ExpectMatrixNear(m, XMMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1));
  ExpectMatrixNear(XMMatrixRotationY(angle), m);
}

TEST(MatrixTest, RotationAboutXAndZFollowTheRightHandRule) {
  // A quarter turn about x sends +y to +z, and a quarter turn about z sends +x to +y, as the
  // right-hand rule gives.
  ExpectVectorNear(XMVector3TransformNormal(XMVectorSet(0, 1, 0, 0), XMMatrixRotationX(XM_PIDIV2)), 0, 0, 1, 0);
  ExpectVectorNear(XMVector3TransformNormal(XMVectorSet(1, 0, 0, 0), XMMatrixRotationZ(XM_PIDIV2)), 0, 1, 0, 0);
}

TEST(MatrixTest, RotationNormalRowsFollowTheAxisAngleFormula) {
  // The axis (2,3,6)/7 has length 1, because 4 + 9 + 36 = 49, so it can go straight to
  // XMMatrixRotationNormal.
  const float x = 2.0f / 7, y = 3.0f / 7, z = 6.0f / 7, angle = 1.3f;
  const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  // The axis-angle rotation matrix written out row by row, with t = 1 - cos(angle).
  const XMMATRIX expected(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z, t * y * y + c,
                          t * y * z + s * x, 0, t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0, 0, 0, 0, 1);
  ExpectMatrixNear(XMMatrixRotationNormal(XMVectorSet(x, y, z, 0), angle), expected);
  // The axis form normalises first, whatever the axis length and w.
  ExpectMatrixNear(XMMatrixRotationAxis(XMVectorSet(4, 6, 12, 5), angle), expected);
}

TEST(MatrixTest, RotationLeavesItsAxisAloneAndIsOrthonormal) {
  const XMVECTOR axis = XMVector3Normalize(XMVectorSet(-1, 2, 0.5f, 0));
  const XMMATRIX m = XMMatrixRotationNormal(axis, 2.2f);
  // Rotating the axis about itself must leave it unchanged, w included.
  ExpectVectorNear(XMVector3TransformNormal(axis, m), axis.f[0], axis.f[1], axis.f[2], 0);
  // m times its transpose is the identity and its determinant is 1, so the matrix is orthonormal
  // and has no reflection.
  ExpectMatrixNear(m * XMMatrixTranspose(m), XMMatrixIdentity());
  EXPECT_NEAR(XMMatrixDeterminant(m).f[0], 1, 1e-5f);
  // Rotations about the same axis add their angles: 0.5 + 1.7 = 2.2 gives m again.
  ExpectMatrixNear(XMMatrixRotationNormal(axis, 0.5f) * XMMatrixRotationNormal(axis, 1.7f), m);
}

TEST(MatrixTest, RotationAboutAZeroAxisIsTheIdentity) {
  // A zero axis for the axis form, and a zero xyz with w = 1 for the normal form, must both give
  // exactly the identity.
  const XMMATRIX axisForm = XMMatrixRotationAxis(XMVectorZero(), 1.0f);
  const XMMATRIX normalForm = XMMatrixRotationNormal(XMVectorSet(0, 0, 0, 1), 1.0f);
  ExpectMatrixNear(axisForm, XMMatrixIdentity(), 0);
  ExpectMatrixNear(normalForm, XMMatrixIdentity(), 0);
}

TEST(MatrixTest, ScalingAndTranslationFromVectorsIgnoreW) {
  // The w lane of 9 must neither scale nor move anything; tolerance 0.
  ExpectMatrixNear(XMMatrixScalingFromVector(XMVectorSet(2, 3, 4, 9)), XMMatrixScaling(2, 3, 4), 0);
  ExpectMatrixNear(XMMatrixTranslationFromVector(XMVectorSet(2, 3, 4, 9)), XMMatrixTranslation(2, 3, 4), 0);
}

}  // namespace
