// Creation and release of the second renderer's effect.
#include "Graphics/RenderInterface/DirectX/DirectX11/FX/EffectRegistry.h"

namespace D3D11 {

BasicEffect* EffectRegistry::BasicFX = nullptr;

bool EffectRegistry::InitAll(gpu::Device* device) {
  DestroyAll();
  BasicFX = new BasicEffect(device, kBasicEffectFile);
  if (BasicFX->IsValid()) return true;
  // Looking names up on nothing gives only invalid handles: report it so the renderer stops.
  DestroyAll();
  return false;
}

void EffectRegistry::DestroyAll() {
  delete BasicFX;
  BasicFX = nullptr;
}

}  // namespace D3D11
