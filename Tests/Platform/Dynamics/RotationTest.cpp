// Rotation helpers and the flush-to-zero switch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Dynamics/FlushToZero.h"
#include "Platform/Dynamics/Rotation.h"

using namespace Dynamics;

// 4 lies past pi and must read back as 4 - 2pi, about -2.283. The other angles already lie in
// range and come back unchanged.
TEST(Rotation, HeadingReadsBackInMinusPiToPi) {
  const struct {
    float angle;
    double expected;
  } cases[] = {{1.0f, 1.0}, {0.0f, 0.0}, {4.0f, 4.0 - 2.0 * M_PI}, {-1.5f, -1.5}};
  for (const auto& c : cases) EXPECT_NEAR(HeadingOf(HeadingQuat(c.angle)), c.expected, 1e-5) << c.angle;
}

// A zero, NaN or infinite axis makes the call fail, and the quaternion passed in must keep its
// earlier values.
TEST(Rotation, ZeroOrNonFiniteAxisLeavesTheQuaternionAlone) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Quat before{0.1f, 0.2f, 0.3f, 0.9f};
  const Vec3 axes[] = {{0, 0, 0}, {nan, 1, 0}, {0, INFINITY, 0}};
  for (const Vec3& axis : axes) {
    Quat q = before;
    EXPECT_FALSE(QuatFromAxisAngle(axis, 1.0f, q));
    EXPECT_EQ(q.x, before.x);
    EXPECT_EQ(q.w, before.w);
  }
  Quat q;
  // A finite axis with a NaN angle fails as well.
  EXPECT_FALSE(QuatFromAxisAngle({0, 1, 0}, nan, q));
}

TEST(Rotation, AxisIsNormalised) {
  Quat q;
  // An axis of length 3 along y must act like the unit y axis: the angle 1 gives y = sin(0.5) and
  // w = cos(0.5) from the half angle.
  ASSERT_TRUE(QuatFromAxisAngle({0, 3, 0}, 1.0f, q));
  EXPECT_NEAR(q.y, std::sin(0.5), 1e-6);
  EXPECT_NEAR(q.w, std::cos(0.5), 1e-6);
}

TEST(Rotation, RowsTurnRowVectors) {
  // A quarter turn about +Y takes +X to -Z (right-handed) and +Z to +X: v' = v * rows.
  float rows[3][3];
  RotationRows(HeadingQuat(float(M_PI / 2)), rows);
  const float x[3] = {1, 0, 0};
  float out[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c] += x[r] * rows[r][c];
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[1], 0.0f, 1e-6);
  EXPECT_NEAR(out[2], -1.0f, 1e-6);
  EXPECT_NEAR(rows[2][0], 1.0f, 1e-6);  // +Z row goes to +X
}

TEST(FlushToZero, StaysSetOnceSet) {
  SetFlushToZero();
  EXPECT_TRUE(FlushToZeroIsSet());
  // 1e-38 * 1e-3 = 1e-41, below the smallest normal float (about 1.18e-38). volatile keeps the
  // product from being worked out at compile time, before the switch can act.
  volatile float tiny = 1e-38f;
  volatile float result = tiny * 1e-3f;  // a denormal result becomes zero
  EXPECT_EQ(result, 0.0f);
}
