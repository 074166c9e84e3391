// The HUD and world sprites and text of the current level: loaded per level, drawn into the HUD texture.
#pragma once

#include "Core/Database.h"
#include "Core/Vector4.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

// The renderer calls these at start-up, when a level has loaded and once per frame. Sprites and
// text are not built yet: every operation leaves the HUD texture as the renderer cleared it.
class SpriteManager {
 public:
  SpriteManager() = default;
  SpriteManager(const SpriteManager&) = delete;
  SpriteManager& operator=(const SpriteManager&) = delete;

  // Start-up: the sprite quad's buffers.
  void CreateBuffers(gpu::Device*) {}
  // A loaded level: the fonts and images its sprite components name.
  void CreateLevelSprites(const DataHandle<Database>&, gpu::Device*) {}
  // Every frame, into the bound HUD texture: world sprites and text placed with the camera's
  // view-projection and eye, then HUD sprites and text on a `width` x `height` screen.
  void Draw(gpu::Device*, const DirectX::XMMATRIX*, float, float, Vector4) {}
};
