// The four-float vector: arithmetic on all four components, cross product, normalising with w.
#include "Core/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place, so quotients such as 3/5 giving 0.6f pass
// despite rounding.
void ExpectVector(const Vector4& v, float x, float y, float z, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.w, w);
}

TEST(Vector4Test, ConstructionAndCopy) {
  ExpectVector(Vector4(), 0, 0, 0, 0);
  const Vector4 a(1, 2, 3, 4);
  const Vector4 b(a);
  ExpectVector(b, 1, 2, 3, 4);
  Vector4 c;
  c = a;
  ExpectVector(c, 1, 2, 3, 4);
  // Vector4 holds exactly four floats with no padding or extra members.
  static_assert(sizeof(Vector4) == 4 * sizeof(float));
}

// w is added, scaled and subtracted like x, y and z: the compound subtraction gives w 2 - 5 = -3.
// Each compound operator must return a reference to its left operand.
TEST(Vector4Test, OperatorsChangeWAsWell) {
  const Vector4 a(1, 2, 3, 1);
  const Vector4 b(1, 1, 1, 1);
  ExpectVector(a + b, 2, 3, 4, 2);
  ExpectVector(a - b, 0, 1, 2, 0);
  ExpectVector(a * 3.0f, 3, 6, 9, 3);
  Vector4 c = a;
  Vector4& sumRef = (c += b);
  EXPECT_EQ(&sumRef, &c);
  ExpectVector(c, 2, 3, 4, 2);
  Vector4& differenceRef = (c -= Vector4(2, 2, 2, 5));
  EXPECT_EQ(&differenceRef, &c);
  ExpectVector(c, 0, 1, 2, -3);
}

// The input w values (1, 7, 3) are ignored and the result's w is 0; (1,2,3)×(4,5,6) = (2·6-3·5,
// 3·4-1·6, 1·5-2·4) = (-3,6,-3).
TEST(Vector4Test, CrossUsesXYZAndZeroesW) {
  ExpectVector(Vector4(1, 0, 0, 1).Cross(Vector4(0, 1, 0, 1)), 0, 0, 1, 0);
  ExpectVector(Vector4(0, 1, 0, 7).Cross(Vector4(1, 0, 0, 3)), 0, 0, -1, 0);
  ExpectVector(Vector4(1, 2, 3, 0).Cross(Vector4(4, 5, 6, 0)), -3, 6, -3, 0);
}

struct NormalizeCase {
  Vector4 input;
  Vector4 expected;
};

// The length counts w: (1,1,1,1) has length 2, giving 0.5 each. A zero vector stays zero instead
// of dividing by zero.
TEST(Vector4Test, NormalizeCountsWAndLeavesZeroAlone) {
  const NormalizeCase cases[] = {
      {Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0)},
      {Vector4(3, 0, 4, 0), Vector4(0.6f, 0, 0.8f, 0)},
      {Vector4(1, 1, 1, 1), Vector4(0.5f, 0.5f, 0.5f, 0.5f)},
      {Vector4(0, 0, 0, -2), Vector4(0, 0, 0, -1)},
      {Vector4(0, 0, 0, -0.0f), Vector4(0, 0, 0, -0.0f)},
  };
  for (const NormalizeCase& c : cases) {
    Vector4 v = c.input;
    v.Normalize();
    SCOPED_TRACE(testing::Message() << c.input.x << "," << c.input.y << "," << c.input.z << "," << c.input.w);
    ExpectVector(v, c.expected.x, c.expected.y, c.expected.z, c.expected.w);
  }
}

// One NaN makes the squared sum NaN, so even the zero components become NaN after division.
TEST(Vector4Test, NormalizeOfANaNSumMakesEveryComponentNaN) {
  Vector4 v(1, std::numeric_limits<float>::quiet_NaN(), 0, 0);
  v.Normalize();
  EXPECT_TRUE(std::isnan(v.x));
  EXPECT_TRUE(std::isnan(v.y));
  EXPECT_TRUE(std::isnan(v.z));
  EXPECT_TRUE(std::isnan(v.w));
}

}  // namespace
