// The second renderer's effects: the packed-effect owner and the BasicV5 effect with its name handles.
#pragma once

#include <string>

#include "Platform/Gpu/Effect.h"

namespace D3D11 {

// Owns one effect built from a packed effect file.
class Effect {
 public:
  // Reads `fileName` (relative to the working folder) whole and builds it on `device`. A file
  // that cannot be opened fails the check "!fin.is_open()"; bytes that do not build leave the
  // effect null (IsValid false) with the builder's messages printed.
  Effect(gpu::Device* device, const std::wstring& fileName);
  // Releases the effect.
  virtual ~Effect();
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  // False when the file's bytes did not build: every handle is invalid then.
  bool IsValid() const { return pFX_ != nullptr; }
  // The effect (no reference added); null when it did not build.
  gpu::Effect* GetFX() const { return pFX_; }

 protected:
  gpu::Effect* pFX_ = nullptr;  // one reference owned
};

// BasicV5: n-light Phong over PosNormalTex vertices with optional texture, alpha clip and fog.
// The handles are fetched once by the constructor; they belong to the effect.
class BasicEffect final : public Effect {
 public:
  BasicEffect(gpu::Device* device, const std::wstring& fileName);

  gpu::EffectTechnique Light1Tech, Light2Tech, Light3Tech;
  gpu::EffectTechnique Light0TexTech, Light1TexTech, Light2TexTech, Light3TexTech;
  gpu::EffectTechnique Light0TexAlphaClipTech, Light1TexAlphaClipTech, Light2TexAlphaClipTech, Light3TexAlphaClipTech;
  gpu::EffectTechnique Light1FogTech, Light2FogTech, Light3FogTech;
  gpu::EffectTechnique Light0TexFogTech, Light1TexFogTech, Light2TexFogTech, Light3TexFogTech;
  gpu::EffectTechnique Light0TexAlphaClipFogTech, Light1TexAlphaClipFogTech, Light2TexAlphaClipFogTech,
      Light3TexAlphaClipFogTech;

  gpu::EffectMatrixVariable WorldViewProj, World, WorldInvTranspose, TexTransform;
  gpu::EffectVectorVariable EyePosW, FogColor;
  gpu::EffectScalarVariable FogStart, FogRange;
  gpu::EffectVariable DirLights, Mat;
  gpu::EffectShaderResourceVariable DiffuseMap;
};

}  // namespace D3D11
