// The fixed order in which a created or destroyed game object reaches the four component managers.
#pragma once

#include <string>

#include "Core/Database.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"

namespace D3D10 {

// Meshes, models, lights, particles: each manager looks at the object's components itself and
// does nothing for an object without its kind. Lights come after meshes and models, particles
// last. Written over the manager types so the order can be checked with stand-ins.
template <class Meshes, class Models, class Lights, class Particles>
void CreateObjectComponents(gpu::Device* device, TextureCache& textures, Meshes& meshes, Models& models, Lights& lights,
                            Particles& particles, const DataHandle<Database>& object, const std::string& name) {
  meshes.CreateMeshComponent(device, object, name);
  models.CreateModelComponent(device, textures, object, name);
  lights.CreateLight(device, object, name);
  particles.Create(device, &textures, object, name);
}

// The same managers, in the same order, drop a destroyed object.
template <class Meshes, class Models, class Lights, class Particles>
void DestroyObjectComponents(gpu::Device* device, Meshes& meshes, Models& models, Lights& lights, Particles& particles,
                             const std::string& name, const std::string& level) {
  meshes.DestroyMeshComponent(device, name, level);
  models.DestroyModelComponent(device, name, level);
  lights.DestroyLight(device, name, level);
  particles.Remove(device, name, level);
}

}  // namespace D3D10
