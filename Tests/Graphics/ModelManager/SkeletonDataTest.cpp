// Skeletal animation: key sampling with clamping, lerp and slerp, a bone's local transform, and
// the chaining of bones into final matrices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/SkeletonData.h"

using namespace DirectX;

namespace {

// Reads the four lanes through the vector's f array, so it needs a vector type that exposes that
// member; the default tolerance of 1e-6 fits results that should come out almost exact.
void ExpectVector(const XMVECTOR& v, float x, float y, float z, float w, float tolerance = 1e-6f) {
  EXPECT_NEAR(v.f[0], x, tolerance);
  EXPECT_NEAR(v.f[1], y, tolerance);
  EXPECT_NEAR(v.f[2], z, tolerance);
  EXPECT_NEAR(v.f[3], w, tolerance);
}

// Checks all sixteen entries; the streamed row and column name the entry that failed.
void ExpectMatrix(const XMFLOAT4X4& actual, const XMMATRIX& expected, float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], expected(r, c), tolerance) << "row " << r << " col " << c;
}

// Each track gets a single key at time 0, so the bone holds one pose no matter what time it is
// sampled at.
BoneAnimation StillBone(XMFLOAT3 position, XMFLOAT4 rotation, XMFLOAT3 scale) {
  BoneAnimation bone;
  bone.PositionKeys = {{0.0f, position}};
  bone.RotationKeys = {{0.0f, rotation}};
  bone.ScaleKeys = {{0.0f, scale}};
  return bone;
}

// Builds the expected bone matrix in row-vector order: scale first, then rotation, then
// translation last.
XMMATRIX Local(XMFLOAT3 p, XMFLOAT4 q, XMFLOAT3 s) {
  return XMMatrixScaling(s.x, s.y, s.z) * XMMatrixRotationQuaternion(XMLoadFloat4(&q)) *
         XMMatrixTranslation(p.x, p.y, p.z);
}

// Times before, at, between and far past the lone key must all give the same matrix, so sampling
// clamps to that key and never extrapolates.
TEST(BoneAnimationTest, ASingleKeyHoldsAtEveryTime) {
  const XMFLOAT3 p(1, 2, 3);
  const XMFLOAT4 q(0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
  const XMFLOAT3 s(2, 3, 4);
  const BoneAnimation bone = StillBone(p, q, s);
  for (float t : {-1.0f, 0.0f, 0.25f, 100.0f}) {
    XMFLOAT4X4 m;
    bone.Interpolate(t, m);
    ExpectMatrix(m, Local(p, q, s));
  }
}

// Between keys at 0 and 2, time 0.5 is a quarter of the way, so x = 0.25 * 4 = 1. Times 3 and -1
// clamp to the last and first key. The w lane comes back as 0.
TEST(BoneAnimationTest, PositionsAreBlendedAndClampedAtBothEnds) {
  BoneAnimation bone;
  bone.PositionKeys = {{0.0f, XMFLOAT3(0, 0, 0)}, {2.0f, XMFLOAT3(4, 0, 0)}};
  ExpectVector(bone.InterpolateTranslation(0.5f), 1, 0, 0, 0);
  ExpectVector(bone.InterpolateTranslation(3.0f), 4, 0, 0, 0);
  ExpectVector(bone.InterpolateTranslation(-1.0f), 0, 0, 0, 0);
}

// Time 2 is halfway between keys at 1 and 3: x = (1 + 3) / 2 = 2, y = (1 + 5) / 2 = 3, and z stays
// 1.
TEST(BoneAnimationTest, ScalesAreBlendedLikePositions) {
  BoneAnimation bone;
  bone.ScaleKeys = {{1.0f, XMFLOAT3(1, 1, 1)}, {3.0f, XMFLOAT3(3, 5, 1)}};
  ExpectVector(bone.InterpolateScale(2.0f), 2, 3, 1, 0);
  ExpectVector(bone.InterpolateScale(0.0f), 1, 1, 1, 0);
  ExpectVector(bone.InterpolateScale(9.0f), 3, 5, 1, 0);
}

TEST(BoneAnimationTest, ATimeOnAnInnerKeyTakesThePairEndingThere) {
  // Keys 0 and 1 point into opposite half-spaces, so the pair (0, 1) blends towards -q1 while
  // the pair (1, 2) would start from q1 itself.
  BoneAnimation bone;
  bone.RotationKeys = {
      {0.0f, XMFLOAT4(0, 0, 0, 1)}, {1.0f, XMFLOAT4(0, 0, 0.6f, -0.8f)}, {2.0f, XMFLOAT4(0, 0, 0.6f, -0.8f)}};
  // The keys at 0 and 1 have a dot product of -0.8. The expected result is -q1, which only the
  // pair ending at 1 can produce.
  ExpectVector(bone.InterpolateRotation(1.0f), 0, 0, -0.6f, 0.8f);
  // The same holds for positions. Time 1 gives 2 from either pair, and time 1.5 uses the second
  // pair: 2 + 0.5 * (10 - 2) = 6.
  bone.PositionKeys = {{0.0f, XMFLOAT3(0, 0, 0)}, {1.0f, XMFLOAT3(2, 0, 0)}, {2.0f, XMFLOAT3(10, 0, 0)}};
  ExpectVector(bone.InterpolateTranslation(1.0f), 2, 0, 0, 0);
  ExpectVector(bone.InterpolateTranslation(1.5f), 6, 0, 0, 0);
}

TEST(BoneAnimationTest, RotationsAreSlerpedWithoutRenormalising) {
  BoneAnimation bone;
  const float h = std::sqrt(0.5f);
  // (0, 0, h, h) is a quarter turn about z, so halfway is an eighth turn whose half-angle is pi /
  // 8.
  bone.RotationKeys = {{0.0f, XMFLOAT4(0, 0, 0, 1)}, {1.0f, XMFLOAT4(0, 0, h, h)}};
  const float angle = 3.14159265f / 8.0f;  // half of 45 degrees about z
  ExpectVector(bone.InterpolateRotation(0.5f), 0, 0, std::sin(angle), std::cos(angle));
  // Parallel keys of length 2 blend straight and keep their length.
  bone.RotationKeys = {{0.0f, XMFLOAT4(0, 0, 0, 2)}, {1.0f, XMFLOAT4(0, 0, 0, 2)}};
  ExpectVector(bone.InterpolateRotation(0.5f), 0, 0, 0, 2);
}

TEST(BoneAnimationTest, AnUnnormalisedQuaternionStillGivesAPureRotation) {
  const BoneAnimation bone = StillBone(XMFLOAT3(1, 2, 3), XMFLOAT4(0, 0, 0, 2), XMFLOAT3(2, 2, 2));
  XMFLOAT4X4 m;
  bone.Interpolate(0.0f, m);
  // Translation sits in the bottom row, as in the row-vector convention. Only the scale of 2
  // appears on the diagonal, so the rotation adds nothing to it.
  const float expected[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, 2, 3, 1}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m.m[r][c], expected[r][c]) << "row " << r << " col " << c;
}

