// The vertex and material records the model reader fills from ".mdl" and ".smdl" files.
#pragma once

#include <cstdint>
#include <string>

#include "Graphics/Material.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"

// One material as the file gives it: its colours and the file names of its three maps
// ("none" for a missing map). Only used while a model is built.
struct ModelMaterial {
  Material Colours;  // Ambient, Diffuse and Specular come from the file; Reserved keeps its default
  std::string DiffuseName;
  std::string SpecularMapName;
  std::string NormalMapName;
};
