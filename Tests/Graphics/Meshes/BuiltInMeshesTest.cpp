// The built-in shapes by name: what each name builds, and names that build nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/BuiltInMeshes.h"

namespace {

using MeshArrays = ProceduralMeshBuilder::MeshArrays;

// One row per built-in name, giving the counts and the top height that shape must have.
struct ShapeCase {
  const char* name;
  size_t vertices;
  size_t indices;
  float extentY;  // highest y of any vertex: tells the sizes apart
};

// Gives gtest the shape name to print for a failing parameter, instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class BuiltInMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInMeshTest, BuildsTheNamedShape) {
  MeshArrays arrays;
  ASSERT_TRUE(MakeBuiltInMesh(GetParam().name, arrays));
  EXPECT_EQ(arrays.vertices.size(), GetParam().vertices);
  EXPECT_EQ(arrays.indices.size(), GetParam().indices);
  // Starts far below any vertex, so the first vertex always sets top.
  float top = -1e9f;
  for (const auto& v : arrays.vertices) top = std::max(top, v.Position.y);
  EXPECT_NEAR(top, GetParam().extentY, 1e-5f);
}

// The name generator keeps the text before the first dot, so "Grid.mesh" becomes "Grid". Gtest
// parameter names may not contain dots.
INSTANTIATE_TEST_SUITE_P(Names, BuiltInMeshTest,
                         ::testing::Values(ShapeCase{"Grid.mesh", 4, 6, 0.0f}, ShapeCase{"Box.mesh", 24, 36, 0.5f},
                                           ShapeCase{"Sphere.mesh", 401, 2280, 1.0f},
                                           ShapeCase{"CubeMap.mesh", 901, 5220, 20.0f},
                                           ShapeCase{"Cylinder.mesh", 126, 360, 0.5f}),
                         [](const ::testing::TestParamInfo<ShapeCase>& caseInfo) {
                           std::string name = caseInfo.param.name;
                           return name.substr(0, name.find('.'));
                         });

TEST(BuiltInMeshNamesTest, OtherNamesBuildNothingAndLeaveTheArrays) {
  // Each name differs from a real one by case, a trailing space or newline, a missing extension,
  // or being empty or prefixed. Only exact names are expected to match.
  for (const char* name : {"box.mesh", "Box.mesh ", "Box", "", "NoFile:DebugMesh", "Grid.mesh\n"}) {
    MeshArrays arrays;
    // The arrays are filled with the Grid's 4 vertices first, so the check below shows that a
    // failed lookup leaves them as they were.
    MakeBuiltInMesh("Grid.mesh", arrays);
    EXPECT_FALSE(MakeBuiltInMesh(name, arrays)) << '"' << name << '"';
    EXPECT_EQ(arrays.vertices.size(), 4u) << '"' << name << '"';
  }
  MeshArrays arrays;
  // A null name is rejected in the same way.
  EXPECT_FALSE(MakeBuiltInMesh(nullptr, arrays));
}

TEST(BuiltInMeshNamesTest, TheDebugMeshIsABoxOfSizeTwo) {
  MeshArrays arrays;
  MakeDebugMesh(arrays);
  ASSERT_EQ(arrays.vertices.size(), 24u);
  EXPECT_EQ(arrays.indices.size(), 36u);
  // Every vertex has x = ±1, so the box spans −1..1, a side of 2. Its 24 vertices and 36 indices
  // match Box.mesh.
  for (const auto& v : arrays.vertices) EXPECT_FLOAT_EQ(std::fabs(v.Position.x), 1.0f);
}

}  // namespace
