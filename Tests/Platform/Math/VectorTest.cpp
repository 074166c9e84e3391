// Vector load/store, arithmetic, dot/cross/length, zero-safe normalising and transforms.
#include <limits>

#include "MathExpect.h"

using namespace DirectX;

namespace {

TEST(VectorTest, LoadFillsMissingLanesWithZeroAndStoreRoundTrips) {
  const XMFLOAT2 two(1, 2);
  const XMFLOAT3 three(1, 2, 3);
  const XMFLOAT4 four(1, 2, 3, 4);
  // Tolerance 0: XMLoadFloat2 sets z and w to 0, and XMLoadFloat3 sets w to 0.
  ExpectVectorNear(XMLoadFloat2(&two), 1, 2, 0, 0, 0);
  ExpectVectorNear(XMLoadFloat3(&three), 1, 2, 3, 0, 0);
  ExpectVectorNear(XMLoadFloat4(&four), 1, 2, 3, 4, 0);

  XMFLOAT3 stored3;
  // Storing to fewer floats drops the higher lanes; XMFLOAT3 keeps x, y and z but not w = 8.
  XMStoreFloat3(&stored3, XMVectorSet(5, 6, 7, 8));
  EXPECT_EQ(stored3.x, 5);
  EXPECT_EQ(stored3.y, 6);
  EXPECT_EQ(stored3.z, 7);
  XMFLOAT4 stored4;
  XMStoreFloat4(&stored4, XMVectorSet(5, 6, 7, 8));
  EXPECT_EQ(stored4.w, 8);
  XMFLOAT2 stored2;
  XMStoreFloat2(&stored2, XMVectorSet(5, 6, 7, 8));
  EXPECT_EQ(stored2.y, 6);
}

TEST(VectorTest, DefaultConstructedValuesAreZero) {
  // Value-initialised vectors and matrices are all zero; the XMFLOAT4X4 check uses (3,3), which
  // would be 1 in an identity.
  ExpectVectorNear(XMVECTOR{}, 0, 0, 0, 0, 0);
  const XMMATRIX m{};
  for (int r = 0; r < 4; ++r) ExpectVectorNear(m.r[r], 0, 0, 0, 0, 0);
  EXPECT_EQ(XMFLOAT4X4{}(3, 3), 0.0f);
}

TEST(VectorTest, ArithmeticWorksOnAllFourLanes) {
  const XMVECTOR a = XMVectorSet(1, 2, 3, 1);
  const XMVECTOR b = XMVectorSet(1, 1, 1, 1);
  // The operators act on w too: 1 + 1 = 2, and -a gives w = -1.
  ExpectVectorNear(a + b, 2, 3, 4, 2, 0);
  ExpectVectorNear(a - b, 0, 1, 2, 0, 0);
  ExpectVectorNear(a * 2.0f, 2, 4, 6, 2, 0);
  ExpectVectorNear(-a, -1, -2, -3, -1, 0);
  ExpectVectorNear(XMVectorMultiply(a, XMVectorSet(2, 3, 4, 5)), 2, 6, 12, 5, 0);
  // Lerp at 0.5 takes each lane halfway: (1 + 3) / 2 = 2, and w stays 1.
  ExpectVectorNear(XMVectorLerp(a, XMVectorSet(3, 2, 1, 1), 0.5f), 2, 2, 2, 1, 0);
  XMVECTOR c = a;
  c += b;
  // w ends at 1 + 1 - 2 = 0.
  c -= XMVectorSet(0, 0, 0, 2);
  ExpectVectorNear(c, 2, 3, 4, 0, 0);
}

TEST(VectorTest, ThreeLaneOperationsIgnoreWAndFourLaneOnesUseIt) {
  const XMVECTOR v = XMVectorSet(2, 3, 6, 5);
  // The 3-lane dot product is 4 + 9 + 36 = 49 in every lane, ignoring w = 5; the 4-lane version
  // adds 25 to give 74. The length of (1,1,1,1) is sqrt(4) = 2.
  ExpectVectorNear(XMVector3Dot(v, v), 49, 49, 49, 49, 0);
  ExpectVectorNear(XMVector3LengthSq(v), 49, 49, 49, 49, 0);
  ExpectVectorNear(XMVector3Length(v), 7, 7, 7, 7);
  ExpectVectorNear(XMVector4Dot(v, v), 74, 74, 74, 74, 0);
  ExpectVectorNear(XMVector4Length(XMVectorSet(1, 1, 1, 1)), 2, 2, 2, 2);
}

TEST(VectorTest, CrossIsRightHandedWithZeroW) {
  // x cross y = z, and the result has w = 0 even though both inputs have w = 1; swapping the
  // inputs gives -z. (1,2,3) x (4,5,6) = (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3,6,-3).
  ExpectVectorNear(XMVector3Cross(XMVectorSet(1, 0, 0, 1), XMVectorSet(0, 1, 0, 1)), 0, 0, 1, 0, 0);
  ExpectVectorNear(XMVector3Cross(XMVectorSet(0, 1, 0, 0), XMVectorSet(1, 0, 0, 0)), 0, 0, -1, 0, 0);
  ExpectVectorNear(XMVector3Cross(XMVectorSet(1, 2, 3, 9), XMVectorSet(4, 5, 6, 9)), -3, 6, -3, 0, 0);
}

// fourLanes selects XMVector4Normalize; otherwise XMVector3Normalize is used.
struct NormalizeCase {
  const char* name;
  XMVECTOR input;
  bool fourLanes;
  XMVECTOR expected;
};

TEST(VectorTest, NormalizeScalesToUnitLengthAndLeavesZeroAlone) {
  // (3,0,4) has length 5, so xyz become (0.6,0,0.8), and the 3-lane form divides w = 5 as well,
  // giving 1. A zero length returns the input unchanged, w included. 1e-18 still normalises to 1,
  // because its squared length of 1e-36 is a nonzero float.
  const NormalizeCase cases[] = {
      {"3-lane, w scaled too", XMVectorSet(3, 0, 4, 5), false, XMVectorSet(0.6f, 0, 0.8f, 1.0f)},
      {"3-lane zero", XMVectorSet(0, 0, 0, 0), false, XMVectorSet(0, 0, 0, 0)},
      {"3-lane zero keeps w", XMVectorSet(0, 0, 0, 1), false, XMVectorSet(0, 0, 0, 1)},
      {"4-lane counts w", XMVectorSet(1, 1, 1, 1), true, XMVectorSet(0.5f, 0.5f, 0.5f, 0.5f)},
      {"4-lane zero", XMVectorSet(0, 0, 0, 0), true, XMVectorSet(0, 0, 0, 0)},
      {"tiny but not zero", XMVectorSet(1e-18f, 0, 0, 0), true, XMVectorSet(1, 0, 0, 0)},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const XMVECTOR n = c.fourLanes ? XMVector4Normalize(c.input) : XMVector3Normalize(c.input);
    ExpectVectorNear(n, c.expected.f[0], c.expected.f[1], c.expected.f[2], c.expected.f[3]);
  }
}

TEST(VectorTest, NormalizeLetsNaNThrough) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN in x spreads to the other lanes checked, rather than being treated as zero length.
  const XMVECTOR n = XMVector3Normalize(XMVectorSet(nan, 1, 0, 0));
  EXPECT_TRUE(std::isnan(n.f[0]));
  EXPECT_TRUE(std::isnan(n.f[1]));
}

