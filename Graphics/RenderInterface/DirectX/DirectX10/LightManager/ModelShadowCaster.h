// What the shadow pass asks of the model drawing: casting the models' shadows into a bound map.
#pragma once

#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

struct SpotLight;

// Draws shadow casters depth-only into the shadow map the caller has bound.
class ModelShadowCaster {
 public:
  virtual ~ModelShadowCaster() = default;
  // `lightViewProj` is the light's view x projection; `spot` the spot light's data, or null for
  // a directional light; `dt` the frame's time step.
  virtual void DrawShadows(gpu::Device* device, const DirectX::XMMATRIX& lightViewProj, const SpotLight* spot,
                           float dt) = 0;
};

// The caster of a renderer without models: draws nothing.
class NoModelShadows final : public ModelShadowCaster {
 public:
  void DrawShadows(gpu::Device*, const DirectX::XMMATRIX&, const SpotLight*, float) override {}
};