TEST(BoneAnimationTest, ScaleRotatesThenTranslates) {
  // Scale 2 on x, a quarter turn about z, then a move by (1, 2, 3): the point (1, 0, 0) ends
  // at (0, 2, 0) + (1, 2, 3).
  const float h = std::sqrt(0.5f);
  const BoneAnimation bone = StillBone(XMFLOAT3(1, 2, 3), XMFLOAT4(0, 0, h, h), XMFLOAT3(2, 1, 1));
  XMFLOAT4X4 m;
  bone.Interpolate(0.0f, m);
  // TransformCoord treats the input as a point with w = 1. The 1e-5 tolerance absorbs rounding
  // from the h values.
  ExpectVector(XMVector3TransformCoord(XMVectorSet(1, 0, 0, 1), XMLoadFloat4x4(&m)), 1, 4, 3, 1, 1e-5f);
}

// A default track has no keys of any kind, and it must still sample to identity: zero move, no
// turn and unit scale.
TEST(BoneAnimationTest, ATrackWithoutKeysStandsStill) {
  const BoneAnimation bone;
  XMFLOAT4X4 m;
  bone.Interpolate(0.5f, m);
  ExpectMatrix(m, XMMatrixIdentity());
}

// Three bones: two roots, and a child of the first. Locals are fixed poses.
SkeletonData TwoRootsAndAChild() {
  const float h = std::sqrt(0.5f);
  SkeletonData s;
  // -1 marks a root. Bone 2's parent, bone 0, comes earlier in the list, which is the order the
  // final-transform pass needs.
  s.BoneParents = {-1, -1, 0};
  s.BoneNames = {"Root", "Other", "Child"};
  XMFLOAT4X4 offset;
  XMStoreFloat4x4(&offset, XMMatrixIdentity());
  s.BoneOffsets = {offset, offset, offset};
  // Bones 1 and 2 get their own offsets, so the tests can see that the offset is applied before
  // the local pose.
  XMStoreFloat4x4(&s.BoneOffsets[2], XMMatrixTranslation(0, 0, -1));
  XMStoreFloat4x4(&s.BoneOffsets[1], XMMatrixScaling(2, 2, 2));
  AnimationClip clip;
  clip.EndTime = 4.0f;
  // The animations are indexed like BoneParents: entry i drives bone i.
  clip.BoneAnimations = {StillBone(XMFLOAT3(1, 0, 0), XMFLOAT4(0, 0, h, h), XMFLOAT3(1, 1, 1)),
                         StillBone(XMFLOAT3(0, 3, 0), XMFLOAT4(0, 0, 0, 1), XMFLOAT3(1, 1, 1)),
                         StillBone(XMFLOAT3(0, 1, 0), XMFLOAT4(0, 0, 0, 1), XMFLOAT3(1, 1, 1))};
  s.Animations["Pose"] = clip;
  return s;
}

