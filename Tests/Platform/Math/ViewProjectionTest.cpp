// Look-at views and right-handed projections: the renderer's exact matrices and where points land.
#include <cmath>

#include "MathExpect.h"

using namespace DirectX;

namespace {

struct ProjectionCase {
  const char* name;
  XMMATRIX actual;
  XMMATRIX expected;
};

TEST(ViewProjectionTest, ProjectionsHaveTheRendererElements) {
  // h = cot(pi/4) = 1, the y scale for a 90-degree vertical field of view.
  const float h = std::cos(0.25f * XM_PI) / std::sin(0.25f * XM_PI);
  // Each z term is far/(near-far), for example 1000/-999 = -1.001001, and the row-3 term is that
  // times near. The x scale is h/aspect = 0.75h for 800/600. Orthographic uses 2/width, 2/height,
  // 1/(near-far) and near/(near-far): 1/(2-10) = -0.125 and 2 * -0.125 = -0.25.
  const ProjectionCase cases[] = {
      {"camera, 1..1000", XMMatrixPerspectiveFovRH(0.5f * XM_PI, 800.0f / 600.0f, 1, 1000),
       XMMATRIX(h * 0.75f, 0, 0, 0, 0, h, 0, 0, 0, 0, -1.001001f, -1, 0, 0, -1.001001f, 0)},
      {"spot light, 1..150", XMMatrixPerspectiveFovRH(XM_PIDIV2, 1, 1, 150),
       XMMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.0067114f, -1, 0, 0, -1.0067114f, 0)},
      {"directional light, 300 x 300, 1..500", XMMatrixOrthographicRH(300, 300, 1, 500),
       XMMATRIX(0.006666667f, 0, 0, 0, 0, 0.006666667f, 0, 0, 0, 0, -0.002004008f, 0, 0, 0, -0.002004008f, 1)},
      {"perspective, near 2", XMMatrixPerspectiveFovRH(XM_PIDIV2, 2, 2, 10),
       XMMATRIX(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.25f, -1, 0, 0, -2.5f, 0)},
      {"orthographic, near 2", XMMatrixOrthographicRH(4, 8, 2, 10),
       XMMATRIX(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.125f, 0, 0, 0, -0.25f, 1)},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectMatrixNear(c.actual, c.expected, 1e-6f);
  }
}

TEST(ViewProjectionTest, ProjectionsMapNearToDepthZeroAndFarToOne) {
  const XMMATRIX projections[] = {XMMatrixPerspectiveFovRH(1.0f, 1.5f, 0.5f, 200),
                                  XMMatrixOrthographicRH(20, 10, 0.5f, 200)};
  for (const XMMATRIX& p : projections) {
    // Right-handed view space looks down -z, so the near plane at 0.5 is z = -0.5 and maps to
    // depth 0, while far at -200 maps to 1.
    EXPECT_NEAR(XMVector3TransformCoord(XMVectorSet(0, 0, -0.5f, 1), p).f[2], 0, 1e-6f);
    EXPECT_NEAR(XMVector3TransformCoord(XMVectorSet(0, 0, -200, 1), p).f[2], 1, 1e-5f);
    // A point between the planes lands strictly inside (0,1), for both the perspective and the
    // orthographic matrix.
    const float middle = XMVector3TransformCoord(XMVectorSet(0, 0, -50, 1), p).f[2];
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 1);
  }
  // The edge of the vertical field of view lands on the top of the screen.
  const float halfFov = 0.5f;
  // A point 10 ahead and 10*tan(0.5) up lies on the top edge of a 1-radian vertical field of view,
  // so its projected y is 1.
  const XMVECTOR edge = XMVectorSet(0, 10 * std::tan(halfFov), -10, 1);
  EXPECT_NEAR(XMVector3TransformCoord(edge, XMMatrixPerspectiveFovRH(2 * halfFov, 1.5f, 1, 100)).f[1], 1, 1e-5f);
}

struct LookCase {
  const char* name;
  XMVECTOR eye, focus, up;
};

