// The separable blur that several post effects share: a horizontal pass, then a vertical one.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Platform/Gpu/Device.h"

namespace D3D10 {

class DrawQuadEffect;

// horizontal <- "BlurHorizontalTech" ("gTexture" = input); vertical <- "BlurVerticalTech"
// ("gTexture" = horizontal). Returns &vertical, which holds the blurred input.
RenderTexture* RunBlurPair(gpu::Device* device, const DrawQuadEffect& quad, RenderTexture* input,
                           RenderTexture& horizontal, RenderTexture& vertical);

}  // namespace D3D10
