// The built-in shapes that mesh components name instead of mesh files, and how each is built.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/Meshes/ProceduralMeshBuilder.h"

// Fills `out` with the shape of a mesh component's "Filename": "Grid.mesh" (1 x 1, 2 x 2
// vertices), "Box.mesh" (1 x 1 x 1), "Sphere.mesh" (radius 1, 20 slices, 20 stacks),
// "CubeMap.mesh" (the sky: radius 20, 30 slices, 30 stacks) or "Cylinder.mesh" (radii 1,
// height 1, 30 slices, 1 stack). Names compare byte for byte. Returns false, leaving `out`
// untouched, for any other name.
bool MakeBuiltInMesh(const char* name, ProceduralMeshBuilder::MeshArrays& out);

// Fills `out` with the debug box "NoFile:DebugMesh" (2 x 2 x 2).
void MakeDebugMesh(ProceduralMeshBuilder::MeshArrays& out);
