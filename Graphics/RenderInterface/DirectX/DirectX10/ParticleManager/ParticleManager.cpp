// The particle type table, the texture arrays, and the emitters' life from object creation to level unload.
#include "Graphics/RenderInterface/DirectX/DirectX10/ParticleManager/ParticleManager.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/KnownKeys.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;
using D3D10::EffectRegistry;

namespace {

// The types are compared in this order. Effects are read through the registry's slots at every
// draw: the scene-set effects do not exist before "LoadShaders", and the explosion effect is
// rebuilt when its file changes.
constexpr ParticleType kTypes[] = {
    {"Explosion", &EffectRegistry::ExplosionFX, ParticleManager::kExplosionTextures, 1000},
    {"ExplosionSmall", &EffectRegistry::ExplosionSmallFX, ParticleManager::kExplosionTextures, 1000},
    {"ExplosionMine", &EffectRegistry::ExplosionMineFX, ParticleManager::kExplosionTextures, 1000},
    {"Dust", &EffectRegistry::DustFX, ParticleManager::kDustTextures, 1000},
    {"Blink", &EffectRegistry::BlinkFX, ParticleManager::kBlinkTextures, 200},
};

// The "ParticleSystem" table lists the types content may name: these rows, by name, in order.
constexpr bool RowsAreTheTableTypes() {
  // Checked at compile time: a different count, or a row whose name differs from the table's entry
  // at the same index (say the "Dust" and "Blink" rows swapped), fails the build.
  if (std::size(kTypes) != std::size(content::kParticleTypeNames)) return false;
  for (size_t i = 0; i < std::size(kTypes); ++i)
    if (std::string_view(kTypes[i].name) != content::kParticleTypeNames[i]) return false;
  return true;
}
// Because of this check, Create can treat a null FindType after the content check has passed as an
// assertion, not as bad content.
static_assert(RowsAreTheTableTypes());

}  // namespace

// Emitters are raw owned pointers, so each is deleted before the map is cleared. The texture
// arrays are not released here because the texture cache owns them.
ParticleManager::~ParticleManager() {
  for (auto& [name, emitter] : umSystems_) delete emitter.system;
  umSystems_.clear();
  D3D10::SafeRelease(pRandomTex_);
}

// A linear, case-sensitive search that stops at the first matching row: "Dust" gives the fourth
// row, while "dust" or "Smoke" give null.
const ParticleType* ParticleManager::FindType(const std::string& type) {
  for (const ParticleType& row : kTypes)
    if (type == row.name) return &row;
  return nullptr;
}

void ParticleManager::InitTextures(gpu::Device* device, TextureCache* textures) {
  // If either pointer is null, every view stays as it was. Emitters copy the view pointers when
  // they are created, so an emitter made before this call keeps null views.
  if (device == nullptr || textures == nullptr) return;
  pTextures_[kExplosionTextures] = textures->GetTextureArray(
      device, "explosions", {"FlashPT01.png", "SmokePT01.png", "SparkPT01.png", "ShockwavePT01.png"});
  // Releases the random texture from any earlier call before making the new one, so the manager
  // holds at most one reference.
  D3D10::SafeRelease(pRandomTex_);
  pRandomTex_ = TextureCache::CreateRandomTexture(device);
  pTextures_[kDustTextures] =
      textures->GetTextureArray(device, "dust", {"DustPT01.png", "ShrapnelPT01.png", "ShrapnelPT02.png"});
  pTextures_[kBlinkTextures] = textures->GetTextureArray(device, "blink", {"SmokePT01.png", "BlinkPT01.png"});
}

void ParticleManager::Create(gpu::Device* device, TextureCache*, const DataHandle<Database>& object,
                             const std::string& name) {
  // An invalid handle, or an object without its own particle component, is ignored completely: it
  // is not listed and gets no emitter.
  if (!object.IsValid() || content::OwnComponent(*object, content::kParticleReader) == nullptr) return;
  const DataHandle<Database> component = object->GetHandle<Database>(KeyId(KEY_ParticleSystem));
  const DataHandle<Database> level = levels::FindCurrentLevel();
  const DataHandle<Database> dhdPSList = listing_.ListOf(level);
  // The level's list must exist. The assertion's details come from the listing, and if the
  // assertion returns, the object is skipped without being listed.
  HP_FAIL_IF_TEXT(!dhdPSList.IsValid(), "!dhdPSList.IsValid()", listing_.MissingListDetails(level).c_str());
  if (!dhdPSList.IsValid()) return;
  // Listed before the type is examined: an unknown type is listed all the same.
  listing_.Add(level, dhdPSList, component, name);

  // From here on, an early return leaves the component listed but creates no emitter.
  if (!HP_HOLDS_KEPT(content::kParticleReader, *component)) return;
  // A type outside the table's is said once and makes no emitter.
  if (!content::Readable(content::kParticleReader, *component, content::kParticleTypeNeeds)) return;
  const ParticleType* type = FindType(*component->GetHandle<std::string>(KeyId(KEY_Type)));
  HP_FAIL_IF(type == nullptr, "Every particle type of the table has a row");
  if (type == nullptr) return;

  // The new system is built before any old emitter under `name` is deleted, and then stored under
  // that name.
  auto* system = new ParticleSystem();
  system->Init(device, type->effect, pTextures_[type->textures], pRandomTex_, type->maxParticles);
  Delete(name);
  // Refused until its object gives what the update reads: not drawn at its made-up place.
  const bool refused = !content::Readable(*object, content::kParticleReader);
  // The emitter records the level that is current now, so RemoveLevel can find it. An emitter that
  // starts refused is skipped by Draw until Update finds its object readable.
  umSystems_[name] = Emitter{system, level->GetName(), refused};
}