TEST(SkeletonDataTest, RootsStandAloneAndAChildFollowsItsParent) {
  const SkeletonData s = TwoRootsAndAChild();
  std::vector<XMFLOAT4X4> out(3);
  ASSERT_TRUE(s.GetFinalTransforms("Pose", 0.0f, out));
  const float h = std::sqrt(0.5f);
  const XMMATRIX root = Local(XMFLOAT3(1, 0, 0), XMFLOAT4(0, 0, h, h), XMFLOAT3(1, 1, 1));
  ExpectMatrix(out[0], root);
  // Bone 1 is a root, so its final matrix is its offset scale followed by its own move, with no
  // parent factor.
  ExpectMatrix(out[1], XMMatrixScaling(2, 2, 2) * XMMatrixTranslation(0, 3, 0));
  // A child's final matrix is its offset, then its local pose, then its parent's final matrix.
  ExpectMatrix(out[2], XMMatrixTranslation(0, 0, -1) * XMMatrixTranslation(0, 1, 0) * root);
  // The child's origin: offset (0, 0, -1), its own move (0, 1, 0), then the root's quarter
  // turn about z, (0, 1, -1) -> (-1, 0, -1), and the root's move to (0, 0, -1).
  ExpectVector(XMVector3TransformCoord(XMVectorSet(0, 0, 0, 1), XMLoadFloat4x4(&out[2])), 0, 0, -1, 1, 1e-5f);
}

// An empty vector is grown to the bone count. A longer one keeps its size, and its entries past
// BoneCount are never written.
TEST(SkeletonDataTest, FinalTransformsGrowAShortVectorAndLeaveExtraEntries) {
  const SkeletonData s = TwoRootsAndAChild();
  std::vector<XMFLOAT4X4> none;
  ASSERT_TRUE(s.GetFinalTransforms("Pose", 0.0f, none));
  EXPECT_EQ(none.size(), 3u);

  std::vector<XMFLOAT4X4> longer(5);
  longer[4].m[0][0] = 42.0f;
  ASSERT_TRUE(s.GetFinalTransforms("Pose", 0.0f, longer));
  EXPECT_EQ(longer.size(), 5u);
  EXPECT_EQ(longer[4].m[0][0], 42.0f);
  ExpectMatrix(longer[1], XMMatrixScaling(2, 2, 2) * XMMatrixTranslation(0, 3, 0));
}

// An unknown clip name returns false and leaves the output alone, and its end time reads as 0.
TEST(SkeletonDataTest, AnUnknownClipWritesNothingAndEndsAtZero) {
  const SkeletonData s = TwoRootsAndAChild();
  std::vector<XMFLOAT4X4> out(3);
  out[0].m[0][0] = 7.0f;
  EXPECT_FALSE(s.GetFinalTransforms("Run", 0.0f, out));
  EXPECT_EQ(out[0].m[0][0], 7.0f);
  EXPECT_EQ(s.GetClipEndTime("Run"), 0.0f);
  EXPECT_EQ(s.GetClipEndTime("Pose"), 4.0f);
  EXPECT_EQ(s.BoneCount(), 3u);
}

// The reader never hands over such skeletons; one built in code by mistake stops at the check
// instead of reading a parent's matrix that was not computed yet.
TEST(SkeletonDataDeathTest, APoorlyLinkedSkeletonFailsTheCheck) {
  SkeletonData forward = TwoRootsAndAChild();
  // Bone 0 names bone 2 as its parent, so it would need a matrix that has not been computed yet.
  forward.BoneParents = {2, -1, 0};
  std::vector<XMFLOAT4X4> out;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        forward.GetFinalTransforms("Pose", 0.0f, out);
      },
      ::testing::ExitedWithCode(1), "DETAILS: A bone's parent must be an earlier bone");

  SkeletonData uneven = TwoRootsAndAChild();
  // Dropping one parent leaves two parent indices for three offset matrices.
  uneven.BoneParents.pop_back();
  EXPECT_EXIT(
      {
        dup2(2, 1);
        uneven.GetFinalTransforms("Pose", 0.0f, out);
      },
      ::testing::ExitedWithCode(1), "DETAILS: Every bone needs one parent index and one offset matrix");
}

}  // namespace
