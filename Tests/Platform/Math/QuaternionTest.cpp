// Quaternion interpolation, composition and the matrices built from quaternions (skeletal animation).
#include <cmath>

#include "MathExpect.h"

using namespace DirectX;

namespace {

// Unit quaternion for a turn of angle radians about +y; the axis is already unit length, so the
// normal form is used.
XMVECTOR AboutY(float angle) { return XMQuaternionRotationNormal(XMVectorSet(0, 1, 0, 0), angle); }

struct SlerpCase {
  const char* name;
  XMVECTOR q0, q1;
  float t;
  XMVECTOR expected;
};

TEST(QuaternionTest, SlerpFollowsTheShorterArcWithoutRenormalising) {
  // The halfway point of a 90-degree turn is a 45-degree rotation, and a quaternion holds the sine
  // and cosine of half its angle, which is pi/8.
  const float s45 = std::sin(XM_PI / 8), c45 = std::cos(XM_PI / 8);
  const SlerpCase cases[] = {
      {"start", XMQuaternionIdentity(), AboutY(XM_PIDIV2), 0, XMQuaternionIdentity()},
      {"end", XMQuaternionIdentity(), AboutY(XM_PIDIV2), 1, AboutY(XM_PIDIV2)},
      {"halfway is half the angle", XMQuaternionIdentity(), AboutY(XM_PIDIV2), 0.5f, XMVectorSet(0, s45, 0, c45)},
      {"a negated end takes the short way", XMQuaternionIdentity(), -AboutY(XM_PIDIV2), 0.5f,
       XMVectorSet(0, s45, 0, c45)},
      {"quarter way", XMQuaternionIdentity(), AboutY(2.0f), 0.25f, AboutY(0.5f)},
      {"equal, not unit: straight blend, length kept", XMVectorSet(0, 0, 0, 2), XMVectorSet(0, 0, 0, 2), 0.5f,
       XMVectorSet(0, 0, 0, 2)},
      {"nearly equal: straight blend", XMVectorSet(0, 0, 0, 1), XMVectorSet(0, 0.001f, 0, 1), 0.5f,
       XMVectorSet(0, 0.0005f, 0, 1)},
      {"opposite signs, equal rotations", XMVectorSet(0, 0, 0, 1), XMVectorSet(0, 0, 0, -1), 0.3f,
       XMVectorSet(0, 0, 0, 1)},
  };
  // A negated end gives the same result, because the shorter arc is taken. Equal or nearly equal
  // inputs are blended in a straight line with no renormalising, so (0,0,0,2) keeps its length of
  // 2, and 0.001 blends to 0.0005.
  for (const SlerpCase& c : cases) {
    SCOPED_TRACE(c.name);
    const XMVECTOR q = XMQuaternionSlerp(c.q0, c.q1, c.t);
    ExpectVectorNear(q, c.expected.f[0], c.expected.f[1], c.expected.f[2], c.expected.f[3]);
  }
}

TEST(QuaternionTest, RotationMatrixOfAxisAngleMatchesTheAxisRotation) {
  const XMVECTOR axes[] = {XMVectorSet(0, 1, 0, 0), XMVectorSet(1, 0, 0, 0),
                           XMVector3Normalize(XMVectorSet(1, -2, 3, 0))};
  for (const XMVECTOR& axis : axes) {
    // The angles cover zero, a negative turn and 3.0, which is close to pi.
    for (float angle : {0.0f, 0.4f, -2.5f, 3.0f}) {
      SCOPED_TRACE(angle);
      ExpectMatrixNear(XMMatrixRotationQuaternion(XMQuaternionRotationNormal(axis, angle)),
                       XMMatrixRotationNormal(axis, angle));
    }
  }
  // An axis of length 3 with w = 1 still matches a rotation about y, so the axis form normalises
  // xyz and ignores w.
  ExpectMatrixNear(XMMatrixRotationQuaternion(XMQuaternionRotationAxis(XMVectorSet(0, 3, 0, 1), 0.7f)),
                   XMMatrixRotationY(0.7f));
}

TEST(QuaternionTest, AnyNonZeroLengthGivesAPureRotation) {
  // (0,0,0,2) and unit * 3.5 give the same rotations as their unit versions, so the length divides
  // out; the zero quaternion gives exactly the identity.
  ExpectMatrixNear(XMMatrixRotationQuaternion(XMVectorSet(0, 0, 0, 2)), XMMatrixIdentity(), 0);
  const XMVECTOR unit = AboutY(1.2f);
  ExpectMatrixNear(XMMatrixRotationQuaternion(unit * 3.5f), XMMatrixRotationQuaternion(unit));
  ExpectMatrixNear(XMMatrixRotationQuaternion(XMVectorZero()), XMMatrixIdentity(), 0);
}

TEST(QuaternionTest, MultiplyComposesLikeMatricesFirstArgumentFirst) {
  const XMVECTOR q1 = XMQuaternionRotationAxis(XMVectorSet(1, 0, 0, 0), 0.9f);
  const XMVECTOR q2 = XMQuaternionRotationAxis(XMVectorSet(0, 1, 1, 0), -1.4f);
  // The quaternion for q1 then q2 matches R(q1) * R(q2), so the first argument acts first, like
  // the left matrix.
  ExpectMatrixNear(XMMatrixRotationQuaternion(XMQuaternionMultiply(q1, q2)),
                   XMMatrixRotationQuaternion(q1) * XMMatrixRotationQuaternion(q2));
  // A unit quaternion times its conjugate is the identity (0,0,0,1).
  ExpectVectorNear(XMQuaternionMultiply(q1, XMQuaternionConjugate(q1)), 0, 0, 0, 1);
  // (0,0,3,4) has length 5 and normalises to (0,0,0.6,0.8); the zero quaternion stays exactly
  // zero.
  ExpectVectorNear(XMQuaternionNormalize(XMVectorSet(0, 0, 3, 4)), 0, 0, 0.6f, 0.8f);
  ExpectVectorNear(XMQuaternionNormalize(XMVectorZero()), 0, 0, 0, 0, 0);
}

TEST(QuaternionTest, AffineTransformationScalesTurnsThenMoves) {
  // The arguments are scale, rotation origin, rotation and translation; with no rotation the
  // result is the diagonal 2 plus the translation in row 3.
  const XMMATRIX plain = XMMatrixAffineTransformation(XMVectorSet(2, 2, 2, 0), XMVectorZero(), XMQuaternionIdentity(),
                                                      XMVectorSet(1, 2, 3, 0));
  ExpectMatrixNear(plain, XMMATRIX(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1), 0);

  const XMVECTOR turn = AboutY(XM_PIDIV2);
  const XMMATRIX general =
      XMMatrixAffineTransformation(XMVectorSet(1, 2, 3, 0), XMVectorSet(5, 0, 0, 0), turn, XMVectorSet(0, 10, 0, 0));
  // Expected order: scale, move the rotation origin (5,0,0) to zero, rotate, then move back by 5
  // plus the translation (0,10,0), giving (5,10,0).
  const XMMATRIX expected = XMMatrixScaling(1, 2, 3) * XMMatrixTranslation(-5, 0, 0) *
                            XMMatrixRotationQuaternion(turn) * XMMatrixTranslation(5, 10, 0);
  ExpectMatrixNear(general, expected);
  // The origin point itself only moves by the translation.
  ExpectVectorNear(
      XMVector3TransformCoord(XMVectorSet(5, 0, 0, 1),
                              XMMatrixAffineTransformation(XMVectorSet(1, 1, 1, 0), XMVectorSet(5, 0, 0, 0), turn,
                                                           XMVectorSet(0, 10, 0, 0))),
      5, 10, 0, 1);
}

}  // namespace