void ParticleManager::Remove(gpu::Device*, const std::string& name, const std::string& level) {
  // Deleting a name that has no emitter does nothing, so Remove works the same for objects whose
  // type got no emitter.
  Delete(name);
  // Also without an emitter: the entry's handle to the component would outlive the object.
  listing_.Remove(name, level);
}

void ParticleManager::RemoveLevel(const std::string& level) {
  // Erasing through the returned iterator keeps the walk valid. Emitters are matched by the level
  // recorded at creation, not by where their object lives now.
  for (auto it = umSystems_.begin(); it != umSystems_.end();) {
    if (it->second.level == level) {
      delete it->second.system;
      it = umSystems_.erase(it);
    } else {
      ++it;
    }
  }
}

// A missing name is a no-op; Create relies on this when a name is used for the first time.
void ParticleManager::Delete(const std::string& name) {
  auto found = umSystems_.find(name);
  if (found == umSystems_.end()) return;
  delete found->second.system;
  umSystems_.erase(found);
}

void ParticleManager::Update(const XMFLOAT3* eye) {
  // Only the current level's list is walked. Emitters recorded under other levels keep their last
  // position and refused flag, yet Draw still advances them.
  const DataHandle<Database> dhCurLevel = levels::FindCurrentLevel();
  HP_FAIL_IF_TEXT(!dhCurLevel.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  if (!dhCurLevel.IsValid()) return;
  const DataHandle<Database> list = levels::FindComponentList(dhCurLevel, KEY_ParticleSystems);
  if (!list.IsValid()) return;
  Database::EntryList entries;
  list->GetEntries(entries);
  for (const auto& entry : entries) {
    const DataHandle<Database> component = scene::ListedComponent(entry.second);
    if (!component.IsValid()) continue;
    Database& object = content::OwnerOf(*component);
    const bool readable = content::Readable(object, content::kParticleReader);
    // Emitters are looked up by the owning object's name. Listed components whose object got no
    // emitter (an unknown type, for example) are skipped here.
    const auto found = umSystems_.find(object.GetName());
    if (found == umSystems_.end()) continue;
    Emitter& emitter = found->second;
    // The flag is rewritten on every call, so an object that becomes readable again is drawn from
    // the next Draw on.
    emitter.refused = !readable;
    if (!readable) continue;
    Database& transform = *content::FindPart(object, KEY_Transform);
    ParticleSystem* system = emitter.system;
    system->SetEmitPos(XMFLOAT3(scene::ReadFloat(transform, KeyId(KEY_PositionX)),
                                scene::ReadFloat(transform, KeyId(KEY_PositionY)),
                                scene::ReadFloat(transform, KeyId(KEY_PositionZ))));
    // With no eye, the last eye position set is kept; that is the origin if none was ever set.
    if (eye != nullptr) system->SetEyePos(*eye);
    // Without that part, the emitter keeps its last direction, which starts as straight up (0, 1,
    // 0).
    if (Database* own = content::Reads(object, content::kEmitDirectionPart)) {
      system->SetEmitDir(XMFLOAT3(scene::ReadFloat(*own, KeyId(KEY_EmitDirectionX)),
                                  scene::ReadFloat(*own, KeyId(KEY_EmitDirectionY)),
                                  scene::ReadFloat(*own, KeyId(KEY_EmitDirectionZ))));
    }
  }
}

void ParticleManager::Draw(gpu::Device* device, const XMMATRIX* viewProj, float dt) {
  // Every emitter is stepped regardless of its level. The zero passed as game time is ignored by
  // ParticleSystem::Update.
  for (auto& [name, emitter] : umSystems_) {
    if (emitter.refused) continue;
    emitter.system->Update(dt, 0.0f);
    emitter.system->Draw(device, viewProj);
  }
}

ParticleSystem* ParticleManager::Find(const std::string& name) const {
  auto found = umSystems_.find(name);
  return found != umSystems_.end() ? found->second.system : nullptr;
}
