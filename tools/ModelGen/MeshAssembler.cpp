// Placing shapes into per-material batches and laying the batches out as subsets.
#include "tools/ModelGen/MeshAssembler.h"

#include <cassert>

namespace modelgen {

using namespace DirectX;

// The returned closure keeps its own copy of `bone` and writes only slot 0 of the indices and
// weights. The other slots keep whatever the SkinnedVertex already held, and the position argument
// goes unused.
Skinning RigidTo(int bone) {
  return [bone](const XMFLOAT3&, SkinnedVertex& vertex) {
    vertex.BoneIndices[0] = bone;
    vertex.BoneWeights[0] = 1.0f;
  };
}

// Ambient is 40% of the diffuse colour, so r = 0.6 gives an ambient red of 0.24. The specular grey
// fills x, y and z, and the power is stored in w.
Material Colours(float r, float g, float b, float specular, float power) {
  Material m;
  m.Ambient = XMFLOAT4(r * 0.4f, g * 0.4f, b * 0.4f, 1.0f);
  m.Diffuse = XMFLOAT4(r, g, b, 1.0f);
  m.Specular = XMFLOAT4(specular, specular, specular, power);
  return m;
}

int MeshAssembler::AddMaterial(const std::string& diffuse, const std::string& specular, const std::string& normal,
                               const Material& colours) {
  // A material and its batch are pushed together, so batches_[i] belongs to materials_[i] and the
  // returned index serves both.
  materials_.push_back(ModelMaterial{colours, diffuse, specular, normal});
  batches_.emplace_back();
  return static_cast<int>(materials_.size()) - 1;
}

void MeshAssembler::AddShape(const ProceduralMeshBuilder::MeshArrays& shape, const XMMATRIX& placement, int material,
                             const Skinning& skinning, XMFLOAT2 uvScale) {
  assert(material >= 0 && static_cast<size_t>(material) < batches_.size());
  // A positive determinant also means the placement can be inverted, which the normal matrix below
  // needs.
  assert(XMVectorGetX(XMMatrixDeterminant(placement)) > 0.0f &&
         "a mirroring placement would turn the faces inside out");
  // Normals need the inverse transpose to stay perpendicular under unequal scaling.
  const XMMATRIX normalMatrix = XMMatrixTranspose(XMMatrixInverse(nullptr, placement));
  Batch& batch = batches_[material];
  // A shape's indices count from the shape's own first vertex. Offsetting them by the batch's size
  // before appending makes them batch-local: a shape added to a batch of 24 vertices turns its
  // index 0 into 24.
  const uint32_t base = static_cast<uint32_t>(batch.vertices.size());
  for (const ModelVertex& in : shape.vertices) {
    SkinnedVertex out;
    XMStoreFloat3(&out.Position, XMVector3TransformCoord(XMLoadFloat3(&in.Position), placement));
    XMStoreFloat3(&out.Normal, XMVector3Normalize(XMVector3TransformNormal(XMLoadFloat3(&in.Normal), normalMatrix)));
    // Tangents lie along the surface, so they are carried by the placement itself rather than the
    // normal matrix.
    XMStoreFloat3(&out.Tangent, XMVector3Normalize(XMVector3TransformNormal(XMLoadFloat3(&in.Tangent), placement)));
    out.TexCoord = XMFLOAT2(in.TexCoord.x * uvScale.x, in.TexCoord.y * uvScale.y);
    // Skinning runs after the transform, so it sees the model-space position.
    skinning(out.Position, out);
    batch.vertices.push_back(out);
  }
  for (uint32_t index : shape.indices) batch.indices.push_back(base + index);
}

void MeshAssembler::Build(std::vector<SkinnedVertex>& vertices, std::vector<uint32_t>& indices,
                          std::vector<Subset>& subsets) const {
  // Batches are visited in material order, and a material with no faces gets no subset. A subset's
  // Index can therefore be lower than its MaterialIndex: if material 0 is empty and material 1 has
  // shapes, the first subset has Index 0 and MaterialIndex 1.
  for (size_t m = 0; m < batches_.size(); ++m) {
    const Batch& batch = batches_[m];
    if (batch.indices.empty()) continue;
    Subset subset;
    subset.Index = static_cast<int32_t>(subsets.size());
    subset.MaterialIndex = static_cast<int32_t>(m);
    subset.VertexStartIndex = static_cast<int32_t>(vertices.size());
    subset.VertexCount = static_cast<int32_t>(batch.vertices.size());
    // The draw call starts at this position of the index buffer.
    subset.FaceStartIndex = static_cast<int32_t>(indices.size());
    subset.FaceCount = static_cast<int32_t>(batch.indices.size() / 3);
    // Batch indices are batch-local, so adding the number of vertices already written makes them
    // absolute. With a first batch of 24 vertices and 36 indices, the second subset gets
    // VertexStartIndex 24 and FaceStartIndex 36, and its index 0 becomes 24.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    for (uint32_t index : batch.indices) indices.push_back(base + index);
    subsets.push_back(subset);
  }
}

StaticModelData MeshAssembler::BuildStatic() const {
  std::vector<SkinnedVertex> skinned;
  StaticModelData model;
  Build(skinned, model.indices, model.subsets);
  model.vertices.reserve(skinned.size());
  // Build fills SkinnedVertex records. The static model keeps position, normal, texture
  // coordinates and tangent, and drops the bone data.
  for (const SkinnedVertex& v : skinned)
    model.vertices.push_back(ModelVertex{v.Position, v.Normal, v.TexCoord, v.Tangent});
  // Materials are copied whole, including any that no subset uses.
  model.materials = materials_;
  return model;
}

SkinnedModelData MeshAssembler::BuildSkinned(const SkeletonData& skeleton) const {
  SkinnedModelData model;
  Build(model.vertices, model.indices, model.subsets);
  model.materials = materials_;
  // The skeleton is taken as given; it is not compared with the bone numbers the skinning
  // functions wrote.
  model.skeleton = skeleton;
  return model;
}

}  // namespace modelgen