TEST(ViewProjectionTest, RightHandedLookAtPutsTheFocusDownMinusZ) {
  const LookCase cases[] = {
      {"straight", XMVectorSet(0, 0, 10, 1), XMVectorSet(0, 0, 0, 1), XMVectorSet(0, 1, 0, 0)},
      {"above and aside", XMVectorSet(5, 8, -3, 1), XMVectorSet(-1, 0, 2, 1), XMVectorSet(0, 1, 0, 0)},
      {"directional light", XMVectorSet(-150 * 0.6f, 150 * 0.8f, 0, 1), XMVectorSet(-149 * 0.6f, 149 * 0.8f, 0, 1),
       XMVectorSet(0, 0, 1, 0)},
      {"tilted up", XMVectorSet(1, 2, 3, 1), XMVectorSet(4, 2, 3, 1), XMVectorSet(0, 0.703f, 0.703f, 0)},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    const XMMATRIX view = XMMatrixLookAtRH(c.eye, c.focus, c.up);
    const float distance = XMVector3Length(c.focus - c.eye).f[0];
    // The eye maps to the origin, and the focus maps to distance along -z.
    ExpectVectorNear(XMVector3TransformCoord(c.eye, view), 0, 0, 0, 1, 1e-4f);
    ExpectVectorNear(XMVector3TransformCoord(c.focus, view), 0, 0, -distance, 1, 1e-4f);
    // A pure rigid motion: the 3x3 part is a rotation.
    XMMATRIX rotation = view;
    // Setting row 3 to (0,0,0,1) removes the translation, leaving the 3x3 part to be checked as a
    // rotation with determinant 1.
    rotation.r[3] = XMVectorSet(0, 0, 0, 1);
    ExpectMatrixNear(rotation * XMMatrixTranspose(rotation), XMMatrixIdentity());
    EXPECT_NEAR(XMMatrixDeterminant(rotation).f[0], 1, 1e-5f);
    // Equivalent spellings of the same view.
    ExpectMatrixNear(XMMatrixLookToLH(c.eye, c.eye - c.focus, c.up), view, 0);
    ExpectMatrixNear(XMMatrixLookToRH(c.eye, c.focus - c.eye, c.up), view, 1e-6f);
  }
}

TEST(ViewProjectionTest, LookAtKeepsUpOnScreenUpAndRightOnScreenRight) {
  const XMMATRIX view = XMMatrixLookAtRH(XMVectorSet(0, 0, 10, 1), XMVectorZero(), XMVectorSet(0, 1, 0, 0));
  // Looking from +10 z at the origin, world +y stays screen up and world +x stays screen right,
  // both at depth -10.
  ExpectVectorNear(XMVector3TransformCoord(XMVectorSet(0, 1, 0, 1), view), 0, 1, -10, 1);
  ExpectVectorNear(XMVector3TransformCoord(XMVectorSet(1, 0, 0, 1), view), 1, 0, -10, 1);
}

TEST(ViewProjectionTest, LeftHandedLookAtPutsTheFocusDownPlusZ) {
  const XMMATRIX view = XMMatrixLookAtLH(XMVectorSet(0, 0, -10, 1), XMVectorZero(), XMVectorSet(0, 1, 0, 0));
  // Left-handed view space looks down +z, so the origin, 10 ahead of the eye, lands at z = +10.
  ExpectVectorNear(XMVector3TransformCoord(XMVectorZero(), view), 0, 0, 10, 1);
  ExpectVectorNear(XMVector3TransformCoord(XMVectorSet(1, 0, 0, 1), view), 1, 0, 10, 1);
}

TEST(ViewProjectionTest, DegenerateLookAtStaysFinite) {
  const XMVECTOR up = XMVectorSet(0, 1, 0, 0);
  // The first call has the eye equal to the focus, and the second looks straight down along up;
  // the test asks only that every element stays finite.
  EXPECT_TRUE(AllFinite(XMMatrixLookAtRH(XMVectorSet(1, 2, 3, 1), XMVectorSet(1, 2, 3, 1), up)));
  EXPECT_TRUE(AllFinite(XMMatrixLookAtRH(XMVectorSet(0, 5, 0, 1), XMVectorZero(), up)));
}

}  // namespace
