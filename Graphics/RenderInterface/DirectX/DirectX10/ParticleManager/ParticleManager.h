// The particle systems of the level's particle components: created, moved and drawn by the renderer.
#pragma once

#include <string>

#include "Core/Database.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

// The renderer calls these at fixed points of its start-up, its object listeners and its frame.
// Particle systems are not built yet: every operation leaves the scene without particles.
class ParticleManager {
 public:
  ParticleManager() = default;
  ParticleManager(const ParticleManager&) = delete;
  ParticleManager& operator=(const ParticleManager&) = delete;

  // Start-up: the particle types' texture arrays and the shared random texture.
  void LoadTextures(gpu::Device*, TextureCache&) {}
  // A created object: a particle system when it has a particle component.
  void CreateComponent(gpu::Device*, TextureCache&, const DataHandle<Database>&, const std::string&) {}
  // A destroyed object: its particle system goes.
  void DestroyComponent(gpu::Device*, const std::string&, const std::string&) {}
  // Every unpaused frame: emitters follow their objects; `eye` is the camera position.
  void Update(const DirectX::XMFLOAT3*) {}
  // Every frame, into the bound scene texture: each system stepped by `dt` and drawn.
  void Draw(gpu::Device*, const DirectX::XMMATRIX*, float) {}
};
