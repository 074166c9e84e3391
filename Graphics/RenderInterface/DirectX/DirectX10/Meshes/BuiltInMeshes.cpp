// The table of built-in shapes by name.
#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/BuiltInMeshes.h"

#include <cstring>

namespace {

using MeshArrays = ProceduralMeshBuilder::MeshArrays;

// One name and the function that builds its shape. A plain function pointer, so the capture-less
// lambdas below convert to it.
struct BuiltInShape {
  const char* name;
  void (*make)(MeshArrays& out);
};

const BuiltInShape kShapes[] = {
    {"Grid.mesh", [](MeshArrays& out) { ProceduralMeshBuilder::MakeGrid(1.0f, 1.0f, 2, 2, out); }},
    {"Box.mesh", [](MeshArrays& out) { ProceduralMeshBuilder::MakeBox(1.0f, 1.0f, 1.0f, out); }},
    {"Sphere.mesh", [](MeshArrays& out) { ProceduralMeshBuilder::MakeSphere(1.0f, 20, 20, out); }},
    {"CubeMap.mesh", [](MeshArrays& out) { ProceduralMeshBuilder::MakeSphere(20.0f, 30, 30, out); }},
    {"Cylinder.mesh", [](MeshArrays& out) { ProceduralMeshBuilder::MakeCylinder(1.0f, 1.0f, 1.0f, 30, 1, out); }},
};

}  // namespace

// A linear search over the table. A null name or an unknown name matches nothing and leaves out
// untouched.
bool MakeBuiltInMesh(const char* name, MeshArrays& out) {
  if (name == nullptr) return false;
  for (const BuiltInShape& shape : kShapes) {
    if (std::strcmp(name, shape.name) == 0) {
      shape.make(out);
      return true;
    }
  }
  return false;
}

// The debug box is twice the size of "Box.mesh" on every side.
void MakeDebugMesh(MeshArrays& out) { ProceduralMeshBuilder::MakeBox(2.0f, 2.0f, 2.0f, out); }
