// Gathers placed procedural shapes into one model: one subset per material, bone weights per vertex.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/ProceduralMeshBuilder.h"
#include "tools/ModelGen/ModelData.h"

namespace modelgen {

// Sets a vertex's bone indices and weights from its position in model space.
using Skinning = std::function<void(const DirectX::XMFLOAT3& position, SkinnedVertex& vertex)>;

// Every vertex of the shape follows one bone with full weight.
Skinning RigidTo(int bone);

// The colours of a material: diffuse (r, g, b), a specular grey and its power.
Material Colours(float r, float g, float b, float specular, float power);

class MeshAssembler {
 public:
  // Adds a material with its three map names ("none" for no map); returns its index.
  int AddMaterial(const std::string& diffuse, const std::string& specular, const std::string& normal,
                  const Material& colours);

  // Places `shape` in the model with `placement` (shape space to model space; it must not
  // mirror), scaling its texture coordinates by `uvScale`, drawn with `material`. Normals
  // follow the placement's inverse transpose, tangents the placement, both renormalised.
  void AddShape(const ProceduralMeshBuilder::MeshArrays& shape, const DirectX::XMMATRIX& placement, int material,
                const Skinning& skinning = RigidTo(0), DirectX::XMFLOAT2 uvScale = {1.0f, 1.0f});

  // The model so far: the materials in the order added, and one subset per material that has
  // shapes, in material order, its faces and vertices contiguous.
  StaticModelData BuildStatic() const;
  SkinnedModelData BuildSkinned(const SkeletonData& skeleton) const;

 private:
  struct Batch {
    std::vector<SkinnedVertex> vertices;
    std::vector<uint32_t> indices;  // local to the batch
  };
  void Build(std::vector<SkinnedVertex>& vertices, std::vector<uint32_t>& indices, std::vector<Subset>& subsets) const;

  std::vector<ModelMaterial> materials_;
  std::vector<Batch> batches_;  // one per material
};

}  // namespace modelgen
