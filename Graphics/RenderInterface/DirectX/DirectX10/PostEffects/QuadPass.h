// One full-screen pass of a post effect: clear a target, set the technique's inputs, draw the quad.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Platform/Gpu/Effect.h"

namespace D3D10 {

// A scalar input of a pass.
struct QuadScalar {
  const gpu::EffectScalarVariable& variable;
  float value;
};

// A texture input of a pass: the colour of a render texture, or a view of its own (a null
// texture or view reads as transparent black).
struct QuadTexture {
  QuadTexture(const gpu::EffectShaderResourceVariable& v, RenderTexture* texture)
      : variable(v), view(texture != nullptr ? texture->GetColorMap() : nullptr) {}
  QuadTexture(const gpu::EffectShaderResourceVariable& v, gpu::ShaderResourceView* resource)
      : variable(v), view(resource) {}

  const gpu::EffectShaderResourceVariable& variable;
  gpu::ShaderResourceView* view;
};

// Begins `target` (cleared to opaque black), then for every pass of `technique`: sets the
// scalars, then the textures, applies the pass and draws the six indices of the bound quad;
// ends `target` (its mip chain rebuilt). Draws nothing for an invalid technique, but the
// target is still cleared. A `pass` name marks the pass's start for a profiler (MarkPass).
void RunQuadPass(gpu::Device* device, RenderTexture& target, const gpu::EffectTechnique& technique,
                 std::initializer_list<QuadScalar> scalars, std::initializer_list<QuadTexture> textures,
                 const char* pass = nullptr);

// (Re)creates every render texture of a post effect, in order, as an RGBA8 colour target of
// width x height with its depth buffer.
template <size_t N>
void InitQuadTargets(gpu::Device* device, unsigned width, unsigned height, RenderTexture (&targets)[N]) {
  for (RenderTexture& target : targets) target.Init(device, width, height, true, gpu::Format::R8G8B8A8_Unorm);
}

}  // namespace D3D10
