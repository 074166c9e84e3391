// The process-wide effects: the start-up set, the scene set on demand, the watched explosion effect.
#pragma once

#include <string>

#include "Core/MessageListener.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/ParticleEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/SceneEffects.h"

namespace D3D10 {

class EffectRegistry {
 public:
  // Listens to "ResourceReloaded", keeps the device, compiles Sprite, sky, PostProcessing,
  // Fire and explosion, registers "shaders\\explosion.fx" for watching, then compiles Rain.
  static void InitEffects(gpu::Device* device);
  // Compiles the scene set once (later calls do nothing) and sets sceneEffectsLoaded.
  static void LoadSceneEffects(gpu::Device* device);
  // Destroys every effect, stops listening and forgets the device (renderer shut-down,
  // while the GPU context still exists). sceneEffectsLoaded goes back to false.
  static void DestroyAll();

  // "ResourceReloaded"(file name): the explosion effect's own file rebuilds it from that file.
  // Another effect file (a name whose text after the last "." is "fx") is ignored with one line;
  // other kinds of files (scripts announce themselves too) are not this listener's.
  static Listener OnResourceReloaded;
  // The resource manager's load callback for the watched file: nothing to do.
  static void IgnoreResourceLoad(std::string path, std::string* data);
  // Rebuilds the explosion effect in place from `path`.
  static void ReloadParticleEffect(const char* path);
  // True when the reload listener takes `fileName` for an effect file.
  static bool IsEffectFileName(const std::string& fileName);
  // True when `fileName` is the watched explosion effect's file, "shaders\\explosion.fx", also
  // written from the working folder (".\\") or with "/" separators.
  static bool IsExplosionEffectFile(const std::string& fileName);

  // Start-up set.
  static SpriteEffect* SpriteFX;
  static SkyEffect* SkyFX;
  static DrawQuadEffect* DrawQuadFX;
  static ParticleEffect* FireFX;
  static ParticleEffect* ExplosionFX;
  static ParticleEffect* RainFX;
  // Scene set (null until the first "LoadShaders" or "LoadRemainingShaders").
  static BasicEffect* BasicFX;
  static ColorEffect* ColorFX;
  static NormalMapEffect* NormalMapFX;
  static BuildShadowMapEffect* BuildShadowMapFX;
  static BasicInstancedEffect* BasicInstancedFX;
  static RenderGlowMapEffect* GlowMapFX;
  static ParticleEffect* ExplosionSmallFX;
  static ParticleEffect* ExplosionMineFX;
  static ParticleEffect* DustFX;
  static ParticleEffect* BlinkFX;

  static bool sceneEffectsLoaded;

 private:
  static gpu::Device* pDevice_;
};

}  // namespace D3D10
