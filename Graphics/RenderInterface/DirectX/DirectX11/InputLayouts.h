// The second renderer's process-wide vertex input layout (position, normal, texture coordinates).
#pragma once

#include "Platform/Gpu/Device.h"

namespace D3D11 {

class InputLayouts {
 public:
  // The 32-byte vertex: POSITION (3 floats, byte 0), NORMAL (3 floats, byte 12), TEXCOORD
  // (2 floats, byte 24), per vertex in slot 0.
  static const gpu::InputElementDesc kPosNormalTex[3];

  // Creates PosNormalTex against pass 0 of BasicFX's "Light1" (replacing any earlier one). Leaves
  // it null when there is no effect or the layout does not feed the pass.
  static void Create(gpu::Device* device);
  // Releases PosNormalTex and clears it; nothing when none exists.
  static void Destroy();

  static gpu::InputLayout* PosNormalTex;  // one reference owned; null when none exists
};

}  // namespace D3D11
