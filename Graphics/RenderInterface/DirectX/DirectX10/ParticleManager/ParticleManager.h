// The particle emitters of game objects with a "ParticleSystem" component: created, moved and drawn.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Core/Database.h"
#include "Graphics/ComponentListing.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/ParticleEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ParticleManager/ParticleSystem.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

struct ParticleType;

// The renderer drives it from its start-up, its object and level listeners, its update and its
// scene pass. It owns every ParticleSystem and the random texture; the texture arrays belong to
// the texture cache.
class ParticleManager {
 public:
  enum TextureArray { kExplosionTextures, kDustTextures, kBlinkTextures, kTextureArrayCount };

  ParticleManager() = default;
  // Deletes every emitter and releases the random texture.
  ~ParticleManager();
  ParticleManager(const ParticleManager&) = delete;
  ParticleManager& operator=(const ParticleManager&) = delete;

  // The type table, in look-up order. Returns null for a name outside it.
  static const ParticleType* FindType(const std::string& type);

  // Start-up: the "explosions" array, the random texture, the "dust" and "blink" arrays, in
  // that order. A texture that cannot be built stays null (the cache prints why).
  void InitTextures(gpu::Device* device, TextureCache* textures);

  // A created object: with a "ParticleSystem" component it is listed in the current level's
  // "ParticleSystems" list and, when its "Type" is one of the table's, given an emitter (one
  // created under the same name before is replaced); another "Type" is refused with one line
  // (content::kParticleTypes). Missing list or "Type": the assertion, its
  // details naming the object (content::kParticleKept). A value of another kind where the
  // component belongs, or an object lacking what the update reads (content::kParticleReader), is
  // refused with one line; such an emitter waits, neither advanced nor drawn.
  void Create(gpu::Device* device, TextureCache* textures, const DataHandle<Database>& object, const std::string& name);

  // A destroyed object: its emitter is deleted and its entry leaves the list of `level` and of
  // whichever level it was listed in, also when it has no emitter (a type outside the table).
  void Remove(gpu::Device* device, const std::string& name, const std::string& level);

  // An unloaded level: every emitter created while it was the current level is deleted, so no
  // emitter outlives its level.
  void RemoveLevel(const std::string& level);

  // Every unpaused frame: the current level's emitters move to their objects' "Transform", take
  // the component's emit direction when it has one, and get the eye position. An emitter whose
  // object lacks what content::kParticleReader reads is refused (printed once) and waits until
  // it has it again. A missing current level is the assertion.
  void Update(const DirectX::XMFLOAT3* eye);

  // Every frame, paused or not: each emitter not refused is advanced by `dt` and drawn.
  void Draw(gpu::Device* device, const DirectX::XMMATRIX* viewProj, float dt);

  // The emitter of an object, or null (tests and diagnostics).
  ParticleSystem* Find(const std::string& name) const;
  size_t Count() const { return umSystems_.size(); }
  gpu::ShaderResourceView* Textures(TextureArray which) const { return pTextures_[which]; }
  gpu::ShaderResourceView* RandomTexture() const { return pRandomTex_; }

 private:
  // An emitter, the level that was current when it was created, and whether its object's last
  // check refused it.
  struct Emitter {
    ParticleSystem* system = nullptr;
    std::string level;
    bool refused = false;
  };

  void Delete(const std::string& name);

  gpu::ShaderResourceView* pTextures_[kTextureArrayCount] = {};
  gpu::ShaderResourceView* pRandomTex_ = nullptr;
  std::unordered_map<std::string, Emitter> umSystems_;
  ComponentListing listing_{KEY_ParticleSystems};
};

// One row of the particle types: what a component's "Type" selects.
struct ParticleType {
  const char* name;                        // the exact, case-sensitive "Type" value
  D3D10::ParticleEffect* const* effect;    // the registry's slot for the type's effect
  ParticleManager::TextureArray textures;  // the texture array its particles are drawn from
  uint32_t maxParticles;
};
