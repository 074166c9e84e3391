// Generation of the box, grid, capped cylinder and sphere arrays, in single precision.
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/ProceduralMeshBuilder.h"

#include <cmath>

using namespace DirectX;

namespace {

using MeshArrays = ProceduralMeshBuilder::MeshArrays;

constexpr float kPi = 3.1415927f;
// Formed as a product so that it rounds the same way everywhere the shapes use it.
const float kTwoPi = kPi * 2.0f;

XMFLOAT3 Cross(const XMFLOAT3& a, const XMFLOAT3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Divides by the length; a zero vector stays zero.
XMFLOAT3 Normalize(const XMFLOAT3& v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0f) return {0.0f, 0.0f, 0.0f};
  return {v.x / length, v.y / length, v.z / length};
}

void Clear(MeshArrays& out) {
  out.vertices.clear();
  out.indices.clear();
}

// Takes position, normal, tangent and uv, and passes uv before tangent in ModelVertex's
// initializer.
ModelVertex MakeVertex(XMFLOAT3 position, XMFLOAT3 normal, XMFLOAT3 tangent, XMFLOAT2 uv) {
  return ModelVertex{position, normal, uv, tangent};
}

void AddTriangle(MeshArrays& out, uint32_t a, uint32_t b, uint32_t c) {
  out.indices.push_back(a);
  out.indices.push_back(b);
  out.indices.push_back(c);
}

// The ring and centre of one cap; `top` picks the radius, height sign, normal and winding.
void AddCap(float radius, float height, uint32_t sliceCount, bool top, MeshArrays& out) {
  // No slices append nothing, which also keeps dTheta below from dividing by zero.
  if (sliceCount < 1) return;
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const float y = top ? height * 0.5f : -(height * 0.5f);
  const XMFLOAT3 normal = top ? XMFLOAT3(0.0f, 1.0f, 0.0f) : XMFLOAT3(0.0f, -1.0f, 0.0f);
  const XMFLOAT3 tangent(1.0f, 0.0f, 0.0f);
  const float dTheta = kTwoPi / static_cast<float>(sliceCount);
  // Scales the ring by 1/height around (0.5, 0.5) in texture space. Radius 1 and height 2 give u =
  // 0.5 x + 0.5, so the rim spans 0 to 1.
  const float uvScale = 1.0f / height;

  // The ring has sliceCount + 1 vertices. The last one, at theta = 2 pi, repeats the first one's
  // position, as the side rings do.
  for (uint32_t j = 0; j <= sliceCount; ++j) {
    float theta = static_cast<float>(j) * dTheta;
    float x = radius * std::cos(theta);
    float z = radius * std::sin(theta);
    out.vertices.push_back(MakeVertex({x, y, z}, normal, tangent, {uvScale * x + 0.5f, uvScale * z + 0.5f}));
  }
  out.vertices.push_back(MakeVertex({0.0f, y, 0.0f}, normal, tangent, {0.5f, 0.5f}));

  // The centre was pushed right after the ring. With 4 slices and base 0, the ring is 0 to 4 and
  // the centre is 5.
  const uint32_t centre = base + sliceCount + 1;
  for (uint32_t j = 0; j < sliceCount; ++j) {
    // Top triangles run centre, next, current, so the cross product points up (+y). The bottom cap
    // swaps the pair to point down.
    if (top)
      AddTriangle(out, centre, base + j + 1, base + j);
    else
      AddTriangle(out, centre, base + j, base + j + 1);
  }
}

}  // namespace

