// The stream-out particle effect wrapper; the explosion effect is rebuilt in place when its file changes.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/Effect.h"

namespace D3D10 {

class ParticleEffect final : public Effect {
 public:
  ParticleEffect(gpu::Device* device, const std::string& path);

  // Recompiles `path` into the same object (new programs; handles looked up again), so
  // systems holding this effect keep a valid pointer. A file that does not compile is
  // reported (and, on a display, retried after each box, 100 times at most); the old
  // programs stay when every attempt fails. True when the new source was taken.
  bool Reload(gpu::Device* device, const std::string& path);

  EffectTechnique StreamOutTech, DrawTech;
  EffectMatrixVariable ViewProj;
  EffectScalarVariable GameTime, TimeStep;
  EffectVectorVariable EyePosW, EmitPosW, EmitDirW;
  EffectShaderResourceVariable TexArray, RandomTex;

 private:
  void LookUp();
};

}  // namespace D3D10
