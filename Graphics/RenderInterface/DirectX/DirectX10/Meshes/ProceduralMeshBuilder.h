// Vertex and index arrays of simple shapes (box, grid, capped cylinder, sphere) built on the CPU.
#pragma once

#include <cstdint>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"

// Builds shapes centred on the origin (y up) into caller-owned arrays. Every triangle is
// wound so that (p1 - p0) x (p2 - p0) points out of the shape, the front side under the
// renderer's default rasterizer state. All arithmetic is single precision. The builder
// holds no data and owns no GPU resource.
class ProceduralMeshBuilder {
 public:
  // A triangle list: three indices into `vertices` per triangle. The vertices are the records a
  // mesh's vertex buffer holds: positions in object space, unit normals (zero for a zero-size
  // shape), tangents along increasing u.
  struct MeshArrays {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
  };

  ProceduralMeshBuilder() = delete;

  // An axis-aligned box spanning width (x), height (y) and depth (z): 24 vertices, four per
  // face with the face's normal, and 36 indices. Replaces both arrays.
  static void MakeBox(float width, float height, float depth, MeshArrays& out);

  // A flat sheet at y = 0 spanning width (x) and depth (z): rowCount rows along z of
  // columnCount vertices along x, normal +y, uv (0, 0) at (-width/2, -depth/2). Gives
  // rowCount x columnCount vertices and 6 (rowCount - 1)(columnCount - 1) indices, replacing
  // both arrays. Fewer than 2 rows or columns give empty arrays.
  static void MakeGrid(float width, float depth, uint32_t rowCount, uint32_t columnCount, MeshArrays& out);

  // A cylinder (or truncated cone) along y of the given height, with both caps: the side's
  // rings from bottom to top, then the top cap, then the bottom cap. Replaces both arrays.
  // Needs a non-zero height (the caps' texture coordinates divide by it); no slices or no
  // stacks give empty arrays.
  static void MakeCylinder(float bottomRadius, float topRadius, float height, uint32_t sliceCount, uint32_t stackCount,
                           MeshArrays& out);

  // Appends the top cap of that cylinder (radius topRadius at y = height/2, normal +y): a ring
  // of sliceCount + 1 vertices, its centre, and sliceCount triangles. stackCount is ignored;
  // no slices append nothing.
  static void AddCylinderTopCap(float bottomRadius, float topRadius, float height, uint32_t sliceCount,
                                uint32_t stackCount, MeshArrays& out);

  // Appends the bottom cap (radius bottomRadius at y = -height/2, normal -y), as the top cap.
  static void AddCylinderBottomCap(float bottomRadius, float topRadius, float height, uint32_t sliceCount,
                                   uint32_t stackCount, MeshArrays& out);

  // A sphere: the north pole, stackCount - 1 rings of sliceCount + 1 vertices from top to
  // bottom, the south pole. Replaces both arrays. No slices or fewer than 2 stacks give
  // empty arrays.
  static void MakeSphere(float radius, uint32_t sliceCount, uint32_t stackCount, MeshArrays& out);
};
