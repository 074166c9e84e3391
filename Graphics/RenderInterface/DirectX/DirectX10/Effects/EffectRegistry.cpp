// Which effect files are compiled when, and the reload of the watched explosion effect.
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"

#include <algorithm>

#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/ListenerTable.h"
#include "Core/ResourceManager.h"

namespace D3D10 {

// Each pointer stays null until InitEffects or LoadSceneEffects builds it, and goes back to null
// in DestroyAll.
SpriteEffect* EffectRegistry::SpriteFX = nullptr;
SkyEffect* EffectRegistry::SkyFX = nullptr;
DrawQuadEffect* EffectRegistry::DrawQuadFX = nullptr;
ParticleEffect* EffectRegistry::FireFX = nullptr;
ParticleEffect* EffectRegistry::ExplosionFX = nullptr;
ParticleEffect* EffectRegistry::RainFX = nullptr;
BasicEffect* EffectRegistry::BasicFX = nullptr;
ColorEffect* EffectRegistry::ColorFX = nullptr;
NormalMapEffect* EffectRegistry::NormalMapFX = nullptr;
BuildShadowMapEffect* EffectRegistry::BuildShadowMapFX = nullptr;
BasicInstancedEffect* EffectRegistry::BasicInstancedFX = nullptr;
RenderGlowMapEffect* EffectRegistry::GlowMapFX = nullptr;
ParticleEffect* EffectRegistry::ExplosionSmallFX = nullptr;
ParticleEffect* EffectRegistry::ExplosionMineFX = nullptr;
ParticleEffect* EffectRegistry::DustFX = nullptr;
ParticleEffect* EffectRegistry::BlinkFX = nullptr;
// Set by LoadSceneEffects and cleared only by DestroyAll, so the scene effects are built once
// between two DestroyAll calls.
bool EffectRegistry::sceneEffectsLoaded = false;
// The device of the last InitEffects, kept for ReloadParticleEffect; null before the first
// InitEffects and after DestroyAll.
gpu::Device* EffectRegistry::pDevice_ = nullptr;

namespace {

// Written without a leading ".\": IsExplosionEffectFile strips that prefix from reported names
// before comparing, so both spellings match.
constexpr const char* kExplosionPath = "shaders\\explosion.fx";  // the watched particle effect

// clang-format off
constexpr auto kListeners = MakeListenerTable("Renderer", {
    {msg::ResourceReloaded, &EffectRegistry::OnResourceReloaded},
});
// clang-format on

template <class T>
void Destroy(T*& effect) {
  // Deleting a null pointer does nothing, so DestroyAll may run with the scene effects never
  // loaded. Nulling the pointer also lets DestroyAll run twice.
  delete effect;
  effect = nullptr;
}

}  // namespace

void EffectRegistry::InitEffects(gpu::Device* device) {
  // The reload listener is added first, and DestroyAll takes it out again.
  AddListenerTable<kListeners>(Messages());
  pDevice_ = device;
  SpriteFX = new SpriteEffect(device, ".\\shaders\\Sprite.fx");
  SkyFX = new SkyEffect(device, ".\\shaders\\sky.fx");
  DrawQuadFX = new DrawQuadEffect(device, ".\\shaders\\PostProcessing.fx");
  FireFX = new ParticleEffect(device, ".\\shaders\\Fire.fx");
  ExplosionFX = new ParticleEffect(device, ".\\shaders\\explosion.fx");
  // Registered once for the run: the manager never forgets a resource, and every further
  // registration of the path would reload and announce the same change once more.
  ResourceManager* resources = GetCoreServices().pResourceManager;
  // Without a resource manager the registration is skipped, but the effect is still compiled.
  if (resources != nullptr && resources->FindResource(kExplosionPath) == nullptr)
    resources->AddResource(kExplosionPath, &IgnoreResourceLoad);
  RainFX = new ParticleEffect(device, ".\\shaders\\Rain.fx");
}

// Repeated calls do nothing until DestroyAll clears the flag. The scene effects are made with the
// device passed here, not with pDevice_.
void EffectRegistry::LoadSceneEffects(gpu::Device* device) {
  if (sceneEffectsLoaded) return;
  BasicFX = new BasicEffect(device, ".\\shaders\\basic.fx");
  ColorFX = new ColorEffect(device, ".\\shaders\\color.fx");
  NormalMapFX = new NormalMapEffect(device, ".\\shaders\\BasicSkinned.fx");
  BuildShadowMapFX = new BuildShadowMapEffect(device, ".\\shaders\\ShadowMap.fx");
  BasicInstancedFX = new BasicInstancedEffect(device, ".\\shaders\\BasicInstanced.fx");
  GlowMapFX = new RenderGlowMapEffect(device, ".\\shaders\\GlowMap.fx");
  ExplosionSmallFX = new ParticleEffect(device, ".\\shaders\\ExplosionSmall.fx");
  ExplosionMineFX = new ParticleEffect(device, ".\\shaders\\ExplosionMine.fx");
  DustFX = new ParticleEffect(device, ".\\shaders\\Dust.fx");
  BlinkFX = new ParticleEffect(device, ".\\shaders\\Blink.fx");
  sceneEffectsLoaded = true;
}

void EffectRegistry::DestroyAll() {
  // Without a message handler the listener table is left alone, and the effects are still
  // destroyed.
  if (GetCoreServices().pMessageHandler != nullptr) RemoveListenerTable<kListeners>(Messages());
  Destroy(SpriteFX);
  Destroy(SkyFX);
  Destroy(DrawQuadFX);
  Destroy(FireFX);
  Destroy(ExplosionFX);
  Destroy(RainFX);
  Destroy(BasicFX);
  Destroy(ColorFX);
  Destroy(NormalMapFX);
  Destroy(BuildShadowMapFX);
  Destroy(BasicInstancedFX);
  Destroy(GlowMapFX);
  Destroy(ExplosionSmallFX);
  Destroy(ExplosionMineFX);
  Destroy(DustFX);
  Destroy(BlinkFX);
  // Cleared so that a later LoadSceneEffects builds the scene effects again.
  sceneEffectsLoaded = false;
  pDevice_ = nullptr;
}

bool EffectRegistry::IsEffectFileName(const std::string& fileName) {
  // The text after the last dot is the extension, a name without a dot is compared whole, and case
  // counts: "shaders/Fire.fx" passes, "Fire.FX" does not.
  const size_t dot = fileName.find_last_of('.');
  const std::string extension = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
  return extension == "fx";
}

bool EffectRegistry::IsExplosionEffectFile(const std::string& fileName) {
  std::string path = fileName;
  // Slashes and an optional leading ".\" are normalised first, so "./shaders/explosion.fx" becomes
  // "shaders\explosion.fx" and matches. "shaders\Explosion.fx" does not match, as the comparison
  // is exact.
  std::replace(path.begin(), path.end(), '/', '\\');
  if (path.rfind(".\\", 0) == 0) path.erase(0, 2);
  return path == kExplosionPath;
}

void EffectRegistry::OnResourceReloaded(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string& fileName = StringArgument(args, 0);
  // Files that are not effects are skipped without a report; only other effect files are reported.
  if (!IsEffectFileName(fileName)) return;
  // Only the explosion effect is rebuilt from a file, and only from its own: built from another
  // effect's file it would lack its techniques, and explosions would draw nothing from then on.
  if (!IsExplosionEffectFile(fileName)) {
    ReportRefusedMessage("Renderer", msg::ResourceReloaded,
                         "\"" + fileName + "\" is not the explosion effect's file, the one effect rebuilt on a change");
    return;
  }
  // The name is passed on as reported, with its slashes and prefix, not in the normalised form.
  ReloadParticleEffect(fileName.c_str());
}

// Loading does nothing here; the effect is compiled in OnResourceReloaded instead.
void EffectRegistry::IgnoreResourceLoad(std::string, std::string*) {}

void EffectRegistry::ReloadParticleEffect(const char* path) {
  // Before InitEffects or after DestroyAll there is no device, and nothing is rebuilt. When the
  // explosion effect is null, a new one is created instead of reloaded.
  if (pDevice_ == nullptr) return;
  // Rebuilt in place: particle systems holding the explosion effect keep a valid pointer.
  if (ExplosionFX == nullptr)
    ExplosionFX = new ParticleEffect(pDevice_, path);
  else
    ExplosionFX->Reload(pDevice_, path);
}

}  // namespace D3D10
