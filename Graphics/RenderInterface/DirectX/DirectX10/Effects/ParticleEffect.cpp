// Particle effect look-ups and the in-place reload with the compile-retry loop.
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/ParticleEffect.h"

#include "Core/Print.h"

namespace D3D10 {

ParticleEffect::ParticleEffect(gpu::Device* device, const std::string& path) : Effect(device, path) { LookUp(); }

void ParticleEffect::LookUp() {
  StreamOutTech = Technique("StreamOutTech");
  DrawTech = Technique("DrawTech");
  ViewProj = Matrix("gViewProj");
  GameTime = Scalar("gGameTime");
  TimeStep = Scalar("gTimeStep");
  EyePosW = Vector("gEyePosW");
  EmitPosW = Vector("gEmitPosW");
  EmitDirW = Vector("gEmitDirW");
  TexArray = Resource("gTexArray");
  RandomTex = Resource("gRandomTex");
}

bool ParticleEffect::Reload(gpu::Device* device, const std::string& path) {
  if (pEffect_ == nullptr) {
    // Never compiled: a fresh attempt is all a reload can be.
    if (device != nullptr) pEffect_ = gpu::CreateEffectWithRetry(*device, path, 100);
    LookUp();
    return pEffect_ != nullptr;
  }
  // The box the engine installed for compile errors (none in headless runs): read it back.
  gpu::EffectErrorBox box = gpu::SetEffectErrorBox({});
  gpu::SetEffectErrorBox(box);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string errors;
    if (pEffect_->ReloadFromFile(path, &errors)) {
      sPath_ = path;
      LookUp();
      return true;
    }
    Print(PrintArea::Effect, "%s\n", errors.c_str());
    if (!box) break;
    box(errors);
  }
  LookUp();  // the old programs stay; their handles are still the current ones
  return false;
}

}  // namespace D3D10
