// The procedural shapes: exact layouts of grid, box, cylinder and sphere, seams, and outward winding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/ProceduralMeshBuilder.h"

using namespace DirectX;

namespace {

using Builder = ProceduralMeshBuilder;
using MeshArrays = ProceduralMeshBuilder::MeshArrays;
using Vertex = ModelVertex;

constexpr float kTolerance = 1e-5f;

XMFLOAT3 Sub(const XMFLOAT3& a, const XMFLOAT3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
XMFLOAT3 Cross(const XMFLOAT3& a, const XMFLOAT3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const XMFLOAT3& a, const XMFLOAT3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const XMFLOAT3& a) { return std::sqrt(Dot(a, a)); }

void ExpectNear3(const XMFLOAT3& actual, float x, float y, float z, const std::string& what) {
  EXPECT_NEAR(actual.x, x, kTolerance) << what;
  EXPECT_NEAR(actual.y, y, kTolerance) << what;
  EXPECT_NEAR(actual.z, z, kTolerance) << what;
}

void ExpectUv(const Vertex& v, float u, float w, const std::string& what) {
  EXPECT_NEAR(v.TexCoord.x, u, kTolerance) << what;
  EXPECT_NEAR(v.TexCoord.y, w, kTolerance) << what;
}

MeshArrays Sphere(float radius, uint32_t slices, uint32_t stacks) {
  MeshArrays out;
  Builder::MakeSphere(radius, slices, stacks, out);
  return out;
}

MeshArrays Cylinder(float bottom, float top, float height, uint32_t slices, uint32_t stacks) {
  MeshArrays out;
  Builder::MakeCylinder(bottom, top, height, slices, stacks, out);
  return out;
}

// Width 1, depth 1, 2 rows and 2 columns span x and z from -0.5 to 0.5 at y = 0. Vertices go row
// by row along z, and column by column along x inside a row.
TEST(ProceduralGridTest, TheTwoByTwoGridHasItsFourCornersAndTwoTriangles) {
  MeshArrays grid;
  Builder::MakeGrid(1.0f, 1.0f, 2, 2, grid);
  ASSERT_EQ(grid.vertices.size(), 4u);
  // Each row holds x, y, z, then u and v: u follows x from 0 to 1 and v follows z from 0 to 1.
  const float corners[4][5] = {
      {-0.5f, 0, -0.5f, 0, 0}, {0.5f, 0, -0.5f, 1, 0}, {-0.5f, 0, 0.5f, 0, 1}, {0.5f, 0, 0.5f, 1, 1}};
  for (int k = 0; k < 4; ++k) {
    const std::string what = "vertex " + std::to_string(k);
    ExpectNear3(grid.vertices[k].Position, corners[k][0], corners[k][1], corners[k][2], what);
    ExpectUv(grid.vertices[k], corners[k][3], corners[k][4], what);
    ExpectNear3(grid.vertices[k].Normal, 0, 1, 0, what);
    ExpectNear3(grid.vertices[k].Tangent, 1, 0, 0, what);
  }
  // A cell whose first corner is a gives a + 1, a, a + columns and then a + 1, a + columns, a +
  // columns + 1; with a = 0 and 2 columns that is 1, 0, 2, 1, 2, 3.
  EXPECT_EQ(grid.indices, (std::vector<uint32_t>{1, 0, 2, 1, 2, 3}));
}

TEST(ProceduralGridTest, RowsRunAlongZAndColumnsAlongX) {
  MeshArrays grid;
  // Width 4 and depth 2 put x from -2 to 2 and z from -1 to 1, each in steps of 1.
  Builder::MakeGrid(4.0f, 2.0f, 3, 5, grid);  // 3 rows of 5
  ASSERT_EQ(grid.vertices.size(), 15u);
  // Six indices for each of the (3 - 1) x (5 - 1) = 8 cells.
  ASSERT_EQ(grid.indices.size(), 6u * 2 * 4);
  // The index is row x columns + column. Column 3 gives x = -2 + 3 x 1 = 1 and u = 3 / 4, and row
  // 1 gives z = -1 + 1 = 0 and v = 1 / 2.
  const Vertex& rowOneColumnThree = grid.vertices[1 * 5 + 3];
  ExpectNear3(rowOneColumnThree.Position, 1.0f, 0.0f, 0.0f, "row 1, column 3");
  ExpectUv(rowOneColumnThree, 0.75f, 0.5f, "row 1, column 3");
  // Vertex 14 is the far corner, at half the width and half the depth.
  ExpectNear3(grid.vertices[14].Position, 2.0f, 0.0f, 1.0f, "last vertex");
  // The last cell: a = 1 x 5 + 3.
  const std::vector<uint32_t> lastCell(grid.indices.end() - 6, grid.indices.end());
  // With a = 8 and 5 columns the cell pattern gives 9, 8, 13 and 9, 13, 14, the same order as the
  // single cell of the two-by-two grid.
  EXPECT_EQ(lastCell, (std::vector<uint32_t>{9, 8, 13, 9, 13, 14}));
}

// Starting from a sphere's arrays shows that MakeGrid clears both arrays rather than appending to
// them.
TEST(ProceduralGridTest, OverwritesWhateverTheArraysHeld) {
  MeshArrays arrays = Sphere(1.0f, 8, 6);
  Builder::MakeGrid(1.0f, 1.0f, 2, 2, arrays);
  EXPECT_EQ(arrays.vertices.size(), 4u);
  EXPECT_EQ(arrays.indices.size(), 6u);
}

// A box has 24 vertices, four per face so that each face keeps its own normal, and 36 indices, two
// triangles per face.
TEST(ProceduralBoxTest, SpansHalfTheSizesOnEveryAxisAndReplacesASphere) {
  MeshArrays arrays = Sphere(1.0f, 20, 20);
  Builder::MakeBox(1.0f, 1.0f, 1.0f, arrays);
  ASSERT_EQ(arrays.vertices.size(), 24u);
  ASSERT_EQ(arrays.indices.size(), 36u);
  for (const Vertex& v : arrays.vertices) {
    EXPECT_FLOAT_EQ(std::fabs(v.Position.x), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(v.Position.y), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(v.Position.z), 0.5f);
  }
}

// Sizes 2, 4 and 6 give half sizes 1, 2 and 3 along x, y and z; the faces come in the order +z,
// -z, +y, -y, -x, +x, with four vertices each.
TEST(ProceduralBoxTest, FacesComeInOrderWithTheirCornersNormalsAndIndices) {
  MeshArrays box;
  Builder::MakeBox(2.0f, 4.0f, 6.0f, box);
  const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
  for (int face = 0; face < 6; ++face) {
    for (int k = 0; k < 4; ++k) {
      const Vertex& v = box.vertices[face * 4 + k];
      const std::string what = "face " + std::to_string(face) + " corner " + std::to_string(k);
      // A corner's dot with its face's unit normal is the half size along that axis: 3 for the z
      // faces, 2 for y and 1 for x.
      ExpectNear3(v.Normal, normals[face][0], normals[face][1], normals[face][2], what);
      // Every corner of a face lies on that face's plane.
      EXPECT_FLOAT_EQ(Dot(v.Position, v.Normal), face < 2 ? 3.0f : face < 4 ? 2.0f : 1.0f) << what;
    }
  }
  // The +z face starts at corner (-1, -2, 3), with texture coordinate (0, 1).
  ExpectNear3(box.vertices[0].Position, -1, -2, 3, "first corner of +z");
  ExpectUv(box.vertices[0], 0, 1, "first corner of +z");
  // Vertex 23 is the fourth corner of the +x face.
  ExpectNear3(box.vertices[23].Position, 1, -2, -3, "last corner of +x");
  // Face k uses base b = 4k. Every face but +y lists b, b + 2, b + 1, b, b + 3, b + 2, while +y
  // (base 8) lists b, b + 1, b + 2, b, b + 2, b + 3.
  const std::vector<uint32_t> expected = {0,  2,  1,  0,  3,  2,  4,  6,  5,  4,  7,  6,  8,  9,  10, 8,  10, 11,
                                          12, 14, 13, 12, 15, 14, 16, 18, 17, 16, 19, 18, 20, 22, 21, 20, 23, 22};
  EXPECT_EQ(box.indices, expected);
}

// With 30 slices and 1 stack the side has 2 rings of 31 vertices (0 to 61), the top cap a ring of
// 31 plus its centre (62 to 93), and the bottom cap the same (94 to 125). The side takes 6 x 30
// indices and each cap 3 x 30.
TEST(ProceduralCylinderTest, SideRingsThenTopCapThenBottomCap) {
  MeshArrays c = Cylinder(1.0f, 1.0f, 1.0f, 30, 1);
  ASSERT_EQ(c.vertices.size(), 126u);
  ASSERT_EQ(c.indices.size(), 360u);
  for (uint32_t k = 0; k <= 30; ++k) {
    // The first side ring is the bottom one, at minus half the height with v = 1; the ring from 31
    // is the top one, at plus half the height with v = 0.
    EXPECT_FLOAT_EQ(c.vertices[k].Position.y, -0.5f) << "bottom ring " << k;
    EXPECT_FLOAT_EQ(c.vertices[k].TexCoord.y, 1.0f) << "bottom ring " << k;
    EXPECT_FLOAT_EQ(c.vertices[31 + k].Position.y, 0.5f) << "top ring " << k;
    EXPECT_FLOAT_EQ(c.vertices[31 + k].TexCoord.y, 0.0f) << "top ring " << k;
    // Equal radii make a straight wall, so the side normals have no y part.
    EXPECT_NEAR(c.vertices[k].Normal.y, 0.0f, kTolerance) << "side normals are horizontal";
    ExpectNear3(c.vertices[62 + k].Normal, 0, 1, 0, "top cap ring " + std::to_string(k));
    EXPECT_FLOAT_EQ(c.vertices[62 + k].Position.y, 0.5f);
    ExpectNear3(c.vertices[94 + k].Normal, 0, -1, 0, "bottom cap ring " + std::to_string(k));
    EXPECT_FLOAT_EQ(c.vertices[94 + k].Position.y, -0.5f);
    // Each bottom cap ring vertex lies one radius from the bottom centre.
    EXPECT_NEAR(Length(Sub(c.vertices[94 + k].Position, {0, -0.5f, 0})), 1.0f, kTolerance);
  }
  // Each cap's centre is the last vertex of its block and maps to the middle of the texture.
  for (uint32_t centre : {93u, 125u}) {
    EXPECT_FLOAT_EQ(c.vertices[centre].Position.x, 0.0f);
    EXPECT_FLOAT_EQ(c.vertices[centre].Position.z, 0.0f);
    ExpectUv(c.vertices[centre], 0.5f, 0.5f, "cap centre " + std::to_string(centre));
  }
  EXPECT_FLOAT_EQ(c.vertices[93].Position.y, 0.5f);
  EXPECT_FLOAT_EQ(c.vertices[125].Position.y, -0.5f);
  // The caps' triangles fan around their own centres.
  EXPECT_EQ(c.indices[180], 93u);
  // The bottom cap's triangles come after the side's 180 indices and the top cap's 90, so they
  // start at 270 with the bottom centre 125.
  EXPECT_EQ(c.indices[270], 125u);
  // Cap texture coordinates map the disc onto the unit square.
  ExpectUv(c.vertices[62], 1.5f, 0.5f, "top cap at angle 0");
}

// Each ring repeats its first vertex 30 places later, so the texture can wrap with u = 0 on one
// copy and u = 1 on the other.
TEST(ProceduralCylinderTest, EveryRingClosesOnASeamWithUFromZeroToOne) {
  MeshArrays c = Cylinder(1.0f, 1.0f, 1.0f, 30, 1);
  for (uint32_t first : {0u, 31u, 62u, 94u}) {
    const XMFLOAT3 gap = Sub(c.vertices[first].Position, c.vertices[first + 30].Position);
    EXPECT_LT(Length(gap), kTolerance) << "ring from " << first;
  }
  EXPECT_FLOAT_EQ(c.vertices[0].TexCoord.x, 0.0f);
  EXPECT_FLOAT_EQ(c.vertices[30].TexCoord.x, 1.0f);
}

// Bottom radius 1, top radius 0.5, height 2, 12 slices and 3 stacks give 4 side rings of 13
// vertices and two caps of 13 plus a centre. Indices are 6 x 12 x 3 for the side and 3 x 12 for
// each cap.
TEST(ProceduralCylinderTest, AConeLeansItsNormalsTowardsTheNarrowEnd) {
  MeshArrays cone = Cylinder(1.0f, 0.5f, 2.0f, 12, 3);
  ASSERT_EQ(cone.vertices.size(), 4u * 13 + 2 * 14);
  ASSERT_EQ(cone.indices.size(), 6u * 12 * 3 + 6 * 12);
  for (uint32_t k = 0; k < 4 * 13; ++k) {
    // The radius shrinks going up, so the slanted wall's normals tilt towards +y while staying
    // unit length.
    EXPECT_GT(cone.vertices[k].Normal.y, 0.0f) << k;
    EXPECT_NEAR(Length(cone.vertices[k].Normal), 1.0f, kTolerance) << k;
  }
  // Vertex 3 x 13 = 39 starts the fourth ring, the top one at y = height / 2 = 1, and its distance
  // from the axis is the top radius.
  EXPECT_NEAR(Length(Sub(cone.vertices[3 * 13].Position, {0, 1.0f, 0})), 0.5f, kTolerance) << "top ring radius";
}

// A top cap with 6 slices appends a ring of 7 and a centre after the box's 24 vertices, and 3 x 6
// indices after its 36; the stack count of 99 changes neither count.
TEST(ProceduralCylinderTest, CapsAppendToWhatIsThere) {
  MeshArrays arrays;
  Builder::MakeBox(1, 1, 1, arrays);
  Builder::AddCylinderTopCap(1.0f, 2.0f, 1.0f, 6, 99, arrays);
  ASSERT_EQ(arrays.vertices.size(), 24u + 8);
  ASSERT_EQ(arrays.indices.size(), 36u + 18);
  // The first appended ring vertex sits at angle 0, so its x is the top radius 2, not the bottom
  // radius 1.
  EXPECT_NEAR(arrays.vertices[24].Position.x, 2.0f, kTolerance) << "the top cap uses the top radius";
  // The fan's first index is the new centre, the eighth appended vertex: 24 + 7.
  EXPECT_EQ(arrays.indices[36], 24u + 7) << "fan around the new centre";
}

// 20 slices and 20 stacks give the north pole, 19 rings of 21 vertices (the seam repeats one) and
// the south pole: 1 + 399 + 1 = 401.
TEST(ProceduralSphereTest, PolesFirstRingAndSeam) {
  MeshArrays s = Sphere(1.0f, 20, 20);
  ASSERT_EQ(s.vertices.size(), 401u);
  ExpectNear3(s.vertices[0].Position, 0, 1, 0, "north pole");
  ExpectUv(s.vertices[0], 0, 0, "north pole");
  ExpectNear3(s.vertices[400].Position, 0, -1, 0, "south pole");
  ExpectNear3(s.vertices[400].Normal, 0, -1, 0, "south pole");
  ExpectUv(s.vertices[400], 0, 1, "south pole");
  // The first ring lies one stack, pi / 20, down from the north pole, so on a unit sphere its
  // height is cos(pi / 20).
  const float firstRingY = std::cos(3.1415927f / 20.0f);
  for (uint32_t k = 1; k <= 21; ++k) EXPECT_NEAR(s.vertices[k].Position.y, firstRingY, kTolerance) << k;
  EXPECT_NEAR(s.vertices[1].TexCoord.x, 0.0f, kTolerance);
  EXPECT_NEAR(s.vertices[21].TexCoord.x, 1.0f, kTolerance);
  EXPECT_LT(Length(Sub(s.vertices[1].Position, s.vertices[21].Position)), kTolerance);
  // v grows by 1 / stacks from ring to ring, starting from 0 at the pole.
  EXPECT_NEAR(s.vertices[1].TexCoord.y, 1.0f / 20.0f, kTolerance);
  // Every vertex, poles included, lies on the unit sphere and has a unit tangent perpendicular to
  // its normal.
  for (const Vertex& v : s.vertices) {
    EXPECT_NEAR(Length(v.Position), 1.0f, kTolerance);
    EXPECT_NEAR(Length(v.Tangent), 1.0f, kTolerance);
    EXPECT_NEAR(Dot(v.Tangent, v.Normal), 0.0f, kTolerance);
  }
  // The fans close on the poles.
  EXPECT_EQ(std::vector<uint32_t>(s.indices.begin(), s.indices.begin() + 3), (std::vector<uint32_t>{0, 2, 1}));
  // The last triangle joins the south pole 400 to the end of the last ring, which runs from 379 to
  // 399, at the seam.
  EXPECT_EQ(std::vector<uint32_t>(s.indices.end() - 3, s.indices.end()), (std::vector<uint32_t>{400, 398, 399}));
}

// 30 slices and 30 stacks give 2 poles + 29 rings x 31 = 901 vertices. Indices are 3 x 30 for each
// polar fan plus 6 x 30 for each of the 28 bands between rings: 180 + 5040 = 5220.
TEST(ProceduralSphereTest, TheSkySphereScalesWithItsRadius) {
  MeshArrays s = Sphere(20.0f, 30, 30);
  ASSERT_EQ(s.vertices.size(), 901u);
  ASSERT_EQ(s.indices.size(), 5220u);
  for (const Vertex& v : s.vertices) {
    // Positions scale with the radius, so the tolerance does too, while normals stay unit length.
    EXPECT_NEAR(Length(v.Position), 20.0f, 20 * kTolerance);
    EXPECT_NEAR(Length(v.Normal), 1.0f, kTolerance);
  }
}

// Counts too small for a shape give nothing rather than a division by zero or a wrapped
// unsigned size.
struct DegenerateCase {
  // Used both as the case's test name and by PrintTo.
  const char* name;
  // A captureless lambda converts to this pointer; it fills the arrays it is given.
  void (*make)(MeshArrays& out);
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class ProceduralDegenerateTest : public ::testing::TestWithParam<DegenerateCase> {};

// The arrays start out holding a sphere, so empty results show that the builder clears them when
// the counts are too small.
TEST_P(ProceduralDegenerateTest, GivesEmptyArrays) {
  MeshArrays arrays = Sphere(1.0f, 8, 6);
  GetParam().make(arrays);
  EXPECT_TRUE(arrays.vertices.empty());
  EXPECT_TRUE(arrays.indices.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Counts, ProceduralDegenerateTest,
    ::testing::Values(DegenerateCase{"GridOneRow", [](MeshArrays& m) { Builder::MakeGrid(1, 1, 1, 5, m); }},
                      DegenerateCase{"GridNoColumns", [](MeshArrays& m) { Builder::MakeGrid(1, 1, 5, 0, m); }},
                      DegenerateCase{"CylinderNoSlices", [](MeshArrays& m) { Builder::MakeCylinder(1, 1, 1, 0, 1, m); }},
                      DegenerateCase{"CylinderNoStacks", [](MeshArrays& m) { Builder::MakeCylinder(1, 1, 1, 4, 0, m); }},
                      DegenerateCase{"SphereNoSlices", [](MeshArrays& m) { Builder::MakeSphere(1, 0, 4, m); }},
                      DegenerateCase{"SphereOneStack", [](MeshArrays& m) { Builder::MakeSphere(1, 4, 1, m); }}),
    [](const ::testing::TestParamInfo<DegenerateCase>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

TEST(ProceduralCylinderTest, ACapWithoutSlicesAppendsNothing) {
  // A cap with no slices leaves the arrays as they were, whereas the Make functions clear them.
  MeshArrays arrays = Sphere(1.0f, 8, 6);
  const size_t vertices = arrays.vertices.size(), indices = arrays.indices.size();
  Builder::AddCylinderTopCap(1, 1, 1, 0, 1, arrays);
  Builder::AddCylinderBottomCap(1, 1, 1, 0, 1, arrays);
  EXPECT_EQ(arrays.vertices.size(), vertices);
  EXPECT_EQ(arrays.indices.size(), indices);
}

// Outward winding: every triangle with an area faces along its vertices' normals and, for
// the closed shapes (all convex and centred on the origin), away from the centre.
struct WindingCase {
  const char* name;
  MeshArrays (*make)();
  // Whether the shape encloses the origin, which turns on the check against the centre; grids do
  // not.
  bool closed;
};

void PrintTo(const WindingCase& c, std::ostream* os) { *os << c.name; }

class ProceduralWindingTest : public ::testing::TestWithParam<WindingCase> {};

TEST_P(ProceduralWindingTest, EveryTriangleFacesOutward) {
  const MeshArrays arrays = GetParam().make();
  ASSERT_FALSE(arrays.indices.empty());
  // The arrays must form a triangle list.
  ASSERT_EQ(arrays.indices.size() % 3, 0u);
  size_t faced = 0;
  for (size_t t = 0; t < arrays.indices.size(); t += 3) {
    uint32_t i0 = arrays.indices[t], i1 = arrays.indices[t + 1], i2 = arrays.indices[t + 2];
    // A bad index stops the case before any vertex is read out of range.
    ASSERT_LT(std::max({i0, i1, i2}), arrays.vertices.size()) << "triangle " << t / 3;
    const Vertex &a = arrays.vertices[i0], &b = arrays.vertices[i1], &c = arrays.vertices[i2];
    // For a closed shape wound outward, n points away from the origin; its length is twice the
    // triangle's area.
    const XMFLOAT3 n = Cross(Sub(b.Position, a.Position), Sub(c.Position, a.Position));
    const float area = Length(n);
    if (area < 1e-6f) continue;  // a cone's apex ring and cap have none
    // Counts the triangles actually checked, so a mesh made only of flat triangles fails at the
    // end.
    ++faced;
    // The normal of each of the three corners must lie on n's side.
    for (const Vertex* v : {&a, &b, &c})
      EXPECT_GT(Dot(n, v->Normal), 0.0f) << "triangle " << t / 3 << " (" << i0 << ", " << i1 << ", " << i2 << ")";
    if (GetParam().closed) {
      // On a convex shape around the origin, a triangle's centroid points out of the shape, so an
      // outward n has a positive dot with it.
      const XMFLOAT3 centroid = {(a.Position.x + b.Position.x + c.Position.x) / 3,
                                 (a.Position.y + b.Position.y + c.Position.y) / 3,
                                 (a.Position.z + b.Position.z + c.Position.z) / 3};
      EXPECT_GT(Dot(n, centroid), 0.0f) << "triangle " << t / 3 << " faces the centre";
    }
  }
  // At least one triangle must have been tested.
  EXPECT_GT(faced, 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProceduralWindingTest,
    ::testing::Values(
        WindingCase{"UnitGrid", [] { MeshArrays m; Builder::MakeGrid(1, 1, 2, 2, m); return m; }, false},
        WindingCase{"WideGrid", [] { MeshArrays m; Builder::MakeGrid(3, 7, 4, 6, m); return m; }, false},
        WindingCase{"UnitBox", [] { MeshArrays m; Builder::MakeBox(1, 1, 1, m); return m; }, true},
        WindingCase{"FlatBox", [] { MeshArrays m; Builder::MakeBox(5, 0.5f, 2, m); return m; }, true},
        WindingCase{"Sphere", [] { return Sphere(1, 20, 20); }, true},
        WindingCase{"SkySphere", [] { return Sphere(20, 30, 30); }, true},
        WindingCase{"CoarseSphere", [] { return Sphere(2, 3, 2); }, true},
        WindingCase{"Cylinder", [] { return Cylinder(1, 1, 1, 30, 1); }, true},
        WindingCase{"StackedCylinder", [] { return Cylinder(0.5f, 0.5f, 3, 7, 4); }, true},
        WindingCase{"TruncatedCone", [] { return Cylinder(2, 0.5f, 1, 16, 2); }, true},
        WindingCase{"InvertedCone", [] { return Cylinder(0.25f, 1.5f, 2, 16, 3); }, true},
        WindingCase{"PointedCone", [] { return Cylinder(1, 0, 2, 12, 2); }, true}),
    [](const ::testing::TestParamInfo<WindingCase>& caseInfo) { return std::string(caseInfo.param.name); });
// clang-format on

}  // namespace
