// Static and skinned models of game objects: listed per level, gathered into instances, drawn and shadowed.
#pragma once

#include <string>

#include "Core/Database.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/ModelShadowCaster.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

// The renderer calls these from its object listeners and its frame, the light manager from its
// shadow pass. Models are not built yet: objects with model components draw nothing.
class ModelManager final : public ModelShadowCaster {
 public:
  ModelManager() = default;
  ModelManager(const ModelManager&) = delete;
  ModelManager& operator=(const ModelManager&) = delete;

  // A created object: its "ModelStatic" or "ModelSkinned" component listed, its model built once.
  void CreateModelComponent(gpu::Device*, TextureCache&, const DataHandle<Database>&, const std::string&) {}
  // A destroyed object: taken off its level's model lists.
  void DestroyModelComponent(gpu::Device*, const std::string&, const std::string&) {}
  // Once per frame before the shadow pass: the static models' instance lists.
  void UpdateInstances(gpu::Device*, const DirectX::XMMATRIX*, float) {}
  // The scene pass (static and skinned models) or the glow pass (glowing skinned models).
  void Draw(gpu::Device*, const DirectX::XMMATRIX*, float, bool) {}
  // The shadow pass, once per light, into the bound shadow map.
  void DrawShadows(gpu::Device*, const DirectX::XMMATRIX&, const SpotLight*, float) override {}
};