TEST(VectorTest, TransformsTreatPointsAndDirectionsDifferently) {
  // Scale by 2, then move by (10,20,30).
  const XMMATRIX m = XMMatrixScaling(2, 2, 2) * XMMatrixTranslation(10, 20, 30);
  // Transform and TransformCoord use w = 1 whatever the input w (here 7), giving (2,4,6) +
  // (10,20,30). TransformNormal and a 4-lane transform with w = 0 leave out the translation.
  ExpectVectorNear(XMVector3Transform(XMVectorSet(1, 2, 3, 7), m), 12, 24, 36, 1);
  ExpectVectorNear(XMVector3TransformCoord(XMVectorSet(1, 2, 3, 7), m), 12, 24, 36, 1);
  ExpectVectorNear(XMVector3TransformNormal(XMVectorSet(1, 2, 3, 7), m), 2, 4, 6, 0);
  ExpectVectorNear(XMVector4Transform(XMVectorSet(1, 2, 3, 0), m), 2, 4, 6, 0);
}

TEST(VectorTest, TransformCoordDividesByWButNotByZero) {
  // Column 3 copies -z into w, as a perspective projection does.
  const XMMATRIX m(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0);
  // z = -2 gives w' = 2, and dividing gives (2,3,-1,1).
  ExpectVectorNear(XMVector3TransformCoord(XMVectorSet(4, 6, -2, 0), m), 2, 3, -1, 1);
  // z = 0 gives w' = 0, and the result stays undivided at (4,6,0,0) instead of becoming infinite.
  const XMVECTOR atInfinity = XMVector3TransformCoord(XMVectorSet(4, 6, 0, 0), m);
  ExpectVectorNear(atInfinity, 4, 6, 0, 0);
}

}  // namespace