void ProceduralMeshBuilder::MakeBox(float width, float height, float depth, MeshArrays& out) {
  const float hw = width * 0.5f, hh = height * 0.5f, hd = depth * 0.5f;
  struct Face {
    XMFLOAT3 normal, tangent;
    XMFLOAT3 corners[4];  // signs of (x, y, z)
    XMFLOAT2 uvs[4];
  };
  // Each face gives four corner signs, scaled by the half extents, and the uv at each corner.
  static const Face kFaces[6] = {
      {{0, 0, 1}, {1, 0, 0}, {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {{0, 0, -1}, {-1, 0, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
      {{0, 1, 0}, {1, 0, 0}, {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {{0, -1, 0}, {-1, 0, 0}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
      {{-1, 0, 0}, {0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {{1, 0, 0}, {0, 0, 1}, {{1, -1, 1}, {1, 1, 1}, {1, 1, -1}, {1, -1, -1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
  };

  Clear(out);
  for (const Face& face : kFaces) {
    for (int k = 0; k < 4; ++k) {
      const XMFLOAT3& c = face.corners[k];
      out.vertices.push_back(MakeVertex({c.x * hw, c.y * hh, c.z * hd}, face.normal, face.tangent, face.uvs[k]));
    }
  }
  // Face f owns vertices 4f to 4f + 3, in table order.
  for (uint32_t f = 0; f < 6; ++f) {
    const uint32_t b = f * 4;
    if (f == 2) {  // the +y face lists its corners the other way round
      AddTriangle(out, b, b + 1, b + 2);
      AddTriangle(out, b, b + 2, b + 3);
    } else {
      // On the +z face, corners 0, 2, 1 give (2, 2, 0) x (0, 2, 0) = (0, 0, 4), pointing out of
      // the box.
      AddTriangle(out, b, b + 2, b + 1);
      AddTriangle(out, b, b + 3, b + 2);
    }
  }
}

void ProceduralMeshBuilder::MakeGrid(float width, float depth, uint32_t rowCount, uint32_t columnCount,
                                     MeshArrays& out) {
  const uint32_t m = rowCount, n = columnCount;
  // Each direction needs at least two vertices to form one cell, and du and dv divide by n - 1 and
  // m - 1.
  if (m < 2 || n < 2) return Clear(out);
  // The array is resized rather than cleared, because the loops below overwrite every slot i * n +
  // j.
  out.vertices.resize(static_cast<size_t>(m) * n);
  const float du = 1.0f / static_cast<float>(n - 1);
  const float dv = 1.0f / static_cast<float>(m - 1);
  const float dx = du * width;
  const float dz = dv * depth;

  for (uint32_t i = 0; i < m; ++i) {
    for (uint32_t j = 0; j < n; ++j) {
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      out.vertices[static_cast<size_t>(i) * n + j] =
          MakeVertex({fj * dx - width * 0.5f, 0.0f, fi * dz - depth * 0.5f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                     {fj * du, fi * dv});
    }
  }

  // A 3 x 3 grid has 4 cells and so 24 indices, and every slot is written below.
  out.indices.resize(static_cast<size_t>(6) * (m - 1) * (n - 1));
  size_t k = 0;
  for (uint32_t i = 0; i + 1 < m; ++i) {
    for (uint32_t j = 0; j + 1 < n; ++j) {
      const uint32_t a = i * n + j;
      // The cell over a (x_j, z_i), a + 1 (next x) and a + n (next z) becomes two triangles,
      // ordered so that both normals come out +y.
      const uint32_t cell[6] = {a + 1, a, a + n, a + 1, a + n, a + n + 1};
      for (uint32_t index : cell) out.indices[k++] = index;
    }
  }
}

void ProceduralMeshBuilder::MakeCylinder(float bottomRadius, float topRadius, float height, uint32_t sliceCount,
                                         uint32_t stackCount, MeshArrays& out) {
  Clear(out);
  // If either count is zero, the function returns the cleared arrays before the divisions below.
  if (sliceCount < 1 || stackCount < 1) return;

  const float invStacks = 1.0f / static_cast<float>(stackCount);
  const float invSlices = 1.0f / static_cast<float>(sliceCount);
  const float stackHeight = invStacks * height;
  // The radius changes linearly from bottomRadius at i = 0 to topRadius at i = stackCount.
  const float radiusStep = (topRadius - bottomRadius) * invStacks;
  const float dTheta = kTwoPi * invSlices;
  const float dr = bottomRadius - topRadius;

  for (uint32_t i = 0; i <= stackCount; ++i) {
    const float fi = static_cast<float>(i);
    const float y = fi * stackHeight - height * 0.5f;
    const float r = fi * radiusStep + bottomRadius;
    // v is 1 on the bottom ring and 0 on the top ring.
    const float v = 1.0f - fi * invStacks;
    for (uint32_t j = 0; j <= sliceCount; ++j) {
      const float theta = static_cast<float>(j) * dTheta;
      const float c = std::cos(theta), s = std::sin(theta);
      const XMFLOAT3 tangent(-s, 0.0f, c);
      // The bitangent runs down the slant, the way v grows. With equal radii at theta = 0 it is
      // (0, -height, 0), and tangent x bitangent is (height, 0, 0), which normalises to (1, 0, 0).
      const XMFLOAT3 bitangent(dr * c, -height, dr * s);
      out.vertices.push_back(MakeVertex({r * c, y, r * s}, Normalize(Cross(tangent, bitangent)), tangent,
                                        {static_cast<float>(j) * invSlices, v}));
    }
  }

  // The seam vertex is duplicated so that u can reach 1 at the end of a ring.
  const uint32_t ring = sliceCount + 1;
  for (uint32_t i = 0; i < stackCount; ++i) {
    for (uint32_t j = 0; j < sliceCount; ++j) {
      const uint32_t a = i * ring + j, b = a + 1, c = (i + 1) * ring + j, d = c + 1;
      // The quad between ring i (a, b) and ring i + 1 (c, d) splits into a, c, d and a, d, b, and
      // both triangles face outwards.
      AddTriangle(out, a, c, d);
      AddTriangle(out, a, d, b);
    }
  }

  // The caps are appended after the side's vertices, and AddCap offsets its indices by the vertex
  // count it finds there.
  AddCylinderTopCap(bottomRadius, topRadius, height, sliceCount, stackCount, out);
  AddCylinderBottomCap(bottomRadius, topRadius, height, sliceCount, stackCount, out);
}

void ProceduralMeshBuilder::AddCylinderTopCap(float, float topRadius, float height, uint32_t sliceCount, uint32_t,
                                              MeshArrays& out) {
  AddCap(topRadius, height, sliceCount, true, out);
}

void ProceduralMeshBuilder::AddCylinderBottomCap(float bottomRadius, float, float height, uint32_t sliceCount, uint32_t,
                                                 MeshArrays& out) {
  AddCap(bottomRadius, height, sliceCount, false, out);
}

void ProceduralMeshBuilder::MakeSphere(float radius, uint32_t sliceCount, uint32_t stackCount, MeshArrays& out) {
  Clear(out);
  // Two stacks are the minimum that leave one ring between the poles.
  if (sliceCount < 1 || stackCount < 2) return;

  out.vertices.push_back(MakeVertex({0.0f, radius, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f}));

  const float dPhi = kPi / static_cast<float>(stackCount);
  const float dTheta = kTwoPi / static_cast<float>(sliceCount);
  // The rings skip phi = 0 and phi = pi, because the two pole vertices cover those angles.
  for (uint32_t i = 1; i < stackCount; ++i) {
    const float phi = static_cast<float>(i) * dPhi;
    const float s = radius * std::sin(phi);
    const float y = radius * std::cos(phi);
    for (uint32_t j = 0; j <= sliceCount; ++j) {
      const float theta = static_cast<float>(j) * dTheta;
      const float c = std::cos(theta), sn = std::sin(theta);
      const XMFLOAT3 position(s * c, y, s * sn);
      // The tangent is the normalised derivative with respect to theta. The uv runs theta / 2 pi
      // across and phi / pi down.
      out.vertices.push_back(
          MakeVertex(position, Normalize(position), Normalize({-s * sn, 0.0f, s * c}), {theta / kTwoPi, phi / kPi}));
    }
  }

  out.vertices.push_back(MakeVertex({0.0f, -radius, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f}));

  const uint32_t ring = sliceCount + 1;
  // This is the north fan. Ring 1 starts at index 1, and the order 0, i + 1, i faces outwards.
  for (uint32_t i = 1; i <= sliceCount; ++i) AddTriangle(out, 0, i + 1, i);

  // stackCount - 1 rings leave stackCount - 2 bands between them, so 4 stacks give bands r = 0 and
  // r = 1.
  for (uint32_t r = 0; r + 2 < stackCount; ++r) {
    for (uint32_t j = 0; j < sliceCount; ++j) {
      const uint32_t a = 1 + r * ring + j, b = a + 1, c = 1 + (r + 1) * ring + j, d = c + 1;
      AddTriangle(out, a, b, c);
      AddTriangle(out, c, b, d);
    }
  }

  const uint32_t south = static_cast<uint32_t>(out.vertices.size()) - 1;
  // This is the first index of the last ring. With 4 slices and 3 stacks there are 12 vertices,
  // the south pole is 11 and the last ring starts at 6.
  const uint32_t lastRing = south - ring;
  for (uint32_t j = 0; j < sliceCount; ++j) AddTriangle(out, south, lastRing + j, lastRing + j + 1);
}
