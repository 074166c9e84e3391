// The shared horizontal-then-vertical blur.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/BlurPasses.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

namespace D3D10 {

// The horizontal result feeds the vertical pass, and the returned pointer is `vertical` itself. A
// caller that chains two pairs must give the second pair other targets, or the second blur would
// overwrite its own input.
RenderTexture* RunBlurPair(gpu::Device* device, const DrawQuadEffect& quad, RenderTexture* input,
                           RenderTexture& horizontal, RenderTexture& vertical) {
  RunQuadPass(device, horizontal, quad.BlurHorizontalTech, {}, {{quad.Texture, input}});
  RunQuadPass(device, vertical, quad.BlurVerticalTech, {}, {{quad.Texture, &horizontal}});
  return &vertical;
}

}  // namespace D3D10
