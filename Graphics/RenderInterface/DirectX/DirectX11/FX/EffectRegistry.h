// The second renderer's process-wide effect: the one BasicV5 effect.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX11/FX/D3D11Effects.h"

namespace D3D11 {

class EffectRegistry {
 public:
  // The packed effect's file, relative to the working folder.
  static constexpr const wchar_t* kBasicEffectFile = L"../bin/BasicV5.cso";

  // Creates BasicFX from kBasicEffectFile (a missing file fails the effect's check). Returns
  // false, keeping no effect, when the file's bytes do not build.
  static bool InitAll(gpu::Device* device);
  // Deletes BasicFX and clears it; nothing when there is none.
  static void DestroyAll();

  static BasicEffect* BasicFX;  // null when none exists
};

}  // namespace D3D11
