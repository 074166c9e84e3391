// One full-screen pass of a post effect: clear a target, set the technique's inputs, draw the quad.
#pragma once

#include <initializer_list>

#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Platform/Gpu/Effect.h"

namespace D3D10 {

// A scalar input of a pass.
struct QuadScalar {
  const gpu::EffectScalarVariable& variable;
  float value;
};

// A texture input of a pass: the colour of a render texture (null reads as transparent black).
struct QuadTexture {
  const gpu::EffectShaderResourceVariable& variable;
  RenderTexture* texture;
};

// Begins `target` (cleared to opaque black), then for every pass of `technique`: sets the
// scalars, then the textures, applies the pass and draws the six indices of the bound quad;
// ends `target` (its mip chain rebuilt). Draws nothing for an invalid technique, but the
// target is still cleared.
void RunQuadPass(gpu::Device* device, RenderTexture& target, const gpu::EffectTechnique& technique,
                 std::initializer_list<QuadScalar> scalars, std::initializer_list<QuadTexture> textures);

}  // namespace D3D10
